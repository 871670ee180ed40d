/*
 * Puts a single looper pad through its states, count-in, position ring, mix fader and gestures,
 * without an audio engine. Tests set a state or send pointer events, then read the pad's subviews
 * or the list of calls the delegate received. State carries over from one call to the next, so
 * several checks first bring the pad to a known state and clear the list.
 */
#include "ui/tools/looper/LoopViewController.h"

#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/tools/tuners/Click.h"
#include "ui/tools/looper/LoopViewControllerDelegate.h"

#include <string>
#include <vector>

namespace
{
// Writes down each call in order, so a test can compare the whole list and notice extra calls as
// well as missing ones.
struct Reports final : LoopViewControllerDelegate
{
    std::vector<std::string> heard;
    // Starts outside the fader's range of 0 to 1, so an untouched value cannot pass for a reported
    // one.
    float volume = -1.0f;

    void loopButtonPressedInLoop(LoopViewController&) override { heard.push_back("pressed"); }
    void loopButtonSwipedInLoop(LoopViewController&) override { heard.push_back("swiped"); }
    void loopButtonLongPressedInLoop(LoopViewController&) override { heard.push_back("long"); }
    void loopMidiButtonPressedInLoop(LoopViewController&) override { heard.push_back("learn"); }
    void loopVolumeChanged(float value, LoopViewController&) override
    {
        heard.push_back("volume");
        volume = value;
    }
};

struct Pad : ::testing::Test
{
    // Declared before the pad, which is built with a reference to it and is destroyed first.
    Reports reports;
    LoopViewController pad{reports};

    void SetUp() override { pad.setBounds(0, 0, 200, 200); }
    // An upward drag across the pad's button taking `ms` for 150 points.
    void swipeUp(double ms)
    {
        dragAcross(pad.button().panGesture(), pad.button(), {100.0f, 180.0f}, {100.0f, 30.0f}, ms);
    }
};
} // namespace

// What each track state shows: the disk's artwork, which views are there, the waveform's colour, and
// whether the recording's waveform is kept.
TEST_F(Pad, EveryStateShowsItsDiskAndViews)
{
    struct Case
    {
        int state;
        const char* image;
        bool button, progress, counter, glass, waveformKept;
        juce::Colour colour;
    };
    const juce::Colour unchanged = juce::Colours::blue;
    for (const Case c : {Case{0, "Looper_DiskOff", false, false, false, true, false, unchanged},
                         Case{1, "Looper_DiskRec", true, false, false, true, true, juce::Colours::red},
                         Case{2, "Looper_DiskCounter", false, false, true, false, false, unchanged},
                         Case{3, "Looper_DiskStop", true, false, false, true, true, juce::Colours::red},
                         Case{4, "Looper_DiskPause", true, true, false, true, true, juce::Colours::darkgrey},
                         Case{5, "Looper_DiskPlay", true, true, false, true, true, juce::Colours::green}})
    {
        // Every row starts from recording, so the pad has a waveform that the state under test may
        // keep or drop.
        pad.setLoopState(1);
        const float samples[256] = {0.5f};
        pad.updateWaveformWithData(samples, 256);
        // Recording has turned the waveform red, so it is painted blue here; a row that expects
        // blue shows that its state leaves the colour alone.
        pad.waveformView().setWaveformColor(unchanged);
        pad.setLoopState(c.state);
        EXPECT_EQ(pad.baseImageName(), c.image) << c.state;
        EXPECT_TRUE(pad.base().getImage().isValid()) << c.state;
        EXPECT_EQ(pad.button().isVisible(), c.button) << c.state;
        EXPECT_EQ(pad.progress().isVisible(), c.progress) << c.state;
        EXPECT_EQ(pad.counter().isVisible(), c.counter) << c.state;
        EXPECT_EQ(pad.glass().isVisible(), c.glass) << c.state;
        EXPECT_EQ(!pad.waveformView().points().empty(), c.waveformKept) << c.state;
        EXPECT_EQ(pad.waveformView().waveformColor(), c.colour) << c.state;
    }
    // Playing keeps the counter as it was; the count-in starts it at 4.
    pad.setLoopState(2);
    pad.setCountDownProgress(0.6f);
    // The table's row for state 5 expects no counter because it comes from state 1. Coming from
    // the count-in, the counter stays.
    pad.setLoopState(5);
    EXPECT_TRUE(pad.counter().isVisible());
    pad.setLoopState(2);
    EXPECT_EQ(pad.counter().digit(), "4");
}

TEST_F(Pad, TheCountInCountsDownFromFour)
{
    struct Case
    {
        float progress;
        const char* digit;
    };
    // Each digit holds for a quarter, and the quarter's end still belongs to it: 0.25 shows 4 and
    // 0.26 shows 3. The end of the count stays at 1 and never reaches 0.
    for (const Case c : {Case{0.0f, "4"}, Case{0.25f, "4"}, Case{0.26f, "3"}, Case{0.5f, "3"}, Case{0.75f, "2"},
                         Case{0.99f, "1"}, Case{1.0f, "1"}})
    {
        pad.setCountDownProgress(c.progress);
        EXPECT_EQ(pad.counter().digit(), c.digit) << c.progress;
    }
}

