/*
 * Plays tones, silence and non-finite values through the overdrive kernel and reads its diode
 * curve, op-amp circuit and filter sections directly, so that a stage can be checked apart from
 * the whole sound. The tests build a Mudhoney, which sets the knobs and then brings the kernel up
 * at a rate, and feed it through run or through process itself. Filters and circuit carry their
 * state from block to block, so comparisons between settings start from a new kernel, while the
 * boost and non-finite tests keep one kernel to see what a switch or a bad block leaves behind.
 */
#include "dsp/effects/drive/TyranMudhoneyKernel.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

using QN::ZRB::FX::VN3::RailedAmplifierRun;
using QN::ZRB::FX::VN3::TyranMudhoneyKernel;
using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

struct Mudhoney
{
    TyranMudhoneyKernel kernel;
    explicit Mudhoney(float gain = 0.609375f, float tone = 0.7265625f, bool boost = false, float rate = fs)
    {
        // The knobs are turned before the kernel is brought up at its rate, so their values have
        // to survive bringUp and shape the circuit and filters designed there.
        kernel.setGain(gain);
        kernel.setTone(tone);
        kernel.setLevel(1.0f);
        kernel.setBoost(boost ? 1.0f : 0.0f);
        bringUp(kernel, rate);
    }
};
} // namespace

TEST(TyranMudhoneyKernel, DiodeCurvePassesItsTellingValuesAndIsOddAndMonotone)
{
    const auto& curve = TyranMudhoneyKernel::diodeCurveValues();
    // Entry 450 is the origin and entries lie 0.02 apart, so 455 is the curve at 0.1, still almost
    // a straight line, while 585 is at 2.7 and 900 at 9, where it has flattened to 0.683.
    const std::pair<int, float> told[] = {{450, 0.0f},         {455, 0.099976629f}, {460, 0.199785903f},
                                          {470, 0.386749715f}, {480, 0.484799296f}, {495, 0.536948025f},
                                          {520, 0.57442981f},  {540, 0.591893077f}, {585, 0.617058277f},
                                          {630, 0.63356632f},  {675, 0.645916224f}, {720, 0.655821085f},
                                          {810, 0.67127037f},  {900, 0.683221877f}};
    for (const auto& [index, value] : told)
        EXPECT_NEAR(curve[size_t(index)], value, 1e-6f) << index;
    // Pairs the entries on both sides of the origin. At j = 0 entry 450 meets its own negative,
    // which holds it near zero.
    for (int j = 0; j <= 450; ++j)
        EXPECT_NEAR(curve[size_t(450 - j)], -curve[size_t(450 + j)], 4e-6f) << j;
    // Strictly greater: even in the flat ends no two neighbours may be equal.
    for (size_t i = 1; i < curve.size(); ++i)
        EXPECT_GT(curve[i], curve[i - 1]) << i;
    EXPECT_NEAR((curve[451] - curve[449]) / 0.04f, 1.0f, 1e-3f); // slope 1 at the origin
}

TEST(TyranMudhoneyKernel, SilenceGivesSilenceAndEmptyBlocksChangeNothing)
{
    Mudhoney m;
    const auto y = run(m.kernel, std::vector<float>(4096, 0.0f));
    EXPECT_EQ(peak(y), 0.0f);
    // With a length of zero the pointers must not be read, so null is allowed here.
    m.kernel.process(nullptr, nullptr, 0);
}

TEST(TyranMudhoneyKernel, AmplifierOutputStaysWithinItsAsymmetricRails)
{
    for (const bool boost : {false, true})
    {
        Mudhoney m(1.0f, 0.5f, boost);
        // At full gain an input of amplitude 20 drives the amplifier far past both rails.
        const auto x = sine(110.0f, 20.0f, 4800, fs);
        float low = 0.0f, high = 0.0f;
        for (float sample : x)
        {
            float y = 0.0f;
            // One sample per call, because the port voltage read below is the one the last sample
            // left. A longer block would hide the extremes inside it.
            m.kernel.process(&sample, &y, 1);
            const float port = m.kernel.opAmpCircuit().circuit.p[0];
            low = std::min(low, port);
            high = std::max(high, port);
        }
        EXPECT_GE(low, -3.0f) << boost;
        EXPECT_LE(high, 4.0f) << boost;
        // The bounds above would also hold for a quiet amplifier, so the output must come within
        // 0.1 of both rails.
        EXPECT_LT(low, -2.9f) << boost;
        EXPECT_GT(high, 3.9f) << boost;
    }
}

