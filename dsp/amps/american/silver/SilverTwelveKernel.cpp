/*
 * Runs one of two preamp channels into a buffer and hands that to the power amp. The channels
 * share the first and last stage curves but have their own tone networks, volumes and treble
 * glides. Setters store their value and rebuild what depends on it once a rate and allocated
 * networks exist; otherwise the design pass does so later. The playing flag decides whether a new
 * treble glides or lands at once, and it falls with a redesign or a state clear.
 */
#include "dsp/amps/american/silver/SilverTwelveKernel.h"

#include "dsp/amps/american/silver/SilverTwelveStageCurves.h"
#include "dsp/amps/american/silver/SilverTwelveToneNetworks.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The negative sign inverts the signal, and the size cuts it to about 1/64.
constexpr float channel1InputGain = -0.015609756f;
constexpr float reverbReturn = 0.1f;
constexpr float tremoloDepthScale = 0.46608025f;
constexpr float trebleSettled = 0.001f;
const std::string springResponse = "ZRBResLegacy/Silverline1484/SpringReverb.wav";
} // namespace

SilverTwelveKernel::SilverTwelveKernel()
{
    for (Treble& t : treble)
        t.smoother.init();
    for (TK::FirstOrderSection* s : {&inputLowpass, &inputHighpass, &send})
        s->init();
    clearCurveStates();
    // The model's fixed settings: supply constant, no current feedback gains, output trim.
    power.setSupplyVoltage(1.0114943f);
    power.setCurrentGainA(0.0f);
    power.setCurrentGainB(0.0f);
    power.setOutputGainDb(14.517243f);
    power.setInputGainDb(0.0f);
}

void SilverTwelveKernel::clearCurveStates()
{
    for (OversampledStageCurve* c : {&firstCurve, &lastCurve, &driverCurve})
        c->clear();
}

void SilverTwelveKernel::buildTables()
{
    // Forces the next designStages to run in full even at an unchanged rate, since the networks
    // were just allocated anew.
    designedRate = 0.0f;
    SilverTwelveStageCurves::build(firstCurve.table, SilverTwelveStageCurves::Stage::first);
    SilverTwelveStageCurves::build(lastCurve.table, SilverTwelveStageCurves::Stage::last);
    SilverTwelveStageCurves::build(driverCurve.table, SilverTwelveStageCurves::Stage::reverbDriver);
    tremolo.prepare(SilverTwelveTremolo::rateRange, SilverTwelveTremolo::curve.data(),
                    SilverTwelveTremolo::curvePoints, SilverTwelveTremolo::curveStart);
    network1A.allocate();
    network1B.allocate();
    network2.allocate();
    power.prepare();
    springReverb.init(springResponse);
}

void SilverTwelveKernel::freeTables()
{
    for (OversampledStageCurve* c : {&firstCurve, &lastCurve, &driverCurve})
        c->table.release();
    network1A.release();
    network1B.release();
    network2.release();
    tremolo.release();
    power.release();
    springReverb.release();
}

void SilverTwelveKernel::designStages()
{
    const float fs = sampleRate();
    // Returning here is what keeps the filter states when the same rate is set again.
    if (fs == designedRate) return;
    designedRate = fs;
    playing = false;
    tremolo.setSampleRate(fs);
    designSections();
    power.setSampleRate(fs);
    rebuildChannel1();
    rebuildChannel2();
    designSend();
    springReverb.setSampleRate(fs);
}

void SilverTwelveKernel::designSections()
{
    const float fs = sampleRate();
    float b[2], a[1];
    TK::designOnePoleLowpass(b, a, 1.0f, 2.0f, fs);
    // A glide starts from the treble the networks were built at, not from an empty smoother.
    for (Treble& t : treble)
    {
        t.smoother.setCoefficients(b, a);
        t.smoother.settle(t.smoothed);
    }
    // The prewarping keeps the 17200 Hz corner in place, which matters this close to half the
    // sample rate. The 15 Hz corner below is so low that the warping is negligible.
    TK::designOnePoleLowpass(b, a, 1.0f, TK::prewarpFrequency(17200.0f, fs), fs);
    inputLowpass.setCoefficients(b, a);
    TK::designOnePoleHighpass(b, a, 1.0f, 15.0f, fs);
    inputHighpass.setCoefficients(b, a);
}

// H(s) = -11 x / ((x^2 - x - 11) + 9.9e-4 (x^2 - x) s): unity at full depth, a low-pass of DC gain
// 11 x / (11 + x - x^2) between.
void SilverTwelveKernel::designSend()
{
    if (sampleRate() <= 0.0f) return;
    const float x = reverbDepth;
    float b[2], a[1];
    // For x = 0.5 the DC gain is 5.5 / 11.25 = 0.489 and the corner lies near 7.2 kHz. At x = 1
    // the s term vanishes and the gain is 1.
    TK::bilinearFirstOrder(b, a, -11.0f * x, 0.0f, x * x - x - 11.0f, 9.9e-4f * (x * x - x), sampleRate());
    send.setCoefficients(b, a);
}

void SilverTwelveKernel::rebuildChannel1()
{
    if (sampleRate() <= 0.0f || !network1A.isReady()) return;
    // The networks follow the smoothed treble, not the target, so a bass change in the middle of a
    // glide does not make the treble jump.
    const float t = treble[0].smoothed;
    discretizeInto(network1A, SilverTwelveToneNetworks::beforeFirstStage(bass1, t), sampleRate());
    discretizeInto(network1B, SilverTwelveToneNetworks::afterFirstStage(bass1, t), sampleRate());
}

