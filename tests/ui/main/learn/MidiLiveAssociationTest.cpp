/*
 * Covers the learn panel's two ways out: a tap, which cancels the learn through the controllers,
 * and hideTimed, which shows a confirmation and takes the panel off the screen after a delay. Taps
 * are handed straight to the panel's mouse handlers, cancels are counted in the controllers, and
 * the look is judged from snapshots.
 */
#include "ui/main/learn/MidiLiveAssociation.h"

#include "controllers/Controllers.h"
#include "tests/ui/kit/GuiTest.h"

#include <gtest/gtest.h>

namespace
{
struct CountedCancels final : IdleControllers
{
    void midiLearnCancel() override { ++cancels; }
    int cancels = 0;
};

// The panel over a 1024 x 768 screen, as the main screen shows it.
struct LearnPanel : ::testing::Test
{
    LearnPanel()
    {
        screen.setSize(1024, 768);
        panel->setBounds(screen.getLocalBounds());
        screen.addAndMakeVisible(*panel);
    }
    void tap(juce::Point<float> at)
    {
        panel->mouseDown(pointerAt(*panel, at, 0.0, at));
        panel->mouseUp(pointerAt(*panel, at, 80.0, at));
    }
    CountedCancels midi;
    juce::Component screen;
    // Declared last because it is built from midi, and so that it is destroyed first, while the
    // screen that holds it and the controllers still exist.
    std::unique_ptr<MidiLiveAssociation> panel = std::make_unique<MidiLiveAssociation>(midi);
};
} // namespace

TEST_F(LearnPanel, DimsTheScreenAroundItsMessageAndATapAnywhereCancelsTheLearn)
{
    const juce::Rectangle<int> box = panel->mpNotificationView().getBoundsInParent();
    EXPECT_TRUE(panel->getLocalBounds().contains(box));
    EXPECT_EQ(box.getCentre(), panel->getLocalBounds().getCentre());
    const juce::Colour cover = seenAt(*panel, {10, 10});
    EXPECT_GT(cover.getAlpha(), 100);
    EXPECT_LT(cover.getAlpha(), 200) << "the screen shows through the cover";
    // Four points above the middle of the bottom edge, still inside the box.
    EXPECT_EQ(seenAt(*panel, box.getCentre().translated(0, box.getHeight() / 2 - 4)).getAlpha(), 255)
        << "the message box is opaque";

    tap({10.0f, 10.0f});
    tap(box.getCentre().toFloat());
    // The taps above call the panel directly, so this separately checks that a real pointer over
    // the box would reach the panel too.
    EXPECT_EQ(panel->getComponentAt(box.getCentre()), panel.get()) << "the message box lets taps through";
    EXPECT_EQ(midi.cancels, 2);
}

TEST_F(LearnPanel, HideTimedConfirmsAndLeavesTheScreenHalfASecondLater)
{
    const juce::Rectangle<int> box = panel->mpNotificationView().getBoundsInParent();
    const juce::Image asking = panel->createComponentSnapshot(box);
    // Taken before hideTimed, so the measured time cannot come out shorter than the delay itself.
    const double shown = juce::Time::getMillisecondCounterHiRes();
    panel->hideTimed();
    const juce::Image confirming = panel->createComponentSnapshot(box);
    bool changed = false;
    for (int y = 0; y < box.getHeight() && !changed; ++y)
        for (int x = 0; x < box.getWidth() && !changed; ++x)
            changed = asking.getPixelAt(x, y) != confirming.getPixelAt(x, y);
    EXPECT_TRUE(changed) << "the message box shows the control received";
    // Falls between the confirmation and the removal, while the panel is still on the screen.
    tap({10.0f, 10.0f});
    EXPECT_EQ(midi.cancels, 0) << "a tap after the control was received cancels nothing";

    ASSERT_TRUE(runUntil([&] { return panel->getParentComponent() == nullptr; }, 2.0));
    const double gone = juce::Time::getMillisecondCounterHiRes() - shown;
    EXPECT_GE(gone, MidiLiveAssociation::hideDelayMs);
    EXPECT_LT(gone, 2.0 * MidiLiveAssociation::hideDelayMs) << "it stays up for half a second, not a second";
    EXPECT_EQ(screen.getNumChildComponents(), 0);
}
