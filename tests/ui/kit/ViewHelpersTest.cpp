/*
 * Runs the small view, colour, collection and text helpers through their edge cases as one table.
 * Each row pairs a sentence that states the rule with a lambda that checks it, and the loop at the
 * end runs them in turn. The rows build their own objects and share no state, so they can be
 * added, moved or removed freely.
 */
#include "ui/kit/ColourHelpers.h"
#include "ui/kit/NavigationStack.h"
#include "ui/kit/SafeIndex.h"
#include "ui/kit/TextHelpers.h"
#include "ui/kit/TopMostController.h"
#include "ui/kit/UXButton.h"
#include "ui/kit/ViewChildren.h"
#include "ui/kit/ViewGeometry.h"

#include "tests/ui/kit/GuiTest.h"

#include <functional>

namespace
{
struct Tagged : UXButton
{
    explicit Tagged(int tag) { setTag(tag); }
};

// Adds nothing of its own; it exists to tell a match of the exact class from one that includes
// subclasses.
struct TaggedKind : Tagged
{
    using Tagged::Tagged;
};

using R = juce::Rectangle<float>;
} // namespace

// The edge cases of the view, colour, collection and text helpers, one a row.
TEST(ViewHelpers, EdgeCases)
{
    // An ASSERT that fails inside a lambda leaves only that lambda, so the rows after it still
    // run.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"the top-most screen over a presented screen is the alert presented over it",
         []
         {
             NavigationStack stack(Idiom::tablet);
             stack.push(std::make_unique<juce::Component>(), false);
             stack.present(std::make_unique<juce::Component>(), false);
             auto alert = std::make_unique<juce::Component>();
             // Taken before the move, which leaves `alert` empty; the stack then owns the
             // component.
             juce::Component* shown = alert.get();
             stack.present(std::move(alert), false);
             EXPECT_EQ(topMostController(stack), shown);
         }},
        {"views tagged 3, 1, 2 sort to 1, 2, 3; an id counts as a tag",
         []
         {
             Tagged three(3), one(1);
             juce::Component two;
             // A plain component has no tag, so its id, read as a number, takes that place in the
             // sort.
             two.setComponentID("2");
             const auto sorted = sortViewsByTag({&three, &one, &two});
             EXPECT_EQ(sorted, (std::vector<juce::Component*>{&one, &two, &three}));
         }},
        {"the next name after Take1 and Take7 is Take8; without one it is Take1",
         []
         {
             // The highest number decides, not the count of names, and Other9 is left out because
             // it lacks the base.
             EXPECT_EQ(nextSequentialName({"Take1", "Take7", "Other9"}, "Take"), "Take8");
             // The number may stand in the middle of a name, and a bare "Take" has none to add.
             EXPECT_EQ(nextSequentialName({"My Take12 b", "Take"}, "Take"), "Take13");
             EXPECT_EQ(nextSequentialName({"Other9", "Take x"}, "Take"), "Take1");
         }},
        {"numeric order puts file2 before file10",
         []
         {
             // Compared as plain text, file10 would come first, since 1 sorts before 2.
             EXPECT_LT(numericCompare("file2", "file10"), 0);
             EXPECT_GT(numericCompare("file10", "file2"), 0);
             EXPECT_EQ(numericCompare("file2", "file2"), 0);
         }},
        {"255,0,0 is opaque red and 0,0,255,128 a half-transparent blue",
         []
         {
             EXPECT_EQ(colorValueSeparatedWith("255,0,0", ","), juce::Colours::red);
             const juce::Colour blue = colorValueSeparatedWith("0,0,255,128", ",");
             EXPECT_EQ(blue.withAlpha(1.0f), juce::Colours::blue);
             // 128 of 255 is about 0.502.
             EXPECT_NEAR(blue.getFloatAlpha(), 0.5f, 0.01f);
             // Green and blue become 0, but a missing fourth piece means opaque, as in "255,0,0"
             // above.
             EXPECT_EQ(colorValueSeparatedWith("255", ","), juce::Colours::red)
                 << "missing pieces count as 0";
             EXPECT_EQ(colorWithIntegerRGB(0, 255, 0), juce::Colour(0xff00ff00));
         }},
        {"an index equal to the count gives nothing",
         []
         {
             const std::vector<int> items{4, 5};
             EXPECT_EQ(safeObjectAtIndex(items, 2), nullptr);
             ASSERT_NE(safeObjectAtIndex(items, 1), nullptr);
             EXPECT_EQ(*safeObjectAtIndex(items, 1), 5);
             const int five = 5;
             // Found by value: `five` is a separate object that equals the second item.
             EXPECT_EQ(safeIndexOfObject(items, &five), 1);
             EXPECT_EQ(safeIndexOfObject<int>(items, nullptr), notFound);
             int a = 5, b = 5;
             // The address counts here: a and b are both 5, yet b is not in the list.
             EXPECT_EQ(safeIndexOfObjectByMatchingAddress(std::vector<int*>{&a}, &b), notFound);
         }},
        {"400 by 200 adapted to 200 by 200 is 200 by 100; a size that fits is kept",
         []
         {
             // Both sides take the smaller of the two ratios: 200 / 400 = 0.5 gives 200 by 100.
             EXPECT_EQ(adaptSize(R(400, 200), R(200, 200)), R(200, 100));
             EXPECT_EQ(adaptSize(R(100, 400), R(200, 200)), R(50, 200));
             // A size that fits is not enlarged, though 200 / 150 would leave room.
             EXPECT_EQ(adaptSize(R(150, 50), R(200, 200)), R(150, 50));
         }},
        {"top-left bounds of a larger size keep the top-left corner",
         []
         {
             juce::Component view;
             view.setBounds(30, 40, 50, 60);
             // Only the size is taken from the rectangle; its origin of 0, 0 is ignored and 30, 40
             // stays.
             setTopLeftBounds(view, {0, 0, 120, 90});
             EXPECT_EQ(view.getBounds(), juce::Rectangle<int>(30, 40, 120, 90));
             // Here the origin is taken as well, so the move by 5, -5 starts from 0, 0.
             setAbsoluteBounds(view, {0, 0, 20, 20});
             moveRelative(view, 5, -5);
             EXPECT_EQ(view.getBounds(), juce::Rectangle<int>(5, -5, 20, 20));
         }},
        {"the parts of the bounds by side, with offset and with insets",
         []
         {
             const R bounds(10, 20, 200, 100);
             // A quarter of the height of 100 gives 25, and the offset moves the strip down from
             // 20 to 25 without shrinking it.
             EXPECT_EQ(rectWithScalar(bounds, 0.25f, Quadrant::top, 5.0f), R(10, 25, 200, 25));
             EXPECT_EQ(rectWithScalar(bounds, 0.25f, Quadrant::bottom, 5.0f), R(10, 70, 200, 25));
             EXPECT_EQ(rectWithScalar(bounds, 0.25f, Quadrant::left, 5.0f), R(15, 20, 50, 100));
             EXPECT_EQ(rectWithScalar(bounds, 0.25f, Quadrant::right, 5.0f), R(145, 20, 50, 100));
             const juce::BorderSize<float> insets(10, 20, 30, 40); // top, left, bottom, right
             // The insets come off before the scalar applies: 200 - 20 - 40 = 140 wide and 100 -
             // 10 - 30 = 60 high, from 30, 30. Half of that is 30 high at the top, or 70 wide at
             // the right from x = 100.
             EXPECT_EQ(rectWithScalar(bounds, 0.5f, Quadrant::top, insets), R(30, 30, 140, 30));
             EXPECT_EQ(rectWithScalar(bounds, 0.5f, Quadrant::right, insets), R(100, 30, 70, 60));
         }},
        {"children by class, exactly or with subclasses, and their removal last first",
         []
         {
             juce::Component parent;
             juce::Component plain;
             Tagged tagged(1);
             TaggedKind kind(2);
             // The casts give the list one element type. The order matters too: `kind` stands
             // before `tagged`, so the two kinds of match find different children.
             for (juce::Component* child :
                  {&plain, static_cast<juce::Component*>(&kind), static_cast<juce::Component*>(&tagged)})
                 parent.addChildComponent(child);
             EXPECT_EQ(firstChildOfClass<Tagged>(parent), &kind);
             EXPECT_EQ(firstChildOfClass<Tagged>(parent, ClassMatch::exactly), &tagged);
             EXPECT_EQ(childrenOfClass<Tagged>(parent).size(), 2u);
             EXPECT_EQ(firstChildOfClass<NavigationStack>(parent), nullptr);
             // The children are locals of this row, so removal may only detach them, not delete
             // them.
             removeSubviews(parent);
             EXPECT_EQ(parent.getNumChildComponents(), 0);
         }},
        {"texts: the last piece and empty tests",
         []
         {
             EXPECT_EQ(lastItemWithSeparator("a/b/c", "/"), "c");
             EXPECT_EQ(lastItemWithSeparator("abc", "/"), "abc");
             // A separator at the end leaves an empty last piece; the search does not fall back to
             // "a".
             EXPECT_EQ(lastItemWithSeparator("a/", "/"), "");
             EXPECT_TRUE(isNullOrEmpty(std::nullopt));
             EXPECT_TRUE(isNullOrEmpty(std::string()));
             EXPECT_FALSE(isNotEmpty(std::nullopt));
             EXPECT_TRUE(isNotEmpty(std::string("x")));
         }},
    };
    for (const auto& [edge, check] : cases)
    {
        // Adds the row's sentence to any failure inside the check, which otherwise would not say
        // which row it came from.
        SCOPED_TRACE(edge);
        check();
    }
}
