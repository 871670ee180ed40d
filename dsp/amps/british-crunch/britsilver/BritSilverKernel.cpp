#include "dsp/amps/british-crunch/britsilver/BritSilverKernel.h"

#include "dsp/amps/british-crunch/britsilver/BritSilverGainNetworks.h"
#include "dsp/amps/british-crunch/britsilver/BritSilverPowerStage.h"
#include "dsp/amps/british-crunch/britsilver/BritSilverPresenceNetwork.h"
#include "dsp/amps/british-crunch/britsilver/BritSilverStageCurves.h"
#include "dsp/amps/british-crunch/britsilver/BritSilverToneStack.h"
#include "dsp/amps/framework/BlockGain.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float preampInputGain = TK::dbToGain(3.0f);
const float preampOutputTrim = TK::dbToGain(-30.0f);
const float leadInputGain = TK::dbToGain(-5.76f);
const float leadLowPassGain = TK::dbToGain(11.0f);
const float cleanHighPassGain = TK::dbToGain(-29.5f);
const float leadOutputGain = TK::dbToGain(4.5f);
constexpr float rhythmLeadScale = 0.14755f;
// The power stage's drive, which also undoes the preamp's output trim, and its output level.
const float powerDrive = 4.0f * TK::dbToGain(12.5f) / TK::dbToGain(-30.0f);
const float powerOutputGain = TK::dbToGain(-4.3f) * 0.033333335f;
constexpr float rhythmOutputScale = 0.316f;

// The middle and bass pots' taper: linear with a shallow slope up to half travel, a power law above.
double middleTaper(float p)
{
    return p < 0.5f ? 0.27 * p : std::pow(double(p), 2.889);
}

template <typename Filter> void clearIfReady(Filter& f)
{
    if (f.isReady()) f.resetState();
}
} // namespace

BritSilverKernel::BritSilverKernel() : power(britSilverPowerStage())
{
    for (TK::FirstOrderSection* f : {&inputHighPass, &pathLowPass, &pathHighPass, &tenHzHighPass, &twoHzHighPass})
        f->init();
    brightShelf.init();
    toneMatching.setOutputRow(BritSilverClippers::toneMatchingOutput);
    leadClipper.setOutputRow(BritSilverClippers::leadOutput);
    rhythmClipper.setOutputRow({.state = {rhythmOutputScale}});
}

void BritSilverKernel::buildTables()
{
    leadGainNetwork.allocate();
    cleanGainNetwork.allocate();
    toneStack.allocate();
    presenceNetwork.allocate();
    loadBritSilverCurve(firstCurve, BritSilverCurve::first);
    loadBritSilverCurve(secondCurve, BritSilverCurve::second);
    loadBritSilverCurve(thirdCurve, BritSilverCurve::third);
    loadBritSilverCurve(fourthCurve, BritSilverCurve::fourth);
    leadClipper.allocate();
    toneMatching.allocate();
    rhythmClipper.allocate();
    loadBritSilverLeadClipperTable(leadClipper.portTable());
    BritSilverClippers::fillDiodePairTable(toneMatching.portTable());
    BritSilverClippers::fillDiodePairTable(rhythmClipper.portTable());
    updateLeadVolumeFactor();
    power.prepare();
}

void BritSilverKernel::freeTables()
{
    for (TK::TransferCurveTable* t : {&firstCurve, &secondCurve, &thirdCurve, &fourthCurve})
        t->release();
    leadClipper.release();
    toneMatching.release();
    rhythmClipper.release();
    leadGainNetwork.release();
    cleanGainNetwork.release();
    toneStack.release();
    presenceNetwork.release();
    power.release();
}

void BritSilverKernel::designStages()
{
    designGainNetwork();
    designFilters();
    designToneStack();
    designClippingStages();
    designPresenceNetwork();
    power.setOversampling(powerAmpOversampling());
    power.setSampleRate(sampleRate());
}

void BritSilverKernel::applyOversampling()
{
    if (!isPrepared() || sampleRate() <= 0.0f) return;
    designClippingStages();
    power.setOversampling(powerAmpOversampling());
}

