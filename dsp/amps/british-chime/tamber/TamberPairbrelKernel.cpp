/*
 * Runs a two-channel guitar head in two halves, a preamp of two tabulated tube curves and a power
 * half from phase inverter to push-pull stage. The setters store knob values and redesign just the
 * filters that depend on them, while the process methods pick tables and filters by the selected
 * channel and power mode. Both halves share that selection and a fixed trim, which the first
 * applies and the second takes out again. Tables must be built and filters designed before audio
 * runs.
 */
#include "dsp/amps/british-chime/tamber/TamberPairbrelKernel.h"

#include "dsp/amps/british-chime/tamber/TamberPotLaw.h"
#include "dsp/amps/british-chime/tamber/TamberPowerStages.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float inputGain = TK::dbToGain(3.44828367f);
// Lowers the level between the two halves. processPowerAmp divides by the same constant, so a
// change here leaves the drive into the phase inverter as it was.
const float preampTrim = TK::dbToGain(-18.0f);
const float outputGain7W = TK::dbToGain(-2.06896663f) / 17.0f;
const float outputGain15W = outputGain7W * TK::dbToGain(2.8f);
} // namespace

TamberPairbrelKernel::TamberPairbrelKernel()
    : powerStages(TamberPowerStages::pairbrel7W, TamberPowerStages::pairbrel15W, fifteenWatts)
{
    for (TK::FirstOrderSection* s : {&inputLowpass, &inputShelf, &dcBlocker10, &dcBlocker7})
        s->init();
    for (Channel& c : channels)
    {
        c.gainNetwork.init();
        c.toneFilter.init();
        c.shelf.init();
    }
}

void TamberPairbrelKernel::buildTables()
{
    // Both modes are filled up front, so a power switch only changes an index. m follows the Power
    // enum and s the order of stageCurves: curves[1][2] is channel 1's second stage at 15 W.
    for (size_t m = 0; m < 2; ++m)
        for (size_t s = 0; s < 4; ++s)
            buildTamberStageCurve(curves[m][s], stageCurves[m][s]);
    powerStages.prepare();
}

void TamberPairbrelKernel::freeTables()
{
    for (auto& mode : curves)
        for (TK::TransferCurveTable& t : mode)
            t.release();
    powerStages.release();
}

void TamberPairbrelKernel::designStages()
{
    designFixedFilters();
    designChannel0Network();
    designChannel1Network();
    designTone(channels[0]);
    designTone(channels[1]);
    designChannel1Shelf();
    designPowerAmp();
    powerStages.setSampleRate(sampleRate());
}

// Both stages follow the flag; each is designed again (from its rest state) only when it changes.
void TamberPairbrelKernel::designPowerAmp()
{
    powerStages.setOversampling(powerAmpOversampling());
}

// The input low-pass, the input shelf (+1 dB below about 400 Hz), the two DC blockers and channel 0's
// shelf (+7.5 dB below about 500 Hz).
void TamberPairbrelKernel::designFixedFilters()
{
    const float fs = sampleRate();
    float b[2], a[1];
    const float w = 2.0f * std::numbers::pi_v<float> * TK::prewarpFrequency(20500.0f, fs);
    // The arguments are the numerator's constant and s terms, then the denominator's: w / (w + s),
    // unity at DC.
    TK::bilinearFirstOrder(b, a, w, 0.0f, w, 1.0f, fs);
    inputLowpass.setCoefficients(b, a);
    TK::bilinearFirstOrder(b, a, 2662.19507f, 1.0f, 2372.68384f, 1.0f, fs);
    inputShelf.setCoefficients(b, a);
    TK::designPoleZeroFirstOrder(b, a, 0.0f, TK::prewarpFrequency(7.0f, fs), 1.0f, fs);
    dcBlocker7.setCoefficients(b, a);
    TK::designPoleZeroFirstOrder(b, a, 0.0f, TK::prewarpFrequency(10.0f, fs), 1.0f, fs);
    dcBlocker10.setCoefficients(b, a);
    const float f = TK::prewarpFrequency(500.0f, fs);
    // The two factors multiply to (2 pi)², which centres the shelf on f, and their ratio 2.371 is
    // the 7.5 dB at DC. Far above f the s terms leave unity.
    TK::bilinearFirstOrder(b, a, 9.67564392f * f, 1.0f, 4.08018541f * f, 1.0f, fs);
    channels[0].shelf.setCoefficients(b, a);
}

