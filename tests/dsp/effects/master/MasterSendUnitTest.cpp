// The master send unit: what each effect type makes of "Mix" and "Adjust", the synced delay times, the
// gains after the effect, and switching off or changing type clearing the effects.
#include "dsp/effects/master/MasterSendUnit.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

// As the master effects bring a unit up: block size, rate, reset, tempo 120; then on.
void bringUpUnit(MasterSendUnit& unit)
{
    unit.prepare();
    unit.setMaxBlockSize(256);
    unit.setSampleRate(fs);
    unit.reset();
    unit.setTempo(120.0f);
    unit.setEnabled(true);
}

std::vector<std::vector<float>> play(MasterSendUnit& unit, const std::vector<float>& left,
                                     const std::vector<float>& right)
{
    return runChannels(unit, {left, right}, 2);
}

// The first index from which a sample exceeds `threshold`.
size_t firstAbove(const std::vector<float>& y, float threshold)
{
    size_t i = 0;
    while (i < y.size() && std::fabs(y[i]) <= threshold)
        ++i;
    return i;
}
} // namespace

// The three reverbs: decay and tone from the type, "Adjust" stretching the decay, "Mix" the equal-power
// share; each rings on after the bus falls silent.
TEST(MasterSendUnit, ReverbTypesMapAdjustToTheirDecayAndMixToTheEqualPowerShare)
{
    const struct
    {
        int type;
        float adjust;
        float decaySeconds;
        float tone; // cubed
    } cases[] = {
        {0, 0.0f, 0.6f, 0.0f}, {0, 1.0f, 2.0f, 0.0f},   {1, 0.0f, 4.0f, 1.0f},
        {1, 1.0f, 8.0f, 1.0f}, {2, 0.0f, 8.0f, 0.125f}, {2, 1.0f, 14.0f, 0.125f},
    };
    for (const auto& c : cases)
    {
        MasterSendUnit unit;
        bringUpUnit(unit);
        unit.setEffect(c.type);
        unit.setAdjust(c.adjust);
        unit.setMix(0.25f);
        EXPECT_NEAR(unit.reverb.allpassGain, std::pow(0.001, 0.1006349 / c.decaySeconds), 1e-5)
            << c.type << " at " << c.adjust;
        EXPECT_EQ(unit.reverb.tone, c.tone) << c.type;
        EXPECT_FLOAT_EQ(unit.reverb.wetGain, 0.5f);
        EXPECT_FLOAT_EQ(unit.reverb.dryGain, std::sqrt(0.75f));
        const auto x = burst(400.0f, 0.5f, 2400, 24000, fs);
        const auto y = play(unit, x, x);
        EXPECT_GT(rms(y[0], 12000), 1e-3) << c.type;
        EXPECT_GT(rms(y[1], 12000), 1e-3) << c.type;
    }
}

// The two choruses: a fixed rate and waveform, "Adjust" the depth (8 ms at 1, narrowed as 1/rate above
// 1 Hz, half of it each way), "Mix" the wet share.
TEST(MasterSendUnit, ChorusTypesMapAdjustToDepthAndMixToTheWetShare)
{
    const struct
    {
        int type;
        float rateHz;
    } cases[] = {{3, 0.1948f}, {4, 2.25f}};
    const auto x = sine(500.0f, 0.5f, 9600, fs);
    for (const auto& c : cases)
    {
        MasterSendUnit unit;
        bringUpUnit(unit);
        unit.setEffect(c.type);
        unit.setAdjust(1.0f);
        unit.setMix(0.0f);
        EXPECT_NEAR(unit.chorus.rate(), c.rateHz, 1e-4f) << c.type;
        // Mix 0: the bus raised by the chorus's fixed 2 dB.
        const auto dry = play(unit, x, x);
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_NEAR(dry[1][i], 1.2589254f * x[i], 1e-6f) << c.type << " at " << i;
        unit.setMix(1.0f);
        // Mix 1: the echo alone, first heard at the 12 ms centre plus the depth, where the sweep starts
        // (and moves on a little by the time the echo arrives).
        unit.reset();
        const auto wet = play(unit, x, x);
        const double depthSamples = fs * 0.008 / std::max(c.rateHz, 1.0f) * 0.5;
        const double firstEcho = double(firstAbove(wet[0], 1e-4f));
        EXPECT_GE(firstEcho, 0.012 * fs + depthSamples) << c.type;
        EXPECT_LE(firstEcho, 0.012 * fs + 1.2 * depthSamples) << c.type;
        EXPECT_GT(rms(wet[0], 4800), 0.1) << c.type;
    }
}

