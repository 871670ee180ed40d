#include "tests/platform/TestFolder.h"
#include "tests/tools/songplayer/SongFile.h"
#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/tools/tuners/Click.h"
#include "tools/MetronomeClick.h"
#include "tools/MetronomeManager.h"
#include "ui/tools/metronome/BPMPicker.h"
#include "ui/tools/metronome/MetronomeBar.h"
#include "ui/tools/metronome/MetronomePanel.h"
#include "ui/tools/metronome/MetronomeSlider.h"

#include <algorithm>
#include <vector>

namespace
{
// A step box as the tools page sizes it, counting the steps it reports.
struct StepBox
{
    MetronomeSlider box;
    int changes = 0;
    StepBox()
    {
        box.setBounds(0, 0, 100, 100);
        box.onValueChanged = [this] { ++changes; };
    }
    void press(juce::Point<float> at) { box.mouseDown(pointerAt(box, at, 0.0, at)); }
    void release(juce::Point<float> at) { box.mouseUp(pointerAt(box, at, 0.0, at)); }
};

const juce::Point<float> upperHalf{50.0f, 20.0f}, lowerHalf{50.0f, 80.0f};
} // namespace

// A short tap steps once in the half it hits; at a limit the value stays and that limit's triangle dims.
TEST(MetronomeSlider, ATapStepsOnceAndTheLimitsHold)
{
    StepBox s;
    s.press(upperHalf);
    EXPECT_TRUE(s.box.isTopHighlighted());
    s.release(upperHalf);
    EXPECT_EQ(s.box.value(), 121);
    EXPECT_EQ(s.changes, 1);
    EXPECT_FALSE(s.box.isTopHighlighted());
    s.box.setValue(56);
    for (int i = 0; i < 2; ++i)
    {
        s.press(lowerHalf);
        s.release(lowerHalf);
    }
    EXPECT_EQ(s.box.value(), 55);
    EXPECT_TRUE(s.box.isBottomTriangleDimmed());
    EXPECT_FALSE(s.box.isTopTriangleDimmed());
    s.box.setValue(300);
    EXPECT_EQ(s.box.value(), 240);
    EXPECT_TRUE(s.box.isTopTriangleDimmed());
}

// A drag steps once per move in its direction, whatever the distance, and no tap step follows.
TEST(MetronomeSlider, ADragStepsOncePerMove)
{
    StepBox s;
    s.press(lowerHalf);
    s.box.mouseDrag(pointerAt(s.box, {50.0f, 10.0f}, 20.0, lowerHalf)); // far up in one move
    EXPECT_EQ(s.box.value(), 121);
    s.box.mouseDrag(pointerAt(s.box, {50.0f, 12.0f}, 40.0, lowerHalf));
    s.box.mouseDrag(pointerAt(s.box, {50.0f, 14.0f}, 60.0, lowerHalf));
    s.release({50.0f, 14.0f});
    EXPECT_EQ(s.box.value(), 119);
    EXPECT_EQ(s.changes, 3);
}

