#include "dsp/amps/bass-acoustic/acoustic/AcousticSolidStateFreeKernel.h"
#include "dsp/amps/bass-acoustic/acoustic/AcousticSolidStateFullKernel.h"

#include "tests/dsp/amps/bass-acoustic/acoustic/RecordingEffectUnits.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

// Flat tone and an effect slot off; the one-slot amp with its output gain at 0 dB.
template <typename Kernel> std::unique_ptr<Kernel> makeAmp(float gainKnob, float volumeKnob)
{
    auto amp = std::make_unique<Kernel>(typename Kernel::Numbers{.makeUnits = &makeRecordingUnits});
    amp->prepare({.sampleRate = fs, .maximumBlockSize = block});
    amp->setGain(gainKnob);
    amp->setVolume(volumeKnob);
    if constexpr (requires { amp->setEqGain(0.0f); }) amp->setEqGain(0.0f);
    return amp;
}

template <typename Kernel> double gainAt(Kernel& amp, float hz, float amplitude = 1e-3f)
{
    amp.reset();
    const auto y = EffectTest::run(amp, EffectTest::sine(hz, amplitude, int(fs / 2), fs), block);
    return EffectTest::amplitudeAt(y, hz, fs, size_t(fs / 4)) / amplitude;
}

template <typename Kernel> void expectTapersAndClip()
{
    SCOPED_TRACE(typeid(Kernel).name());
    const auto amp = makeAmp<Kernel>(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(amp->inputGain(), 2.8385072f);
    EXPECT_FLOAT_EQ(amp->outputGain(), 5.636766f);
    amp->setGain(0.5f);
    EXPECT_FLOAT_EQ(amp->inputGain(), 0.125f * 2.8385072f);
    amp->setGain(1.0f);
    // A full-scale 1 kHz square is held at ±1 before the flat tone section: the output swings ±volume.
    const auto y = EffectTest::run(*amp, EffectTest::square(1000.0f, 1.0f, int(fs / 10), fs), block);
    EXPECT_NEAR(EffectTest::peak(y, y.size() / 2), 5.636766f, 0.02f * 5.636766f);
}
} // namespace

// Gain x³ times 2.8385072 and volume x times 5.636766 in both; the input clips at ±1.
TEST(AcousticSolidStateKernels, GainAndVolumeTapersAndTheInputClip)
{
    expectTapersAndClip<AcousticSolidStateFullKernel>();
    expectTapersAndClip<AcousticSolidStateFreeKernel>();
}

// A small sine passes at gain times volume from the low B on (no high-pass in the chain by default).
TEST(AcousticSolidStateKernels, SmallSignalPassesAtGainTimesVolumeFromTheLowB)
{
    auto full = makeAmp<AcousticSolidStateFullKernel>(0.5f, 0.5f);
    auto free = makeAmp<AcousticSolidStateFreeKernel>(0.5f, 0.5f);
    for (const float hz : {31.0f, 1000.0f})
    {
        EXPECT_NEAR(gainAt(*full, hz), full->inputGain() * full->outputGain(), 0.002) << hz;
        EXPECT_NEAR(gainAt(*free, hz), free->inputGain() * free->outputGain(), 0.002) << hz;
    }
}

