/*
 * Checks the pedal's knob laws, its tone and volume network against measured gains, and the whole
 * Stomp as it plays. The network test needs no kernel: knob positions go through the static laws
 * into marlowGuvnorNetwork, whose gain is read at six frequencies. The later tests share a fixture
 * that brings up a Stomp and sets five knobs to 0.5. A knob change waits for the next process
 * call, so the tests that look into the active circuit first process a block of no frames.
 */
#include "dsp/effects/circuit/MarlowGuvnorStomp.h"
#include "dsp/effects/circuit/MarlowGuvnorNetwork.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using QN::ZRB::FX::VN3::MarlowGuvnor::marlowGuvnorNetwork;
using QN::ZRB::FX::VN3::MarlowGuvnor::Stomp;

namespace
{
struct Reference
{
    float bass, middle, treble, volume; // knob positions
    // Gains in dB, in the order of the test's hz array; the two are matched by index alone.
    double db[6];
};
} // namespace

TEST(MarlowGuvnorStomp, KnobLawsAtTheirEnds)
{
    // The bass law runs backwards, from about 0.9975 at knob 0 down to 0 at knob 1. Knob 0.005
    // gives the same value as 0, so the bottom of the travel is clamped.
    EXPECT_FLOAT_EQ(Stomp::bassLaw(0.0f), std::pow(0.99f, 0.2481079f));
    EXPECT_FLOAT_EQ(Stomp::bassLaw(0.005f), Stomp::bassLaw(0.0f));
    EXPECT_FLOAT_EQ(Stomp::bassLaw(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Stomp::trebleLaw(0.5f), 0.487f);
    EXPECT_FLOAT_EQ(Stomp::trebleLaw(1.0f), 1.0f);
    // The low end stays just above zero, at about 1.7e-6.
    EXPECT_FLOAT_EQ(Stomp::middleLaw(0.0f), std::pow(0.01f, 2.8889687f));
}

// The fitted network against the pedal's measured responses at 50 Hz .. 8 kHz.
TEST(MarlowGuvnorStomp, TheNetworkFollowsTheMeasuredToneAndVolumeResponses)
{
    const double hz[6] = {50, 100, 300, 1000, 3000, 8000};
    // The first row has every knob at its middle and each later row moves one knob, so a failing
    // row points to the knob at fault.
    const Reference table[] = {
        {0.5f, 0.5f, 0.5f, 0.5f, {-26.0, -22.0, -20.7, -23.0, -24.3, -24.8}},
        {0.0f, 0.5f, 0.5f, 0.5f, {-35.0, -30.0, -26.2, -24.5, -22.4, -23.6}},
        {1.0f, 0.5f, 0.5f, 0.5f, {-17.9, -16.9, -18.0, -23.0, -28.3, -26.2}},
        {0.5f, 0.0f, 0.5f, 0.5f, {-25.9, -21.8, -20.1, -27.1, -30.2, -25.2}},
        {0.5f, 1.0f, 0.5f, 0.5f, {-26.3, -22.3, -18.5, -18.4, -21.6, -26.5}},
        {0.5f, 0.5f, 0.0f, 0.5f, {-25.6, -21.6, -19.7, -21.9, -25.8, -33.7}},
        {0.5f, 0.5f, 1.0f, 0.5f, {-26.4, -22.5, -21.7, -22.7, -20.2, -18.6}},
        {0.5f, 0.5f, 0.5f, 1.0f, {-20.0, -16.0, -14.7, -16.9, -17.8, -16.5}},
        {0.5f, 0.5f, 0.5f, 0.1f, {-40.0, -36.0, -34.7, -36.9, -37.9, -37.1}},
    };
    double squares = 0.0;
    for (const Reference& r : table)
    {
        // Bass, middle and treble pass through their laws; the volume goes in as the bare knob
        // position.
        const auto network = marlowGuvnorNetwork(Stomp::bassLaw(r.bass), Stomp::middleLaw(r.middle),
                                                 Stomp::trebleLaw(r.treble), r.volume);
        for (int i = 0; i < 6; ++i)
        {
            const double error = EffectTest::networkGainDb(network, hz[i], 6) - r.db[i];
            EXPECT_LT(std::fabs(error), 2.8) << "knobs " << r.bass << " " << r.middle << " " << r.treble
                                             << " " << r.volume << " at " << hz[i] << " Hz";
            squares += error * error;
        }
    }
    // 54 is 9 rows times 6 frequencies and has to follow the table's size. The mean limit is
    // tighter than the 2.8 dB allowed at a single point.
    EXPECT_LT(std::sqrt(squares / 54.0), 0.8);
}

struct MarlowGuvnorKernel : ::testing::Test
{
    static constexpr float fs = 48000.0f;
    Stomp stomp;
    void SetUp() override
    {
        EffectTest::bringUp(stomp, fs);
        for (auto set :
             {&Stomp::setBass, &Stomp::setMiddle, &Stomp::setTreble, &Stomp::setVolume, &Stomp::setGain})
            (stomp.*set)(0.5f);
    }
};

TEST_F(MarlowGuvnorKernel, HarmonicsGrowWithGain)
{
    const auto x = EffectTest::sine(220.0f, 0.05f, 24000, fs);
    double previous = 0.0;
    for (const float g : {0.0f, 0.5f, 1.0f})
    {
        stomp.setGain(g);
        // Clears what the previous gain left behind, so each ratio is measured from the same
        // start.
        stomp.reset();
        const double ratio = EffectTest::harmonicRatio(EffectTest::run(stomp, x), 220.0f, fs, 12000);
        EXPECT_GT(ratio, previous) << "gain " << g;
        previous = ratio;
    }
    EXPECT_GT(previous, 0.1);
}

TEST_F(MarlowGuvnorKernel, AKnobChangeReachesTheNetworkAtTheNextBlockAndOversamplingRebuildsIt)
{
    float silence[4] = {};
    // Applies the knobs set in SetUp; without it the value saved next could belong to a circuit
    // still waiting for them.
    stomp.process(silence, silence, 0);
    const float before = stomp.active().circuit.Ad[0];
    stomp.setTreble(1.0f);
    EXPECT_EQ(stomp.active().circuit.Ad[0], before); // still the running set
    stomp.process(silence, silence, 0);             // a block of no frames still applies it
    EXPECT_NE(stomp.active().circuit.Bud[1], 0.0f);

    // A second kernel running at 192 kHz itself is the reference for the oversampled one at 48
    // kHz. Its gain is not set, as only Ad is compared.
    Stomp fourTimes;
    fourTimes.prepare();
    fourTimes.setSampleRate(4.0f * fs);
    for (auto set : {&Stomp::setBass, &Stomp::setMiddle, &Stomp::setVolume})
        (fourTimes.*set)(0.5f);
    fourTimes.setTreble(1.0f);
    fourTimes.process(silence, silence, 0);
    stomp.setOversampling(1);
    stomp.process(silence, silence, 0);
    EXPECT_TRUE(stomp.isOversampling());
    // Exact equality over all 56 entries: both circuits must come from the same computation at the
    // same rate, not merely lie close.
    for (int i = 0; i < 7 * 8; ++i)
        ASSERT_EQ(stomp.active().circuit.Ad[i], fourTimes.active().circuit.Ad[i]) << i;
    // After the rebuild the kernel must still play, with an output that is finite and not silent.
    const auto y = EffectTest::run(stomp, EffectTest::sine(220.0f, 0.3f, 4096, fs));
    EXPECT_TRUE(std::isfinite(EffectTest::rms(y)));
    EXPECT_GT(EffectTest::rms(y), 1e-4);
}
