// The four-position compressor levels steady tones, smooths its level in dB with its set times and picks
// its input gain by type.
#include "dsp/effects/dynamics/CalderCompressorKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;
constexpr double outputGain = 0.5929;

std::unique_ptr<CalderCompressorKernel> compressorAt(float sensitivity)
{
    auto kernel = std::make_unique<CalderCompressorKernel>();
    bringUp(*kernel, fs);
    kernel->setSensitivity(sensitivity);
    return kernel;
}

// The level in dB the detector smoothed, up to the tables' 63/64 scale: the gain it divides by.
std::vector<double> detectedDb(const std::vector<float>& x, const std::vector<float>& y, size_t from,
                               size_t to)
{
    std::vector<double> level;
    for (const double g : heldEnvelope(x, y, from, to, outputGain))
        level.push_back(decibels(g));
    return level;
}
} // namespace

TEST(CalderCompressorKernel, SteadyTonesOverTwentyDecibelsSettleWithinThreeOfEachOther)
{
    std::vector<double> levels;
    for (const float boostedDb : {6.0f, 18.0f, 29.0f})
    {
        const auto kernel = compressorAt(0.0f);
        const auto y = run(*kernel, square(300.0f, std::pow(10.0f, boostedDb / 20.0f), 48000, fs));
        levels.push_back(decibels(peak(y, 24000)));
        EXPECT_NEAR(levels.back(), decibels(outputGain), 1.5) << boostedDb << " dB";
    }
    EXPECT_LT(std::fabs(levels.front() - levels.back()), 3.0);
}

TEST(CalderCompressorKernel, TheLevelIsSmoothedInDecibelsWithItsSetTimes)
{
    // Steps of the boosted level between 12 and 24 dB.
    const size_t half = size_t(fs / 2);
    std::vector<float> x(half, 4.0f);
    x.resize(2 * half, 16.0f);
    x.resize(8 * half, 4.0f);
    const auto kernel = compressorAt(0.0f);
    const auto y = run(*kernel, x);
    const auto rising = detectedDb(x, y, half - 1, 2 * half),
               falling = detectedDb(x, y, 2 * half - 1, x.size());
    EXPECT_NEAR(approachSamples(rising, rising.back()) / fs * 1000.0, 0.3, 0.06);
    EXPECT_NEAR(approachSamples(falling, falling.back()) / fs * 1000.0, 1300.0, 260.0);
}

TEST(CalderCompressorKernel, ALevelAboveTheTableReadsItsLastEntryAndSilenceRestsAtOneDecibel)
{
    // Boosted to +40 dB, beyond the table's +33 dB: the divisor is the last entry, 32.9 dB.
    const auto kernel = compressorAt(0.0f);
    const auto y = run(*kernel, std::vector<float>(4800, 100.0f));
    EXPECT_NEAR(decibels(100.0 * outputGain / y.back()), 32.86 * 63.0 / 64.0, 0.1);
    // Silence stays silent while the smoothed level decays toward its floor of 1 dB.
    const auto quiet = run(*kernel, std::vector<float>(size_t(10 * fs), 0.0f));
    EXPECT_EQ(peak(quiet), 0.0f);
    EXPECT_NEAR(kernel->detector.envelope, 1.0f, 0.01f);
}

TEST(CalderCompressorKernel, EachTypeSetsItsInputGainAndOtherTypesChangeNothing)
{
    struct Case
    {
        float type, gainDb;
    };
    const auto kernel = compressorAt(0.0f);
    for (const Case c : {Case{0, 6.6f}, Case{1, 18.15f}, Case{2, 23.1f}, Case{3, 30.36f}, Case{4, 30.36f}})
    {
        kernel->setCompType(c.type);
        EXPECT_NEAR(decibels(kernel->inputGain), c.gainDb, 0.01) << c.type;
    }
}