// The split, modal run of the op-amp stage against the circuit's own step through its sheared table, on a
// tone swelling from far inside the amplifier's line to well past both rails, at the gain's ends and
// middle with and without boost.
TEST(TyranMudhoneyKernel, AmplifierRunPlaysAsTheCircuitsOwnStepInsideAndPastTheRails)
{
    for (const bool boost : {false, true})
        for (const float gain : {0.0f, 0.6f, 1.0f})
        {
            Mudhoney m(gain, 0.5f, boost);
            const auto& amp = m.kernel.opAmpCircuit();
            // The stepper and the run both start from the state of the same circuit and then
            // receive the same input, so any difference comes from the way they compute.
            auto own = amp.stepper();
            RailedAmplifierRun run;
            run.design(amp);
            run.load(amp);
            double error = 0.0, level = 0.0, low = 0.0, high = 0.0;
            for (int t = 0; t < 9600; ++t)
            {
                // The amplitude rises by 100 dB over 0.2 s: it starts at 0.0001, passes about 0.03
                // halfway and ends just below 10.
                const float u = 10.0f * std::pow(1e-5f, 1.0f - float(t) / 9600.0f) *
                                std::sin(6.2831853f * 110.0f * float(t) / fs);
                const float expected = own.step({u}), got = run.port(run.drive(u));
                error += double(got - expected) * (got - expected);
                level += double(expected) * expected;
                low = std::min(low, double(expected));
                high = std::max(high, double(expected));
            }
            // Compares summed squares, so -60 dB allows the difference a millionth of the signal's
            // energy.
            EXPECT_LT(10.0 * std::log10(error / level), -60.0) << gain << " " << boost;
            // The reference must land exactly on both rails, which shows that the tone really
            // reached the clipped region at this gain.
            EXPECT_EQ(low, -3.0) << gain << " " << boost;
            EXPECT_EQ(high, 4.0) << gain << " " << boost;
        }
}

TEST(TyranMudhoneyKernel, HarmonicsGrowWithGainAndToneOpensTheTreble)
{
    for (const bool boost : {false, true})
    {
        // Makes a new kernel for each gain, so the harmonics of one setting do not ride on the
        // state of another.
        const auto atGain = [boost](float gain, const std::vector<float>& x)
        {
            Mudhoney m(gain, 0.7f, boost);
            return run(m.kernel, x);
        };
        const auto ratios = harmonicRatios(atGain, {0.1f, 0.5f, 0.9f}, 220.0f, 0.05f, fs);
        EXPECT_TRUE(risesBy(ratios, 1.2))
            << "boost " << boost << ": " << ratios[0] << " " << ratios[1] << " " << ratios[2];
    }
    const auto atTone = [](float tone, const std::vector<float>& x)
    {
        Mudhoney m(0.0f, tone);
        return run(m.kernel, x);
    };
    // Gain 0 and an amplitude of 0.001 keep the signal where the curves are nearly straight, so
    // clipping does not hide the treble the tone knob lets through.
    EXPECT_GT(levelChangeDb(atTone, 0.0f, 1.0f, 3000.0f, 0.001f, fs), 12.0);
}

