/*
 * Runs an amp head whose third stage curve sits on the power-amp side of the split. processPreamp
 * filters and shapes the signal up to the tone stack and lowers it by splitGain; processPowerAmp
 * restores the level, then applies the third curve, Volume and the power stage. Gain is redesigned
 * as soon as it is set, whereas Volume is a plain factor. Filter and curve state carries over from
 * block to block until clearState.
 */
#include "dsp/amps/british-chime/tamber/TamberGW30Kernel.h"

#include "dsp/amps/british-chime/tamber/TamberPotLaw.h"
#include "dsp/amps/british-chime/tamber/TamberPowerStages.h"
#include "dsp/amps/british-chime/tamber/TamberToneStacks.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float splitGain = TK::dbToGain(-20.0f);
const float outputGain = TK::dbToGain(-2.7586234f) * 0.037721615f;
} // namespace

TamberGW30Kernel::TamberGW30Kernel()
    : tone(TamberToneStacks::gw30, 0.4951f, 0.5f, 0.41f), power(TamberPowerStages::gw30)
{
    inputNetwork.init();
    preampHighpass.init();
    outputHighpass.init();
    gainBiquad.init();
}

void TamberGW30Kernel::buildTables()
{
    buildTamberStageCurve(stage1.table, stageCurves[0]);
    buildTamberStageCurve(stage2.table, stageCurves[1]);
    buildTamberStageCurve(stage3.table, stageCurves[2]);
    tone.allocate();
    power.prepare();
}

void TamberGW30Kernel::freeTables()
{
    for (OversampledStageCurve* s : {&stage1, &stage2, &stage3})
        s->table.release();
    tone.release();
    power.release();
}

void TamberGW30Kernel::designStages()
{
    const float fs = sampleRate();
    float b[4], a[3];
    // Coefficients go in by rising power of s. The network inverts: its DC gain is -2.23195677e11
    // / 2.22471471e11, about -1.003, and where the s terms dominate it is about -1.8.
    TK::bilinearThirdOrder(b, a, -2.23195677e11f, -7.4455895e9f, -2644394.0f, 0.00335381739f, 2.22471471e11f,
                           4.12731034e9f, 1827629.62f, 9.41794682f, fs);
    inputNetwork.setCoefficients(b, a);
    TK::designPoleZeroFirstOrder(b, a, 0.0f, TK::prewarpFrequency(10.0f, fs), 1.0f, fs);
    preampHighpass.setCoefficients(b, a);
    designGainBiquad();
    tone.design(sampleRate());
    TK::designPoleZeroFirstOrder(b, a, 0.0f, TK::prewarpFrequency(7.0f, fs), 1.0f, fs);
    outputHighpass.setCoefficients(b, a);
    designPowerAmp();
}

// The power stage at the rate it runs at, from its rest state.
void TamberGW30Kernel::designPowerAmp()
{
    // The oversampling choice goes in first, so that it is already in place when the sample rate
    // is set.
    power.setOversampling(powerAmpOversampling());
    power.setSampleRate(sampleRate());
}

// The coupling between the first two stages carries the Gain pot (p after its taper).
void TamberGW30Kernel::designGainBiquad()
{
    // Before a sample rate is known the knob value is just kept; designStages calls this again
    // once there is one.
    if (sampleRate() <= 0.0f) return;
    const float p = logPot(gain);
    float b[3], a[2];
    // At p = 0 the numerator is zero and nothing passes. At p = 1 the s terms give 0.001236198 /
    // 0.001266103, about 0.98, and the s^2 terms are equal. Between the ends p - p * p adds to the
    // s^2 term of the denominator, most at p = 0.5, which takes away treble.
    TK::bilinearSecondOrder(b, a, 0.0f, 0.001236198f * p, 1.42153664e-10f * p, 3.44318199f,
                            0.00123659393f + 4.52058448e-5f * p - 1.56964743e-5f * p * p,
                            1.42153664e-10f + 1.6230155e-8f * p - 1.6230155e-8f * p * p, sampleRate());
    gainBiquad.setCoefficients(b, a);
}


void TamberGW30Kernel::clearPreampOversampling()
{
    // The third curve belongs here although it runs in processPowerAmp, because it follows the
    // preamp oversampling switch.
    for (OversampledStageCurve* s : {&stage1, &stage2, &stage3})
        s->clear();
}

void TamberGW30Kernel::clearState()
{
    inputNetwork.clearState();
    preampHighpass.clearState();
    outputHighpass.clearState();
    gainBiquad.clearState();
    tone.reset();
    power.reset();
    clearPreampOversampling();
}

void TamberGW30Kernel::setGain(float x)
{
    gain = x;
    designGainBiquad();
}

void TamberGW30Kernel::setVolume(float x)
{
    volume = logPot(x);
}

void TamberGW30Kernel::processPreamp(const float* in, float* out, int n)
{
    // A gain of 1 brings the input into out, so that the steps below can work in place.
    applyBlockGain(in, out, n, 1.0f);
    inputNetwork.process(out, out, n);
    stage1.processFourAtOnce(out, n, preampOversampling());
    gainBiquad.process(out, out, n);
    stage2.processFourAtOnce(out, n, preampOversampling());
    preampHighpass.process(out, out, n);
    tone.process(out, n);
    applyBlockGain(out, n, splitGain);
}

void TamberGW30Kernel::processPowerAmp(float* samples, int n)
{
    applyBlockGain(samples, n, 1.0f / splitGain);
    stage3.processFourAtOnce(samples, n, preampOversampling());
    // Volume comes after the third curve, so it leaves that curve's drive alone and sets the drive
    // of the power stage.
    applyBlockGain(samples, n, volume);
    power.process(samples, n);
    outputHighpass.process(samples, samples, n);
    applyBlockGain(samples, n, outputGain);
}

} // namespace QN::ZRB::FX::VN3
