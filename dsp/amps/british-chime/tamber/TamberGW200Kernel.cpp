/*
 * Runs an amp head with two passes of one tube curve, a tone stack and a single power curve, where
 * the Gain knob glides instead of jumping. setGain stores just a target; processPreamp moves the
 * smoothed value once a block through followGain and redesigns the Gain network before any sample
 * is filtered. The other knobs act when they are set. The preamp hands its signal over at reduced
 * level, and processPowerAmp undoes that reduction first, so the two have to be used as a pair.
 */
#include "dsp/amps/british-chime/tamber/TamberGW200Kernel.h"

#include "dsp/amps/british-chime/tamber/TamberPotLaw.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float inputGain = TK::dbToGain(10.000002f);
// The level between preamp and power amp: -10 dB is a factor of about 0.316, and processPowerAmp
// multiplies by 1 / splitGain, about 3.16, so the pair cancels.
const float splitGain = TK::dbToGain(-10.0f);
const float powerDrive = TK::dbToGain(17.931032f);
const float outputGain = TK::dbToGain(14.655174f) / 51.0f * 0.089f * 2.8f;
} // namespace

TamberGW200Kernel::TamberGW200Kernel()
    : tone(TamberToneStacks::gw200, 0.539f, 0.4765f, 0.64437f, TamberToneStacks::middleRheostat)
{
    inputLowpass.init();
    outputHighpass.init();
    gainSmoother.init();
    gainCoupling.init();
    gainBiquad.init();
}

void TamberGW200Kernel::buildTables()
{
    buildTamberStageCurve(stage1.table, tubeCurve);
    buildTamberStageCurve(stage2.table, tubeCurve);
    buildTamberStageCurve(powerStage.table, powerCurve);
    tone.allocate();
}

void TamberGW200Kernel::freeTables()
{
    for (OversampledStageCurve* s : {&stage1, &stage2, &powerStage})
        s->table.release();
    tone.release();
}

void TamberGW200Kernel::designStages()
{
    const float fs = sampleRate();
    float b[3], a[2];
    const float w = 2.0f * std::numbers::pi_v<float> * TK::prewarpFrequency(19500.0f, fs);
    TK::bilinearFirstOrder(b, a, w, 0.0f, w, 1.0f, fs);
    inputLowpass.setCoefficients(b, a);
    TK::designPoleZeroFirstOrder(b, a, 0.0f, TK::prewarpFrequency(7.0f, fs), 1.0f, fs);
    outputHighpass.setCoefficients(b, a);
    double bd[2], ad[1];
    // A 0.5 Hz pole has a time constant of about 0.32 s, so a knob step is roughly 63 % covered
    // after that time.
    TK::designOnePoleLowpassD(bd, ad, 1.0f, 0.5f, fs);
    gainSmoother.setCoefficients(bd, ad);
    designGainNetwork();
    tone.design(fs);
}

// The coupling before the second pass of the tube curve and the biquad after it carry the Gain pot (a after
// its taper); at a = 0 the biquad passes nothing.
void TamberGW200Kernel::designGainNetwork()
{
    const float a = logPot(float(gain)), a2 = a * a;
    constexpr float q = -4.22869334e-7f;
    float b4[5], a4[4];
    // The pot value a appears only in the terms with a power of s, so the DC gain stays at
    // 0.519738972 for every knob position.
    TK::bilinearFourthOrder(b4, a4, 0.519738972f, q * (-60028.2148f - 90.9090881f * a),
                            q * (a2 - 4.43999958f * a - 642.467957f),
                            q * (0.0329999961f * a2 - 0.0475199893f * a - 5.23811068e-5f),
                            q * (-4.51148043e-11f * a2 + 6.49653178e-11f * a + 7.28117924e-14f), 1.0f,
                            0.0344829559f + 7.39653333e-5f * a,
                            2.85409013e-4f + 2.55053715e-6f * a - 8.13618669e-7f * a2,
                            4.62362683e-11f + 2.11101625e-8f * a - 1.39886769e-8f * a2,
                            1.87155983e-18f + 1.66987336e-15f * a - 1.15963427e-15f * a2, sampleRate());
    gainCoupling.setCoefficients(b4, a4);
    float b2[3], a2c[2];
    // The zero constant term blocks DC from the first curve. At a = 1 the s terms give -1.80966e-4
    // / 0.015914, a mid-band gain of about -0.0114.
    TK::bilinearSecondOrder(b2, a2c, 0.0f, -1.80965959e-4f * a, -1.80965959e-4f * 8.28988291e-8f * a, 1.0f,
                            0.0158400834f + 7.39653333e-5f * a,
                            1.3131175e-9f + 1.17161085e-6f * a - 8.13618669e-7f * a2, sampleRate());
    gainBiquad.setCoefficients(b2, a2c);
}

void TamberGW200Kernel::clearPreampOversampling()
{
    // The power curve is cleared here too, because it runs on the preamp oversampling switch.
    for (OversampledStageCurve* s : {&stage1, &stage2, &powerStage})
        s->clear();
}

void TamberGW200Kernel::clearState()
{
    inputLowpass.clearState();
    gainCoupling.clearState();
    gainBiquad.clearState();
    tone.reset();
    outputHighpass.clearState();
    gainSmoother.settle(gainTarget);
    clearPreampOversampling();
}

void TamberGW200Kernel::setVolume(float x)
{
    // Stored after the taper, so processPowerAmp can use it directly as a factor; it sets how hard
    // the power curve is driven.
    volume = logPot(x);
}

// The smoother runs over a block of the target; its last value is the Gain the block plays at. The Gain
// network is designed again whenever that differs from the Gain it was designed for, so that after a reset
// (the smoother at the target) the next block plays the target itself.
void TamberGW200Kernel::followGain(int n)
{
    // The smoother ticks once per sample, so the glide takes the same time at any block size. From
    // 0.2 towards 0.7, a block of 64 at 48 kHz ends near 0.2021.
    double glide = 0.0;
    for (int i = 0; i < n; ++i)
        glide = gainSmoother.tick(gainTarget);
    if (std::abs(gain - glide) < 1e-10) return;
    gain = glide;
    designGainNetwork();
}

void TamberGW200Kernel::processPreamp(const float* in, float* out, int n)
{
    // An empty block must stop here: followGain would run no tick, take its initial glide of 0 as
    // the new Gain and redesign the network for it.
    if (n <= 0) return;
    followGain(n);
    applyBlockGain(in, out, n, inputGain);
    inputLowpass.process(out, out, n);
    gainCoupling.process(out, out, n);
    stage1.processFourAtOnce(out, n, preampOversampling());
    gainBiquad.process(out, out, n);
    stage2.processFourAtOnce(out, n, preampOversampling());
    tone.process(out, n);
    applyBlockGain(out, n, splitGain);
}

void TamberGW200Kernel::processPowerAmp(float* samples, int n)
{
    applyBlockGain(samples, n, 1.0f / splitGain);
    applyBlockGain(samples, n, volume * powerDrive);
    powerStage.processFourAtOnce(samples, n, preampOversampling());
    outputHighpass.process(samples, samples, n);
    applyBlockGain(samples, n, outputGain);
}

} // namespace QN::ZRB::FX::VN3
