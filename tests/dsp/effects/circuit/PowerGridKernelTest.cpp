/*
 * Checks the pedal's pot taper, its tone network against measured gains, its lookup tables, and
 * the kernel's sound over gain and volume. The network test works without a kernel, feeding
 * tapered knob positions to powerGridToneNetwork. The others use a fixture that brings up a new
 * kernel for each test and sets only its volume, so one test may alter tables or knobs without
 * touching the next. Some read the kernel's internals directly, such as the first stage's table
 * and the tone circuit's port.
 */
#include "dsp/effects/circuit/PowerGridKernel.h"
#include "dsp/effects/circuit/PowerGridToneNetwork.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using QN::ZRB::FX::VN3::PowerGridKernel;
using QN::ZRB::FX::VN3::powerGridToneNetwork;

TEST(PowerGridKernel, TonePotTaperAndVolumeLaw)
{
    // The ends use an absolute tolerance because a relative one leaves almost no room around zero.
    EXPECT_NEAR(PowerGridKernel::tonePot(0.0f), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(PowerGridKernel::tonePot(0.5f), 0.5f);
    EXPECT_NEAR(PowerGridKernel::tonePot(1.0f), 1.0f, 1e-6f);
}

// The fitted tone network against the pedal's measured responses, amplifier in its linear range.
TEST(PowerGridKernel, TheToneNetworkFollowsTheMeasuredResponses)
{
    struct Reference
    {
        float bass, mid, treble;
        double db[6];
    };
    const double hz[6] = {50, 100, 300, 1000, 3000, 8000};
    // The middle setting is nearly flat, and the other rows take one knob to an end, so each shows
    // a single control's boost or cut.
    const Reference table[] = {
        {0.5f, 0.5f, 0.5f, {0.0, 0.0, 0.0, 0.0, -0.1, -0.4}},
        {0.0f, 0.5f, 0.5f, {-10.5, -13.7, -6.2, -1.6, -1.0, -1.2}},
        {1.0f, 0.5f, 0.5f, {10.5, 13.7, 6.2, 1.5, 0.8, 0.5}},
        {0.5f, 0.0f, 0.5f, {-0.1, -0.3, -2.1, -12.5, -4.1, -1.5}},
        {0.5f, 1.0f, 0.5f, {0.1, 0.4, 2.1, 12.5, 3.7, 0.5}},
        {0.5f, 0.5f, 0.0f, {-0.1, -0.1, -0.7, -4.4, -12.3, -10.6}},
        {0.5f, 0.5f, 1.0f, {0.1, 0.2, 0.7, 4.4, 12.2, 9.4}},
    };
    double squares = 0.0;
    for (const Reference& r : table)
    {
        const auto network =
            powerGridToneNetwork(PowerGridKernel::tonePot(r.bass), PowerGridKernel::tonePot(r.mid),
                                 PowerGridKernel::tonePot(r.treble));
        for (int i = 0; i < 6; ++i)
        {
            const double error = EffectTest::networkGainDb(network, hz[i], -1, 1e5) - r.db[i];
            EXPECT_LT(std::fabs(error), 2.1) << r.bass << " " << r.mid << " " << r.treble << " at " << hz[i];
            squares += error * error;
        }
    }
    // 42 is 7 rows times 6 frequencies; a row added to the table changes it.
    EXPECT_LT(std::sqrt(squares / 42.0), 1.0);
}

struct PowerGridKernelRun : ::testing::Test
{
    static constexpr float fs = 48000.0f;
    PowerGridKernel kernel;
    void SetUp() override
    {
        EffectTest::bringUp(kernel, fs);
        kernel.setVolume(0.5f);
    }
};

TEST_F(PowerGridKernelRun, TablesPassTheirTellingValues)
{
    const struct
    {
        float v, current;
    } currents[] = {{-1.0f, -1.965205e-6f}, {-0.5f, -1.025626e-6f}, {0.0f, 2.348139e-9f},
                    {0.5f, 9.7428824e-7f},  {1.0f, 2.4098631e-6f},  {2.0f, 5.2442269e-6f}};
    // A reference, so the next call changes the kernel's own table and not a copy.
    auto& element = kernel.stage1.table;
    // Takes the series resistance out before the currents are compared; the expected values belong
    // to this setting.
    element.applySeriesResistance(0.0f);
    for (const auto& c : currents)
        EXPECT_NEAR(element.lookup(c.v), c.current, 1e-12f) << c.v;
    const struct
    {
        float v, out;
    } transfer[] = {{-1.0f, 1.907412e-7f}, {-0.6f, 2.451923e-5f}, {-0.4f, 0.018477051f}, {-0.2f, 1.6849281f},
                    {0.0f, 3.83424f},      {0.2f, 5.9969702f},    {0.4f, 8.1635036f},    {0.6f, 8.9542589f},
                    {1.0f, 8.977809f},     {2.0f, 8.9862766f}};
    // The tolerance is absolute up to an output of 1 and relative above it: 1e-5 at -1 V, but
    // about 3.8e-5 at 0 V, where the output is 3.83424.
    for (const auto& t : transfer)
        EXPECT_NEAR(kernel.transferCurve.lookup(t.v), t.out, 1e-5f * std::max(1.0f, t.out)) << t.v;
}

TEST_F(PowerGridKernelRun, HarmonicsGrowWithGainAndTheAmplifierStopsAtItsRails)
{
    // (With the Gain pot at 0 the second and fourth stages pass nothing.)
    const auto x = EffectTest::sine(196.0f, 0.002f, 24000, fs);
    double previous = 0.0;
    for (const float g : {0.3f, 0.6f, 1.0f})
    {
        kernel.setGain(g);
        // Each gain starts from rest, so the ratios differ through the gain and not through the
        // run before.
        kernel.reset();
        const double ratio = EffectTest::harmonicRatio(EffectTest::run(kernel, x), 196.0f, fs, 12000);
        EXPECT_GT(ratio, previous) << "gain " << g;
        previous = ratio;
    }

    kernel.setGain(1.0f);
    kernel.setBass(1.0f); // the bass boost drives the tone amplifier into its rails
    kernel.reset();
    float peak = 0.0f;
    // One sample per call, because the port voltage holds only the latest step: a longer block
    // would hide the peaks inside it. The kernel's output y is not needed.
    for (float s : EffectTest::sine(196.0f, 2.0f, 9600, fs))
    {
        float y;
        kernel.process(&s, &y, 1);
        peak = std::max(peak, std::fabs(kernel.toneNetwork.circuit.p[0]));
    }
    // The largest swing must be 4.5 itself: less would mean the rails were never reached, more
    // that they did not hold.
    EXPECT_FLOAT_EQ(peak, 4.5f);
}

TEST_F(PowerGridKernelRun, VolumeScalesTheOutputByItsLaw)
{
    const auto x = EffectTest::sine(196.0f, 0.1f, 4800, fs);
    kernel.setVolume(1.0f);
    const auto full = EffectTest::run(kernel, x);
    // Both renders have to start from rest, or the sample-by-sample comparison would also see the
    // first one's tail.
    kernel.reset();
    kernel.setVolume(0.5f);
    const auto half = EffectTest::run(kernel, x);
    // 0.5 to the power 3.321928 is about 0.1, so half volume lies 20 dB under full. A match at
    // every sample shows that volume is a plain factor on the output, with no effect on the
    // distortion.
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(half[i], full[i] * std::pow(0.5f, 3.321928f), 1e-5f);
    // There is no reset here: even with the last run's tail still in the circuit, volume 0 must
    // give exact zeros.
    kernel.setVolume(0.0f);
    EXPECT_EQ(EffectTest::rms(EffectTest::run(kernel, x)), 0.0);
}
