#include "dsp/amps/bass-acoustic/NineBandGraphicEq.h"

#include "tests/dsp/blocks/FilterResponse.h"

#include <gtest/gtest.h>

#include "dsp/blocks/filters/Decibels.h"

#include <cmath>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
struct ComponentSet
{
    const char* kernel;
    const NineBandGraphicEq::Parts& parts;
    double centreHz[9];
};
const ComponentSet sets[] = {
    {"AmblerSVT4Pro", amblerSvt4ProGraphicEq, {34, 108, 157, 308, 595, 934, 2084, 4578, 8161}},
    {"KVL500", kvl500GraphicEq, {40, 80, 143, 310, 545, 871, 2277, 5141, 8458}},
};

NineBandGraphicEq equaliser(const ComponentSet& set, float fs)
{
    NineBandGraphicEq eq;
    eq.setComponents(set.parts);
    eq.setSampleRate(fs);
    return eq;
}

// Where the bilinear map without prewarping puts an analog frequency.
double mapped(double hz, double fs)
{
    return fs / std::numbers::pi * std::atan(std::numbers::pi * hz / fs);
}

// A low note with overtones.
std::vector<float> note(int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.01f * float(i)) + 0.2f * std::sin(0.37f * float(i)) +
               0.05f * std::sin(2.9f * float(i));
    return x;
}
} // namespace

// A slider at full boost raises its band's centre by (R1 + 15 kΩ) / R1, between 12.5 and 24.1 dB, and
// full cut lowers it by as much; the other bands stay flat.
TEST(NineBandGraphicEq, EachSliderMovesItsCentreByTheCircuitsGain)
{
    const float fs = 48000.0f;
    for (const ComponentSet& set : sets)
        for (int j = 0; j < 9; ++j)
        {
            const double full = toDb((set.parts[size_t(j)].r1 + 15000.0) / set.parts[size_t(j)].r1);
            for (const float slider : {0.0f, 1.0f})
            {
                NineBandGraphicEq eq = equaliser(set, fs);
                eq.setBandGain(j, slider);
                const double at = mapped(set.centreHz[j], fs);
                EXPECT_NEAR(toDb(sectionMagnitudeAt(eq.band(j), at, fs)), slider > 0.5f ? full : -full, 0.1)
                    << set.kernel << " band " << j << " slider " << slider;
                EXPECT_NEAR(toDb(sectionMagnitudeAt(eq.band((j + 1) % 9), at, fs)), 0.0, 1e-4);
            }
        }
}

// Every slider at half travel with 0 dB passes the signal bit for bit; the output gain is a plain factor.
TEST(NineBandGraphicEq, FlatSlidersPassAndOutputGainScales)
{
    const std::vector<float> x = note(257);
    for (const ComponentSet& set : sets)
    {
        NineBandGraphicEq eq = equaliser(set, 44100.0f);
        std::vector<float> y = x;
        eq.process(y.data(), int(y.size()));
        EXPECT_EQ(y, x) << set.kernel;
        eq.setOutputGainDb(-6.0f);
        y = x;
        eq.process(y.data(), int(y.size()));
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_EQ(y[i], x[i] * QN::ZRB::TK::dbToGain(-6.0f)) << set.kernel;
    }
}

TEST(NineBandGraphicEq, SlidersSetBeforeTheRateAreDesignedWithIt)
{
    NineBandGraphicEq eq;
    eq.setComponents(kvl500GraphicEq);
    eq.setBandGain(3, 1.0f);
    EXPECT_EQ(eq.band(3).b[1], 0.0f);
    eq.setSampleRate(48000.0f);
    EXPECT_NEAR(toDb(sectionMagnitudeAt(eq.band(3), mapped(310.0, 48000.0), 48000.0)), toDb(19700.0 / 4700.0),
                0.1);
}