// Each equaliser band at its top boosts its centre by 6 dB; the output gain spans ±15 dB, and the
// output is silent until that knob is applied.
TEST(AcousticSolidStateKernels, EqualiserBandsAndOutputGain)
{
    using Setter = void (AcousticSolidStateFreeKernel::*)(float);
    const struct
    {
        Setter set;
        float hz;
    } bands[] = {{&AcousticSolidStateFreeKernel::setEq1, 100.0f},
                 {&AcousticSolidStateFreeKernel::setEq2, 600.0f},
                 {&AcousticSolidStateFreeKernel::setEq3, 2000.0f},
                 {&AcousticSolidStateFreeKernel::setEq4, 6400.0f}};
    auto amp = makeAmp<AcousticSolidStateFreeKernel>(0.5f, 0.5f);
    for (const auto& b : bands)
    {
        const double flat = gainAt(*amp, b.hz);
        ((*amp).*b.set)(1.0f);
        EXPECT_NEAR(EffectTest::decibels(gainAt(*amp, b.hz) / flat), 6.0, 0.05) << b.hz;
        ((*amp).*b.set)(-1.0f);
        EXPECT_NEAR(EffectTest::decibels(gainAt(*amp, b.hz) / flat), -6.0, 0.05) << b.hz;
        ((*amp).*b.set)(0.0f);
    }
    const double unity = gainAt(*amp, 1000.0f);
    amp->setEqGain(1.0f);
    EXPECT_NEAR(EffectTest::decibels(gainAt(*amp, 1000.0f) / unity), 15.0, 0.01);
    amp->setEqGain(-1.0f);
    EXPECT_NEAR(EffectTest::decibels(gainAt(*amp, 1000.0f) / unity), -15.0, 0.01);

    AcousticSolidStateFreeKernel unset;
    unset.prepare({.sampleRate = fs, .maximumBlockSize = block});
    unset.setGain(0.5f);
    unset.setVolume(0.5f);
    EXPECT_EQ(EffectTest::peak(EffectTest::run(unset, EffectTest::sine(440.0f, 0.5f, 640, fs), block)), 0.0f);
}

// The slot's delay ignores the tempo: 20 ms at time 0, 1 s at 1, and its flanger is never synced.
TEST(AcousticSolidStateKernels, OneSlotDelayAndFlangerFollowTheTimeKnobOnly)
{
    auto amp = makeAmp<AcousticSolidStateFreeKernel>(0.5f, 0.5f);
    amp->setFxType(1.0f);
    amp->setFxTime(0.0f);
    EXPECT_NEAR(amp->delayUnit().delayTarget(), 0.020f * fs, 1.0f);
    amp->setFxTime(1.0f);
    EXPECT_NEAR(amp->delayUnit().delayTarget(), fs, 1.0f);
    amp->setFxType(2.0f / 3.0f);
    ASSERT_TRUE(recordedUnits().flanger);
    EXPECT_FALSE(recordedUnits().flanger->sync);
    EXPECT_FLOAT_EQ(recordedUnits().flanger->time, 1.0f);
}

// Type 1/6 is the reverb; at level 0 it plays the dry signal only and its lines are empty again.
TEST(AcousticSolidStateKernels, OneSlotReverbAtLevelZeroIsDryAndCleared)
{
    auto amp = makeAmp<AcousticSolidStateFreeKernel>(0.5f, 0.5f);
    amp->setFxEnabled(1.0f);
    amp->setFxType(1.0f / 6.0f);
    ASSERT_EQ(amp->effectType(), 1);
    amp->setFxLevel(1.0f);
    EXPECT_FLOAT_EQ(amp->reverbUnit().wet(), 1.0f / 16.0f);
    EffectTest::run(*amp, EffectTest::sine(700.0f, 0.5f, 4800, fs), block);
    amp->setFxLevel(0.0f);
    EXPECT_EQ(amp->reverbUnit().comb(0).z, 0.0f) << "the tail is cleared";
    const auto x = EffectTest::sine(700.0f, 1e-3f, 9600, fs);
    amp->reset();
    const auto dry = EffectTest::run(*amp, x, block);
    EXPECT_NEAR(EffectTest::amplitudeAt(dry, 700.0f, fs, 4800) / 1e-3, amp->inputGain() * amp->outputGain(), 0.002);
}

// The two-slot solid-state amp cuts below 80 Hz after its tone section when the low cut is on.
TEST(AcousticSolidStateKernels, LowCutOfTheTwoSlotAmp)
{
    auto amp = makeAmp<AcousticSolidStateFullKernel>(0.5f, 0.5f);
    const double open = gainAt(*amp, 40.0f);
    amp->setLowCut(1.0f);
    // An 80 Hz one-pole high-pass takes 7 dB at 40 Hz.
    EXPECT_NEAR(EffectTest::decibels(gainAt(*amp, 40.0f) / open), -7.0, 0.1);
}
