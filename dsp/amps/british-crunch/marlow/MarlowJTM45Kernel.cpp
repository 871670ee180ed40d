/*
 * Runs a two-channel amp whose mode decides which channels play: each one passes its own stage
 * curve and coupling network, bridged modes add the two and filter the sum, and a shared third
 * stage, tone stack and power amp follow. The two switches together pick the mode through
 * setChannelMode. Pot changes redesign only the couplings in use, so a mode change has to design
 * them again. buildTables must allocate the coupling networks and the tone stack before they are
 * designed.
 */
#include "dsp/amps/british-crunch/marlow/MarlowJTM45Kernel.h"

#include "dsp/amps/british-crunch/marlow/MarlowJTM45Couplings.h"
#include "dsp/amps/british-crunch/marlow/MarlowPowerStages.h"
#include "dsp/amps/british-crunch/marlow/MarlowStageCurves.h"
#include "dsp/amps/framework/MarlowToneStack.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float inputGain = TK::dbToGain(-12.41f);
const float bridgedBoost = TK::dbToGain(3.0f);
const float preampTrim = TK::dbToGain(-25.0f);
const float powerInputGain = TK::dbToGain(-1.379f);
const float shelfGain = TK::dbToGain(-4.6f);
} // namespace

MarlowJTM45Kernel::MarlowJTM45Kernel() : power(MarlowPowerStages::jtm45)
{
    shelf.init();
    lowpass.init();
    presenceFilter.init();
}

void MarlowJTM45Kernel::buildTables()
{
    buildStageCurve(highTrebleStage.table, MarlowStageCurves::jtm45A);
    buildStageCurve(normalStage.table, MarlowStageCurves::jtm45A);
    buildStageCurve(thirdStage.table, MarlowStageCurves::jtm45B);
    for (TK::StateSpaceFilter4d* c : {&highTrebleCoupling, &normalCoupling})
        c->allocate();
    toneStack.allocate();
    power.prepare();
}

void MarlowJTM45Kernel::freeTables()
{
    for (OversampledStageCurve* s : {&highTrebleStage, &normalStage, &thirdStage})
        s->table.release();
    for (TK::StateSpaceFilter4d* c : {&highTrebleCoupling, &normalCoupling})
        c->release();
    toneStack.release();
    power.release();
}

void MarlowJTM45Kernel::designStages()
{
    // Both couplings are designed here whatever the mode, unlike in designCouplings.
    discretizeInto(highTrebleCoupling, jtm45HighTrebleCoupling(highTreble, normal), sampleRate());
    discretizeInto(normalCoupling, jtm45NormalCoupling(normal, highTreble), sampleRate());
    designBridgedFilters();
    designToneStack();
    designPresence();
    power.setSampleRate(sampleRate());
}

bool MarlowJTM45Kernel::uses(bool highTrebleNetwork) const
{
    // A mode outside the enum gives false for both networks, and processPreamp then feeds the
    // gained input straight to the third stage.
    return highTrebleNetwork ? mode == highTrebleAlone || mode == bridgedShelf || mode == bridgedLowpass
                             : mode == normalAlone || mode == bridgedShelf || mode == bridgedLowpass;
}

// Only the networks the mode plays are designed again.
void MarlowJTM45Kernel::designCouplings()
{
    if (sampleRate() <= 0.0f || !isPrepared()) return;
    // Each network depends on both pots, so moving either one redesigns every network in use, even
    // when a single channel plays.
    if (uses(true)) discretizeInto(highTrebleCoupling, jtm45HighTrebleCoupling(highTreble, normal), sampleRate());
    if (uses(false)) discretizeInto(normalCoupling, jtm45NormalCoupling(normal, highTreble), sampleRate());
}

// The shelf g (s + 8.188 f)/(s + 4.821 f): 0 dB at DC, -4.6 dB above its corners (7.67 and 13.03 kHz
// for f = 10 kHz); the low-pass at 13 kHz. Both prewarped.
void MarlowJTM45Kernel::designBridgedFilters()
{
    const float fs = sampleRate();
    float b[2], a[1];
    const float f = TK::prewarpFrequency(10000.0f, fs);
    // The factor shelfGain in both numerator terms gives 0.5888 * 8.188 / 4.821 = 1 at DC and
    // leaves 0.5888, the -4.6 dB, at high frequencies.
    TK::bilinearFirstOrder(b, a, shelfGain * 8.18803883f * f, shelfGain, 4.82147455f * f, 1.0f, fs);
    shelf.setCoefficients(b, a);
    const float w = 2.0f * std::numbers::pi_v<float> * TK::prewarpFrequency(13000.0f, fs);
    TK::bilinearFirstOrder(b, a, w, 0.0f, w, 1.0f, fs);
    lowpass.setCoefficients(b, a);
}

void MarlowJTM45Kernel::designToneStack()
{
    if (sampleRate() <= 0.0f || !toneStack.isReady()) return;
    discretizeInto(toneStack,
                   marlowToneStack(MarlowToneStacks::jtm45, std::pow(double(bass), 3.3219281), mid, treble),
                   sampleRate());
}

// A peak at 2800 Hz of Q 0.3, from 0 dB to +10 dB over the knob.
void MarlowJTM45Kernel::designPresence()
{
    if (sampleRate() <= 0.0f) return;
    // g scales only the s term of the numerator. At the centre, where s squared cancels 309510816
    // = (2 pi 2800)^2, just the s terms remain and the gain is g: 1 at presence 0, 3.16 at
    // presence 1. Far from the centre the response returns to 1.
    const float g = std::pow(10.0f, presence * 10.0f / 20.0f);
    float b[3], a[2];
    TK::bilinearSecondOrder(b, a, 309510816.0f, g * 58643.0664f, 1.0f, 309510816.0f, 58643.0664f, 1.0f,
                            sampleRate());
    presenceFilter.setCoefficients(b, a);
}

