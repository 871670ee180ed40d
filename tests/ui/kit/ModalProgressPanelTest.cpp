#include "ui/kit/ModalProgressPanel.h"

#include "tests/ui/kit/GuiTest.h"

namespace
{
struct Owner final : ModalProgressPanelDelegate
{
    bool allow = true;
    int ticks = 0, asked = 0, cancelled = 0;
    void onProgressPanelTick() override
    {
        ++ticks;
        ModalProgressPanel::shared().setProgress(0.5f);
    }
    bool onProgressPanelCanCancel() override
    {
        ++asked;
        return allow;
    }
    void onProgressPanelCancelled() override { ++cancelled; }
};
} // namespace

// The panel covers its view and ticks its delegate; a cancel the delegate refuses changes nothing, an
// accepted one disables the button and tells the delegate, which closes the panel.
TEST(ModalProgressPanel, TicksAndAsksBeforeItCancels)
{
    juce::Component view;
    view.setBounds(0, 0, 320, 436);
    Owner owner;
    auto& panel = ModalProgressPanel::shared();
    panel.setTitle("Copying");
    panel.runInView(view, &owner);
    EXPECT_EQ(panel.getParentComponent(), &view);
    EXPECT_EQ(panel.getBounds(), view.getLocalBounds());
    EXPECT_FLOAT_EQ(panel.progress(), 0.0f);
    EXPECT_TRUE(runUntil([&] { return owner.ticks >= 2; }, 2.0));
    EXPECT_FLOAT_EQ(panel.progress(), 0.5f);
    for (const bool allow : {false, true})
    {
        owner.allow = allow;
        panel.cancelButton().onClick();
        EXPECT_EQ(panel.cancelButton().isEnabled(), !allow);
        EXPECT_EQ(owner.cancelled, allow ? 1 : 0);
    }
    EXPECT_EQ(owner.asked, 2);
    panel.close();
    EXPECT_FALSE(panel.isShown());
    const int ticks = owner.ticks;
    runUntil([] { return false; }, 0.3);
    EXPECT_EQ(owner.ticks, ticks);
}
