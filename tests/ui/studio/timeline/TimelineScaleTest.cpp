#include "ui/studio/timeline/TimelineScale.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
// A 360 s project at 120 bpm and 44,100 Hz on a content of the width.
TimelineScale scale(float width, float bpm = 120.0f, float duration = 360.0f)
{
    return {.duration = duration, .sampleRate = 44100.0f, .bpm = bpm, .width = width};
}

TEST(TimelineScale, PositionsConvertBetweenPointsSamplesAndBeats)
{
    const auto wide = scale(36000.0f);
    EXPECT_FLOAT_EQ(wide.getBeatBySample(44100.0f), 2.0f);
    EXPECT_FLOAT_EQ(wide.getSampleByBeat(2.0f), 44100.0f);
    EXPECT_FLOAT_EQ(scale(36000.0f, 90.0f).getSampleByBeat(1.0f), 29400.0f);
    EXPECT_FLOAT_EQ(wide.getXBySample(15876000.0f), 36000.0f); // the project's end is the content's end
    EXPECT_FLOAT_EQ(wide.getSampleByX(36000.0f), 15876000.0f);
    EXPECT_FLOAT_EQ(wide.getSampleByX(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(wide.getXByBeat(720.0f), 36000.0f);
    // Without a timeline the x conversions answer 0; without a duration or a tempo nothing divides by zero.
    for (const auto& none : {scale(0.0f), scale(100.0f, 0.0f, 0.0f)})
    {
        EXPECT_EQ(none.getXBySample(1000.0f), 0.0f);
        EXPECT_EQ(none.getXByBeat(4.0f), 0.0f);
        EXPECT_EQ(none.getSampleByX(10.0f), 0.0f);
    }
    EXPECT_EQ(scale(100.0f, 0.0f, 0.0f).getBeatBySample(1000.0f), 0.0f);
    EXPECT_EQ(scale(100.0f, 0.0f, 0.0f).getSampleByBeat(4.0f), 0.0f);
}

TEST(TimelineScale, TheGridGetsFinerWithTheZoom)
{
    const struct
    {
        float width, bpm;
        std::optional<float> step;
    } cases[] = {
        {0.0f, 120.0f, 88200.0f},     // no timeline: a bar
        {13680.0f, 120.0f, 88200.0f}, // 19 points a beat: a bar
        {14400.0f, 120.0f, 22050.0f}, // 20: a beat
        {21600.0f, 120.0f, 11025.0f}, // 30: half a beat
        {28800.0f, 120.0f, 5512.5f},  // 40: a quarter of a beat
        {14400.0f, 90.0f, 29400.0f},  // a slower tempo: 26.7 points to a longer beat
        {14400.0f, 0.0f, std::nullopt},
    };
    for (const auto& c : cases)
    {
        const auto grid = scale(c.width, c.bpm).getGrid();
        ASSERT_EQ(grid.has_value(), c.step.has_value()) << c.width;
        if (grid)
        {
            EXPECT_FLOAT_EQ(grid->step, *c.step) << c.width << " points at " << c.bpm;
        }
    }
}

TEST(TimelineScale, APositionSnapsToTheNearestLineUnlessItFallsBetweenTwoLinesIntervals)
{
    const struct
    {
        float width, bpm, sample, snapped;
    } cases[] = {
        {36000.0f, 120.0f, 8000.0f, 5512.5f},
        {36000.0f, 120.0f, 8300.0f, 11025.0f},
        {36000.0f, 120.0f, 8268.6f, 8268.6f}, // after the first interval's end 8268, before 8269
        {36000.0f, 120.0f, 8268.0f, 8268.0f}, // an interval's end lies outside it
        {36000.0f, 120.0f, 8269.0f, 11025.0f},
        {36000.0f, 120.0f, 0.0f, 0.0f},
        {36000.0f, 120.0f, -100.0f, 0.0f},
        {36000.0f, 120.0f, -3000.0f, -3000.0f},       // before the first line's interval
        {36000.0f, 120.0f, 15876000.0f, 15876000.0f}, // the project's end is a line
        {36000.0f, 120.0f, 1.0e9f, 1.0e9f},           // beyond the last line
        {14400.0f, 90.0f, 40000.0f, 29400.0f},        // the beats of the project's tempo
        {0.0f, 120.0f, 50000.0f, 88200.0f},           // no timeline: bars
        {14400.0f, 0.0f, 50000.0f, 50000.0f},         // no tempo: no grid
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(scale(c.width, c.bpm).getSnappedSample(c.sample), c.snapped)
            << c.sample << " at " << c.width << " points, " << c.bpm << " bpm";
}

TEST(TimelineScale, TheTimelineGrowsPastThePlayHeadAndTheLastClip)
{
    EXPECT_EQ(lengthForPlayHead(3600, 44100.0f, 15876001), 3660);
    EXPECT_EQ(lengthForPlayHead(3600, 44100.0f, 15876000), std::nullopt);
    EXPECT_EQ(lengthForPlayHead(3609, 44100.0f, 15876001), 3660) << "whole seconds of the length count";
    EXPECT_EQ(lengthForProjectEnd(360.0f, 44100.0f, 16000000), 4228);
    EXPECT_EQ(lengthForProjectEnd(360.0f, 44100.0f, 15876000), std::nullopt);
    EXPECT_EQ(lengthForProjectEnd(360.0f, 44100.0f, 0), std::nullopt);
}

} // namespace
