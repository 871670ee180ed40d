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
    NineBandGraphicEq::Parts parts;
    double centreHz[9];
};
const ComponentSet sets[] = {
    {"AmblerSVT4Pro",
     {{{2.2e-6f, 1e-7f, 1000, 100000},
       {4.7e-7f, 4.7e-8f, 1000, 100000},
       {2.2e-7f, 2.2e-8f, 1800, 120000},
       {1e-7f, 1e-8f, 1800, 150000},
       {5.7e-8f, 4.7e-9f, 1800, 150000},
       {3.3e-8f, 3.3e-9f, 1800, 150000},
       {1.5e-8f, 2.2e-9f, 1800, 100000},
       {1e-8f, 6.8e-10f, 1500, 120000},
       {6.8e-9f, 4.7e-10f, 1000, 120000}}},
     {34, 108, 157, 308, 595, 934, 2084, 4578, 8161}},
    {"KVL500",
     {{{4.7e-7f, 4.7e-8f, 3300, 220000},
       {2.2e-7f, 2.2e-8f, 4700, 180000},
       {1e-7f, 1.5e-8f, 4700, 180000},
       {4.7e-8f, 6.8e-9f, 4700, 180000},
       {4.7e-8f, 2.2e-9f, 4700, 180000},
       {3.3e-8f, 1e-9f, 4700, 220000},
       {6.8e-9f, 4.7e-10f, 4700, 330000},
       {3.3e-9f, 3.3e-10f, 3300, 270000},
       {3.3e-9f, 3.3e-10f, 2200, 150000}}},
     {40, 80, 143, 310, 545, 871, 2277, 5141, 8458}},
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

std::vector<float> noise(int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    unsigned state = 7;
    for (float& v : x)
    {
        state = state * 1664525u + 1013904223u;
        v = float(state >> 8) / float(1u << 24) - 0.5f;
    }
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
    const std::vector<float> x = noise(257);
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
    eq.setComponents(sets[1].parts);
    eq.setBandGain(3, 1.0f);
    EXPECT_EQ(eq.band(3).b[1], 0.0f);
    eq.setSampleRate(48000.0f);
    EXPECT_NEAR(toDb(sectionMagnitudeAt(eq.band(3), mapped(310.0, 48000.0), 48000.0)), toDb(19700.0 / 4700.0),
                0.1);
}