// The three delays repeat at the note "Adjust" picks (int(4·adjust): 0 the 1/32 note .. 4 the half note)
// at 120 BPM, straight, triplet or dotted; "Mix" 1 leaves the echo alone, "Mix" 0 the bus alone.
TEST(MasterSendUnit, DelayTypesRepeatAtTheSyncedNote)
{
    const struct
    {
        int type;
        float adjust;
        size_t samples;
    } cases[] = {
        {5, 0.0f, 3000},  {5, 0.2499f, 3000}, {5, 0.25f, 6000}, {5, 0.5f, 12000},
        {5, 1.0f, 48000}, {6, 0.5f, 8000},    {7, 0.5f, 18000}, {7, 0.25f, 9000},
    };
    for (const auto& c : cases)
    {
        MasterSendUnit unit;
        bringUpUnit(unit);
        unit.setMix(1.0f);
        unit.setAdjust(c.adjust);
        unit.setEffect(c.type);
        const auto x = impulse(int(c.samples) + 2400);
        const auto y = play(unit, x, x);
        EXPECT_NEAR(double(firstAbove(y[0], 0.05f)), double(c.samples), 2.0) << c.type << " at " << c.adjust;
        EXPECT_NEAR(double(firstAbove(y[1], 0.05f)), double(c.samples), 2.0) << c.type << " at " << c.adjust;
    }
    MasterSendUnit unit;
    bringUpUnit(unit);
    unit.setMix(0.0f);
    unit.setEffect(5);
    const auto x = burst(300.0f, 0.5f, 4800, 12000, fs);
    EXPECT_EQ(play(unit, x, x)[0], x);
}

// "Input" and "Output" are one gain after the effect: a reverb at "Mix" 0 returns the bus times both.
TEST(MasterSendUnit, InputAndOutputGainsScaleTheReturn)
{
    const auto x = burst(300.0f, 0.5f, 4800, 9600, fs);
    const struct
    {
        float input;
        float output;
    } cases[] = {{1.0f, 1.0f}, {2.0f, 1.0f}, {1.0f, 2.0f}, {0.5f, 3.0f}};
    for (const auto& c : cases)
    {
        MasterSendUnit unit;
        bringUpUnit(unit);
        unit.setMix(0.0f);
        unit.setInputGain(c.input);
        unit.setOutputGain(c.output);
        const auto y = play(unit, x, x);
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_FLOAT_EQ(y[0][i], c.input * c.output * x[i]) << c.input << " " << c.output << " at " << i;
    }
}

// Off, the unit returns silence whatever the bus carries and forgets its tail; a change of type also
// starts the new effect from silence.
TEST(MasterSendUnit, SwitchingOffOrChangingTypeSilencesAndClears)
{
    const auto loud = burst(300.0f, 0.8f, 4800, 4800, fs);
    const std::vector<float> silence(9600, 0.0f);
    const auto sine300 = sine(300.0f, 0.5f, 4800, fs);
    const struct
    {
        int type;
        bool switchOff; // else change to the next type
    } cases[] = {{1, true}, {3, true}, {5, true}, {1, false}, {5, false}};
    for (const auto& c : cases)
    {
        MasterSendUnit unit;
        bringUpUnit(unit);
        unit.setMix(1.0f);
        unit.setAdjust(0.3f);
        unit.setEffect(c.type);
        play(unit, loud, loud);
        if (c.switchOff)
        {
            unit.setEnabled(false);
            const auto off = play(unit, sine300, sine300);
            EXPECT_EQ(peak(off[0]), 0.0f) << c.type;
            EXPECT_EQ(peak(off[1]), 0.0f) << c.type;
            unit.setEnabled(true);
        }
        else
        {
            unit.setEffect(c.type + 1);
            unit.setEffect(c.type);
        }
        const auto after = play(unit, silence, silence);
        EXPECT_EQ(peak(after[0]), 0.0f) << c.type << (c.switchOff ? " off" : " changed");
        EXPECT_EQ(peak(after[1]), 0.0f) << c.type << (c.switchOff ? " off" : " changed");
    }
}

// A "Mix" set again to the value it has applies nothing: what the effect was given since stays.
TEST(MasterSendUnit, TheSameMixTwiceAppliesNothingTheSecondTime)
{
    MasterSendUnit unit;
    bringUpUnit(unit);
    unit.setMix(0.3f);
    unit.reverb.setMix(0.9f);
    unit.setMix(0.3f);
    EXPECT_FLOAT_EQ(unit.reverb.wetGain, std::sqrt(0.9f));
    unit.setMix(0.4f);
    EXPECT_FLOAT_EQ(unit.reverb.wetGain, std::sqrt(0.4f));
}
