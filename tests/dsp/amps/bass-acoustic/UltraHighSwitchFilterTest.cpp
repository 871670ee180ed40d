#include "dsp/amps/bass-acoustic/UltraHighSwitchFilter.h"

#include "tests/dsp/blocks/FilterResponse.h"

#include <gtest/gtest.h>

#include "dsp/blocks/filters/Decibels.h"

#include <cmath>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
UltraHighSwitchFilter switched(bool on, float fs)
{
    UltraHighSwitchFilter f;
    f.prepare();
    f.setSampleRate(fs);
    f.setEnabled(on);
    return f;
}

// The last sample of n samples of a constant (alternating: a Nyquist-rate tone) of amplitude 1.
float settledAmplitude(UltraHighSwitchFilter& f, bool alternating, int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = alternating && i % 2 != 0 ? -1.0f : 1.0f;
    f.process(x.data(), n);
    return std::abs(x.back());
}
} // namespace

// Switched on: unit gain at DC and +10 dB at the Nyquist frequency, at every rate, with the shelf's pole
// at 3850 Hz, where a first-order shelf of gain G has sqrt((1 + G²) / 2).
TEST(UltraHighSwitchFilter, ShelfLiftsTheTopByTenDb)
{
    const double g = std::pow(10.0, 0.5);
    for (const float fs : {44100.0f, 48000.0f, 96000.0f})
    {
        UltraHighSwitchFilter f = switched(true, fs);
        EXPECT_NEAR(toDb(sectionMagnitudeAt(f.section(), 3850.0, fs)), 10.0 * std::log10((1.0 + g * g) / 2.0),
                    0.01)
            << fs;
        EXPECT_NEAR(settledAmplitude(f, false, 2000), 1.0f, 1e-5f) << fs;
        f.reset();
        EXPECT_NEAR(settledAmplitude(f, true, 2000), QN::ZRB::TK::dbToGain(10.0f), 1e-4f) << fs;
    }
}

TEST(UltraHighSwitchFilter, OffPassesBitForBit)
{
    std::vector<float> x(200);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(1.3f * float(i)) + 0.5f;
    UltraHighSwitchFilter f = switched(false, 48000.0f);
    std::vector<float> y = x;
    f.process(y.data(), int(y.size()));
    EXPECT_EQ(y, x);
}