TEST(TyranMudhoneyKernel, TheFiltersSwitchedInByBoostStartFromRest)
{
    // Off, on, off, on: each switch finds the filters it brings in holding the state of their last run.
    Mudhoney m(0.6f, 0.5f, false);
    const auto x = sine(220.0f, 0.5f, 2048, fs);
    run(m.kernel, x);
    // The states must be nonzero before a switch, or the zeros expected after it would say nothing
    // about clearing.
    ASSERT_NE(m.kernel.gainLowpassSection().s[0], 0.0f);
    m.kernel.setBoost(1.0f);
    run(m.kernel, x);
    ASSERT_NE(m.kernel.boostLowpassSection().s[0], 0.0f);
    ASSERT_NE(m.kernel.gainLowpassSection().s[0], 0.0f); // kept while not in use
    m.kernel.setBoost(0.0f);
    EXPECT_EQ(m.kernel.gainLowpassSection().s[0], 0.0f);
    run(m.kernel, x);
    m.kernel.setBoost(1.0f);
    EXPECT_EQ(m.kernel.boostLowpassSection().s[0], 0.0f);
    EXPECT_EQ(m.kernel.boostPeakSection().s[0], 0.0f);
    EXPECT_EQ(m.kernel.boostPeakSection().s[1], 0.0f);
}

TEST(TyranMudhoneyKernel, BoostLowpassCornerClampsAtTwentyKilohertz)
{
    // Gain 0 asks for 82 kHz; the corner stops at 20 kHz, where the bilinear low-pass is 3 dB down.
    const float rate = 96000.0f;
    Mudhoney m(0.0f, 0.5f, true, rate);
    const auto& f = m.kernel.boostLowpassSection();
    // 20 kHz at a rate of 96 kHz is about 1.309 radians per sample. The unclamped 82 kHz would lie
    // above half the rate, where a bilinear low-pass can have no corner.
    const double w = 2.0 * std::numbers::pi * 20000.0 / rate;
    const std::complex<double> z = std::polar(1.0, -w);
    // z stands for a delay of one sample, and the leading 1 of the denominator is not stored, so
    // a[0] weighs the previous output.
    const double response = std::abs((double(f.b[0]) + double(f.b[1]) * z) / (1.0 + double(f.a[0]) * z));
    EXPECT_NEAR(response, std::sqrt(0.5), 1e-3);
}

TEST(TyranMudhoneyKernel, NonFiniteInputReturnsTheKernelToRest)
{
    Mudhoney m;
    // A NaN that got into a recursive filter or the circuit's state would feed itself for ever, so
    // the silence that follows must come out as exact zeros.
    std::vector<float> bad(256, std::numeric_limits<float>::quiet_NaN());
    bad[3] = std::numeric_limits<float>::infinity();
    run(m.kernel, bad);
    const auto y = run(m.kernel, std::vector<float>(1024, 0.0f));
    EXPECT_EQ(peak(y), 0.0f);
}

TEST(TyranMudhoneyKernel, AGainThatCannotBeDiscretisedKeepsThePreviousCircuit)
{
    Mudhoney m;
    const auto& c = m.kernel.opAmpCircuit().circuit;
    // c refers to the kernel's circuit, so the old matrix and resistance are copied before the
    // knob moves. Comparing c with itself afterwards would always succeed.
    const std::vector<float> before(c.Ad, c.Ad + 16);
    const float coupling = c.R[0];
    m.kernel.setGain(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(std::vector<float>(c.Ad, c.Ad + 16), before);
    EXPECT_EQ(c.R[0], coupling);
    EXPECT_TRUE(std::isfinite(coupling));
}

// The stages run as a pipeline over parts of each block, which a block may end inside: any split gives
// the samples of one long block, bit for bit, with and without boost.
TEST(TyranMudhoneyKernel, EveryBlockSizeGivesTheSamplesOfOneBlock)
{
    for (const bool boost : {false, true})
    {
        const auto x = sine(150.0f, 0.5f, 1200, fs);
        Mudhoney whole(0.8f, 0.5f, boost);
        const auto expected = run(whole.kernel, x, 1200);
        // 17 and 33 end one sample past a multiple of 16. Blocks of 17, 33 and 64 do not divide
        // 1200 and leave last blocks of 10, 12 and 48 samples.
        for (const int block : {1, 3, 16, 17, 33, 64})
        {
            Mudhoney split(0.8f, 0.5f, boost);
            EXPECT_EQ(run(split.kernel, x, block), expected) << "blocks of " << block << ", " << boost;
        }
    }
}
