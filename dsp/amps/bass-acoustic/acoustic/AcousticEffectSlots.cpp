/*
 * Adds a reverb to the signal and then runs a time or modulation unit over the sum, so echoes
 * repeat the reverb too. The knob setters store a value and pass the slot's settings on through
 * updateFx1 or updateFx2. The delay and chorus are members, while the reverbs, tape echo and
 * flanger come from the units object, which may be null. setMaxBlockSize must run before
 * processing, since it sizes the three buffers the reverb works in.
 */
#include "dsp/amps/bass-acoustic/acoustic/AcousticEffectSlots.h"

#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace QN::ZRB::FX::VN3
{

namespace
{
// A type knob's engine value 0..1 as one of the four types, halves away from zero.
int typeOf(float x)
{
    // The steps lie at 1/6, 1/2 and 5/6: 0.4 gives 1.2 and type 1, 0.5 gives 1.5 and type 2.
    return int(std::round(3.0f * x));
}

constexpr int largeHall = 2;
} // namespace

// Takes ownership of the units; a null pointer is allowed and checked for before each use.
AcousticEffectSlots::AcousticEffectSlots(std::unique_ptr<AcousticEffectUnits> effectUnits)
    : units(std::move(effectUnits))
{
}

void AcousticEffectSlots::prepare()
{
    delay.init();
    chorus.prepare();
    if (units) units->prepare();
}

void AcousticEffectSlots::release()
{
    delay.release();
    chorus.release();
    if (units) units->release();
    for (TK::SampleBuffer* b : {&dryBuffer, &wetLeft, &wetRight})
        b->init();
}

void AcousticEffectSlots::reset()
{
    reverbInputFilter.clearState();
    delay.clear();
    chorus.reset();
    if (units) units->reset();
}

void AcousticEffectSlots::setSampleRate(float fs)
{
    delay.setSampleRate(fs);
    chorus.setSampleRate(fs);
    if (units) units->setSampleRate(fs);
    TK::designOnePoleHighpass(reverbInputFilter.b, reverbInputFilter.a, 1.0f, 1000.0f, fs);
}

void AcousticEffectSlots::setMaxBlockSize(int n)
{
    if (units) units->setMaxBlockSize(n);
    for (TK::SampleBuffer* b : {&dryBuffer, &wetLeft, &wetRight})
        TK::allocateSampleBuffer(*b, n);
}

void AcousticEffectSlots::setFx1Type(float x)
{
    fx1Type = typeOf(x);
    updateFx1();
}

void AcousticEffectSlots::setFx1Level(float x)
{
    fx1Level = x;
    updateFx1();
}

void AcousticEffectSlots::setFx1Time(float x)
{
    fx1Time = x;
    updateFx1();
}

void AcousticEffectSlots::setFx2Type(float x)
{
    fx2Type = typeOf(x);
    // Brings the newly selected unit up to date with knobs moved while another was selected.
    updateFx2();
}

void AcousticEffectSlots::setFx2Level(float x)
{
    fx2.level = x;
    updateFx2();
}

void AcousticEffectSlots::setFx2Time(float x)
{
    fx2.time = x;
    updateFx2();
}

void AcousticEffectSlots::setBpmSync(float x)
{
    fx2.sync = x != 0.0f;
    updateFx2();
}

void AcousticEffectSlots::setTempoSync(int division, int type, float bpm)
{
    fx2.division = division;
    fx2.type = type;
    fx2.tempo = bpm;
    updateFx2();
}

// The level is applied where the reverb is added.
void AcousticEffectSlots::updateFx1()
{
    if (units) units->setReverb(fx1Type, fx1Time);
}

void AcousticEffectSlots::updateFx2()
{
    switch (fx2Type)
    {
    case 0:
        // Synced, the delay time follows the tempo; otherwise the knob spans 20 to 1000 ms, 0.5
        // giving 510 ms.
        if (fx2.sync)
            delay.setTempoSync(fx2.division, fx2.type, fx2.tempo);
        else
            delay.setTimeMs(20.0f + 980.0f * fx2.time);
        delay.setSyncEnabled(fx2.sync);
        delay.setFeedback(0.5f);
        delay.setWetLevel(fx2.level);
        delay.setDryLevel(1.0f);
        break;
    case 1:
        if (units) units->setTapeEcho(fx2);
        break;
    case 2:
        // The depth has no knob: 0.5 means 4 ms before the chorus narrows it at higher rates.
        chorus.setDepth(0.5f);
        chorus.setMix(fx2.level);
        chorus.setRate(fx2.time);
        break;
    case 3:
        if (units) units->setFlanger(fx2);
        break;
    default:
        break;
    }
}

void AcousticEffectSlots::process(float* samples, int n)
{
    if (fx1Enabled) addReverb(samples, n);
    if (fx2Enabled) runTimeUnit(samples, n);
}

void AcousticEffectSlots::addReverb(float* samples, int n)
{
    if (!units || fx1Type < 0 || fx1Type > 3) return;
    float* dry = dryBuffer.data.get();
    float* left = wetLeft.data.get();
    float* right = wetRight.data.get();
    // samples keeps the dry signal, so the high-pass below touches only what feeds the reverb.
    std::copy(samples, samples + n, dry);
    if (fx1Type == largeHall) reverbInputFilter.process(dry, dry, n);
    // left still holds the previous block's wet sum.
    std::fill(left, left + n, 0.0f);
    std::fill(right, right + n, 0.0f);
    units->runReverb(fx1Type, dry, left, right, n);
    // Both sides are summed, not averaged, into mono.
    TK::addTo(left, right, n);
    // Squaring makes the level fall faster than the knob: 0.5 adds the reverb at 0.25, about -12
    // dB.
    TK::addScaled(samples, left, fx1Level * fx1Level, n);
}

void AcousticEffectSlots::runTimeUnit(float* samples, int n)
{
    switch (fx2Type)
    {
    case 0:
        delay.process(samples, samples, n);
        break;
    case 1:
        if (units) units->runTapeEcho(samples, n);
        break;
    case 2:
        chorus.process(samples, samples, n);
        break;
    case 3:
        if (units) units->runFlanger(samples, n);
        break;
    default:
        break;
    }
}

} // namespace QN::ZRB::FX::VN3
