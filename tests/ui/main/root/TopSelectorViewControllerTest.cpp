// The phone's section selector: a choice reaches the delegate once, only when it may.
#include "ui/main/root/TopSelectorViewController.h"

#include "tests/ui/kit/GuiTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Keeps each index it is told, in order, so the test can check both which choices arrived and how
// often.
struct Delegate final : TopSelectorDelegate
{
    bool allowed = true;
    std::vector<int> pressed;
    bool topSelectorCanBePressed() override { return allowed; }
    void topSelectorPressed(int index) override { pressed.push_back(index); }
};
} // namespace

TEST(TopSelectorViewController, SelectsOneButtonAndTellsItsTagOnlyWhenAllowedAndNew)
{
    TopSelectorViewController selector({"a", "b", "c", "d", "e"});
    Delegate delegate;
    selector.setDelegate(&delegate);
    EXPECT_EQ(selector.selectedIndex(), -1);
    selector.selectIndex(2);
    selector.selectIndex(2); // already selected
    delegate.allowed = false;
    selector.selectIndex(4); // refused
    delegate.allowed = true;
    selector.selectIndex(5); // no such button
    selector.selectIndex(-1);
    selector.selectIndex(0);
    // Only the first and last calls get through: 2 repeats the selection, 4 is refused, and 5 and
    // -1 lie outside the tags 0 to 4.
    EXPECT_EQ(delegate.pressed, (std::vector<int>{2, 0}));
    EXPECT_EQ(selector.selectedIndex(), 0);
    // Starts at 1 because button 0 holds the selection; button 2, chosen earlier, must have been
    // deselected.
    for (int tag = 1; tag < TopSelectorViewController::buttonCount; ++tag)
        EXPECT_FALSE(selector.button(tag).isSelected());
}
