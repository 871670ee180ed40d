#include "ui/tools/looper/WaveformViewController.h"

#include "tests/platform/TestFolder.h"
#include "tests/ui/kit/GuiTest.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// A waveform view 200 points high: its ring lies 10 points inside the edge, a circumference of 2π x 90.
struct Waveform : TestFolder
{
    WaveformViewController view;

    void SetUp() override
    {
        TestFolder::SetUp();
        view.setBounds(0, 0, 200, 200);
    }
    // `count` peaks, each from 256 samples of which one has the peak's value; peak k is (k % 10 + 1) / 10.
    void feedPeaks(size_t count)
    {
        std::vector<float> samples(count * 256, 0.01f);
        for (size_t k = 0; k < count; ++k)
            samples[k * 256 + 17] = -float(k % 10 + 1) / 10.0f;
        view.updateBuffer(samples.data(), int(samples.size()));
    }
};
} // namespace

TEST_F(Waveform, SamplesAreReducedToOnePeakPer256)
{
    std::vector<float> samples(255, 0.5f);
    view.updateBuffer(samples.data(), 255);
    EXPECT_EQ(view.peakCount(), 0u);
    const float one = -0.8f;
    view.updateBuffer(&one, 1);
    ASSERT_EQ(view.peakCount(), 1u);
    ASSERT_EQ(view.points().size(), 1u);
    // A full-scale line is 20 points long: half of it, in units of half the view's height, is 0.1.
    EXPECT_FLOAT_EQ(view.points()[0], 0.8f * 0.1f);
}

// The peaks are grouped so that about one line stands per point of the circumference; a partial group at
// the end is not drawn.
TEST_F(Waveform, PeaksAreGroupedToFitTheCircumference)
{
    const float circumference = 90.0f * twoPi; // 565.49
    EXPECT_NEAR(view.circumference(), circumference, 1e-3);
    EXPECT_NEAR(view.radius(), 0.9f, 1e-6);
    struct Case
    {
        size_t peaks, step, lines;
    };
    for (const Case c : {Case{100, 1, 100}, Case{565, 1, 565}, Case{1130, 1, 1130}, Case{1131, 2, 565},
                         Case{1697, 3, 565}, Case{2262, 4, 565}})
    {
        view.clear();
        feedPeaks(c.peaks);
        ASSERT_EQ(view.points().size(), c.lines) << c.peaks;
        // Each line shows the largest peak of its group.
        for (size_t line : {size_t(0), c.lines / 2, c.lines - 1})
        {
            float largest = 0.0f;
            for (size_t k = line * c.step; k < (line + 1) * c.step; ++k)
                largest = std::max(largest, float(k % 10 + 1) / 10.0f);
            EXPECT_FLOAT_EQ(view.points()[line], largest * 0.1f) << c.peaks << " line " << line;
        }
    }
}

// Point i stands at the angle π/2 - i x 2π / N, clockwise from the top; its line spans the ring's radius
// plus and minus its value, in units of half the view's height (100 points), around the centre (100, 100).
TEST_F(Waveform, LinesStandClockwiseFromTheTopAcrossTheRing)
{
    feedPeaks(4); // peaks 0.1, 0.2, 0.3, 0.4: values 0.01 … 0.04
    ASSERT_EQ(view.points().size(), 4u);
    struct Case
    {
        size_t point;
        juce::Point<float> inner, outer;
    };
    for (const Case c : {Case{0, {100.0f, 100.0f - 89.0f}, {100.0f, 100.0f - 91.0f}},
                         Case{1, {100.0f + 88.0f, 100.0f}, {100.0f + 92.0f, 100.0f}},
                         Case{2, {100.0f, 100.0f + 87.0f}, {100.0f, 100.0f + 93.0f}},
                         Case{3, {100.0f - 86.0f, 100.0f}, {100.0f - 94.0f, 100.0f}}})
    {
        const auto line = view.lineOfPoint(c.point);
        EXPECT_NEAR(line.getStartX(), c.inner.x, 1e-3) << c.point;
        EXPECT_NEAR(line.getStartY(), c.inner.y, 1e-3) << c.point;
        EXPECT_NEAR(line.getEndX(), c.outer.x, 1e-3) << c.point;
        EXPECT_NEAR(line.getEndY(), c.outer.y, 1e-3) << c.point;
    }
    // The line is drawn in the view's colour at its place.
    view.setWaveformColor(juce::Colours::green);
    EXPECT_EQ(seenAt(view, {100, 10}), juce::Colours::green);
    EXPECT_EQ(seenAt(view, {100, 100}).getAlpha(), 0);
}

TEST_F(Waveform, TheCacheKeepsThePointsAndAnEmptyViewLeavesAnOldCache)
{
    const std::string cache = path("Track_0.dat");
    feedPeaks(30);
    ASSERT_TRUE(view.saveCacheToFile(cache));
    EXPECT_EQ(std::filesystem::file_size(cache), 30 * sizeof(float));
    const auto points = view.points();

    WaveformViewController restarted;
    restarted.setBounds(0, 0, 200, 200);
    restarted.loadCacheFromFile(cache);
    EXPECT_EQ(restarted.points(), points);
    EXPECT_EQ(restarted.peakCount(), 0u);

    WaveformViewController empty;
    EXPECT_TRUE(empty.saveCacheToFile(cache));
    EXPECT_EQ(std::filesystem::file_size(cache), 30 * sizeof(float));

    // A trailing partial value is dropped; a missing file empties the display.
    std::ofstream(cache, std::ios::binary | std::ios::app).write("ab", 2);
    restarted.loadCacheFromFile(cache);
    EXPECT_EQ(restarted.points(), points);
    restarted.loadCacheFromFile(path("missing.dat"));
    EXPECT_TRUE(restarted.points().empty());
}
