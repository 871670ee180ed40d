/*
 * Shapes a block with three curve stages joined by the Gain networks, then a high-pass and Tone,
 * and hands it to the power stage of the current mode. The preamp half ends scaled by splitGain,
 * and the power half divides that out again as it applies Volume. Gain and Tone redesign just the
 * sections that use them, while designStages redoes every section for the current rate.
 */
#include "dsp/amps/british-chime/tamber/TamberWimbrelKernel.h"

#include "dsp/amps/british-chime/tamber/TamberPotLaw.h"
#include "dsp/amps/british-chime/tamber/TamberPowerStages.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float splitGain = TK::dbToGain(-30.0f);
const float outputGain = TK::dbToGain(-5.5172396f) / 17.0f * 1.4f;

float prewarpedAngular(float hz, float fs)
{
    return 2.0f * std::numbers::pi_v<float> * TK::prewarpFrequency(hz, fs);
}
} // namespace

TamberWimbrelKernel::TamberWimbrelKernel()
    : powerStages(TamberPowerStages::wimbrel7W, TamberPowerStages::wimbrel15W, 1)
{
    for (TK::FirstOrderSection* s : {&inputLowpass, &inputShelf, &preampHighpass, &toneSection, &outputHighpass})
        s->init();
    gainNetwork1.init();
    gainNetwork2.init();
}

void TamberWimbrelKernel::buildTables()
{
    // Both modes' curves are built here, so a later mode change just picks another row and builds
    // no curve table.
    for (size_t m = 0; m < 2; ++m)
        for (size_t s = 0; s < 3; ++s)
            buildTamberStageCurve(curves[m][s], stageCurves[m][s]);
    powerStages.prepare();
}

void TamberWimbrelKernel::freeTables()
{
    for (auto& set : curves)
        for (TK::TransferCurveTable& t : set)
            t.release();
    powerStages.release();
}

// The input low-pass, the input shelf (+1 dB at low frequencies), the Gain networks, the preamp high-pass
// and the Tone section, the output high-pass and the power stages.
void TamberWimbrelKernel::designStages()
{
    const float fs = sampleRate();
    float b[2], a[1];
    const float w = prewarpedAngular(20500.0f, fs);
    TK::bilinearFirstOrder(b, a, w, 0.0f, w, 1.0f, fs);
    inputLowpass.setCoefficients(b, a);
    // Coefficients go constant term first, then s, numerator before denominator: 2928.4146 /
    // 2609.9521 = 1.122 is the gain at DC, and 1 / 1 the gain far above the corner.
    TK::bilinearFirstOrder(b, a, 2928.4146f, 1.0f, 2609.9521f, 1.0f, fs);
    inputShelf.setCoefficients(b, a);
    designGainNetworks();
    designTone();
    TK::designPoleZeroFirstOrder(b, a, 0.0f, TK::prewarpFrequency(7.0f, fs), 1.0f, fs);
    outputHighpass.setCoefficients(b, a);
    designPowerAmp();
}

// The stages at the rate they run at; the one that plays from its rest state.
void TamberWimbrelKernel::designPowerAmp()
{
    powerStages.setOversampling(powerAmpOversampling());
    powerStages.setSampleRate(sampleRate());
}

// Both networks carry the Gain pot (p after its taper): Gain 0 passes nothing.
void TamberWimbrelKernel::designGainNetworks()
{
    // A Gain set before the rate is known is just stored; designStages calls this again.
    if (sampleRate() <= 0.0f) return;
    const float fs = sampleRate();
    const float p = logPot(gain), p2 = p * p;
    float b[3], a[2];
    // The numerator has no constant term, so DC is blocked. At p = 1 both second-order terms
    // cancel (5875 - 5875 and 799 + 5926 - 6725), which leaves a first-order network.
    TK::bilinearSecondOrder(b, a, 0.0f, -1.175e8f * p, 5875.0f * p2 - 5875.0f * p, 4.85e11f,
                            1.6223e8f + 750000.0f * p - 1.25e7f * p2, 799.0f + 5926.0f * p - 6725.0f * p2, fs);
    gainNetwork1.setCoefficients(b, a);
    const float w1 = prewarpedAngular(9300.0f, fs), w2 = prewarpedAngular(15.0f, fs);
    // A band-pass from 15 Hz to 9.3 kHz whose mid-band gain is close to 0.6 p, so p = 0.5 gives
    // about 0.3.
    TK::bilinearSecondOrder(b, a, 0.0f, 0.6f * p * w1, 0.0f, w1 * w2, w1 + w2, 1.0f, fs);
    gainNetwork2.setCoefficients(b, a);
}