// Holding a half repeats its step after the delay plus the first gap, each gap a hundredth of a second
// shorter; lifting the finger adds no step of its own.
TEST(MetronomeSlider, HoldingRepeatsFasterAndFaster)
{
    StepBox s;
    const double start = juce::Time::getMillisecondCounterHiRes();
    s.press(lowerHalf);
    ASSERT_TRUE(runUntil([&] { return s.changes == 1; }, 3.0));
    EXPECT_NEAR((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0, 1.3, 0.1);
    EXPECT_NEAR(s.box.repeatGap(), 0.29, 1e-9);
    ASSERT_TRUE(runUntil([&] { return s.changes == 3; }, 2.0));
    EXPECT_NEAR(s.box.repeatGap(), 0.27, 1e-9);
    EXPECT_TRUE(s.box.isRepeating());
    s.release(lowerHalf);
    EXPECT_EQ(s.box.value(), 117);
    EXPECT_FALSE(s.box.isRepeating());
}

TEST(MetronomeBar, TheTempoLightsItsShareOfTheSegmentsAndATouchSetsIt)
{
    MetronomeBar bar;
    bar.setBounds(0, 0, 210, 30);
    for (const auto& [bpm, lit] : {std::pair{55.0f, 0}, {150.0f, 10}, {240.0f, 21}})
    {
        bar.setBpmValue(bpm);
        EXPECT_EQ(bar.litSegments(), lit) << bpm;
    }
    int changes = 0;
    bar.onValueChanged = [&] { ++changes; };
    for (const auto& [x, bpm] : {std::pair{-20.0f, 55.0f}, {105.0f, 147.5f}, {210.0f, 240.0f}, {400.0f, 240.0f}})
    {
        bar.mouseDown(pointerAt(bar, {x, 10.0f}, 0.0, {x, 10.0f}));
        EXPECT_FLOAT_EQ(bar.bpmValue(), bpm) << x;
    }
    bar.mouseDrag(pointerAt(bar, {0.0f, 10.0f}, 10.0, {400.0f, 10.0f}));
    EXPECT_FLOAT_EQ(bar.bpmValue(), 55.0f);
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(bar.segmentBounds(1), juce::Rectangle<float>(10.0f, 0.0f, 5.0f, 30.0f));
}

namespace
{
struct PickerOwner final : BPMPickerDelegate
{
    std::vector<float> selected;
    int cancels = 0, dones = 0;
    bool mayClose = true;
    void didSelectBPM(float bpm) override { selected.push_back(bpm); }
    void cancelPressedBPM() override { ++cancels; }
    void donePressedBPM() override { ++dones; }
    bool canCloseBPM() override { return mayClose; }
};

struct PickerTest : ::testing::Test
{
    juce::Component host;
    BPMPicker picker;
    PickerOwner owner;
    void SetUp() override
    {
        picker.setDelegate(&owner);
        picker.setBounds(0, 0, 320, 260);
        host.addAndMakeVisible(picker);
        picker.setBPM(120.5f);
    }
};
} // namespace

TEST_F(PickerTest, TheWheelsShowTheTempoAndReachTheirEnds)
{
    EXPECT_EQ(picker.selectedRow(0), 65);
    EXPECT_EQ(picker.selectedRow(1), 5);
    EXPECT_EQ(picker.title(), "BPM 120.5");
    EXPECT_TRUE(owner.selected.empty()); // showing a tempo tells nothing
    picker.selectRow(0, 185);
    picker.selectRow(1, 9);
    EXPECT_FLOAT_EQ(picker.newBpm(), 240.9f);
    EXPECT_EQ(picker.title(), "BPM 240.9");
    picker.selectRow(0, 0);
    picker.selectRow(1, 0);
    EXPECT_FLOAT_EQ(owner.selected.back(), 55.0f);
    EXPECT_EQ(owner.selected.size(), 4u); // every turn previews the tempo
}

// Cancel gives the opening tempo back, Done the chosen one; the picker leaves its host unless the owner
// holds it.
TEST_F(PickerTest, CancelRestoresDoneKeepsAndTheOwnerMayHoldThePanel)
{
    picker.selectRow(0, 80);
    owner.mayClose = false;
    click(picker.cancelButton());
    EXPECT_FLOAT_EQ(owner.selected.back(), 120.5f);
    EXPECT_EQ(owner.cancels, 1);
    EXPECT_EQ(picker.getParentComponent(), &host);
    owner.mayClose = true;
    picker.selectRow(0, 80);
    click(picker.doneButton());
    EXPECT_FLOAT_EQ(owner.selected.back(), 135.5f);
    EXPECT_EQ(owner.dones, 1);
    EXPECT_EQ(picker.getParentComponent(), nullptr);
}

namespace
{
// The tools page's metronome controls over a live click with a one-block click sample.
struct MetronomePanelTest : TestFolder
{
    QN::ZRB::TK::MetronomeClick click;
    QN::ZRB::TK::MetronomeManager manager{&click};
    MetronomePanel panel;

    void SetUp() override
    {
        TestFolder::SetUp();
        click.setSampleRate(44100.0f);
        click.setBlockSize(256);
        writeSong(path("click.wav"), std::vector<float>(512, 0.5f), std::vector<float>(512, 0.5f));
        ASSERT_TRUE(manager.setSampleFile(path("click.wav")));
        panel.setBounds(0, 0, 320, 180);
        panel.setMetronomeManager(&manager);
    }
    // The loudest sample of the next block the click plays.
    float nextBlockPeak()
    {
        std::vector<float> left(256), right(256);
        float* out[2] = {left.data(), right.data()};
        click.process(out, 256);
        return *std::max_element(left.begin(), left.end());
    }
};
} // namespace

// Switching on starts the click at once and off stops it; the step boxes set whole beats and tenths.
TEST_F(MetronomePanelTest, OnOffAndTheTempoReachTheMetronome)
{
    for (int i = 0; i < 10; ++i) nextBlockPeak(); // the click ran silently before
    ::click(panel.onButton());
    EXPECT_EQ(manager.getState(), 1u);
    EXPECT_GT(nextBlockPeak(), 0.4f);
    panel.wholeSlider().setValue(99);
    panel.wholeSlider().mouseDown(pointerAt(panel.wholeSlider(), {10.0f, 5.0f}, 0.0, {10.0f, 5.0f}));
    panel.wholeSlider().mouseUp(pointerAt(panel.wholeSlider(), {10.0f, 5.0f}, 0.0, {10.0f, 5.0f}));
    auto& tenths = panel.tenthsSlider();
    tenths.mouseDown(pointerAt(tenths, {10.0f, 5.0f}, 0.0, {10.0f, 5.0f}));
    tenths.mouseUp(pointerAt(tenths, {10.0f, 5.0f}, 0.0, {10.0f, 5.0f}));
    EXPECT_FLOAT_EQ(manager.getTempo(), 100.1f);
    EXPECT_FLOAT_EQ(click.tempo(), 100.1f);
    ::click(panel.onButton());
    EXPECT_EQ(manager.getState(), 0u);
    for (int i = 0; i < 4; ++i) nextBlockPeak();
    EXPECT_EQ(nextBlockPeak(), 0.0f);
}

// Four taps about half a second apart give the tempo of their mean gap, which goes to the metronome and to
// the step boxes.
TEST_F(MetronomePanelTest, TappedTempoReachesTheMetronome)
{
    manager.setTempo(90.0f);
    panel.updateUI();
    std::vector<double> at;
    for (int tap = 0; tap < 4; ++tap)
    {
        if (tap > 0) runUntil([] { return false; }, 0.5);
        at.push_back(juce::Time::getMillisecondCounterHiRes() / 1000.0);
        panel.tapButton().onClick();
    }
    const double tapped = 60.0 * 3.0 / (at.back() - at.front());
    EXPECT_NEAR(tapped, 120.0, 10.0);
    EXPECT_NEAR(manager.getTempo(), tapped, 0.5);
    EXPECT_EQ(panel.wholeSlider().value(), juce::roundToInt(manager.getTempo() * 10.0f) / 10);
}
