#include "dsp/amps/american/calder/CalderReverbComboKernel.h"

#include "dsp/amps/american/calder/FirstOrderPrototypes.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr int triodePoints = 1001;
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
// The volume pot's own time constant with its load (the bright capacitor adds to it).
constexpr float volumeTimeConstant = 9.69e-5f;
} // namespace

CalderReverbComboKernel::CalderReverbComboKernel(const Numbers& which) : CalderReverbComboKernel(*which.combo)
{
}

CalderReverbComboKernel::CalderReverbComboKernel(const CalderReverbComboNumbers& n)
    : numbers(n), inputTrim(TK::dbToGain(n.inputTrimDb)), reverbReturn(TK::dbToGain(n.reverbReturnDb)),
      volume(n.volume), tone{n.bass, n.mid, n.treble}, bright(n.brightAtStart), level(n.reverbLevel),
      power(*n.power)
{
}

void CalderReverbComboKernel::buildTables()
{
    for (size_t i = 0; i < triodes.size(); ++i)
    {
        const TriodeCurveRows& rows = numbers.triodes[i];
        const auto anchors = rows.anchors();
        triodes[i].build({triodePoints, rows.lo, rows.hi, rows.slopeAbove, anchors, numbers.lookaheadTriodes});
    }
    tremolo.prepare(TK::AmericanTremolo::speedRange, TK::AmericanTremolo::waveform.data(),
                    TK::AmericanTremolo::waveformPoints);
    toneStack.allocate();
    springReverb.init(numbers.springResponse);
    springReverb.setBindOnDemand(true);
    if (level > 0.0f) springReverb.requestResponse();
    power.prepare();
}

void CalderReverbComboKernel::freeTables()
{
    for (auto& triode : triodes)
        triode.release();
    toneStack.release();
    springReverb.release();
    tremolo.release();
    power.release();
}

void CalderReverbComboKernel::allocateStages(int n)
{
    springReverb.setMaxBlockSize(n);
    power.setMaxBlockSize(n);
}

// Every section at the rate, then a reset.
void CalderReverbComboKernel::designStages()
{
    const float fs = sampleRate();
    designUnityShelf(inputShelf, 5.5f, 32.046303f, 60.36399f, fs);
    designVolumeNetwork();
    designToneStack();
    designUnityShelf(secondShelf, 5.6f, 59.172955f, 112.75173f, fs);
    float b[3], a[2];
    TK::bilinearSecondOrder(b, a, 0.0f, 2274.7998f, 0.07506841f, 690000.0f, 52397.305f, 0.49128655f, fs);
    coupling.setCoefficients(b, a);
    designHighPass(reverbHighPass, twoPi * (numbers.reverbHighPassSetting * 5000.0f + 10.0f), fs);
    TK::designOnePoleHighpass(b, a, 1.0f, 85.0f, fs);
    lowCut.setCoefficients(b, a);
    springReverb.setSampleRate(fs);
    tremolo.setSampleRate(fs);
    power.setSampleRate(fs);
    clearState();
}

void CalderReverbComboKernel::clearState()
{
    for (TK::FirstOrderSection* f : {&inputShelf, &volumeNetwork, &secondShelf, &reverbHighPass, &lowCut})
        f->clearState();
    coupling.clearState();
    if (toneStack.isReady()) toneStack.resetState();
    for (auto& triode : triodes)
        triode.clear();
    springReverb.clear();
    tremolo.resetPhase();
    power.reset();
}

void CalderReverbComboKernel::clearPreampOversampling()
{
    for (auto& triode : triodes)
        triode.clear();
}