void BritSilverKernel::clearState()
{
    for (TK::FirstOrderSection* f : {&inputHighPass, &pathLowPass, &pathHighPass, &tenHzHighPass, &twoHzHighPass})
        f->clearState();
    brightShelf.clearState();
    clearIfReady(leadGainNetwork);
    clearIfReady(cleanGainNetwork);
    clearIfReady(toneStack);
    clearIfReady(presenceNetwork);
    clearClippers();
    clipping.clear();
    power.reset();
}

void BritSilverKernel::clearClippers()
{
    leadClipper.reset();
    toneMatching.reset();
    rhythmClipper.reset();
}

void BritSilverKernel::setGain(float x)
{
    gain = x;
    designGainNetwork();
}

void BritSilverKernel::setLeadVolume(float x)
{
    leadVolume = x;
    updateLeadVolumeFactor();
    designClippingStages();
}

void BritSilverKernel::setMaster(float x)
{
    master = x;
    designToneStack();
}

void BritSilverKernel::setBass(float x)
{
    bass = x;
    designToneStack();
}

void BritSilverKernel::setMid(float x)
{
    mid = x;
    designToneStack();
}

void BritSilverKernel::setTreble(float x)
{
    treble = x;
    designToneStack();
}

void BritSilverKernel::setPresence(float x)
{
    presence = x;
    designPresenceNetwork();
}

void BritSilverKernel::setRythm(float on)
{
    rythm = on != 0.0f;
    designGainNetwork();
    updateLeadVolumeFactor();
    designClippingStages();
}

void BritSilverKernel::setLead(float on)
{
    lead = on != 0.0f;
    clearClippers();
    designGainNetwork();
    designFilters();
    designClippingStages();
}

void BritSilverKernel::updateLeadVolumeFactor()
{
    const float x = leadVolume, load = BritSilverClippers::leadLoadOhms(rythm);
    leadFactor = x * load / (load + 220000.0f * x * (1.0f - x));
}

std::array<double, 4> BritSilverKernel::toneStackInputs() const
{
    return {std::clamp(middleTaper(bass), 0.0, 0.999), middleTaper(mid), double(treble),
            double(master) * master * master};
}

void BritSilverKernel::designGainNetwork()
{
    if (sampleRate() <= 0.0f || !leadGainNetwork.isReady()) return;
    if (lead)
        discretizeInto(leadGainNetwork, britSilverLeadGainNetwork(gain), sampleRate());
    else
        discretizeInto(cleanGainNetwork, britSilverCleanGainNetwork(gain, rythm), sampleRate());
}

void BritSilverKernel::designFilters()
{
    const float fs = sampleRate();
    if (fs <= 0.0f) return;
    float b[3], a[2];
    TK::designOnePoleHighpass(b, a, lead ? leadInputGain : 1.0f, 3.0f, fs);
    inputHighPass.setCoefficients(b, a);
    if (lead)
        TK::designOnePoleHighpass(b, a, 1.0f, 60.0f, fs);
    else
        TK::designOnePoleHighpass(b, a, cleanHighPassGain, 20.0f, fs);
    pathHighPass.setCoefficients(b, a);
    TK::designOnePoleLowpass(b, a, lead ? leadLowPassGain : 1.0f, lead ? 9000.0f : 13000.0f, fs);
    pathLowPass.setCoefficients(b, a);
    TK::designOnePoleHighpass(b, a, 1.0f, 10.0f, fs);
    tenHzHighPass.setCoefficients(b, a);
    TK::designOnePoleHighpass(b, a, 1.0f, 2.0f, fs);
    twoHzHighPass.setCoefficients(b, a);
    TK::designBiquadHighShelf(b, a, 1.0f, 7.8f, 130.0f, 0.5f, fs);
    brightShelf.setCoefficients(b, a);
}

