/*
 * Runs an acoustic amp chain block by block: clipped gain, tone, volume, one effect, equaliser and
 * output gain. AmpKernelFrame is a friend, so it can reach the private steps for tables, design,
 * allocation, clearing and processing. The effect and band setters keep their raw values, so
 * updateFx and designEqualiser can apply them again when the effect type or the sample rate
 * changes.
 */
#include "dsp/amps/bass-acoustic/acoustic/AcousticSolidStateFreeKernel.h"

#include "dsp/amps/bass-acoustic/acoustic/ClippedInputGain.h"
#include "dsp/amps/framework/BlockGain.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{

namespace
{
struct EqBand
{
    float hz, q;
};
constexpr std::array<EqBand, 4> eqDesign = {{{100.0f, 0.25f}, {600.0f, 0.5f}, {2000.0f, 0.5f}, {6400.0f, 0.5f}}};
constexpr float eqDbPerUnit = 6.0f;
constexpr float eqGainDbPerUnit = 15.0f;

// The order is the numbering of the type knob: 0, 1/3, 2/3 and 1 select 0 to 3.
enum EffectType
{
    chorusType,
    reverbType,
    flangerType,
    delayType
};
} // namespace

// The factory is optional; without it units stays null, and each call on it is guarded.
AcousticSolidStateFreeKernel::AcousticSolidStateFreeKernel(const Numbers& numbers)
    : units(numbers.makeUnits ? numbers.makeUnits() : nullptr)
{
}

void AcousticSolidStateFreeKernel::setFxType(float x)
{
    fxType = int(std::round(3.0f * x));
    // Only the selected unit is ever set, so a change of type must hand it the current level and
    // time.
    updateFx();
}

void AcousticSolidStateFreeKernel::setFxLevel(float x)
{
    fxLevel = x;
    updateFx();
}

void AcousticSolidStateFreeKernel::setFxTime(float x)
{
    fxTime = x;
    updateFx();
}

void AcousticSolidStateFreeKernel::setEqBand(int band, float x)
{
    eq[size_t(band)] = x;
    designEqualiser();
}

void AcousticSolidStateFreeKernel::setEqGain(float x)
{
    // 0 gives unit gain, 1 gives 15 dB or a factor of about 5.62.
    eqGain = TK::dbToGain(eqGainDbPerUnit * x);
}

void AcousticSolidStateFreeKernel::updateFx()
{
    switch (fxType)
    {
    case chorusType:
        chorus.setDepth(0.5f);
        chorus.setMix(fxLevel);
        chorus.setRate(fxTime);
        break;
    case reverbType:
        // The level knob is the reverb's only control here; fxTime is not used.
        reverb.setDryLevel(1.0f);
        reverb.setAmount(1.0f);
        reverb.setAllCombs(true);
        reverb.setLevel(fxLevel);
        break;
    case flangerType:
        if (units) units->setFlanger({.level = fxLevel, .time = fxTime, .sync = false});
        break;
    case delayType:
        delay.setSyncEnabled(false);
        delay.setTimeMs(20.0f + 980.0f * fxTime);
        delay.setFeedback(0.5f);
        delay.setWetLevel(fxLevel);
        delay.setDryLevel(1.0f);
        break;
    default:
        break;
    }
}

void AcousticSolidStateFreeKernel::buildTables()
{
    chorus.prepare();
    reverb.prepare();
    if (units) units->prepare();
    delay.init();
}

void AcousticSolidStateFreeKernel::freeTables()
{
    chorus.release();
    reverb.release();
    if (units) units->release();
    delay.release();
}

void AcousticSolidStateFreeKernel::designStages()
{
    const float fs = sampleRate();
    tone.setSampleRate(fs);
    designEqualiser();
    chorus.setSampleRate(fs);
    reverb.setSampleRate(fs);
    if (units) units->setSampleRate(fs);
    delay.setSampleRate(fs);
}

void AcousticSolidStateFreeKernel::allocateStages(int n)
{
    reverb.setMaxBlockSize(n);
    if (units) units->setMaxBlockSize(n);
}

void AcousticSolidStateFreeKernel::designEqualiser()
{
    // Band values set before the rate is known wait in eq until designStages calls this.
    if (sampleRate() <= 0.0f) return;
    for (size_t k = 0; k < eqBands.size(); ++k)
        TK::designBiquadPeak(eqBands[k].b, eqBands[k].a, 1.0f, eqDbPerUnit * eq[k], eqDesign[k].hz, eqDesign[k].q,
                             sampleRate());
}

void AcousticSolidStateFreeKernel::clearState()
{
    tone.clear();
    for (TK::BiquadSection& band : eqBands)
        band.clearState();
    chorus.reset();
    reverb.reset();
    if (units) units->reset();
    delay.clear();
}

void AcousticSolidStateFreeKernel::processWhole(const float* in, float* out, int n)
{
    // Reads in and writes out; the later stages work in place on out. The clip holds only here:
    // the volume can then raise the signal by up to 5.64 times.
    applyClippedGain(in, out, n, gain);
    tone.processTone(out, n);
    tone.processPresence(out, n);
    applyBlockGain(out, n, volume);
    // Skipped when off, so the unit's state stands still.
    if (fxEnabled) runEffect(out, n);
    // The equaliser comes after the effect and so shapes its echoes and reverb as well.
    for (TK::BiquadSection& band : eqBands)
        band.process(out, out, n);
    applyBlockGain(out, n, eqGain);
}

void AcousticSolidStateFreeKernel::runEffect(float* samples, int n)
{
    switch (fxType)
    {
    case chorusType:
        chorus.process(samples, samples, n);
        break;
    case reverbType:
        reverb.process(samples, samples, n);
        break;
    case flangerType:
        if (units) units->runFlanger(samples, n);
        break;
    case delayType:
        delay.process(samples, samples, n);
        break;
    default:
        break;
    }
}

} // namespace QN::ZRB::FX::VN3
