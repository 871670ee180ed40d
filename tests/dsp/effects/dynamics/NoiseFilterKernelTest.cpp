// The hiss filter darkens quiet blocks, follows the level from block to block and spans its stated range.
#include "dsp/effects/dynamics/NoiseFilterKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

NoiseFilterKernel filterAt(float depth, int block = 256)
{
    NoiseFilterKernel kernel;
    bringUp(kernel, fs, block);
    kernel.setDepth(depth);
    return kernel;
}

// The cut-off of table entry i.
double cutoffOf(int i)
{
    return 270.0 + 1600.0 * i / 63.0;
}
} // namespace

TEST(NoiseFilterKernel, TheLevelAndTheDepthPickTheEntriesOfTheirRange)
{
    struct Case
    {
        float depth, envelope;
        int entry;
    };
    // Depth 0 spans entries 33..63 (1108..1870 Hz), depth 1 entries 0..29 (270..1006 Hz), over -30..-9 dB.
    for (const Case c : {Case{0, 0.0f, 33}, Case{0, 1.0f, 63}, Case{1, 0.0f, 0}, Case{1, 1.0f, 29},
                         Case{1, 0.0316f, 0}, Case{0, 0.36f, 63}})
    {
        const auto kernel = filterAt(c.depth);
        EXPECT_EQ(kernel.filterIndexFor(c.envelope), c.entry) << c.depth << ", " << c.envelope;
    }
    EXPECT_NEAR(cutoffOf(33), 1108.0, 1.0);
    EXPECT_NEAR(cutoffOf(29), 1006.0, 1.0);
}

TEST(NoiseFilterKernel, AQuietBlockIsDarkenedAndTheBandPassesRaisedBy2Db)
{
    // A 3 kHz tone lies above every cut-off; 100 Hz below every one.
    for (const float amplitude : {0.001f, 0.5f})
    {
        auto kernel = filterAt(0.5f);
        const auto low = run(kernel, sine(100.0f, amplitude, 9600, fs));
        EXPECT_NEAR(decibels(amplitudeAt(low, 100.0f, fs, 4800) / amplitude), 2.0, 0.1) << amplitude;
    }
    auto quiet = filterAt(0.5f), loud = filterAt(0.5f);
    const double quietTreble =
        amplitudeAt(run(quiet, sine(3000.0f, 0.001f, 9600, fs)), 3000.0f, fs, 4800) / 0.001;
    const double loudTreble = amplitudeAt(run(loud, sine(3000.0f, 0.5f, 9600, fs)), 3000.0f, fs, 4800) / 0.5;
    EXPECT_GT(decibels(loudTreble / quietTreble), 6.0);
}

TEST(NoiseFilterKernel, AFullBlockStartingSilentStaysDarkAndTheNextFollowsTheLevel)
{
    auto kernel = filterAt(0.0f, 512);
    std::vector<float> x(1024, 0.0f);
    const auto tone = sine(5000.0f, 0.5f, 1024, fs);
    std::copy(tone.begin() + 1, tone.end(), x.begin() + 1); // the first sample of the first block is silent
    const auto y = run(kernel, x, 512);
    const std::vector<float> first(y.begin() + 256, y.begin() + 512), second(y.begin() + 768, y.end());
    EXPECT_GT(decibels(rms(second) / rms(first)), 6.0);
}

TEST(NoiseFilterKernel, TheOutputDoesNotDependOnTheBlockSplitsAndResetForgetsTheLevel)
{
    const auto x = burst(2000.0f, 0.3f, 3000, 6000, fs);
    auto whole = filterAt(0.3f, 512), split = filterAt(0.3f, 512);
    EXPECT_EQ(run(whole, x, 512), run(split, x, 37));
    EXPECT_TRUE(resetForgetsWhatWasPlayed(
        [] { return std::make_unique<NoiseFilterKernel>(filterAt(0.3f, 512)); },
        [](NoiseFilterKernel& k, const std::vector<float>& in) { return run(k, in, 512); }, x));
}

TEST(NoiseFilterKernel, DepthsBeyondTheKnobPickTheEntriesOfTheNearerEnd)
{
    const float nan = std::nanf("");
    // Each wild depth and the end it stands at (NaN at 0).
    const float cases[][2] = {{-1.0f, 0.0f}, {-1e30f, 0.0f}, {2.0f, 1.0f}, {1e30f, 1.0f}, {nan, 0.0f}};
    for (const auto& [wild, end] : cases)
        for (const float envelope : {0.0f, 1.0f})
            EXPECT_EQ(filterAt(wild).filterIndexFor(envelope), filterAt(end).filterIndexFor(envelope))
                << wild << ", " << envelope;
}