void MarlowJTM45Kernel::clearPreampOversampling()
{
    for (OversampledStageCurve* s : {&highTrebleStage, &normalStage, &thirdStage})
        s->clear();
}

void MarlowJTM45Kernel::clearState()
{
    // The couplings and the tone stack can be reset only while allocated, so this may also run
    // before buildTables or after freeTables.
    for (TK::StateSpaceFilter4d* c : {&highTrebleCoupling, &normalCoupling})
        if (c->isReady()) c->resetState();
    if (toneStack.isReady()) toneStack.resetState();
    for (TK::FirstOrderSection* s : {&shelf, &lowpass})
        s->clearState();
    presenceFilter.clearState();
    clearPreampOversampling();
    power.reset();
}

void MarlowJTM45Kernel::setPresence(float x)
{
    presence = x;
    designPresence();
}

void MarlowJTM45Kernel::setBass(float x)
{
    // Clamped on storing, so storedBass returns the limited value; the floor of 0.01 becomes about
    // 2.3e-7 after the taper.
    bass = std::clamp(x, 0.01f, 1.0f);
    designToneStack();
}

void MarlowJTM45Kernel::setMid(float x)
{
    mid = x;
    designToneStack();
}

void MarlowJTM45Kernel::setTreble(float x)
{
    treble = x;
    designToneStack();
}

void MarlowJTM45Kernel::setHighTreble(float x)
{
    highTreble = x;
    designCouplings();
}

void MarlowJTM45Kernel::setNormal(float x)
{
    normal = x;
    designCouplings();
}

// A mode starts the networks it plays from silence (and the bridged filters).
void MarlowJTM45Kernel::setChannelMode(int m)
{
    mode = m;
    // An unknown mode is still stored, but no state is cleared and no network is designed for it.
    if (m < normalAlone || m > bridgedLowpass) return;
    if (m == bridgedShelf || m == bridgedLowpass)
        for (TK::FirstOrderSection* s : {&shelf, &lowpass})
            s->clearState();
    // Selecting the current mode again also resets its networks, and so does any call of the two
    // switch setters, which end up here.
    for (bool highTrebleNetwork : {true, false})
        if (uses(highTrebleNetwork) && isPrepared())
            (highTrebleNetwork ? highTrebleCoupling : normalCoupling).resetState();
    // Needed because pot moves made while a network was out of use did not reach it; without this
    // it would play with old coefficients.
    designCouplings();
}

void MarlowJTM45Kernel::setChannelSwitch(float x)
{
    channelSwitch = x;
    // With the bridge switch at 0 both channels play, and x picks the shelf (0) or the low-pass.
    // Otherwise one channel plays, High Treble for 0 and Normal for any other value. Until a
    // switch or the mode is first set, mode keeps its starting value, normalAlone, whatever the
    // switch fields hold.
    setChannelMode(bridgeSwitch == 0.0f ? (x == 0.0f ? bridgedShelf : bridgedLowpass)
                                        : (x == 0.0f ? highTrebleAlone : normalAlone));
}

void MarlowJTM45Kernel::setBridgeSwitch(float x)
{
    bridgeSwitch = x;
    // Passing the stored channel switch back through its setter keeps the choice of mode in one
    // place.
    setChannelSwitch(channelSwitch);
}

void MarlowJTM45Kernel::runChannel(OversampledStageCurve& stage, TK::StateSpaceFilter4d& coupling, float* samples,
                                   int n)
{
    stage.process(samples, n, preampOversampling());
    coupling.process(samples, samples, n);
}

void MarlowJTM45Kernel::processPreamp(const float* in, float* out, int n)
{
    const bool bridged = mode == bridgedShelf || mode == bridgedLowpass;
    applyBlockGain(in, out, n, bridged ? inputGain * bridgedBoost : inputGain);
    // A channel playing alone works directly in out; only the bridged modes need the scratch
    // buffer.
    float* normalSamples = bridged ? scratchBuffer(0) : out;
    // The copy comes after the gain, so both channels get the same level, and before runChannel,
    // which overwrites out in place.
    if (bridged) std::copy(out, out + n, normalSamples);
    if (uses(true)) runChannel(highTrebleStage, highTrebleCoupling, out, n);
    if (uses(false)) runChannel(normalStage, normalCoupling, normalSamples, n);
    if (bridged)
    {
        // The networks are linear, so adding their outputs gives the response to both channels
        // driven at once.
        TK::addTo(out, normalSamples, n);
        (mode == bridgedShelf ? shelf : lowpass).process(out, out, n);
    }
    thirdStage.process(out, n, preampOversampling());
    toneStack.process(out, out, n);
    applyBlockGain(out, n, preampTrim);
}

void MarlowJTM45Kernel::processPowerAmp(float* samples, int n)
{
    // Takes the preamp's -25 dB trim back out: -1.379 + 25 = +23.621 dB, a factor of about 15.2,
    // leaving -1.379 dB relative to the tone stack's output.
    applyBlockGain(samples, n, powerInputGain / preampTrim);
    presenceFilter.process(samples, samples, n);
    power.process(samples, n);
}

} // namespace QN::ZRB::FX::VN3