// H(s) = (v + R Cb v (1 - v) s)/(1 + (R Cb + t) v (1 - v) s) with the 1 MOhm pot: gain v at DC, the
// bright capacitor lifting the highs towards unity.
void CalderReverbComboKernel::designVolumeNetwork()
{
    if (sampleRate() <= 0.0f) return;
    const float v = volume;
    const float rc = bright ? 1e6f * numbers.brightCapacitance : 0.0f;
    const float spread = v * (1.0f - v);
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, v, rc * spread, 1.0f, (rc + volumeTimeConstant) * spread, sampleRate());
    volumeNetwork.setCoefficients(b, a);
}

void CalderReverbComboKernel::designToneStack()
{
    if (sampleRate() <= 0.0f || !toneStack.isReady()) return;
    toneStack.clearSystem();
    numbers.writeToneStack(toneStack, tone);
    toneStack.discretize(sampleRate());
}

void CalderReverbComboKernel::setVolume(float x)
{
    volume = std::clamp(x, 0.0f, numbers.volumeMax);
    designVolumeNetwork();
}

void CalderReverbComboKernel::setBass(float x)
{
    tone.bass = std::clamp(x, 0.01f, 1.0f);
    designToneStack();
}

void CalderReverbComboKernel::setMid(float x)
{
    tone.mid = std::clamp(x, 0.01f, 1.0f);
    designToneStack();
}

void CalderReverbComboKernel::setTreble(float x)
{
    tone.treble = x;
    designToneStack();
}

void CalderReverbComboKernel::setBright(float on)
{
    bright = on != 0.0f;
    designVolumeNetwork();
}

void CalderReverbComboKernel::setReverb(float x)
{
    level = x;
    if (x > 0.0f) return;
    reverbHighPass.clearState();
    springReverb.clear();
}

void CalderReverbComboKernel::prepareKnob(void (CalderReverbComboKernel::*set)(float), float x)
{
    if (set == &CalderReverbComboKernel::setReverb && x > 0.0f) springReverb.requestResponse();
}

// The linear stages run sample by sample beside the triodes' interpolation and decimation, or in one
// pass between two triodes, so that their recursions overlap.
void CalderReverbComboKernel::processPreamp(const float* in, float* out, int n)
{
    const bool fast = preampOversampling();
    const auto same = [](float x) { return x; };
    applyBlockGain(in, out, n, inputTrim);
    TK::onSectionCopies([&](TK::FirstOrderSection& shelf)
                        { triodes[0].process(out, n, fast, [&](float x) { return shelf.tick(x); }, same); },
                        inputShelf);
    auto tone = toneStack.stepper();
    TK::processInSeries(out, out, n, tone, volumeNetwork, secondShelf);
    toneStack.keep(tone);
    if (level > 0.0f && springReverb.isReady())
        coupleWithReverb(out, n);
    else
        TK::onSectionCopies([&](TK::BiquadSection& network)
                            { triodes[1].process(out, n, fast, same, [&](float x) { return network.tick(x); }); },
                            coupling);
    TK::onSectionCopies([&](TK::FirstOrderSection& cut)
                        { triodes[2].process(out, n, fast, same, [&](float x) { return cut.tick(x); }); },
                        lowCut);
    tremolo.process(out, out, n);
}

// The second triode, then the send high-passed beside the coupling network in one pass, into the spring;
// its return at the level and the return trim added past the network.
void CalderReverbComboKernel::coupleWithReverb(float* samples, int n)
{
    float *send = scratchBuffer(0), *wet = scratchBuffer(1);
    TK::onSectionCopies(
        [&](TK::FirstOrderSection& highPass, TK::BiquadSection& network)
        {
            int t = 0; // the decimated samples arrive in order
            const auto split = [&](float x)
            {
                send[t++] = highPass.tick(x);
                return network.tick(x);
            };
            triodes[1].process(samples, n, preampOversampling(), [](float x) { return x; }, split);
        },
        reverbHighPass, coupling);
    springReverb.process(send, wet, n);
    applyBlockGain(wet, n, level * reverbReturn);
    for (int t = 0; t < n; ++t)
        samples[t] += wet[t];
}

} // namespace QN::ZRB::FX::VN3
