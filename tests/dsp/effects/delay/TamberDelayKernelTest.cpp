// The resonant-tone delay: its time free and synced, its tone filter's cutoff law, its feedback cap.
#include "dsp/effects/delay/TamberDelayKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"
#include "tests/dsp/effects/delay/EchoTimeCases.h"

#include <gtest/gtest.h>

#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

void bringUpAt(TamberDelayKernel& kernel, float ms, float feedback, float tone)
{
    bringUp(kernel, fs);
    kernel.setTime(ms);
    kernel.setLevel(1.0f);
    kernel.setFeedback(feedback);
    kernel.setTone(tone);
}
} // namespace

TEST(TamberDelayKernel, TheEchoArrivesAtItsTimeFreeOrSyncedAndWithinOneSecond)
{
    const EchoTime::Case cases[] = {
        {"10 ms", 10, false, 2, 0, 120, 480},
        {"485.7 ms in whole samples", 485.7f, false, 2, 0, 120, 23313},
        {"1000 ms is the longest", 1000, false, 2, 0, 120, 48000},
        {"an eighth at 120 BPM", 10, true, 2, 0, 120, 12000},
        {"a dotted half at 60 BPM is cut to a second", 10, true, 4, 1, 60, 48000},
        {"no tempo reads the sample just written", 10, true, 3, 0, 0, 0},
    };
    for (const EchoTime::Case& c : cases)
    {
        TamberDelayKernel kernel;
        bringUpAt(kernel, c.ms, 0.0f, 1.0f);
        EchoTime::apply(kernel, c);
        const auto x = impulse(int(1.1f * fs));
        EXPECT_EQ(firstDeparture(run(kernel, x), x), c.delay) << c.name;
    }
}

TEST(TamberDelayKernel, TheToneKnobSetsTheCutoffByItsCubeAndTheGainCancelsTheResonance)
{
    for (const auto& [knob, hz] :
         std::vector<std::pair<float, double>>{{0.0f, 200}, {0.5f, 675}, {1.0f, 4000}})
    {
        TamberDelayKernel kernel;
        bringUpAt(kernel, 100, 0, knob);
        // At the cutoff a Q of 2 lifts by 6.02 dB, which the -6.1 dB gain leaves at -0.08 dB.
        EXPECT_NEAR(decibels(responseAt(kernel.toneFilter, hz, fs)), -0.08, 0.01) << knob;
        EXPECT_LT(responseAt(kernel.toneFilter, 2.0 * hz, fs), 0.5) << knob;
    }
}

TEST(TamberDelayKernel, EachRepeatIsTheLastTimesTheFeedbackAtTheTone)
{
    for (const float feedback : {0.3f, 0.9f, 1.5f})
    {
        TamberDelayKernel kernel;
        bringUpAt(kernel, 100, feedback, 1.0f);
        // A burst at the 4 kHz cutoff comes back at the filter's gain there (0.99) times the feedback.
        const auto y = run(kernel, burst(4000.0f, 0.5f, 960, int(0.7f * fs), fs));
        const auto peaks = windowPeaks(y, 4800, 4800, 5);
        const float expected = 0.99f * std::min(feedback, 0.98f);
        for (size_t k = 1; k < peaks.size(); ++k)
            EXPECT_NEAR(peaks[k] / peaks[k - 1], expected, 0.05f * expected) << feedback << " repeat " << k;
    }
}

TEST(TamberDelayKernel, ATimeChangeMovesTheReadPointAtOnceAndKeepsTheLineIntact)
{
    TamberDelayKernel kernel;
    bringUpAt(kernel, 500, 0.0f, 1.0f);
    const auto x = impulse(48000);
    run(kernel, std::vector<float>(x.begin(), x.begin() + 4800));
    kernel.setTime(200); // the impulse written 4800 samples ago is now 9600 - 4800 samples away
    const auto rest = run(kernel, std::vector<float>(x.begin() + 4800, x.end()));
    EXPECT_EQ(firstDeparture(rest, std::vector<float>(rest.size())), 9600u - 4800u);
}