// The 10 Hz high-pass and the Tone section (t after its taper), which lifts the treble as Tone turns up.
void TamberWimbrelKernel::designTone()
{
    if (sampleRate() <= 0.0f) return;
    const float fs = sampleRate();
    float b[2], a[1];
    TK::designPoleZeroFirstOrder(b, a, 0.0f, TK::prewarpFrequency(10.0f, fs), 1.0f, fs);
    preampHighpass.setCoefficients(b, a);
    const float t = logPot(tone);
    // At t = 0 the numerator loses its s term and this is a low-pass; at t = 1 the gain runs from
    // 1 / 0.887 = 1.127 at DC to 0.0011 / 0.001055 = 1.043 at the top.
    TK::bilinearFirstOrder(b, a, 1.0f, 0.0011f * t, 0.886940598f, 7.9332749e-5f + 0.00097563467f * t, fs);
    toneSection.setCoefficients(b, a);
}

void TamberWimbrelKernel::clearPreampOversampling()
{
    for (OversampledCurveStep& s : steps)
        s.clear();
}

void TamberWimbrelKernel::clearState()
{
    for (TK::FirstOrderSection* s : {&inputLowpass, &inputShelf, &preampHighpass, &toneSection, &outputHighpass})
        s->clearState();
    gainNetwork1.clearState();
    gainNetwork2.clearState();
    powerStages.reset();
    clearPreampOversampling();
}

void TamberWimbrelKernel::setVolume(float x)
{
    // The tapered value is kept, unlike Gain and Tone, which keep the knob and taper it at design.
    volume = logPot(x);
}

void TamberWimbrelKernel::setTone(float x)
{
    tone = x;
    designTone();
}

void TamberWimbrelKernel::setGain(float x)
{
    gain = x;
    designGainNetworks();
}

// The new mode's supply starts from its rest state.
void TamberWimbrelKernel::setOutput(float m)
{
    // Any value but 0 picks index 1, so 0.3 counts as 15 W.
    powerStages.select(m != 0.0f ? 1 : 0);
}

void TamberWimbrelKernel::processPreamp(const float* in, float* out, int n)
{
    const auto& stage = curves[size_t(powerStages.mode())];
    applyBlockGain(in, out, n, 1.0f);
    inputLowpass.process(out, out, n);
    inputShelf.process(out, out, n);
    steps[0].process(stage[0], out, n, oversamplingCode(), nullptr);
    gainNetwork1.process(out, out, n);
    steps[1].process(stage[1], out, n, oversamplingCode(), nullptr);
    gainNetwork2.process(out, out, n);
    steps[2].process(stage[2], out, n, oversamplingCode(), nullptr);
    preampHighpass.process(out, out, n);
    toneSection.process(out, out, n);
    applyBlockGain(out, n, splitGain);
}

void TamberWimbrelKernel::processPowerAmp(float* samples, int n)
{
    // Undoes the preamp's -30 dB: a volume of 0.3058 gives a factor of 0.3058 / 0.0316 = 9.67.
    applyBlockGain(samples, n, volume / splitGain);
    powerStages.process(samples, n);
    outputHighpass.process(samples, samples, n);
    applyBlockGain(samples, n, outputGain);
}

} // namespace QN::ZRB::FX::VN3
