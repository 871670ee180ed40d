#include "daw/studio/TrackEq.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr float rate = 48000.0f;
constexpr int length = 9600;

// The EQ's left output for a signal on both channels.
std::vector<float> run(TrackEq& eq, const std::vector<float>& in)
{
    std::vector<float> left(in.size()), right(in.size());
    eq.process(in.data(), in.data(), left.data(), right.data(), int(in.size()));
    EXPECT_EQ(left, right);
    return left;
}

std::vector<float> tone(float frequency)
{
    std::vector<float> signal(length);
    for (int i = 0; i < length; ++i)
        signal[size_t(i)] = frequency == 0.0f ? 1.0f : std::sin(6.2831853f * frequency * float(i) / rate);
    return signal;
}

// The peak magnitude of the last tenth of the signal.
float settledPeak(const std::vector<float>& signal)
{
    float peak = 0.0f;
    for (size_t i = signal.size() * 9 / 10; i < signal.size(); ++i)
        peak = std::max(peak, std::fabs(signal[i]));
    return peak;
}

TEST(TrackEq, EachBandReachesItsGainWhereItActsAndLeavesTheRestAlone)
{
    // +12 dB is a gain of 3.981: a low shelf's at DC, a peak's at its centre, a high shelf's near Nyquist.
    const float boost = std::pow(10.0f, 12.0f / 20.0f);
    const struct
    {
        TrackEq::Band band;
        float frequency, gain;
    } cases[] = {
        {TrackEq::low, 0.0f, boost}, {TrackEq::low, 20000.0f, 1.0f}, {TrackEq::mid, 800.0f, boost},
        {TrackEq::mid, 0.0f, 1.0f},  {TrackEq::high, 0.0f, 1.0f},    {TrackEq::high, 23000.0f, boost},
    };
    for (const auto& c : cases)
    {
        TrackEq eq;
        eq.setSampleRate(rate);
        eq.setGain(c.band, 12.0f);
        EXPECT_NEAR(settledPeak(run(eq, tone(c.frequency))), c.gain, 0.03f * c.gain)
            << "band " << c.band << " at " << c.frequency << " Hz";
    }
}

TEST(TrackEq, AGainChangeGlidesInAndZeroDecibelsCopiesTheInput)
{
    TrackEq eq;
    eq.setSampleRate(rate);
    const auto in = tone(0.0f);
    EXPECT_EQ(run(eq, in), in) << "no band at 0 dB runs";
    eq.setGain(TrackEq::low, 12.0f);
    const auto out = run(eq, in);
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "the crossfade starts from the old coefficients";
    EXPECT_LT(out[100], 2.0f) << "and takes 512 samples";
    EXPECT_NEAR(out.back(), std::pow(10.0f, 12.0f / 20.0f), 0.01f);
    eq.setGain(TrackEq::low, 0.0f);
    EXPECT_EQ(run(eq, in), in);
    // Switched on again, the band starts from a quiet state rather than where it stopped.
    eq.setGain(TrackEq::low, 12.0f);
    EXPECT_FLOAT_EQ(run(eq, in)[0], 1.0f);
}
} // namespace
