/*
 * Runs a four-channel valve-style preamp followed by a push-pull power stage. Channels 0 and 1 go
 * through a clipping network and its curve, channels 2 and 3 through two triode curves; both paths
 * then share the tone network, an output filter and the level. Several filters change their
 * coefficients, and one even its sample rate, with the channel, so a channel change redesigns the
 * filters and then clears all state. Oversampling changes must likewise redesign whatever runs at
 * the raised rate.
 */
#include "dsp/amps/british-crunch/pushpull/BritValvePreKernel.h"

#include "dsp/amps/british-crunch/FusedPortRun.h"
#include "dsp/amps/british-crunch/pushpull/BritValvePreCurves.h"
#include "dsp/amps/british-crunch/pushpull/BritValvePreNetworks.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/blocks/filters/ShortChainSectionRun.h"
#include "dsp/blocks/filters/StepsInPairs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float preampOutputGain = TK::dbToGain(-5.0f);
const float powerOutputGain = TK::dbToGain(-37.0f);
const float clipDrive = TK::dbToGain(15.12f);
const float clipMakeUp = TK::dbToGain(9.0f);

// A second-order section of s in ascending powers, by the bilinear rule at fs.
void design(TK::BiquadSection& f, const std::array<float, 3>& p, const std::array<float, 3>& q, float fs)
{
    TK::bilinearSecondOrder(f.b, f.a, p[0], p[1], p[2], q[0], q[1], q[2], fs);
}

// A third-order section of s by the bilinear rule prewarped at 8 kHz: the voicing and coupling sections
// shape the top of the band, which then sounds the same at every rate (s is scaled so that the plain rule
// at fs meets the analog response there).
void design(TK::ThirdOrderSection& f, std::array<float, 4> p, std::array<float, 4> q, float fs)
{
    constexpr double matched = 2.0 * std::numbers::pi * 8000.0;
    // The plain rule puts the analog response at 2 fs tan(w / 2fs) onto w, and this ratio undoes
    // that at 8 kHz. At 48 kHz, w / 2fs is pi / 6 and the scale is 0.5236 / 0.5774 = 0.907; at 96
    // kHz it is 0.977. The rate must lie above 16 kHz, where the tangent stays positive.
    const double scale = matched / std::tan(matched / (2.0 * fs)) / (2.0 * fs);
    // Scaling s multiplies the s^k coefficient by scale^k. The constant terms stay as they are, so
    // the gain at DC does not move.
    double power = 1.0;
    for (size_t k = 1; k < 4; ++k)
    {
        power *= scale;
        p[k] = float(p[k] * power);
        q[k] = float(q[k] * power);
    }
    TK::bilinearThirdOrder(f.b, f.a, p[0], p[1], p[2], p[3], q[0], q[1], q[2], q[3], fs);
}

// Whole steps of 2 dB with the fraction dropped: 20 gives 0 dB, 12.9 counts as 12 and gives -16
// dB. Step 0 is -40 dB, not silence.
float stepGain(float step)
{
    return TK::dbToGain(2.0f * std::trunc(step) - 40.0f);
}
} // namespace

void BritValvePreKernel::buildTables()
{
    loadStoredCurve(firstTriode, BritValvePreCurves::firstCurve);
    loadStoredCurve(secondTriode, BritValvePreCurves::secondCurve);
    loadStoredCurve(postClip, BritValvePreCurves::postClipCurve);
    clipping.allocate();
    fillClippingCurve(clipping.portTable());
    // The stage's output is its second state alone.
    clipping.setOutputRow({.state = {0.0f, 1.0f}});
    toneNetwork.allocate();
    power.prepare();
}

void BritValvePreKernel::freeTables()
{
    for (TK::TransferCurveTable* curve : {&firstTriode, &secondTriode, &postClip})
        curve->release();
    clipping.release();
    toneNetwork.release();
    power.release();
}

void BritValvePreKernel::designStages()
{
    designFilters();
    designToneNetwork();
    designClippingStage();
    designPowerStage();
}

void BritValvePreKernel::applyOversampling()
{
    // The clipping network and the filters beside it are designed for the rate they run at, so
    // both are redone when that rate may have changed.
    designClippingStage();
    designFilters();
    // Samples left in the resamplers from an earlier oversampled spell would otherwise sound when
    // it is switched on again.
    if (preampOversampling())
    {
        clipRate.clear();
        firstStep.clear();
        secondStep.clear();
    }
    powerRate.clear();
    designPowerStage();
}

