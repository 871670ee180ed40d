/*
 * Checks the switch filter at three levels: the analog coefficients computed from each circuit,
 * the magnitude of the digital section built from them, and the samples that come out when the
 * switch is off. The tests share one helper that prepares a filter and sets its rate, leaving the
 * switch untouched.
 */
#include "dsp/amps/bass-acoustic/UltraLowSwitchFilter.h"

#include "tests/dsp/blocks/FilterResponse.h"

#include <gtest/gtest.h>

#include "dsp/blocks/filters/Decibels.h"

#include <cmath>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
// Expected coefficients by rising power of s; the denominator's constant term is 1 and is not
// listed.
struct KernelRow
{
    const char* kernel;
    const UltraLowSetting& setting;
    double n0, n1, n2, d1, d2; // for on gain 1
};
const KernelRow rows[] = {
    {"KVLCL", kvlclUltraLow, 0.60087, 1.5250e-4, 6.4243e-8, 1.2355e-3, 1.6032e-7},
    {"AmblerSVT4Pro", amblerSvt4ProUltraLow, 0.35965, 7.4375e-5, 3.8452e-8, 1.3704e-3, 1.5115e-7},
    {"AmblerB15W", amblerB15WUltraLow, 0.60092, 1.5308e-4, 6.4834e-8, 1.2329e-3, 1.5960e-7},
};

UltraLowSwitchFilter preparedFor(const UltraLowSetting& setting, float fs)
{
    UltraLowSwitchFilter f;
    f.prepare(setting);
    f.setSampleRate(fs);
    return f;
}
} // namespace

// The Part's analog coefficients to its five figures, and the switched block's DC gain and off gain.
TEST(UltraLowSwitchFilter, NetworkMatchesTheKernelsCoefficients)
{
    for (const KernelRow& row : rows)
    {
        const UltraLowResponse h = ultraLowResponse(row.setting.circuit);
        const double got[] = {h.n0, h.n1, h.n2, h.d1, h.d2};
        const double want[] = {row.n0, row.n1, row.n2, row.d1, row.d2};
        // The tolerance is relative because the coefficients run from about 0.6 down to 1e-8; a
        // fixed one would pass any n2.
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(got[k], want[k], 1e-4 * want[k]) << row.kernel << " coefficient " << k;
        const UltraLowSwitchFilter f = preparedFor(row.setting, 48000.0f);
        // At 0 Hz only n0 remains, scaled by the on gain. The section is read without enabling the
        // switch.
        EXPECT_NEAR(sectionMagnitudeAt(f.section(), 0.0, 48000.0), row.setting.onGain * row.n0, 1e-4)
            << row.kernel;
        EXPECT_FLOAT_EQ(f.offGain(), QN::ZRB::TK::dbToGain(row.setting.offDb)) << row.kernel;
    }
}

// The KVLCL network switched on at 48 kHz: bass lift over the scoop, its minimum near 500 Hz.
TEST(UltraLowSwitchFilter, SwitchedOnResponseAtTheReferencePoints)
{
    UltraLowSwitchFilter f = preparedFor(kvlclUltraLow, 48000.0f);
    f.setEnabled(true);
    const struct
    {
        double hz, dB, tolerance; // the Part's figure and its last digit
    } points[] = {{10, -4.45, 0.01},  {100, -6.4, 0.1},  {200, -10.2, 0.1},
                  {1000, -12.8, 0.1}, {2000, -9.4, 0.1}, {10000, -8.0, 0.1}};
    for (const auto& p : points)
        EXPECT_NEAR(toDb(sectionMagnitudeAt(f.section(), p.hz, 48000.0)), p.dB, p.tolerance) << p.hz;
    // Starting at 0 dB means only attenuation is recorded; without any, at stays 0 and the last
    // check fails.
    double lowest = 0.0, at = 0.0;
    for (double hz = 300.0; hz <= 800.0; hz += 1.0)
        if (const double dB = toDb(sectionMagnitudeAt(f.section(), hz, 48000.0)); dB < lowest)
        {
            lowest = dB;
            at = hz;
        }
    EXPECT_NEAR(lowest, -18.3, 0.1);
    EXPECT_NEAR(at, 500.0, 25.0);
}

// Off is the flat attenuation, sample for sample.
TEST(UltraLowSwitchFilter, OffAttenuates)
{
    std::vector<float> x(300);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.05f * float(i)) + 0.3f * std::sin(0.71f * float(i));
    // Relies on a newly prepared filter being off.
    UltraLowSwitchFilter f = preparedFor(amblerSvt4ProUltraLow, 48000.0f);
    std::vector<float> y = x;
    f.process(y.data(), int(y.size()));
    // Exact equality holds only if off is a single multiplication per sample, with no filter state
    // involved.
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ(y[i], x[i] * f.offGain());
}
