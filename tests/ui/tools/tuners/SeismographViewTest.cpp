#include "ui/tools/tuners/SeismographView.h"

#include "tests/ui/kit/GuiTest.h"

#include <cmath>
#include <vector>

namespace
{
struct Seismograph : ::testing::Test
{
    SeismographView view;
    SeismographPlotView& plot = view.plotView();
    Seismograph() { view.setBounds(0, 0, 310, 270); }
    float middle() const { return 135.0f; }

    // The drawn segments of the path as runs of (x, y) points.
    std::vector<std::vector<juce::Point<float>>> runs() const
    {
        std::vector<std::vector<juce::Point<float>>> out;
        const juce::Path path = plot.path();
        for (juce::Path::Iterator it(path); it.next();)
        {
            if (it.elementType == juce::Path::Iterator::startNewSubPath) out.push_back({{it.x1, it.y1}});
            if (it.elementType == juce::Path::Iterator::lineTo) out.back().push_back({it.x1, it.y1});
        }
        std::erase_if(out, [](const auto& run) { return run.size() < 2; });
        return out;
    }
};
} // namespace

// Deviations sit on the grid: +-5, 10, 20 and 40 cents on the value lines 32 points apart, 100 cents and
// beyond 1.3305 of the scale from the middle.
TEST_F(Seismograph, CentsAreDrawnOnTheirValueLines)
{
    view.setWaveMode(false);
    const auto lines = view.valueLines();
    ASSERT_EQ(lines.size(), 8u);
    const struct
    {
        float cents;
        float up;
        int line;
    } cases[] = {
        {5.0f, 32.0f, 0},     {10.0f, 64.0f, 1},    {20.0f, 96.0f, 2},     {40.0f, 128.0f, 3},
        {-5.0f, -32.0f, 4},   {-10.0f, -64.0f, 5},  {-20.0f, -96.0f, 6},   {-40.0f, -128.0f, 7},
        {0.0f, 0.0f, -1},     {2.5f, 16.0f, -1},    {100.0f, 170.3f, -1},  {250.0f, 170.3f, -1},
        {-100.0f, -170.3f, -1}, {-400.0f, -170.3f, -1},
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(middle() - plot.dotY(c.cents), c.up, 0.05f) << c.cents;
        if (c.line >= 0)
        {
            EXPECT_NEAR(plot.dotY(c.cents), float(lines[size_t(c.line)].getY()), 0.5f) << c.cents;
        }
    }
    EXPECT_EQ(view.numberTexts(), juce::StringArray({"+5", "+10", "+20", "+40", "-5", "-10", "-20", "-40"}));
}

// The trace starts empty, grows in from the right one point per value, and a no-note value leaves a gap
// after which the line restarts one point to the left.
TEST_F(Seismograph, TheTraceScrollsInFromTheRightWithGaps)
{
    view.setWaveMode(false);
    ASSERT_EQ(plot.dots().size(), 270u);
    EXPECT_TRUE(runs().empty());
    for (float v : {10.0f, 10.0f, -110.0f, -110.0f, -20.0f, -20.0f, -20.0f}) plot.addDot(v);
    const auto r = runs();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].front(), juce::Point<float>(262.0f, plot.dotY(10.0f)));
    EXPECT_EQ(r[0].back(), juce::Point<float>(264.0f, plot.dotY(10.0f)));
    EXPECT_EQ(r[1].front(), juce::Point<float>(266.0f, plot.dotY(-20.0f)));
    EXPECT_EQ(r[1].back(), juce::Point<float>(269.0f, plot.dotY(-20.0f))) << "the newest point is at width - 41";
    view.setWaveMode(false);
    EXPECT_TRUE(runs().empty()) << "a mode change restarts the trace";
}

// Wave mode shows only the vertical lines and draws the frame from the right edge leftwards, nothing
// without a frame.
TEST_F(Seismograph, WaveModeDrawsTheFrameFromTheRight)
{
    view.setWaveMode(true);
    EXPECT_FALSE(view.gridShown());
    EXPECT_TRUE(plot.path().isEmpty());
    QN::ZRB::TK::TunerWaveFrame frame;
    const float points[] = {0.5f, 0.0f, -1.0f};
    frame.assign(points, 3);
    plot.setWaveData(&frame);
    const auto r = runs();
    ASSERT_EQ(r.size(), 1u);
    const std::vector<juce::Point<float>> expected = {
        {311.0f, middle()}, {310.0f, middle() - 50.0f}, {309.0f, middle()}, {308.0f, middle() + 100.0f}};
    EXPECT_EQ(r[0], expected);
    view.setWaveMode(false);
    EXPECT_TRUE(view.gridShown());
    EXPECT_EQ(plot.waveData(), nullptr);
}

// The in-tune zone lights at once and fades back over half a second.
TEST_F(Seismograph, TheGreenZoneLightsAtOnceAndFadesBack)
{
    view.setWaveMode(false);
    EXPECT_EQ(view.greenZoneBounds(), juce::Rectangle<int>(0, 135 - 18, 270, 36));
    view.highlightGreenZone(true);
    EXPECT_EQ(view.greenZoneColour(), SeismographView::zoneHighlighted);
    const double start = juce::Time::getMillisecondCounterHiRes();
    view.highlightGreenZone(false);
    EXPECT_NE(view.greenZoneColour(), SeismographView::zoneNormal) << "it fades, not jumps";
    ASSERT_TRUE(runUntil([&] { return view.greenZoneColour() == SeismographView::zoneNormal; }, 3.0));
    EXPECT_GE(juce::Time::getMillisecondCounterHiRes() - start, 450.0);
}
