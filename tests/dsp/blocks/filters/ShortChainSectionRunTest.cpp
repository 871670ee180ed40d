#include "dsp/blocks/filters/ShortChainSectionRun.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{
constexpr float fs = 48000.0f;

// A sine riding on a step of 0.5 and clicks: the step loads the slow poles' state words.
std::vector<float> steppedSine()
{
    std::vector<float> x(4000);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.07f * float(i)) + (i >= 200 ? 0.5f : 0.0f) + (i % 97 == 0 ? 0.8f : 0.0f);
    return x;
}

// The section in double over x, against the short-chain run in two runs, the second taking on the words the
// first left in the section: the difference in dB against the reference's output.
template <int N> double twoRunsAgainstDouble(const FilterSection<N, float>& design)
{
    const std::vector<float> x = steppedSine();
    FilterSection<N, double> reference;
    for (int k = 0; k <= N; ++k)
        reference.b[k] = design.b[k];
    for (int k = 0; k < N; ++k)
        reference.a[k] = design.a[k];
    FilterSection<N, float> handed = design;
    const size_t half = x.size() / 2;
    std::vector<float> y(x.size());
    ShortChainSectionRun<N> first(handed);
    for (size_t i = 0; i < half; ++i)
        y[i] = first.tick(x[i]);
    first.keep(handed);
    ShortChainSectionRun<N> second(handed);
    for (size_t i = half; i < x.size(); ++i)
        y[i] = second.tick(x[i]);
    double error = 0.0, level = 0.0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double expected = reference.tick(x[i]);
        error += (y[i] - expected) * (y[i] - expected);
        level += expected * expected;
    }
    return 10.0 * std::log10(error / level);
}
} // namespace

// Slow and resonant sections: the run plays as the section within the sound bound (where the section's own
// float ticks, for the 10 Hz high-pass, do not), and a run goes on from the words another left.
TEST(ShortChainSectionRun, PlaysAsTheSectionAndLeavesItsWords)
{
    BiquadSection slowHighpass, peak;
    designBiquadHighpass(slowHighpass.b, slowHighpass.a, 1.0f, 10.0f, 0.5f, fs);
    designBiquadPeak(peak.b, peak.a, 1.0f, 12.0f, 3000.0f, 8.0f, fs);
    FirstOrderSection highpass, lowpass;
    designOnePoleHighpass(highpass.b, highpass.a, 1.0f, 20.0f, fs);
    designOnePoleLowpass(lowpass.b, lowpass.a, 1.0f, 2000.0f, fs);
    EXPECT_LT(twoRunsAgainstDouble(slowHighpass), -60.0) << "10 Hz high-pass";
    EXPECT_LT(twoRunsAgainstDouble(peak), -60.0) << "3 kHz peak";
    EXPECT_LT(twoRunsAgainstDouble(highpass), -60.0) << "20 Hz first-order high-pass";
    EXPECT_LT(twoRunsAgainstDouble(lowpass), -60.0) << "2 kHz first-order low-pass";
}