// The power section starts settled, so that a new or reset kernel is silent from its first sample.
void BritValvePreKernel::designPowerStage()
{
    // The factor 4 has to agree with the code 2 that processPowerAmp gives the resampler, or the
    // stage would run at a rate it was not designed for.
    power.design(powerAmpOversampling() ? 4.0f * sampleRate() : sampleRate());
    power.settle();
}

void BritValvePreKernel::designFilters()
{
    designChannelFilters();
    designClippingRateFilters();
    const float fs = sampleRate();
    design(inputVoicing, {1.0f, 0.0237285402f, 3.25532274e-5f, 1.90264277e-10f},
           {1.0f, 0.0163485408f, 5.56538726e-6f, 1.90264277e-10f}, fs);
    TK::designBiquadLowShelf(valveLowShelfA.b, valveLowShelfA.a, 1.0f, -15.0f, 26.0f, 0.71f, fs);
    TK::designBiquadLowShelf(valveLowShelfB.b, valveLowShelfB.a, 1.0f, 4.7f, 736.0f, 0.7f, fs);
    TK::designBiquadPeak(clipPeak.b, clipPeak.a, 1.0f, 8.8f, 218.0f, 0.39f, fs);
    TK::designBiquadHighShelf(clipHighShelf.b, clipHighShelf.a, 1.0f, 14.8f, 6890.0f, 0.25f, fs);
    TK::designBiquadLowShelf(clipLowShelf.b, clipLowShelf.a, 1.0f, -2.8f, 130.0f, 1.0f, fs);
}

// The sections whose design follows the channel and the Bass Shift, at the kernel rate.
void BritValvePreKernel::designChannelFilters()
{
    const float fs = sampleRate();
    if (selected < 2)
    {
        // Outer coefficients are equal above and below, so the gain is 1 at both ends of the band
        // and peaks between them by the ratio of the middle terms: 0.008769 / 0.001389 = 6.3, or
        // 16 dB, near 698 Hz.
        design(voicingPeak, {1.0f, 0.00876853988f, 5.20290016e-8f}, {1.0f, 0.00138854003f, 5.20290016e-8f}, fs);
        // No constant term, so DC is blocked; the negative terms invert the signal.
        design(firstCoupling, {0.0f, -0.0437209308f, -0.000139732088f, 0.0f},
               {1.0f, 0.00344097684f, 7.8785115e-7f, 1.56779416e-11f}, fs);
        design(postFilter, {1.0f, 0.125447005f, 1.034e-6f}, {1.0f, 0.022047f, 1.034e-6f}, fs);
        // The clipping channels stop here: the second coupling belongs to the valve path, and the
        // high-pass designed below must not get kernel-rate coefficients for channel 1, which runs
        // it at the clipping rate.
        return;
    }
    // Channel 2 peaks by about 9.7 dB near 2.25 kHz, channel 3 by about 16.5 dB near 3.8 kHz.
    if (selected == 2)
        design(voicingPeak, {1.0f, 0.00274459994f, 4.98959984e-9f}, {1.0f, 0.000896600017f, 4.98959984e-9f}, fs);
    else
        design(voicingPeak, {1.0f, 0.00217181421f, 1.78199999e-9f}, {1.0f, 0.000323814282f, 1.78199999e-9f}, fs);
    // The shift mostly raises the second coupling's lowest end: its DC gain is 2.757e10 / 1.178e11
    // = 0.234 with the shift on and 0.093 with it off.
    if (bassShift)
    {
        design(firstCoupling, {-3.96062474e10f, -227510864.0f, -324113.531f, -15.3106565f},
               {3.12812006e9f, 15038984.0f, 18497.7168f, 1.0f}, fs);
        design(secondCoupling, {2.75725865e10f, 12656516.0f, 3348.86914f, 0.177869081f},
               {1.1776716e11f, 232779696.0f, 31550.6328f, 1.0f}, fs);
    }
    else
    {
        design(firstCoupling, {-1.84460231e11f, -712655616.0f, -347633.031f, -15.310627f},
               {1.54381302e10f, 42499244.0f, 20018.5176f, 1.0f}, fs);
        design(secondCoupling, {3.89111685e10f, 17146188.0f, 3601.73242f, 0.177868739f},
               {4.19726787e11f, 276260704.0f, 32959.3828f, 1.0f}, fs);
    }
    TK::designOnePoleHighpass(valveHighpass.b, valveHighpass.a, 0.1076f, 4.443f, fs);
    design(postFilter, {1.0f, 0.480003297f, 4.95e-7f}, {1.0f, 0.150003299f, 4.95e-7f}, fs);
}

