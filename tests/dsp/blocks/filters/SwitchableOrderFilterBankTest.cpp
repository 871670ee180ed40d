/*
 * Tests a four-band filter bank from the outside, by its impulse responses, its silences and the
 * states it carries between blocks. A typical test configures a new bank through start, runs
 * blocks into a Bands and judges the spectrum with magnitudeOf or the samples directly. Buffers
 * have fixed slots 0 to 3 whatever the band count: a count of 2 sounds only slots 1 and 3. States
 * persist from one process call to the next, so separate cases use separate banks.
 */
#include "dsp/blocks/filters/SwitchableOrderFilterBank.h"

#include "tests/dsp/blocks/SubnormalOperands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{
constexpr float fs = 48000.0f;
// 65536 samples, about 1.37 s, let the lowest split's tail die out before the response is cut off.
constexpr int length = 1 << 16;

struct Bands
{
    std::vector<float> data[4];
    // Point into the buffers of data. Returning a Bands by value keeps them valid, as a moved
    // vector hands over its buffer; a copy's pointers would still refer to the source.
    float* pointers[4];
    explicit Bands(int n)
    {
        for (int k = 0; k < 4; ++k)
        {
            data[k].assign(size_t(n), 0.0f);
            pointers[k] = data[k].data();
        }
    }
};

// Leaves the bands' enabled flags alone, so a test may set them beforehand.
void start(SwitchableOrderFilterBank& bank, int mode, int count)
{
    bank.prepare();
    bank.setSampleRate(fs);
    bank.setBandCount(count);
    bank.setMode(mode);
}

// The bands' impulse responses.
Bands impulseBands(SwitchableOrderFilterBank& bank)
{
    std::vector<float> impulse(length, 0.0f);
    impulse[0] = 1.0f;
    Bands bands(length);
    // The bank must be at rest here, or an earlier tail would add to the responses.
    bank.process(impulse.data(), bands.pointers, length);
    return bands;
}

// Evaluates the Fourier sum directly at one frequency, so f need not fall on an FFT bin: 12000 Hz
// gives w = pi/2 per sample.
double magnitudeOf(const std::vector<double>& h, double f)
{
    std::complex<double> sum = 0.0;
    const double w = 2.0 * std::numbers::pi * f / fs;
    for (size_t i = 0; i < h.size(); ++i)
        sum += h[i] * std::polar(1.0, -w * double(i));
    return std::abs(sum);
}
} // namespace

// Every mode and band count: the bands sum to an all-pass, while each band alone is not flat.
TEST(SwitchableOrderFilterBank, BandsSumToAnAllPass)
{
    for (int mode = 0; mode <= 3; ++mode)
        for (int count : {2, 3, 4})
        {
            SwitchableOrderFilterBank bank;
            start(bank, mode, count);
            const Bands bands = impulseBands(bank);
            std::vector<double> sum(length, 0.0);
            for (const auto& band : bands.data)
                for (int i = 0; i < length; ++i)
                    sum[size_t(i)] += band[size_t(i)];
            for (double f : {20.0, 100.0, 400.0, 1000.0, 3000.0, 5000.0, 12000.0, 21000.0})
                EXPECT_NEAR(1.0, magnitudeOf(sum, f), 1e-4) << mode << " " << count << " " << f;
            // A bank that passed its whole input through band 1 would also sum to an all-pass;
            // this check rules that out.
            std::vector<double> low(bands.data[1].begin(), bands.data[1].end());
            EXPECT_LT(magnitudeOf(low, 20000.0), 0.5) << mode << " " << count;
        }
}

// The middle split falls at f2: both sides are squared halves of -3 dB there and meet at -6 dB; each side
// passes its own region.
TEST(SwitchableOrderFilterBank, SplitsSitAtTheirFrequencies)
{
    // Mode 0 is left out: its top band is formed by subtraction from a first-order low-pass, which
    // stands at 0.707 at its corner, not 0.5.
    for (int mode = 1; mode <= 3; ++mode)
    {
        SwitchableOrderFilterBank bank;
        start(bank, mode, 2);
        const Bands bands = impulseBands(bank);
        std::vector<double> low(bands.data[1].begin(), bands.data[1].end());
        std::vector<double> high(bands.data[3].begin(), bands.data[3].end());
        EXPECT_NEAR(0.5, magnitudeOf(low, 1000.0), 1e-3) << mode;
        EXPECT_NEAR(0.5, magnitudeOf(high, 1000.0), 1e-3) << mode;
        EXPECT_NEAR(1.0, magnitudeOf(low, 30.0), 0.01) << mode;
        EXPECT_NEAR(1.0, magnitudeOf(high, 20000.0), 0.01) << mode;
    }
}

