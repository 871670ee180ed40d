// The tape echo: its time free and synced and its bounds, the equal-power balance, the darkening loop
// and the wow that only ever shortens the delay.
#include "dsp/effects/delay/TapeEchoKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"
#include "tests/dsp/effects/delay/EchoTimeCases.h"

#include <gtest/gtest.h>

#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

// Echo only (no dry), no wow, the brightest filter.
void bringUpAt(TapeEchoKernel& kernel, float ms, float feedback)
{
    bringUp(kernel, fs);
    kernel.setEchoLevel(1.0f);
    kernel.setTime(ms);
    kernel.setFeedback(feedback);
    kernel.setBrightness(1.0f);
    kernel.setWowFlutter(0.0f);
}

// The first sample at which the echo of an impulse is heard.
size_t arrival(TapeEchoKernel& kernel, size_t frames)
{
    const auto y = run(kernel, impulse(int(frames)));
    return firstDeparture(y, std::vector<float>(y.size()));
}
} // namespace

TEST(TapeEchoKernel, TheEchoArrivesAtItsTimeFreeOrSyncedWithinOneSampleAndOneSecond)
{
    const EchoTime::Case cases[] = {
        {"250 ms", 250, false, 2, 0, 120, 12000},
        {"no time is one sample", 0, false, 2, 0, 120, 1},
        {"1000 ms is the longest", 1000, false, 2, 0, 120, 48000},
        {"a quarter at 120 BPM", 10, true, 3, 0, 120, 24000},
        {"a dotted half at 60 BPM is cut to a second", 10, true, 4, 1, 60, 48000},
        {"no tempo is the full second", 10, true, 3, 0, 0, 48000},
    };
    for (const EchoTime::Case& c : cases)
    {
        TapeEchoKernel kernel;
        bringUpAt(kernel, c.ms, 0.0f);
        EchoTime::apply(kernel, c);
        EXPECT_EQ(arrival(kernel, size_t(1.1f * fs)), c.delay) << c.name;
    }
}

TEST(TapeEchoKernel, TheEchoLevelBalancesEchoAndDryAtEqualPower)
{
    TapeEchoKernel fresh;
    EXPECT_EQ(fresh.wetGain, 1.0f); // the echo alone until a level arrives
    EXPECT_EQ(fresh.dryGain, 0.0f);
    for (const auto& [level, wet, dry] : std::vector<std::tuple<float, float, float>>{
             {0.0f, 0.0f, 1.0f}, {0.5f, 0.354f, 0.935f}, {1.0f, 1.0f, 0.0f}})
    {
        TapeEchoKernel kernel;
        kernel.setEchoLevel(level);
        EXPECT_NEAR(kernel.wetGain, wet, 5e-4f) << level;
        EXPECT_NEAR(kernel.dryGain, dry, 5e-4f) << level;
    }
    TapeEchoKernel kernel;
    bringUpAt(kernel, 10, 0.5f);
    kernel.setEchoLevel(0.0f);
    const auto x = burst(150.0f, 0.5f, 240, 2400, fs);
    EXPECT_EQ(run(kernel, x), x);
}

TEST(TapeEchoKernel, EachRepeatIsTheLastTimesTheFeedbackAndTheLoopDarkens)
{
    for (const float feedback : {0.3f, 0.6f, 1.0f})
    {
        TapeEchoKernel kernel;
        bringUpAt(kernel, 100, feedback);
        const auto peaks =
            windowPeaks(run(kernel, burst(150.0f, 0.5f, 960, int(0.7f * fs), fs)), 4800, 4800, 5);
        for (size_t k = 1; k < peaks.size(); ++k)
            EXPECT_NEAR(peaks[k] / peaks[k - 1], feedback, 0.03f * feedback) << feedback << " repeat " << k;
    }
    // Each trip through the darkest filter takes more of a high tone than the brightest does.
    std::vector<float> repeats;
    for (const float brightness : {0.0f, 1.0f})
    {
        TapeEchoKernel kernel;
        bringUpAt(kernel, 100, 1.0f);
        kernel.setBrightness(brightness);
        const auto peaks =
            windowPeaks(run(kernel, burst(6000.0f, 0.5f, 960, int(0.4f * fs), fs)), 4800, 4800, 3);
        repeats.push_back(peaks[2] / peaks[0]);
    }
    EXPECT_LT(repeats[0], 0.5f * repeats[1]);
}

TEST(TapeEchoKernel, WowOnlyShortensTheDelayByUpToItsShareAndFollowsTheTime)
{
    TapeEchoKernel kernel;
    bringUpAt(kernel, 1000, 0.0f);
    kernel.setWowFlutter(1.0f);
    EXPECT_FLOAT_EQ(kernel.wowDepth, 48000.0f * 0.019f);
    const size_t early = arrival(kernel, size_t(1.1f * fs));
    EXPECT_GT(early, 48000u - 912u);
    EXPECT_LT(early, 48000u - 100u);
    kernel.setTime(500);
    EXPECT_FLOAT_EQ(kernel.wowDepth, 24000.0f * 0.019f);
}

TEST(TapeEchoKernel, ANewTimeJumpsTheReadPointAtOnceAndKeepsWhatIsOnTheTape)
{
    TapeEchoKernel kernel;
    bringUpAt(kernel, 500, 0.0f);
    const auto x = impulse(48000);
    run(kernel, std::vector<float>(x.begin(), x.begin() + 4800));
    kernel.setTime(200); // the impulse recorded 4800 samples ago is now 9600 - 4800 samples away
    const auto rest = run(kernel, std::vector<float>(x.begin() + 4800, x.end()));
    EXPECT_EQ(firstDeparture(rest, std::vector<float>(rest.size())), 9600u - 4800u);
}