// The sections inside the clipping section, at the rate it runs at.
void BritValvePreKernel::designClippingRateFilters()
{
    const float rate = clippingRate();
    // Channel 1 borrows the valve path's high-pass inside the clipping section, so it is designed
    // for that section's rate. For channels 2 and 3 the kernel-rate design made just before must
    // stand.
    if (selected == 1) TK::designOnePoleHighpass(valveHighpass.b, valveHighpass.a, 1.0f, 4.912f, rate);
    // s / (s + 128.4), a DC block with its corner near 20 Hz.
    TK::bilinearFirstOrder(channel0Highpass.b, channel0Highpass.a, 0.0f, 1.0f, 128.414627f, 1.0f, rate);
    design(channel0PostClip, {698799.938f, 151.457581f, 0.0226031244f}, {27732990.0f, 12883.6504f, 1.0f}, rate);
}

void BritValvePreKernel::designToneNetwork()
{
    discretizeInto(toneNetwork, britValvePreToneNetwork(steps), sampleRate());
    // The paired steps are derived from the discretized network, so they must be redone after it
    // each time; processPreamp uses the two together.
    toneNetworkSteps.design(toneNetwork);
}

void BritValvePreKernel::designClippingStage()
{
    ClippingStage::Network network;
    // Both states are driven by the input less their sum, and the second also leaks at 10000 per
    // second. Apart from the port, a steady input therefore settles wholly on the first state and
    // leaves the second, the output, at zero.
    network.A = {{{-811.688293f, -811.688293f}, {-1785714.25f, -1795714.25f}}};
    network.B = {{{811.688293f}, {1785714.25f}}};
    network.c = {0.0f, -1e10f};
    network.d = {0.0f, 1.0f};
    clipping.design(network, clippingRate());
    // The state belongs to the previous design, so the stage starts afresh.
    clipping.reset();
}

void BritValvePreKernel::setChannel(float x)
{
    const int c = std::clamp(int(x), 0, 3);
    // Setting the same channel again must not cut the sound by clearing the state.
    if (c == selected) return;
    selected = c;
    designFilters();
    // The shared filters have just taken on another channel's design, perhaps at another rate, so
    // their old state no longer fits.
    clearState();
}

void BritValvePreKernel::setGain(float step)
{
    gainLevel = stepGain(step);
}

void BritValvePreKernel::setVolume(float step)
{
    volumeLevel = stepGain(step);
}

// Steps are cut to whole numbers and held to -6 to 6, so 7.5 counts as 6. The bands are bass,
// middle, treble and presence, from 0 to 3; each call redesigns the whole tone network, as the
// bands share it.
void BritValvePreKernel::setStep(int band, float step)
{
    steps[size_t(band)] = std::clamp(int(step), -6, 6);
    designToneNetwork();
}

void BritValvePreKernel::setBass(float step)
{
    setStep(0, step);
}
void BritValvePreKernel::setMiddle(float step)
{
    setStep(1, step);
}
void BritValvePreKernel::setTreble(float step)
{
    setStep(2, step);
}
void BritValvePreKernel::setPresence(float step)
{
    setStep(3, step);
}

// On channels 2 and 3 the shift selects other couplings; on 0 and 1 it makes clipPath use the
// voicing peak in place of the input voicing. The filters keep their state.
void BritValvePreKernel::setBassShift(float on)
{
    bassShift = on != 0.0f;
    designFilters();
}

void BritValvePreKernel::clearState()
{
    for (TK::FirstOrderSection* f : {&valveHighpass, &channel0Highpass})
        f->clearState();
    for (TK::ThirdOrderSection* f : {&inputVoicing, &firstCoupling, &secondCoupling})
        f->clearState();
    for (TK::BiquadSection* f : {&voicingPeak, &channel0PostClip, &postFilter, &valveLowShelfA, &valveLowShelfB,
                                 &clipPeak, &clipHighShelf, &clipLowShelf})
        f->clearState();
    toneNetwork.resetState();
    clipping.reset();
    clipRate.clear();
    firstStep.clear();
    secondStep.clear();
    powerRate.clear();
    // The power section goes back to its settled point rather than to zero, so a reset brings no
    // start-up transient.
    power.settle();
}

