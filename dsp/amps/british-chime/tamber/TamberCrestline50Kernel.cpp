/*
 * Runs an amp head as a chain of filter sections and table-driven stage curves, with a spring
 * reverb mixed in ahead of the power stage. Coefficients are designed outside the audio loop:
 * designStages does all of them for a sample rate, while setGain and setReverb redo just the
 * sections they move. buildTables has to come before designStages, because the two Gain sections
 * read their values from tables and stay undesigned without them. Each block passes through
 * processPreamp and then processPowerAmp, and filter memory carries over between blocks until
 * clearState.
 */
#include "dsp/amps/british-chime/tamber/TamberCrestline50Kernel.h"

#include "dsp/amps/british-chime/tamber/TamberPowerStages.h"
#include "dsp/amps/british-chime/tamber/TamberToneStacks.h"
#include "dsp/amps/framework/CurveStepPass.h"
#include "dsp/amps/framework/SpringReverbSend.h"
#include "dsp/amps/framework/StageCurveStep.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float inputGain = TK::dbToGain(1.3793135f);
const float preampOutputGain = TK::dbToGain(-6.2068963f) * 0.15277778f;
const float powerOutputGain = TK::dbToGain(2.7586198f) * 0.031746034f * 0.71f;
const float reverbSend = TK::dbToGain(-17.908047f);
const float lowpassGain = TK::dbToGain(-0.6f);
const float networkGain = TK::dbToGain(-34.6f);
const float secondNetworkGain = TK::dbToGain(-34.3f);

// A first-order low-pass of gain lowpassGain at the prewarped hz.
void designLowpass(TK::FirstOrderSection& section, float hz, float fs)
{
    // The bilinear transform squeezes high frequencies towards Nyquist, so the corner is prewarped
    // first and then turned into rad/s. The section is lowpassGain * w / (w + s), which gives
    // lowpassGain at s = 0.
    const float w = 2.0f * std::numbers::pi_v<float> * TK::prewarpFrequency(hz, fs);
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, lowpassGain * w, 0.0f, w, 1.0f, fs);
    section.setCoefficients(b, a);
}
} // namespace

TamberCrestline50Kernel::TamberCrestline50Kernel()
    : tone(TamberToneStacks::crestline, 0.49f, 0.5f, 0.42f), power(TamberPowerStages::crestline)
{
    for (TK::FirstOrderSection* s : {&inputLowpass, &outputLowpass, &outputHighpass})
        s->init();
    inputNetwork.init();
    for (TK::ThirdOrderSection* s : {&gainThird, &fixedThird1, &fixedThird2})
        s->init();
    for (TK::BiquadSection* s : {&gainBiquad, &fixedBiquad, &reverbReturn})
        s->init();
}

void TamberCrestline50Kernel::buildTables()
{
    buildTamberStageCurves(stages, stageCurves);
    for (size_t i = 0; i < gainCurves.size(); ++i)
        buildTamberGainTable(gainCurves[i], gainTables[i]);
    tone.allocate();
    power.prepare();
    spring.init(springResponse);
}

void TamberCrestline50Kernel::freeTables()
{
    for (OversampledStageCurve& s : stages)
        s.table.release();
    for (TK::TransferCurveTable& t : gainCurves)
        t.release();
    tone.release();
    power.release();
    spring.release();
}

void TamberCrestline50Kernel::allocateStages(int n)
{
    power.setMaxBlockSize(n);
    spring.setMaxBlockSize(n);
}

void TamberCrestline50Kernel::designStages()
{
    const float fs = sampleRate();
    designLowpass(inputLowpass, 19500.0f, fs);
    const float g = networkGain;
    float b[5], a[4];
    // Coefficients go in by rising power of s, numerator first. At DC this gives g * 9244720 /
    // 309375, about 29.9 g, and far up the band the s^4 terms leave about -g.
    TK::bilinearFourthOrder(b, a, g * 9244720.0f, g * 143694.344f, g * 75.5638123f, g * 0.00315438677f,
                            g * -4.01435569e-12f, 309375.0f, 2727.15039f, 1.49238813f, 6.8566129e-5f, 4.0143557e-12f,
                            fs);
    inputNetwork.setCoefficients(b, a);
    designGainSections();
    TK::bilinearThirdOrder(b, a, g * 1.3562838e13f, g * 1.5173291e11f, g * 161045310.0f, 0.0f, 3.7862762e11f,
                           2.9181496e9f, 3088089.0f, 11.224414f, fs);
    fixedThird1.setCoefficients(b, a);
    const float g2 = secondNetworkGain;
    TK::bilinearThirdOrder(b, a, g2 * 9288940.0f, g2 * 245395.22f, g2 * 902.84784f, 0.0f, 378282.2f, 5582.787f,
                           17.460747f, 6.971432e-5f, fs);
    fixedThird2.setCoefficients(b, a);
    // The numerator has no constant term, so DC from the third curve is blocked; where the s terms
    // dominate, the gain is 679.2412 / 1366.1898, about 0.5.
    TK::bilinearSecondOrder(b, a, 0.0f, 679.2412f, 7.7918005e-5f, 307488.1f, 1366.1898f, 0.017103681f, fs);
    fixedBiquad.setCoefficients(b, a);
    tone.design(sampleRate());
    designLowpass(outputLowpass, 19000.0f, fs);
    TK::designPoleZeroFirstOrder(b, a, 0.0f, TK::prewarpFrequency(7.0f, fs), 1.0f, fs);
    outputHighpass.setCoefficients(b, a);
    designPowerAmp();
    designReverbReturn();
    spring.setSampleRate(fs);
}

