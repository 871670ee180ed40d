#include "dsp/amps/bass-acoustic/UltraLowSwitchFilter.h"

#include "tests/dsp/blocks/FilterResponse.h"

#include <gtest/gtest.h>

#include "dsp/blocks/filters/Decibels.h"

#include <cmath>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
struct KernelRow
{
    const char* kernel;
    UltraLowCircuit circuit;
    float onGain, offDb;
    double n0, n1, n2, d1, d2; // for onGain 1
};
const KernelRow rows[] = {
    {"KVLCL",
     {220000, 220000, 100000, 3300000, 1000000, 69769.5f, 4.7e-9f, 4.7e-10f},
     1.0f,
     -7.8f,
     0.60087,
     1.5250e-4,
     6.4243e-8,
     1.2355e-3,
     1.6032e-7},
    {"AmblerSVT4Pro",
     {220000, 220000, 0, 3300000, 440000, 251225, 4.7e-9f, 4.7e-10f},
     0.5f,
     -18.0f,
     0.35965,
     7.4375e-5,
     3.8452e-8,
     1.3704e-3,
     1.5115e-7},
    {"AmblerB15W",
     {221000, 221000, 100000, 3300000, 1000000, 67653.8f, 4.7e-9f, 4.7e-10f},
     1.0f,
     -7.8f,
     0.60092,
     1.5308e-4,
     6.4834e-8,
     1.2329e-3,
     1.5960e-7},
};

UltraLowSwitchFilter preparedFor(const KernelRow& row, float fs)
{
    UltraLowSwitchFilter f;
    f.prepare(row.circuit, row.onGain, row.offDb);
    f.setSampleRate(fs);
    return f;
}

std::vector<float> tone(int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = std::sin(0.05f * float(i)) + 0.3f * std::sin(0.71f * float(i));
    return x;
}
} // namespace

// The Part's analog coefficients to its five figures, and the switched block's DC gain and off gain.
TEST(UltraLowSwitchFilter, NetworkMatchesTheKernelsCoefficients)
{
    for (const KernelRow& row : rows)
    {
        const UltraLowResponse h = ultraLowResponse(row.circuit);
        const double got[] = {h.n0, h.n1, h.n2, h.d1, h.d2};
        const double want[] = {row.n0, row.n1, row.n2, row.d1, row.d2};
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(got[k], want[k], 1e-4 * want[k]) << row.kernel << " coefficient " << k;
        const UltraLowSwitchFilter f = preparedFor(row, 48000.0f);
        EXPECT_NEAR(sectionMagnitudeAt(f.section(), 0.0, 48000.0), row.onGain * row.n0, 1e-4) << row.kernel;
        EXPECT_FLOAT_EQ(f.offGain(), QN::ZRB::TK::dbToGain(row.offDb)) << row.kernel;
    }
}

// The KVLCL network switched on at 48 kHz: bass lift over the scoop, its minimum near 500 Hz.
TEST(UltraLowSwitchFilter, SwitchedOnResponseAtTheReferencePoints)
{
    UltraLowSwitchFilter f = preparedFor(rows[0], 48000.0f);
    f.setEnabled(true);
    const struct
    {
        double hz, dB, tolerance; // the Part's figure and its last digit
    } points[] = {{10, -4.45, 0.01},  {100, -6.4, 0.1},  {200, -10.2, 0.1},
                  {1000, -12.8, 0.1}, {2000, -9.4, 0.1}, {10000, -8.0, 0.1}};
    for (const auto& p : points)
        EXPECT_NEAR(toDb(sectionMagnitudeAt(f.section(), p.hz, 48000.0)), p.dB, p.tolerance) << p.hz;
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

// Off is the flat attenuation, sample for sample; switching off clears the network, so switching back on
// starts from silence like a fresh block.
TEST(UltraLowSwitchFilter, OffAttenuatesAndSwitchingOffClearsTheNetwork)
{
    const std::vector<float> x = tone(300);
    UltraLowSwitchFilter f = preparedFor(rows[1], 48000.0f);
    std::vector<float> y = x;
    f.process(y.data(), int(y.size()));
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ(y[i], x[i] * f.offGain());

    UltraLowSwitchFilter fresh = preparedFor(rows[1], 48000.0f);
    fresh.setEnabled(true);
    std::vector<float> expected = x;
    fresh.process(expected.data(), int(expected.size()));

    f.setEnabled(true);
    y = x;
    f.process(y.data(), int(y.size()));
    f.setEnabled(false);
    f.setEnabled(true);
    y = x;
    f.process(y.data(), int(y.size()));
    EXPECT_EQ(y, expected);
}