// The clipping stage in a loop of its own, its fused run held in registers; then its curve and the
// channel's filters sample by sample in one pass, so that their recursions overlap.
VANTOR_LATENCY_BOUND void BritValvePreKernel::clipSection(float* samples, int count)
{
    FusedPortRun<2> stage(clipping);
    for (int i = 0; i < count; ++i)
        samples[i] = stage.step(samples[i]);
    // The run works on its own copy of the state; without this the next block would start from the
    // old one.
    stage.keepInto(clipping);
    TK::ScaledCurveStep curve{1.0f, &postClip};
    // Channel 1's level after the high-pass: 0.5213 x 0.1079 = 0.0562, or -25 dB. Channel 0 has a
    // biquad there instead, which brings its own attenuation.
    TK::GainStep first{0.521277189f}, second{0.107877538f};
    if (selected == 1)
    {
        TK::ShortChainFirstOrderRun highpass(valveHighpass);
        TK::processInSeries(samples, samples, count, curve, highpass, first, second);
        highpass.keep(valveHighpass);
        return;
    }
    TK::ShortChainFirstOrderRun highpass(channel0Highpass);
    TK::ShortChainBiquadRun post(channel0PostClip);
    TK::processInSeries(samples, samples, count, curve, highpass, post);
    highpass.keep(channel0Highpass);
    post.keep(channel0PostClip);
}

void BritValvePreKernel::clipPath(float* out, int n)
{
    TK::GainStep gain{gainLevel}, drive{clipDrive};
    // Both branches differ only in the third filter. The gain comes before the coupling and the
    // fixed drive, so the knob sets how hard the clipping stage is hit.
    if (bassShift)
        TK::processInSeries(out, out, n, clipPeak, clipHighShelf, voicingPeak, gain, firstCoupling, drive);
    else
        TK::processInSeries(out, out, n, clipPeak, clipHighShelf, inputVoicing, gain, firstCoupling, drive);
    // The whole clipping section runs inside the resampler, filters included, which is why they
    // are designed at the clipping rate.
    clipRate.process(out, workBuffer(), n, preampCode(),
                     [this](float* b, int count) { clipSection(b, count); });
}

void BritValvePreKernel::valvePath(float* out, int n)
{
    TK::GainStep gain{gainLevel};
    TK::processInSeries(out, out, n, voicingPeak, gain, firstCoupling);
    // Each triode curve is resampled by itself, so the coupling between them runs at the kernel
    // rate and is designed for it.
    firstStep.process(firstTriode, out, n, preampCode(), workBuffer());
    secondCoupling.process(out, out, n);
    secondStep.process(secondTriode, out, n, preampCode(), workBuffer());
    TK::processInSeries(out, out, n, valveHighpass, valveLowShelfA, valveLowShelfB);
}

// The path, then the stages after it in one pass: the clipping path's low shelf and make-up gain, the
// equaliser, the channel's output filter and the level.
VANTOR_LATENCY_BOUND void BritValvePreKernel::processPreamp(const float* in, float* out, int n)
{
    // From here on everything works in place on the output, which also allows the caller to pass
    // one buffer for both.
    if (out != in) std::copy(in, in + n, out);
    TK::TwoStepLaneStateSpace<10>::Run tone(toneNetworkSteps, toneNetwork);
    TK::GainStep level{volumeLevel * preampOutputGain};
    // Holds the output filter's state while the path runs, which is sound because neither path
    // touches that filter.
    TK::StepsInPairs back(postFilter, level);
    if (selected < 2)
    {
        clipPath(out, n);
        TK::GainStep makeUp{clipMakeUp};
        TK::StepsInPairs front(clipLowShelf, makeUp);
        TK::runPairsInSeries(out, out, n, 1.0f, front, tone, back);
        front.keep(clipLowShelf, makeUp);
    }
    else
    {
        valvePath(out, n);
        TK::runPairsInSeries(out, out, n, 1.0f, tone, back);
    }
    // The states go back to their owners after either path; without this the next block would
    // click.
    tone.keep(toneNetwork);
    back.keep(postFilter, level);
}

void BritValvePreKernel::processPowerAmp(float* samples, int n)
{
    // The input coupling and the push-pull stage share the raised rate, so both sit inside the
    // callback; the output level is a plain gain and can wait until after it.
    powerRate.process(samples, workBuffer(), n, powerAmpOversampling() ? 2 : 0,
                      [this](float* b, int count)
                      {
                          power.processInputCoupling(b, count);
                          power.processPushPull(b, b, count);
                      });
    applyBlockGain(samples, n, powerOutputGain);
}

} // namespace QN::ZRB::FX::VN3