// The Gain pot (g after its taper) in the coupling between the stages, and the level that follows it.
void TamberPairbrelKernel::designChannel0Network()
{
    Channel& c = channels[0];
    const float g = logPot(c.gain), g2 = g * g;
    float b[3], a[2];
    // The numerator has no constant term, so DC from stage 1 never reaches stage 2. With g = 0 it
    // vanishes altogether and the channel is silent.
    TK::bilinearSecondOrder(b, a, 0.0f, 0.0003197279f * g, 0.0003197279f * 1e-4f * (g - g2), 1.0f,
                            0.000419700693f + 3.60544218e-5f * g - 6.80272133e-5f * g2,
                            2.17414975e-9f + 3.44244881e-8f * g - 3.65986388e-8f * g2, sampleRate());
    c.gainNetwork.setCoefficients(b, a);
    // The pot's loading makes this differ from plain g: knob 0.5 gives g = 0.1 and 0.8 / 13.22 =
    // 0.061, full travel 8 / 15.43 = 0.518.
    c.level = 8.0f * g / (9.34f + 42.4545441f * g - 36.363636f * g2);
}

void TamberPairbrelKernel::designChannel1Network()
{
    Channel& c = channels[1];
    const float g = logPot(c.gain), g2 = g * g;
    float b[3], a[2];
    TK::bilinearSecondOrder(b, a, 0.0f, 0.0003197279f * g, 0.0f, 1.0f,
                            0.000387727894f + 0.000120284938f * g - 8.18264889e-5f * g2,
                            4.6637826e-8f * g - 4.40226486e-8f * g2, sampleRate());
    c.gainNetwork.setCoefficients(b, a);
    // Here the full pot gives exactly 1, as g - g2 is zero at both ends; g = 0.1 gives 0.1 / 1.409
    // = 0.071.
    c.level = 2e9f * g / (2e9f + 9.09090918e9f * (g - g2));
}

// The Tone pot (x after its taper) bypasses the treble around a 1.1 ms network.
void TamberPairbrelKernel::designTone(Channel& c)
{
    const float x = logPot(c.tone);
    float b[2], a[1];
    // The DC gain stays 1.199 at any x. At x = 0 this is a plain low-pass near 1.4 kHz; at x = 1
    // the highs keep 0.0011 / 0.00121 = 91% of it.
    TK::bilinearFirstOrder(b, a, 1.19915855f, 1.19915855f * 0.0011f * x, 1.0f, 0.0011f * x + 0.000111748086f,
                           sampleRate());
    c.toneFilter.setCoefficients(b, a);
}

// Channel 1's shelf: flat at Tone 1, the highs above 700 Hz cut by up to 12 dB at Tone 0.
void TamberPairbrelKernel::designChannel1Shelf()
{
    float b[2], a[1];
    // Takes the knob itself, not its taper, so the cut is linear in dB: Tone 0.5 gives -6 dB.
    TK::designOnePoleHighShelfMidpoint(b, a, 1.0f, -12.0f * (1.0f - channels[1].tone),
                                       TK::prewarpFrequency(700.0f, sampleRate()), sampleRate());
    channels[1].shelf.setCoefficients(b, a);
}

void TamberPairbrelKernel::clearPreampOversampling()
{
    // The phase inverter plays in processPowerAmp but takes the preamp's oversampling code, so its
    // step is cleared with the preamp's.
    for (OversampledCurveStep* s : {&stage1Step, &stage2Step, &phaseInverterStep})
        s->clear();
}