TEST_F(Pad, ThePositionRingLightsFromOneSegmentToAll)
{
    auto& ring = pad.progress();
    const auto lit = [&] {
        int n = 0;
        for (int i = 0; i < LoopProgressView::numLines; ++i)
            n += ring.segmentColour(i) == juce::Colours::green;
        return n;
    };
    ring.setShowProgress(true);
    struct Case
    {
        float progress;
        int lit;
    };
    // The count is the whole part of 24 times the progress, held between 1 and 24: 0.999 gives
    // 23.976 and so 23, while 0 still lights one and 3.0 lights no more than all.
    for (const Case c : {Case{0.0f, 1}, Case{0.5f, 12}, Case{0.999f, 23}, Case{1.0f, 24}, Case{3.0f, 24}})
    {
        ring.setProgress(c.progress);
        EXPECT_EQ(lit(), c.lit) << c.progress;
    }
    ring.setShowProgress(false);
    EXPECT_EQ(lit(), 0);
    // The first segment stands at the top, right of the centre line; the ring's radius is 0.243 of the width.
    pad.setLoopState(5);
    ring.setShowProgress(true);
    ring.setProgress(0.0f);
    // On 200 points the radius is 48.6, which puts the top of the ring near y = 51.4. The centre
    // line is x = 100, so 106 falls on the first segment and 94 on the last, which is unlit at
    // progress 0.
    const auto top = seenAt(ring, {106, 52});
    EXPECT_GT(top.getGreen(), 100);
    EXPECT_LT(top.getRed(), 40);
    const auto left = seenAt(ring, {94, 52});
    EXPECT_LT(left.getGreen(), 100);
}

// The fader fills from the bottom; dragging up by the view's width raises it by 1, from the value at the
// press, clamped.
TEST_F(Pad, TheMixFaderFollowsAnUpwardDrag)
{
    pad.displayMixControls(true);
    auto& fader = pad.mix();
    // The distances below are worked out for this width: 180 points of drag are worth 1.
    ASSERT_EQ(fader.getWidth(), 180);
    pad.setMixVolume(0.5f);
    EXPECT_EQ(fader.filledArea(), juce::Rectangle<float>(0.0f, 90.0f, 180.0f, 90.0f));
    // Up 90 of 180 points adds 0.5 to the 0.5 set before.
    dragAcross(fader, fader, {90.0f, 150.0f}, {90.0f, 60.0f}, 200.0);
    EXPECT_FLOAT_EQ(fader.value(), 1.0f);
    EXPECT_FLOAT_EQ(reports.volume, 1.0f);
    // Down 45 points takes off 0.25. The press near the top does not set a value itself; only the
    // distance counts.
    dragAcross(fader, fader, {90.0f, 20.0f}, {90.0f, 65.0f}, 200.0);
    EXPECT_FLOAT_EQ(fader.value(), 0.75f);
    dragAcross(fader, fader, {90.0f, 0.0f}, {90.0f, 400.0f}, 200.0);
    EXPECT_FLOAT_EQ(fader.value(), 0.0f);
    EXPECT_FLOAT_EQ(reports.volume, 0.0f);
}

// A fast upward swipe clears, a slow one does not, and none does while an overlay is shown.
TEST_F(Pad, OnlyAFastUpwardSwipeWithoutOverlaysClears)
{
    pad.setLoopState(5);
    struct Case
    {
        double ms; // for 150 points
        bool mix, midi, swiped;
    };
    // Speeds are in points per millisecond: 0.9 is too slow and 1.2 is enough. The last two rows
    // run at 1.5, so only the overlay can be what stops them.
    for (const Case c : {Case{150.0 / 0.9, false, false, false}, Case{150.0 / 1.2, false, false, true},
                         Case{100.0, true, false, false}, Case{100.0, false, true, false}})
    {
        reports.heard.clear();
        pad.displayMixControls(c.mix);
        pad.displayMidiLearn(c.midi);
        swipeUp(c.ms);
        EXPECT_EQ(reports.heard, c.swiped ? std::vector<std::string>{"swiped"} : std::vector<std::string>{})
            << c.ms << c.mix << c.midi;
    }
}

TEST_F(Pad, TapsLongPressesAndLearnPressesReachTheScreen)
{
    pad.setLoopState(1);
    pad.button().mouseDown(pointerAt(pad.button(), {100.0f, 100.0f}, 0.0, {100.0f, 100.0f}));
    click(pad.button());
    EXPECT_EQ(reports.heard, std::vector<std::string>{"pressed"});
    reports.heard.clear();
    pad.button().mouseDown(pointerAt(pad.button(), {100.0f, 100.0f}, 0.0, {100.0f, 100.0f}));
    // The hold gesture is handed its own press, and the wait gives it up to two seconds to report.
    pad.button().holdGesture().mouseDown(pointerAt(pad.button(), {100.0f, 100.0f}, 0.0, {100.0f, 100.0f}));
    ASSERT_TRUE(runUntil([&] { return !reports.heard.empty(); }, 2.0));
    // The release of a long press is no tap.
    click(pad.button());
    EXPECT_EQ(reports.heard, std::vector<std::string>{"long"});
    reports.heard.clear();
    pad.displayMidiLearn(true);
    EXPECT_EQ(pad.midi().text(), "LEARN");
    click(pad.midi().learnButton());
    EXPECT_EQ(reports.heard, std::vector<std::string>{"learn"});
}
