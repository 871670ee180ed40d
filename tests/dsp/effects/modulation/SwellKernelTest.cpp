// The swell ducks on each attack before it reaches the delayed output and swells back along a raised
// cosine over its time.
#include "dsp/effects/modulation/SwellKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;
constexpr int lookAhead = 4800;

void setSwell(SwellKernel& kernel, float depthDb, float timeMs, float sensitivityDb = -40.0f, float rate = fs)
{
    prepareKernel(kernel, rate);
    kernel.setDepth(depthDb);
    kernel.setTime(timeMs);
    kernel.setSensitivity(sensitivityDb);
    kernel.setBpmSync(0.0f);
}

// The gain the kernel holds after each sample of x (the gain it puts on the sample leaving the delay).
std::vector<float> gainTrace(SwellKernel& kernel, const std::vector<float>& x)
{
    std::vector<float> g;
    float out = 0.0f;
    for (const float v : x)
    {
        kernel.process(&v, &out, 1);
        g.push_back(kernel.gain);
    }
    return g;
}

// Whether y is x delayed by the look-ahead, exactly.
bool isTheDelayedInput(const std::vector<float>& x, const std::vector<float>& y, int delay)
{
    for (size_t j = 0; j < y.size(); ++j)
        if (y[j] != (j >= size_t(delay) ? x[j - size_t(delay)] : 0.0f)) return false;
    return true;
}
} // namespace

TEST(SwellKernel, WithoutADuckTheOutputIsTheInputOneHundredMillisecondsLaterAtEveryRate)
{
    for (const float rate : {44100.0f, 48000.0f, 96000.0f})
    {
        SwellKernel kernel;
        setSwell(kernel, 0.0f, 500.0f, -40.0f, rate);
        const auto x = sine(440.0f, 0.5f, int(rate * 0.4f), rate);
        EXPECT_TRUE(isTheDelayedInput(x, run(kernel, x, 333), int(0.1f * rate))) << rate;
    }
}

TEST(SwellKernel, AnAttackArrivesDuckedAndSwellsBackAlongARaisedCosine)
{
    SwellKernel kernel;
    setSwell(kernel, -40.0f, 200.0f);
    // The attack is found after eight windows (40 ms), the duck takes 15 ms and the swell starts after
    // it, all before the attack leaves the delay at 100 ms.
    const auto g = gainTrace(kernel, std::vector<float>(size_t(0.6f * fs), 0.5f));
    const int onset = 8 * 240, swellStart = onset + 720 + 1;
    const int swellLength = int(0.2f * fs);
    EXPECT_FLOAT_EQ(g[onset - 2], 1.0f);
    EXPECT_NEAR(g[swellStart - 1], 0.01f, 1e-6f);
    EXPECT_NEAR(*std::min_element(g.begin(), g.end()), 0.01f, 1e-6f);
    for (const double share : {0.25, 0.5, 0.75})
    {
        const double expected = 0.01 + 0.99 * (0.5 - 0.5 * std::cos(std::numbers::pi * share));
        EXPECT_NEAR(g[size_t(swellStart + int(share * swellLength))], expected, 2e-3) << share;
    }
    EXPECT_FLOAT_EQ(g.back(), 1.0f);
}

TEST(SwellKernel, QuietInputsAndSlowRisesNeverTrigger)
{
    struct Case
    {
        const char* what;
        float sensitivityDb;
        std::vector<float> x;
    };
    std::vector<float> slowRise(static_cast<size_t>(fs));
    for (size_t i = 0; i < slowRise.size(); ++i) // 3 dB every 35 ms from -100 dB, through the threshold
        slowRise[i] = 1e-5f * std::pow(std::sqrt(2.0f), float(i) / (0.035f * fs));
    for (const Case& c : {Case{"below the threshold", -12.0f, sine(440.0f, 0.2f, int(0.5f * fs), fs)},
                          Case{"a slow rise", -70.0f, slowRise}})
    {
        SwellKernel kernel;
        setSwell(kernel, -60.0f, 200.0f, c.sensitivityDb);
        EXPECT_TRUE(isTheDelayedInput(c.x, run(kernel, c.x), lookAhead)) << c.what;
    }
}

TEST(SwellKernel, AnAttackDuringTheSwellDucksAgainFromTheGainReached)
{
    SwellKernel kernel;
    setSwell(kernel, -40.0f, 400.0f);
    std::vector<float> x(size_t(fs), 0.05f);
    std::fill(x.begin() + int(0.3f * fs), x.end(), 0.5f);
    const auto g = gainTrace(kernel, x);
    const size_t second = size_t(0.3f * fs);
    EXPECT_GT(g[second], 0.3f) << "mid-swell when the second attack comes";
    EXPECT_NEAR(*std::min_element(g.begin() + std::ptrdiff_t(second), g.end()), 0.01f, 1e-4f);
    float largestStep = 0.0f;
    for (size_t j = 1; j < g.size(); ++j)
        largestStep = std::max(largestStep, std::fabs(g[j] - g[j - 1]));
    EXPECT_LT(largestStep, 0.0025f) << "the fades never jump";
}

TEST(SwellKernel, SyncedTheSwellLastsItsNoteAtTheTempo)
{
    SwellKernel kernel;
    setSwell(kernel, -40.0f, 300.0f);
    EXPECT_FLOAT_EQ(kernel.swellTime, 0.3f);
    kernel.setBpmSync(1.0f);
    EXPECT_FLOAT_EQ(kernel.swellTime, 0.9f) << "its own dotted quarter note at 100 BPM";
    kernel.setTempoSync(3 * 2, 120.0f);
    EXPECT_FLOAT_EQ(kernel.swellTime, 0.25f);
    kernel.setTempoSync(3 * 2, 60.0f);
    EXPECT_FLOAT_EQ(kernel.swellTime, 0.5f);
    kernel.setBpmSync(0.0f);
    EXPECT_FLOAT_EQ(kernel.swellTime, 0.3f);
}

TEST(SwellKernel, ASwellOfNoLengthEndsAtFullLevel)
{
    SwellKernel kernel;
    setSwell(kernel, -40.0f, 300.0f);
    kernel.setBpmSync(1.0f);
    kernel.setTempoSync(6, 0.0f); // a tempo of zero: a note of no length
    const auto g = gainTrace(kernel, std::vector<float>(size_t(0.3f * fs), 0.5f));
    EXPECT_NEAR(*std::min_element(g.begin(), g.end()), 0.01f, 1e-6f);
    EXPECT_FLOAT_EQ(g.back(), 1.0f);
}