TEST(SwitchableOrderFilterBank, SubtractiveTopBandIsTheLowPassMinusTheInput)
{
    SwitchableOrderFilterBank bank;
    start(bank, 0, 4);
    const Bands bands = impulseBands(bank);
    // L3 = 1/(1 + sτ) at 5 kHz, no prewarp: its first impulse sample is 1/(1 + 2fs·τ).
    const double tau = 1.0 / (2.0 * std::numbers::pi * 5000.0);
    // 2 fs tau is about 3.056, so the low-pass starts at 0.247 and the band at -0.753.
    EXPECT_NEAR(1.0 / (1.0 + 2.0 * fs * tau) - 1.0, bands.data[3][0], 1e-6);
    // Pins the polarity: input minus low-pass would start at +0.753.
    EXPECT_LT(bands.data[3][0], -0.5f);
}

TEST(SwitchableOrderFilterBank, BandCountAndFlagsSilenceBands)
{
    struct Case
    {
        int mode, count;
        bool enabled[4];
        bool silent[4];
    };
    // The first three rows show which slots a count drops (2 drops 0 and 2, 3 drops 0); the others
    // use all four and silence by flag alone.
    const Case cases[] = {
        {0, 2, {true, true, true, true}, {true, false, true, false}},
        {2, 2, {true, true, true, true}, {true, false, true, false}},
        {3, 3, {true, true, true, true}, {true, false, false, false}},
        {1, 4, {false, true, true, false}, {true, false, false, true}},
        {2, 4, {true, false, false, true}, {false, true, true, false}},
        {0, 4, {false, false, true, true}, {true, true, false, false}},
    };
    for (const Case& c : cases)
    {
        SwitchableOrderFilterBank bank;
        for (int k = 0; k < 4; ++k)
            bank.setBandEnabled(k, c.enabled[k]);
        start(bank, c.mode, c.count);
        const Bands bands = impulseBands(bank);
        for (int k = 0; k < 4; ++k)
        {
            double energy = 0.0;
            for (float v : bands.data[k])
                energy += double(v) * v;
            EXPECT_EQ(c.silent[k], energy == 0.0) << c.mode << " " << c.count << " band " << k;
        }
    }
    SwitchableOrderFilterBank bank;
    start(bank, 4, 4);
    const Bands bands = impulseBands(bank);
    for (const auto& band : bands.data)
        EXPECT_EQ(0.0f, *std::max_element(band.begin(), band.end()));
}

// A bank copied with its states kept continues where its own states were; copied with a reset it starts
// from rest; setMode to the active mode still clears the states.
TEST(SwitchableOrderFilterBank, CopiesAndModeChangesKeepOrClearStates)
{
    const int n = 256;
    std::vector<float> ones(n, 1.0f), silence(n, 0.0f);
    Bands bands(n);
    // From rest, silence gives exactly zero, so a nonzero first sample reveals kept states. Each
    // call also advances the bank by n samples.
    const auto tail = [&](SwitchableOrderFilterBank& bank)
    {
        bank.process(silence.data(), bands.pointers, n);
        return std::abs(bands.data[1][0]);
    };

    SwitchableOrderFilterBank source;
    start(source, 2, 4);
    source.setMiddleFrequency(700.0f);
    for (bool resetAfter : {false, true})
    {
        SwitchableOrderFilterBank copy;
        start(copy, 3, 4);
        copy.process(ones.data(), bands.pointers, n);
        copy.setMode(2);
        // Runs again after the mode change so that the states hold signal whatever setMode did to
        // them.
        copy.process(ones.data(), bands.pointers, n);
        // The source has processed nothing, so a nonzero tail can come only from the copy's own
        // states.
        copy.copyFrom(source, resetAfter);
        EXPECT_EQ(700.0f, copy.middleFrequency());
        EXPECT_EQ(resetAfter, tail(copy) == 0.0f) << resetAfter;
    }

    SwitchableOrderFilterBank bank;
    start(bank, 1, 4);
    bank.process(ones.data(), bands.pointers, n);
    // Returning early on an unchanged mode would leave a tail and fail here.
    bank.setMode(1);
    EXPECT_EQ(0.0f, tail(bank));
}

// Every mode: after a loud passage, seconds of silence decay to exact zeros in every band, and the bank's
// arithmetic then never meets a subnormal number.
TEST(SwitchableOrderFilterBank, SilenceDecaysToExactZerosClearOfSubnormals)
{
    const int n = 4096;
    std::vector<float> loud(n), silence(n, 0.0f);
    // Tones near 382 Hz and 22 kHz excite both the low and the high bands.
    for (int i = 0; i < n; ++i)
        loud[size_t(i)] = std::sin(0.05f * float(i)) + std::sin(2.9f * float(i));
    Bands bands(n);
    for (int mode = 0; mode <= 3; ++mode)
    {
        SwitchableOrderFilterBank bank;
        start(bank, mode, 4);
        bank.process(loud.data(), bands.pointers, n);
        // 96000 / 4096 truncates to 23 blocks, about 1.96 s.
        for (int block = 0; block < 2 * int(fs) / n; ++block)
            bank.process(silence.data(), bands.pointers, n);
        // Created only after the decay, so that just the next block is watched.
        SubnormalOperands watch;
        bank.process(silence.data(), bands.pointers, n);
        EXPECT_FALSE(watch.seen()) << mode;
        for (const auto& band : bands.data)
            for (float v : band)
                ASSERT_EQ(v, 0.0f) << mode;
    }
}
