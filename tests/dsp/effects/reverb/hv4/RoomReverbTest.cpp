// The room reverb: its descriptor, loop delays, coefficients, mix, the sign of its late taps, the blinking
// decay display and its tail.
#include "dsp/effects/reverb/hv4/RoomReverb.h"
#include "tests/dsp/effects/EffectTestSupport.h"
#include "tests/dsp/effects/reverb/hv4/Hv4EffectHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QN::ZRB::FX::HV4::Effects;
using namespace Hv4Harness;

namespace
{
using R = RoomReverb;

const ExpectedEntry roomEntries[] = {
    {"Time", "s", 0.6875f, continuousParameter, 0.0002f},
    {"Color", "Hz", 0.78125f, continuousParameter, 0.0002f},
    {"Density", "", 0.1640625f, continuousParameter, 0.0002f},
    {"Size", "", 0.0f, choiceParameter, 0.0002f},
    {"Dry/Wet", "", 0.265625f, continuousParameter, 0.0002f},
    {"Time LED", "", 0.0f, displayOnlyParameter, 0.0f},
};

// The display value comes in thousandths, so 1000 is fully lit. Starting from -1 makes a call that
// writes nothing return -0.001, which the exact check against 0 catches.
float ledShown(RoomReverb& room)
{
    float out = -1.0f;
    room.displayValue(R::timeLed, out, 0.3f);
    return out / 1000.0f;
}
} // namespace

TEST(RoomReverb, DescriptorAsPrinted)
{
    expectDescriptor(RoomReverb::descriptor, 1221, "Reverb Delay", "RVB DLY", roomEntries);
    expectChoices(RoomReverb::descriptor.entries[R::size], {"Medium", "Large"});

    RoomReverb room;
    // Some displays truncate: a density of 0.259 shows 25, not 26, and a size of 0.9 still shows
    // choice 0. The LED ignores the value it is given and shows 0, as no block has been played.
    expectDisplays(room,
                   {{R::time, 0.6875f, 2.717646f},
                    {R::color, 1.0f, 16000.0f},
                    {R::density, 0.259f, 25.0f},
                    {R::size, 0.9f, 0.0f},
                    {R::dryWet, 0.5f, 50.0f},
                    {R::timeLed, 0.7f, 0.0f}},
                   6);
}

TEST(RoomReverb, LoopDelaysAndDiffusersFollowTheRateAndTheSize)
{
    RoomReverb room;
    bringUp(room, 48000.0f);
    EXPECT_FLOAT_EQ(room.sizeFactor(), 0.5f);
    EXPECT_EQ(room.leftLoopDelay(), 3931);
    EXPECT_EQ(room.rightLoopDelay(), 3820);
    const int left[] = {1226, 1578, 2347, 2604}, right[] = {1226, 1754, 2090, 2907};
    for (size_t k = 0; k < 4; ++k)
    {
        EXPECT_EQ(room.leftDiffusers()[k].length, left[k]);
        EXPECT_EQ(room.rightDiffusers()[k].length, right[k]);
    }
    // Each diffuser's own delay decays by 60 dB in 0.8·T.
    const float t = 0.6f * std::pow(3.0f, 1.375f);
    // The exponent 1.375 in t is twice 0.6875, the Time value in the entry table. For this
    // diffuser the density part is about 0.2174 and the decay over 1226 samples about 0.922, which
    // gives a gain near 0.2005.
    EXPECT_NEAR(room.leftDiffusers()[0].g,
                (0.16f + 0.35f * 0.1640625f) * std::pow(0.001f, 1226.0f / 48000.0f / (0.8f * t)), 1e-6f);
    EXPECT_NEAR(room.rightDiffusers()[3].g,
                (0.46f + 0.1f * 0.1640625f) * std::pow(0.001f, 2907.0f / 48000.0f / (0.8f * t)), 1e-6f);

    room.setParameter(R::size, 1.0f);
    // A short silent block is played before the new size is read, so the check does not need
    // setParameter to take effect by itself.
    playMono(room, std::vector<float>(64, 0.0f));
    EXPECT_FLOAT_EQ(room.sizeFactor(), 2.0f);
    // The size factor goes from 0.5 to 2, and the delays grow by the same four times: 15726 / 4 is
    // 3931.5, which the smaller size truncates to 3931.
    EXPECT_EQ(room.leftLoopDelay(), 15726);
    EXPECT_EQ(room.rightLoopDelay(), 15282);

    bringUp(room, 44100.0f);
    // Lengths are given at 48 kHz, scaled to the rate and truncated: 1226 becomes 1126.39 and then
    // 1126.
    EXPECT_EQ(room.leftDiffusers()[0].length, int(44100.0f * 1226.0f / 48000.0f));
    EXPECT_NEAR(room.decayTime(), 2.7176f, 1e-4f);
    // The blink period is the decay time in samples, truncated: 2.717646 s at 44100 Hz is
    // 119848.2.
    EXPECT_EQ(room.ledPeriod(), 119848);
}