void BritSilverKernel::designClippingStages()
{
    if (sampleRate() <= 0.0f || !isPrepared()) return;
    const float rate = preampOversampling() ? 4.0f * sampleRate() : sampleRate();
    toneMatching.design(BritSilverClippers::toneMatchingNetwork(lead), rate);
    if (lead)
        leadClipper.design(BritSilverClippers::leadNetwork(leadVolume, rythm), rate);
    else
        rhythmClipper.design(BritSilverClippers::rhythmNetwork(), rate);
}

void BritSilverKernel::designToneStack()
{
    if (sampleRate() <= 0.0f || !toneStack.isReady()) return;
    const auto [b, m, t, a] = toneStackInputs();
    discretizeInto(toneStack, britSilverToneStack(b, m, t, a), sampleRate());
}

void BritSilverKernel::designPresenceNetwork()
{
    if (sampleRate() <= 0.0f || !presenceNetwork.isReady()) return;
    BritSilverPresenceNetwork::design(presenceNetwork, presence, sampleRate());
}

// Each channel's clippers in a loop of their own, their steppers held in registers.
void BritSilverKernel::runClippers(float* samples, int n)
{
    const auto leadOnly = [this](float* s, int count)
    {
        auto a = leadClipper.stepper();
        for (int i = 0; i < count; ++i)
            s[i] = a.step(s[i]) * leadFactor;
        leadClipper.keep(a);
    };
    const auto leadThenToneMatching = [this](float* s, int count)
    {
        auto a = leadClipper.stepper();
        auto b = toneMatching.stepper();
        for (int i = 0; i < count; ++i)
            s[i] = b.step(a.step(s[i]) * leadFactor);
        leadClipper.keep(a);
        toneMatching.keep(b);
    };
    const auto rhythmOnly = [this](float* s, int count)
    {
        auto c = rhythmClipper.stepper();
        for (int i = 0; i < count; ++i)
        {
            const float h = c.step(s[i]);
            s[i] = h + 0.5f * h * h;
        }
        rhythmClipper.keep(c);
    };
    const auto toneMatchingOnly = [this](float* s, int count)
    {
        auto b = toneMatching.stepper();
        for (int i = 0; i < count; ++i)
            s[i] = b.step(s[i]);
        toneMatching.keep(b);
    };
    const int code = clipperRateCode();
    if (lead && rythm)
        clipping.process(samples, workBuffer(), n, code, leadOnly);
    else if (lead)
        clipping.process(samples, workBuffer(), n, code, leadThenToneMatching);
    else if (rythm)
        clipping.process(samples, workBuffer(), n, code, rhythmOnly);
    else
        clipping.process(samples, workBuffer(), n, code, toneMatchingOnly);
}

void BritSilverKernel::processPreamp(const float* in, float* out, int n)
{
    applyBlockGain(in, out, n, preampInputGain);
    inputHighPass.process(out, out, n);
    firstCurve.process(out, out, n);
    brightShelf.process(out, out, n);
    if (lead)
    {
        leadGainNetwork.process(out, out, n);
        secondCurve.process(out, out, n);
        pathHighPass.process(out, out, n);
        pathLowPass.process(out, out, n);
        runClippers(out, n);
        applyBlockGain(out, n, rythm ? rhythmLeadScale * leadOutputGain : leadOutputGain);
    }
    else
    {
        pathLowPass.process(out, out, n);
        cleanGainNetwork.process(out, out, n);
        if (!rythm)
        {
            secondCurve.process(out, out, n);
            pathHighPass.process(out, out, n);
        }
        runClippers(out, n);
    }
    thirdCurve.process(out, out, n);
    tenHzHighPass.process(out, out, n);
    fourthCurve.process(out, out, n);
    twoHzHighPass.process(out, out, n);
    applyBlockGain(out, n, preampOutputTrim);
}

void BritSilverKernel::processPowerAmp(float* samples, int n)
{
    applyBlockGain(samples, n, powerDrive);
    toneStack.process(samples, samples, n);
    presenceNetwork.process(samples, samples, n);
    power.process(samples, n);
    applyBlockGain(samples, n, powerOutputGain);
}

} // namespace QN::ZRB::FX::VN3