void TamberPairbrelKernel::clearState()
{
    for (TK::FirstOrderSection* s : {&inputLowpass, &inputShelf, &dcBlocker10, &dcBlocker7})
        s->clearState();
    // Both channels are cleared, the idle one too, so that a later channel switch finds no old
    // signal in its filters.
    for (Channel& c : channels)
    {
        c.gainNetwork.clearState();
        c.toneFilter.clearState();
        c.shelf.clearState();
    }
    // Reaches the playing stage alone; the other one starts from rest when select() picks it.
    powerStages.reset();
    clearPreampOversampling();
}

void TamberPairbrelKernel::setChannel0Volume(float x)
{
    channels[0].volume = logPot(x);
}

void TamberPairbrelKernel::setChannel1Volume(float x)
{
    channels[1].volume = logPot(x);
}

void TamberPairbrelKernel::setChannel0Gain(float x)
{
    // An unchanged knob costs no redesign. The stored value is also what designStages reads when
    // it designs everything anew.
    if (x == channels[0].gain) return;
    channels[0].gain = x;
    designChannel0Network();
}

void TamberPairbrelKernel::setChannel1Gain(float x)
{
    if (x == channels[1].gain) return;
    channels[1].gain = x;
    designChannel1Network();
}

void TamberPairbrelKernel::setChannel0Tone(float x)
{
    if (x == channels[0].tone) return;
    channels[0].tone = x;
    designTone(channels[0]);
}

void TamberPairbrelKernel::setChannel1Tone(float x)
{
    if (x == channels[1].tone) return;
    channels[1].tone = x;
    designTone(channels[1]);
    // Channel 1's Tone sets two filters, and both must follow the knob; channel 0's shelf is
    // fixed.
    designChannel1Shelf();
}

// The new mode's supply starts from its rest state; the filters keep theirs.
void TamberPairbrelKernel::setPower(float flag)
{
    powerStages.select(flag != 0.0f ? fifteenWatts : sevenWatts);
}

void TamberPairbrelKernel::setChannel(float flag)
{
    selected = flag != 0.0f ? 1 : 0;
}

void TamberPairbrelKernel::processPreamp(const float* in, float* out, int n)
{
    const auto& tables = curves[size_t(powerStages.mode())];
    Channel& c = channels[size_t(selected)];
    applyBlockGain(in, out, n, inputGain);
    inputLowpass.process(out, out, n);
    inputShelf.process(out, out, n);
    stage1Step.process(tables[0], out, n, oversamplingCode(), nullptr);
    c.gainNetwork.process(out, out, n);
    // Index 1 is channel 0's second stage, index 2 channel 1's.
    stage2Step.process(tables[size_t(1 + selected)], out, n, oversamplingCode(), nullptr);
    applyBlockGain(out, n, c.level * preampTrim);
}

void TamberPairbrelKernel::processPowerAmp(float* samples, int n)
{
    Channel& c = channels[size_t(selected)];
    // Must come before the phase inverter: its curve is nonlinear, so the level decides how far it
    // is driven into its bends.
    applyBlockGain(samples, n, 1.0f / preampTrim);
    phaseInverterStep.process(curves[size_t(powerStages.mode())][3], samples, n, oversamplingCode(), nullptr);
    // The inverter's curve ends at unequal values (-23.52 and 25.01 at 7 W), so a symmetric signal
    // gains an offset, removed here before it can shift the power stage's drive.
    dcBlocker10.process(samples, samples, n);
    c.toneFilter.process(samples, samples, n);
    c.shelf.process(samples, samples, n);
    // Volume sits ahead of the power stage and so sets its saturation as well as the loudness.
    applyBlockGain(samples, n, c.volume);
    powerStages.process(samples, n);
    dcBlocker7.process(samples, samples, n);
    applyBlockGain(samples, n, powerStages.mode() == sevenWatts ? outputGain7W : outputGain15W);
}

} // namespace QN::ZRB::FX::VN3
