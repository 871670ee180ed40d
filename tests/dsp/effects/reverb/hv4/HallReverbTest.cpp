// The hall reverb: its descriptor, tank positions, coefficients, mix, size switch, swinging all-passes and
// its tail.
#include "dsp/effects/reverb/hv4/HallReverb.h"
#include "tests/dsp/effects/EffectTestSupport.h"
#include "tests/dsp/effects/reverb/hv4/Hv4EffectHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

using namespace QN::ZRB::FX::HV4::Effects;
using namespace Hv4Harness;

namespace
{
using H = HallReverb;

const ExpectedEntry hallEntries[] = {
    {"Time", "s", 0.5f, continuousParameter, 0.0002f},
    {"Color", "Hz", 0.5f, continuousParameter, 0.0002f},
    {"Density", "", 0.5f, continuousParameter, 0.0002f},
    {"Size", "", 0.0f, choiceParameter, 0.0002f},
    {"Dry/Wet", "", 0.265625f, continuousParameter, 0.0002f},
};

// The samples a position has moved past its table value: its own shift, apart from the clock.
int shiftOf(const HallReverb& hall, H::Position p, int table, int processed)
{
    return (hall.position(p) - table - processed) & 32767;
}
} // namespace

TEST(HallReverb, DescriptorAsPrinted)
{
    expectDescriptor(HallReverb::descriptor, 1220, "Reverb", "REVERB", hallEntries);
    expectChoices(HallReverb::descriptor.entries[H::size], {"Medium", "Large"});

    HallReverb hall;
    expectDisplays(hall,
                   {{H::time, 0.5f, 3.336934f},
                    {H::color, 0.5f, 5656.854f},
                    {H::density, 0.505f, 50.0f},
                    {H::size, 1.0f, 1.0f},
                    {H::dryWet, 1.0f, 100.0f}},
                   5);
}

TEST(HallReverb, DefaultsGiveTheirDecayFeedbackAndDamping)
{
    HallReverb hall;
    bringUp(hall, 44100.0f);
    EXPECT_NEAR(hall.decayTime(), 3.337f, 5e-4f);
    EXPECT_NEAR(hall.feedbackGain(), 0.537f, 5e-4f);
    // The damping low-pass s = A·x + B·s has a power gain of 1/√2 at the angle π·fc/rate, fc = 5657 Hz.
    const double angle = std::numbers::pi * 5656.854 / 44100.0;
    const std::complex<double> h =
        double(hall.dampingA()) / (1.0 - double(hall.dampingB()) * std::polar(1.0, -angle));
    EXPECT_NEAR(std::norm(h), 1.0 / std::sqrt(2.0), 1e-3);
    EXPECT_FLOAT_EQ(hall.dampingA() + hall.dampingB(), 1.0f);
}

TEST(HallReverb, PositionsScaleWithTheRateAndFollowTheSize)
{
    HallReverb hall;
    bringUp(hall, 44100.0f);
    EXPECT_EQ(hall.sizeSelection(), 1);
    const int medium[] = {3791, 3119, 0, 839,  2873, 2234, 4306, 2339, 0, 1417, 3444, 248, 2056,
                          3792, 3295, 0, 1970, 758,  3181, 4084, 2753, 0, 139,  2120, 907, 3309};
    for (int p = 0; p < H::positionCount; ++p)
        EXPECT_EQ(hall.position(H::Position(p)), medium[p]) << p;

    bringUp(hall, 48000.0f);
    EXPECT_EQ(hall.position(H::W0), 4126);

    // A Size that truncates to the same choice keeps the tank playing; a new choice clears it and moves
    // every position to the Large table.
    playMono(hall, EffectTest::impulse(8192));
    hall.setParameter(H::size, 0.4f);
    const Stereo kept = playMono(hall, std::vector<float>(64, 0.0f));
    EXPECT_EQ(hall.sizeSelection(), 1);
    EXPECT_GT(EffectTest::peak(kept.left), 0.0f);

    hall.setParameter(H::size, 1.0f);
    const Stereo cleared = playMono(hall, std::vector<float>(64, 0.0f));
    EXPECT_EQ(hall.sizeSelection(), 0);
    EXPECT_EQ(EffectTest::peak(cleared.left) + EffectTest::peak(cleared.right), 0.0f);
    EXPECT_EQ(hall.position(H::W0), int(7585.0f * 48000.0f / 44100.0f) + 64);
}

TEST(HallReverb, TheFirstAllpassesSwingOneSampleEvery1601)
{
    HallReverb hall;
    bringUp(hall, 44100.0f);
    struct Step
    {
        int samples, shift;
    };
    // Shorter by one per step for 16 steps, then longer again from the 17th.
    const Step steps[] = {{1600, 0}, {1, 1}, {15 * 1601, 16}, {1601, 15}, {32 * 1601, -17}, {1601, -16}};
    int processed = 0;
    for (const Step& s : steps)
    {
        playMono(hall, std::vector<float>(size_t(s.samples), 0.0f));
        processed += s.samples;
        EXPECT_EQ(shiftOf(hall, H::P0, 3119, processed), s.shift & 32767) << processed;
        EXPECT_EQ(shiftOf(hall, H::P2, 3295, processed), s.shift & 32767) << processed;
        EXPECT_EQ(shiftOf(hall, H::W0, 3791, processed), 0);
    }
}

TEST(HallReverb, DryWetMixesTheInputWithATenthOfTheWetSum)
{
    const auto x = EffectTest::burst(700.0f, 0.5f, 2000, 12000, 48000.0f);
    const auto other = EffectTest::burst(300.0f, 0.3f, 3000, 12000, 48000.0f);
    auto render = [&](float mix)
    {
        HallReverb hall;
        bringUp(hall, 48000.0f);
        applySettled(hall, {{H::dryWet, mix}});
        return play(hall, x, other);
    };
    const Stereo dry = render(0.0f), wet = render(1.0f), part = render(0.3f);
    EXPECT_EQ(dry.left, x);
    EXPECT_EQ(dry.right, other);
    EXPECT_EQ(wet.left[0], 0.0f) << "nothing of the input itself at full wet";
    EXPECT_EQ(firstUnmixed(part.left, wet.left, x, 0.3f), x.size());
    EXPECT_EQ(firstUnmixed(part.right, wet.right, other, 0.3f), x.size());
}

// The tank passes the feedback gain G twice per round of W0 + W1 + W2 + W3 samples, and G is 60 dB over
// 0.3 s of decay time T: the tail falls by 60 dB in T·round/(2·0.3 s), about 0.6·T.
TEST(HallReverb, TheTailFollowsTheTimeAndTheColorDarkensIt)
{
    const float rate = 48000.0f;
    const double round = (3791 + 4306 + 3792 + 4084) / 44100.0;
    for (const float time : {0.25f, 0.5f, 0.75f})
    {
        double bright[2];
        for (const float color : {0.0f, 1.0f})
        {
            HallReverb hall;
            bringUp(hall, rate);
            applySettled(hall, {{H::time, time}, {H::color, color}, {H::dryWet, 1.0f}});
            const auto y =
                playMono(hall, EffectTest::impulse(int(rate * (1.0f + 2.0f * hall.decayTime())))).left;
            bright[int(color)] = EffectTest::brightness(y, size_t(rate / 2));
            if (color == 1.0f)
            {
                const double expected = hall.decayTime() * round / 0.6;
                EXPECT_NEAR(EffectTest::reverbTimeSeconds(y, rate, 0, -5, -35), expected, 0.15 * expected)
                    << time;
            }
        }
        EXPECT_LT(bright[0], bright[1] / 3.0) << time;
    }
}
