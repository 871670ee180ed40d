/*
 * Checks equaliser bands by their settings, their output over repeatable noise and their filter
 * state. The tests set a rate and band parameters, then read public members such as the section's
 * state s and the active flag, because output alone does not tell a skipped filter from a flat
 * one. Block tests compare the output with a plain gain, with the other channel or with the same
 * sections run by hand.
 */
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/MultiBandEq.h"
#include "dsp/blocks/filters/ParametricEqBand.h"
#include "dsp/blocks/filters/StereoEqBand.h"

#include "tests/dsp/blocks/FilterResponse.h"
#include "tests/dsp/blocks/UniformNoise.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{

std::vector<float> noise(int n)
{
    return uniformNoise(static_cast<size_t>(n), 12345u);
}

} // namespace

TEST(ParametricEqBand, ZeroDbIsAPureGainStage)
{
    ParametricEqBand band;
    band.setSampleRate(48000.0f);
    // This gain is in dB, so 6 means a factor of about 1.995; MultiBandEq below takes its output
    // gain as a linear factor.
    band.setOutputGain(6.0f);
    const auto x = noise(64);
    std::vector<float> y(64);
    band.process(x.data(), y.data(), 64);
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_FLOAT_EQ(x[i] * dbToGain(6.0f), y[i]);
    EXPECT_EQ(0.0f, band.section.s[0]);
}

TEST(ParametricEqBand, PeakResponseAndStateHandling)
{
    ParametricEqBand band;
    band.setSampleRate(48000.0f);
    band.setFrequency(2000.0f);
    band.setQ(1.0f);
    band.setGain(6.0f);
    EXPECT_NEAR(6.0, toDb(sectionMagnitudeAt(band.section, 2000.0, 48000.0)), 0.01);
    const auto x = noise(128);
    std::vector<float> y(128);
    band.process(x.data(), y.data(), 128);
    // The state must be non-zero here, or the checks below that it is first kept and then cleared
    // would prove nothing.
    EXPECT_NE(0.0f, band.section.s[0]);

    // The same frequency again neither redesigns nor touches the state.
    const BiquadSection before = band.section;
    band.setFrequency(2000.0f);
    EXPECT_EQ(0, std::memcmp(&before, &band.section, sizeof before));

    band.setGain(0.0f);
    EXPECT_EQ(0.0f, band.section.s[0]);
    EXPECT_EQ(0.0f, band.section.s[1]);
}

TEST(StereoEqBand, DrivesBothChannelsAlike)
{
    StereoEqBand pair;
    pair.activate();
    pair.setSampleRate(44100.0f);
    pair.setBlockSize(32);
    pair.setFrequency(500.0f);
    pair.setQ(2.0f);
    pair.setGain(-8.0f);
    EXPECT_TRUE(pair.left.active && pair.right.active);
    EXPECT_EQ(32, pair.right.blockSize);
    const auto x = noise(32);
    std::vector<float> l(32), r(32);
    const float* in[] = {x.data(), x.data()};
    float* out[] = {l.data(), r.data()};
    pair.process(in, out, 32);
    EXPECT_EQ(l, r);
    // Equal channels alone would also pass if neither were filtered.
    EXPECT_NE(x, l);
    pair.clearState();
    EXPECT_EQ(0.0f, pair.left.section.s[0]);
}

TEST(MultiBandEq, AllBandsOffPassesTheInputScaled)
{
    MultiBandEq eq;
    eq.setSampleRate(48000.0f);
    eq.setOutputGain(0.5f);
    const auto x = noise(50);
    // Filled with 9 so that a sample the eq leaves unwritten fails the comparison.
    std::vector<float> y(50, 9.0f);
    eq.process(x.data(), y.data(), 50);
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_FLOAT_EQ(0.5f * x[i], y[i]);
}

TEST(MultiBandEq, BandsThatDoNothingStayOff)
{
    // A pass filter's flag hangs on its frequency (0.5 Hz and 20001 Hz leave it off), while a peak
    // or shelf needs a gain other than 0 dB.
    struct Case
    {
        int32_t type;
        float frequency, gain;
        bool active;
    } cases[] = {
        {MultiBandEq::highPass, 0.5f, 0.0f, false},    {MultiBandEq::highPass, 80.0f, 0.0f, true},
        {MultiBandEq::lowPass, 20001.0f, 0.0f, false}, {MultiBandEq::lowPass, 8000.0f, 0.0f, true},
        {MultiBandEq::peak, 1000.0f, 0.0f, false},     {MultiBandEq::peak, 1000.0f, 3.0f, true},
        {MultiBandEq::lowShelf, 200.0f, 0.0f, false},  {MultiBandEq::highShelf, 6000.0f, -2.0f, true}};
    for (const auto& c : cases)
    {
        // Enabling first leaves it to the later setters to update the flag; enabling last makes
        // setEnabled judge settings stored while the band was off. Both orders must agree.
        for (bool enableFirst : {false, true})
        {
            MultiBandEq eq;
            eq.setSampleRate(48000.0f);
            if (enableFirst) eq.setEnabled(2, true);
            eq.setType(2, c.type);
            eq.setFrequency(2, c.frequency);
            eq.setGain(2, c.gain);
            eq.setPassQ(2, 0.707f);
            eq.setPeakQ(2, 1.0f);
            eq.setShelfSlope(2, 1.0f);
            if (!enableFirst) eq.setEnabled(2, true);
            EXPECT_EQ(c.active, eq.active[2]) << c.type << " " << c.frequency << " " << enableFirst;
        }
    }
}

TEST(MultiBandEq, SeriesBandsAndHalfGain)
{
    MultiBandEq eq;
    eq.setSampleRate(48000.0f);
    // Set before the band's gain so that the design sees it. The halving is in decibels: 6 dB
    // becomes 3 dB.
    eq.halfGain = true;
    eq.setType(1, MultiBandEq::peak);
    eq.setPeakQ(1, 1.0f);
    eq.setFrequency(1, 1000.0f);
    eq.setGain(1, 6.0f);
    eq.setEnabled(1, true);
    EXPECT_NEAR(3.0, toDb(sectionMagnitudeAt(eq.sections[1], 1000.0, 48000.0)), 0.01);

    eq.halfGain = false;
    eq.setType(4, MultiBandEq::lowShelf);
    eq.setShelfSlope(4, 1.0f);
    eq.setFrequency(4, 300.0f);
    eq.setGain(4, -6.0f);
    eq.setEnabled(4, true);

    // Running the eq equals running its two sections one after the other.
    BiquadSectionD first = eq.sections[1], second = eq.sections[4];
    const auto x = noise(256);
    std::vector<float> y(256), expected(256);
    eq.process(x.data(), y.data(), 256);
    first.process(x.data(), expected.data(), 256);
    second.process(expected.data(), expected.data(), 256);
    // Exact equality needs the same rounding between bands as the float buffer gives here, and an
    // output gain of 1 when none is set.
    EXPECT_EQ(expected, y);

    eq.clear();
    EXPECT_EQ(0.0, eq.sections[1].s[0]);
    eq.setEnabled(1, false);
    EXPECT_FALSE(eq.active[1]);
}