TEST(RoomReverb, DryWetAndTheOppositeLateTaps)
{
    const float rate = 48000.0f;
    const auto x = EffectTest::impulse(6000);
    auto render = [&](float mix)
    {
        // Each mix gets its own room, so that no tail from one render leaks into the next.
        RoomReverb room;
        bringUp(room, rate);
        applySettled(room, {{R::dryWet, mix}});
        return playMono(room, x);
    };
    const Stereo dry = render(0.0f), part = render(0.4f);
    EXPECT_EQ(dry.left, x);
    EXPECT_EQ(dry.right, x);

    RoomReverb room;
    bringUp(room, rate);
    applySettled(room, {{R::dryWet, 1.0f}});
    const Stereo wet = playMono(room, x);
    // The half-mixed render is checked against the dry and wet ones over its whole length; a
    // result of x.size() means that no sample departed from the mix.
    EXPECT_EQ(firstUnmixed(part.left, wet.left, x, 0.4f), x.size());
    EXPECT_EQ(firstUnmixed(part.right, wet.right, x, 0.4f), x.size());

    // The instant path of each chain (the product of -g over its diffusers) reaches its line at once and its
    // late tap 1200 samples before the loop closes: 0.6·0.1·b0·Π(-g) on the left, its negative on the right.
    auto instant = [&](const std::array<ReverbDiffuser, 4>& chain)
    {
        // The left damping's b0 serves both chains, so the right-hand check also depends on the
        // two sides having the same coefficient.
        float p = 0.06f * room.leftDamping().b[0];
        for (const auto& d : chain)
            p *= -d.g;
        return p;
    };
    // The taps are read at samples 2731 on the left and 2620 on the right.
    EXPECT_NEAR(wet.left[3931 - 1200], instant(room.leftDiffusers()), 1e-7f);
    EXPECT_NEAR(wet.right[3820 - 1200], -instant(room.rightDiffusers()), 1e-7f);
    // Four negative factors multiply to a positive number. This check also rules out a silent
    // output, which the near checks would accept if the expected product were zero.
    EXPECT_GT(wet.left[3931 - 1200], 0.0f);
}

TEST(RoomReverb, TheDecayDisplayBlinksOncePerDecayTime)
{
    RoomReverb room;
    bringUp(room, 44100.0f);
    const int period = room.ledPeriod();
    EXPECT_FLOAT_EQ(ledShown(room), 0.0f); // before any block
    // Half the period is rounded down to whole blocks of 64: 59924 becomes 59904. The display
    // stays dark for this first half, then rises to 0.5 at three quarters and 1 at the end. The
    // three renders add up to 119828 samples, 20 short of the period, so the last reading comes
    // before the next blink starts.
    playMono(room, std::vector<float>(size_t(period / 2 / 64 * 64), 0.0f));
    EXPECT_NEAR(ledShown(room), 0.0f, 1e-3f);
    playMono(room, std::vector<float>(size_t(period / 4), 0.0f));
    EXPECT_NEAR(ledShown(room), 0.5f, 2e-3f);
    playMono(room, std::vector<float>(size_t(period / 4), 0.0f));
    EXPECT_NEAR(ledShown(room), 1.0f, 1e-3f);
}

// The decay control sets the loop gain 0.2·g with g = 0.001^(0.3/T) and the diffusers' own decay: the tail
// lengthens with Time, and a low Color both shortens and darkens it.
TEST(RoomReverb, TheTailLengthensWithTheTimeAndTheColorDarkensIt)
{
    const float rate = 48000.0f;
    std::vector<double> times;
    for (const float time : {0.0f, 0.5f, 1.0f})
    {
        double rt[2], bright[2];
        for (const float color : {0.0f, 1.0f})
        {
            RoomReverb room;
            bringUp(room, rate);
            applySettled(room, {{R::time, time}, {R::color, color}, {R::dryWet, 1.0f}});
            const auto y = playMono(room, EffectTest::impulse(int(3.0f * rate))).left;
            // Color is exactly 0 or 1 here, so it doubles as the array index.
            rt[int(color)] = EffectTest::reverbTimeSeconds(y, rate, 0, -5, -35);
            // Brightness is taken from 0.5 s to 1 s after the impulse, where the loop has already
            // filtered the sound many times, rather than from the first echoes.
            bright[int(color)] =
                EffectTest::brightness(std::vector<float>(y.begin() + 24000, y.begin() + 48000));
        }
        // Only the times with Color at 1 are kept, so the growth check compares Time settings
        // under the same damping.
        times.push_back(rt[1]);
        EXPECT_LT(bright[0], 0.7 * bright[1]) << time;
        EXPECT_LT(rt[0], rt[1]) << time;
    }
    EXPECT_TRUE(EffectTest::growsBy(times, 1.4));
    EXPECT_GT(times.back(), 1.0);
}