// The power stage at the rate it runs at, from its rest state.
void TamberCrestline50Kernel::designPowerAmp()
{
    power.setOversampling(powerAmpOversampling());
    power.setSampleRate(sampleRate());
}

// k s (s + z) / ((s + p1)(s + 2215.0315)(s + p2)) and k s / ((s + p1)(s + p2)), their values read at Gain.
void TamberCrestline50Kernel::designGainSections()
{
    // setGain may arrive before there is a sample rate or a table. The knob value is stored by
    // then, so designStages can design from it later. buildTables fills the seven tables in one
    // go, so the first stands for the rest.
    if (sampleRate() <= 0.0f || !gainCurves[0].built) return;
    const float fs = sampleRate();
    float b[4], a[3];
    const float k = gainValue(0), z = gainValue(1), p1 = gainValue(2), p2 = gainValue(3), c = 2215.0315f;
    // The factors are multiplied out into rising powers of s. With Gain at 0.5 the tables give k =
    // 5478.88, z = 11111.1, p1 = 20056.3 and p2 = 75989.9.
    TK::bilinearThirdOrder(b, a, 0.0f, k * z, k, 0.0f, p1 * c * p2, p1 * c + p1 * p2 + c * p2, p1 + c + p2, 1.0f, fs);
    gainThird.setCoefficients(b, a);
    const float kb = gainValue(4), q1 = gainValue(5), q2 = gainValue(6);
    TK::bilinearSecondOrder(b, a, 0.0f, kb, 0.0f, q1 * q2, q1 + q2, 1.0f, fs);
    gainBiquad.setCoefficients(b, a);
}


// The return network at the Reverb value r: none at r = 0.
void TamberCrestline50Kernel::designReverbReturn()
{
    if (sampleRate() <= 0.0f) return;
    const float r = reverb, r2 = r * r;
    float b[3], a[2];
    // At r = 0.5 the numerator is -5.5e13 s - 1.856e9 s^2; at r = 1 the s^2 part drops out because
    // r2 - r is 0.
    TK::bilinearSecondOrder(b, a, 0.0f, -1.1e14f * r, 7.425e9f * (r2 - r), 6.5454545e15f + 2.2727273e15f * r,
                            3.6085782e14f + 1.2485604e14f * r - 1.2515341e14f * r2,
                            2.80804e7f + 2.428167e10f * r - 2.430975e10f * r2, sampleRate());
    reverbReturn.setCoefficients(b, a);
}

void TamberCrestline50Kernel::clearPreampOversampling()
{
    for (OversampledStageCurve& s : stages)
        s.clear();
}

void TamberCrestline50Kernel::clearState()
{
    for (TK::FirstOrderSection* s : {&inputLowpass, &outputLowpass, &outputHighpass})
        s->clearState();
    inputNetwork.clearState();
    for (TK::ThirdOrderSection* s : {&gainThird, &fixedThird1, &fixedThird2})
        s->clearState();
    for (TK::BiquadSection* s : {&gainBiquad, &fixedBiquad, &reverbReturn})
        s->clearState();
    tone.reset();
    power.reset();
    spring.clear();
    clearPreampOversampling();
}

void TamberCrestline50Kernel::setGain(float x)
{
    gain = x;
    designGainSections();
}

void TamberCrestline50Kernel::setReverb(float x)
{
    // An unchanged value costs no design. A new sample rate doesn't depend on this path, since
    // designStages calls designReverbReturn itself.
    if (x == reverb) return;
    reverb = x;
    designReverbReturn();
}

// Each stage runs in the pass of the sections before it, each sample through the pass before the next
// (the numbers of one block pass after another), so that their recursions overlap.
VANTOR_LATENCY_BOUND void TamberCrestline50Kernel::processPreamp(const float* in, float* out, int n)
{
    const bool fast = preampOversampling();
    TK::GainStep inputStep{inputGain};
    StageCurveStep t1(stages[0], fast), t2(stages[1], fast), t3(stages[2], fast), t4(stages[3], fast);
    // The curve is passed ahead of the sections but runs after them: gain, low-pass, network, then
    // T1. This pass moves the signal from in to out, and the later ones work on out in place.
    processIntoCurve(in, out, n, t1, inputStep, inputLowpass, inputNetwork);
    processIntoCurve(out, out, n, t2, gainThird, fixedThird1);
    processIntoCurve(out, out, n, t3, gainBiquad, fixedThird2);
    processIntoCurve(out, out, n, t4, fixedBiquad);
    // The steps are locals, so their running state has to go back into stages here for the next
    // block to continue from it.
    for (const StageCurveStep* t : {&t1, &t2, &t3, &t4})
        t->keep();
    auto toneStep = tone.stepper();
    TK::GainStep volumeStep{volume}, outputStep{preampOutputGain};
    TK::processInSeries(out, out, n, toneStep, volumeStep, outputLowpass, outputStep);
    tone.keep(toneStep);
}

VANTOR_LATENCY_BOUND void TamberCrestline50Kernel::processPowerAmp(float* samples, int n)
{
    // The reverb joins before the power stage, so dry and wet sound are shaped together. Volume
    // has already been applied in processPreamp and therefore also sets the level sent to the
    // spring.
    addFilteredReverbSend(spring, reverbReturn, samples, workBuffer(), scratchBuffer(0), n, reverbSend, reverb > 0.0f);
    power.process(samples, n);
    TK::GainStep outputStep{powerOutputGain};
    TK::processInSeries(samples, samples, n, outputHighpass, outputStep);
}

} // namespace QN::ZRB::FX::VN3