void SilverTwelveKernel::rebuildChannel2()
{
    if (sampleRate() <= 0.0f || !network2.isReady()) return;
    discretizeInto(network2, SilverTwelveToneNetworks::secondChannel(bass2, treble[1].smoothed),
                   sampleRate());
}

void SilverTwelveKernel::allocateStages(int n)
{
    springReverb.setMaxBlockSize(n);
    power.setMaxBlockSize(n);
}

void SilverTwelveKernel::clearState()
{
    // network2 has another type, with four states instead of five, so it cannot join this list.
    for (auto* network : {&network1A, &network1B})
        if (network->isReady()) network->resetState();
    if (network2.isReady()) network2.resetState();
    for (TK::FirstOrderSection* s : {&inputLowpass, &inputHighpass, &send})
        s->clearState();
    tremolo.reset();
    for (Treble& t : treble)
    {
        // The smoother rests at the target while smoothed may still hold an older value. Marking
        // the treble as moving makes the next block of its channel take the target over and
        // rebuild the networks.
        t.moving = true;
        t.smoother.settle(t.target);
    }
    power.reset();
    clearCurveStates();
    springReverb.clear();
    playing = false;
}

void SilverTwelveKernel::setChannel1Bass(float x)
{
    if (x == bass1) return;
    bass1 = x;
    rebuildChannel1();
}

void SilverTwelveKernel::setChannel2Bass(float x)
{
    if (x == bass2) return;
    bass2 = x;
    rebuildChannel2();
}

void SilverTwelveKernel::setTreble(Treble& t, float x)
{
    t.target = x;
    t.moving = true;
    // Before the first block there is nothing to glide from, so the smoother jumps to x. The
    // moving flag is still needed, because the rebuild happens in glideTreble.
    if (!playing) t.smoother.settle(x);
}

void SilverTwelveKernel::setReverbDepth(float x)
{
    if (x == reverbDepth) return;
    // The reverb does not run at depth 0, so a tail left inside it would sound again when the
    // depth is raised.
    if (x == 0.0f) springReverb.clear();
    reverbDepth = x;
    designSend();
}

void SilverTwelveKernel::setTremoloStrength(float x)
{
    tremoloActive = x != 0.0f;
    tremolo.setDepth(x * tremoloDepthScale);
}

void SilverTwelveKernel::setChannel(float x)
{
    // Truncation makes 0.9 channel 1 and 1.7 channel 2.
    const int c = int(x);
    if (c == activeChannel) return;
    activeChannel = c;
    // Both channels run through the same stage curves, so the reset keeps the old channel's filter
    // memory out of the new one.
    reset();
}

bool SilverTwelveKernel::glideTreble(Treble& t, int n)
{
    if (!t.moving) return false;
    float* buffer = scratchBuffer(0);
    // The smoother chases a constant for the whole block. Scratch buffer 0 is free here, as the
    // reverb send fills it only later in the block.
    std::fill(buffer, buffer + n, t.target);
    t.smoother.process(buffer, buffer, n);
    // Only the last value counts, so the networks move once per block; n must be at least 1.
    t.smoothed = buffer[n - 1];
    // The smoother only creeps toward its target, and without this snap the networks would be
    // rebuilt in block after block. A move from 0.5 to 1 at 2 Hz gets this close after about half
    // a second. The final block still returns true, so the last rebuild uses the exact target.
    if (std::fabs(t.target - t.smoothed) < trebleSettled)
    {
        t.moving = false;
        t.smoothed = t.target;
        t.smoother.settle(t.target);
    }
    return true;
}

void SilverTwelveKernel::processChannel1(const float* in, float* out, int n)
{
    if (glideTreble(treble[0], n)) rebuildChannel1();
    for (int i = 0; i < n; ++i)
        out[i] = in[i] * channel1InputGain;
    network1A.process(out, out, n);
    firstCurve.process(out, n, preampOversampling());
    network1B.process(out, out, n);
    // The volume sits ahead of the last curve, so it also sets how hard that curve is driven.
    applyBlockGain(out, n, volume1);
    lastCurve.process(out, n, preampOversampling());
}

void SilverTwelveKernel::processChannel2(const float* in, float* out, int n)
{
    if (glideTreble(treble[1], n)) rebuildChannel2();
    inputLowpass.process(in, out, n);
    inputHighpass.process(out, out, n);
    firstCurve.process(out, n, preampOversampling());
    if (tremoloActive) tremolo.process(out, out, n);
    network2.process(out, out, n);
    applyBlockGain(out, n, volume2);
    // Decided once per block, so the return is added below only if this block has filled it.
    const bool sends = reverbDepth > 0.0f && springReverb.isReady();
    if (sends)
    {
        float* wet = scratchBuffer(0);
        // The send taps the signal after the channel volume, so volume2 scales the reverb too.
        send.process(out, wet, n);
        driverCurve.process(wet, n, preampOversampling());
        springReverb.process(wet, scratchBuffer(1), n);
        applyBlockGain(scratchBuffer(1), n, reverbReturn);
    }
    // The dry signal alone passes the last curve; the reverb return joins after it.
    lastCurve.process(out, n, preampOversampling());
    if (sends)
    {
        const float* returned = scratchBuffer(1);
        for (int i = 0; i < n; ++i)
            out[i] += returned[i];
    }
}

void SilverTwelveKernel::processPreamp(const float* in, float* out, int n)
{
    // From here on a treble change glides.
    playing = true;
    if (activeChannel == 0)
        processChannel1(in, out, n);
    else
        processChannel2(in, out, n);
}

} // namespace QN::ZRB::FX::VN3
