/*
 * Takes a block through the input filters, triode curves and gain network of the current channel,
 * then through the clippers, then through two last curves and the trim. The setters store a knob's
 * value and redesign the parts that depend on it. Those designs wait for a rate from design, and
 * the networks and clippers also for buildTables, so both must have run before process. Filter
 * states live in the members; a block works on local runs of them and stores these back when its
 * passes are done.
 */
#include "dsp/amps/british-crunch/britsilver/BritLeadPreamp.h"

#include "dsp/amps/british-crunch/FusedPortRun.h"
#include "dsp/amps/british-crunch/britsilver/BritSilverGainNetworks.h"
#include "dsp/amps/british-crunch/britsilver/BritSilverStageCurves.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/blocks/filters/ShortChainSectionRun.h"

namespace QN::ZRB::FX::VN3
{
namespace
{
// As factors, -5.76 dB is about 0.515 and -30 dB about 0.0316.
const float leadInputGain = TK::dbToGain(-5.76f);
const float outputTrim = TK::dbToGain(-30.0f);
// Lowers the lead channel's output by about 16.6 dB while Rhythm is on.
constexpr float rhythmLeadScale = 0.14755f;

// A stage curve as one step of a pass through stages in series.
struct CurveStep
{
    const TK::TransferCurveTable* curve;
    float tick(float x) const { return curve->lookup(x); }
};
} // namespace

// The numbers are held by reference and read again by designFilters and process, so the caller's
// object must outlive the preamp.
BritLeadPreamp::BritLeadPreamp(const Numbers& n)
    : numbers(n), rhythmOn(n.rhythm), lead(n.leadChannel), gain(n.gain), leadVolume(n.leadVolume)
{
    for (TK::FirstOrderSection* f : {&inputHighPass, &pathLowPass, &pathHighPass, &tenHzHighPass, &twoHzHighPass})
        f->init();
    brightShelf.init();
    toneMatching.setOutputRow(BritSilverClippers::toneMatchingOutput);
    leadClipper.setOutputRow(BritSilverClippers::leadOutput);
    rhythmClipper.setOutputRow({.state = {n.rhythmClipperScale}});
}

void BritLeadPreamp::buildTables()
{
    leadGainNetwork.allocate();
    cleanGainNetwork.allocate();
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
    // The constructor leaves leadFactor at 0 and design does not compute it; without this call the
    // lead channel would stay silent until a volume or Rhythm change.
    updateLeadVolumeFactor();
}

void BritLeadPreamp::freeTables()
{
    for (TK::TransferCurveTable* t : {&firstCurve, &secondCurve, &thirdCurve, &fourthCurve})
        t->release();
    leadClipper.release();
    toneMatching.release();
    rhythmClipper.release();
    leadGainNetwork.release();
    cleanGainNetwork.release();
}

void BritLeadPreamp::design(float fs, bool oversampled)
{
    // Both values are stored before the designers run, since these read the members and take no
    // arguments.
    rate = fs;
    oversampling = oversampled;
    designGainNetwork();
    designFilters();
    designClippers();
}

void BritLeadPreamp::clear()
{
    for (TK::FirstOrderSection* f : {&inputHighPass, &pathLowPass, &pathHighPass, &tenHzHighPass, &twoHzHighPass})
        f->clearState();
    brightShelf.clearState();
    // The check lets clear run before the networks are allocated. Both are cleared, whichever
    // channel is in use.
    clearIfReady(leadGainNetwork);
    clearIfReady(cleanGainNetwork);
    clearClippers();
    clipping.clear();
}

void BritLeadPreamp::clearClippers()
{
    leadClipper.reset();
    toneMatching.reset();
    rhythmClipper.reset();
}

void BritLeadPreamp::setGain(float x)
{
    gain = x;
    designGainNetwork();
}

void BritLeadPreamp::setLeadVolume(float x)
{
    leadVolume = x;
    updateLeadVolumeFactor();
    designClippers();
}

// Rhythm changes the load on the lead volume pot and the clean gain network, hence the three
// updates. The first-order filters and the shelf depend on the channel alone and stay as they are.
void BritLeadPreamp::setRhythm(bool on)
{
    rhythmOn = on;
    designGainNetwork();
    updateLeadVolumeFactor();
    designClippers();
}

// Only the current channel's network and clipper are kept designed, so a switch must design the
// other's from the knobs as they now stand. The clippers restart from rest because the
// tone-matching one is shared and changes its coefficients with the channel.
void BritLeadPreamp::setLeadChannel(bool on)
{
    lead = on;
    clearClippers();
    designGainNetwork();
    designFilters();
    designClippers();
}

void BritLeadPreamp::setOversampling(bool on)
{
    oversampling = on;
    designClippers();
}

void BritLeadPreamp::updateLeadVolumeFactor()
{
    const float x = leadVolume, load = BritSilverClippers::leadLoadOhms(rhythmOn);
    // A pot of 220 kOhm into a load: its source resistance is 220000 * x * (1 - x). At x = 0.5
    // with Rhythm on, the load is 70000 and the factor 35000 / 125000 = 0.28; at the ends it is
    // exactly 0 and 1.
    leadFactor = x * load / (load + 220000.0f * x * (1.0f - x));
}

void BritLeadPreamp::designGainNetwork()
{
    // Lets a setter run before design or buildTables: the knob is stored, and design applies it
    // later. Testing the lead network is enough, as buildTables allocates the two together.
    if (rate <= 0.0f || !leadGainNetwork.isReady()) return;
    if (lead)
        discretizeInto(leadGainNetwork, britSilverLeadGainNetwork(gain), rate);
    else
        discretizeInto(cleanGainNetwork, britSilverCleanGainNetwork(gain, rhythmOn), rate);
}

void BritLeadPreamp::designFilters()
{
    const float fs = rate;
    if (fs <= 0.0f) return;
    const Numbers& k = numbers;
    float b[3], a[2];
    // Channel gains are folded into the filters' coefficients, here and in the two path filters,
    // so a channel switch has to redesign them.
    TK::designOnePoleHighpass(b, a, lead ? leadInputGain : 1.0f, 3.0f, fs);
    inputHighPass.setCoefficients(b, a);
    if (lead)
        TK::designOnePoleHighpass(b, a, 1.0f, k.leadHighPassHz, fs);
    else
        TK::designOnePoleHighpass(b, a, k.cleanHighPassGain, k.cleanHighPassHz, fs);
    pathHighPass.setCoefficients(b, a);
    TK::designOnePoleLowpass(b, a, lead ? k.leadLowPassGain : 1.0f, lead ? 9000.0f : k.cleanLowPassHz, fs);
    pathLowPass.setCoefficients(b, a);
    TK::designOnePoleHighpass(b, a, 1.0f, 10.0f, fs);
    tenHzHighPass.setCoefficients(b, a);
    TK::designOnePoleHighpass(b, a, 1.0f, 2.0f, fs);
    twoHzHighPass.setCoefficients(b, a);
    TK::designBiquadHighShelf(b, a, 1.0f, k.shelfDb, k.shelfHz, 0.5f, fs);
    brightShelf.setCoefficients(b, a);
}

void BritLeadPreamp::designClippers()
{
    if (rate <= 0.0f || !leadGainNetwork.isReady()) return;
    // Must match the rate at which runClippers steps the clippers; both follow the same flag.
    const float clipperRate = oversampling ? 4.0f * rate : rate;
    // Either channel can run the tone-matching clipper, so it is designed for both; the other two
    // belong to one channel each.
    toneMatching.design(BritSilverClippers::toneMatchingNetwork(lead), clipperRate);
    if (lead)
        leadClipper.design(BritSilverClippers::leadNetwork(leadVolume, rhythmOn), clipperRate);
    else
        rhythmClipper.design(BritSilverClippers::rhythmNetwork(), clipperRate);
}

// Each channel's clippers in a loop of their own, their fused runs held in registers.
VANTOR_LATENCY_BOUND void BritLeadPreamp::runClippers(float* samples, int n, float* work)
{
    const auto leadOnly = [this](float* s, int count)
    {
        FusedPortRun<3> a(leadClipper);
        for (int i = 0; i < count; ++i)
            s[i] = a.step(s[i]) * leadFactor;
        // The run is a copy: without storing it back, the next block would start from this block's
        // opening state.
        a.keepInto(leadClipper);
    };
    const auto leadThenToneMatching = [this](float* s, int count)
    {
        FusedPortRun<3> a(leadClipper);
        FusedPortRun<2> b(toneMatching);
        for (int i = 0; i < count; ++i)
            s[i] = b.step(a.step(s[i]) * leadFactor);
        a.keepInto(leadClipper);
        b.keepInto(toneMatching);
    };
    const auto rhythmOnly = [this](float* s, int count)
    {
        FusedPortRun<4> c(rhythmClipper);
        for (int i = 0; i < count; ++i)
        {
            const float h = c.step(s[i]);
            // The square bends the two polarities differently, which adds even harmonics: 0.2
            // becomes 0.22 and -0.2 becomes -0.18. It sits inside the loop so that these too arise
            // at the oversampled rate.
            s[i] = h + 0.5f * h * h;
        }
        c.keepInto(rhythmClipper);
    };
    const auto toneMatchingOnly = [this](float* s, int count)
    {
        FusedPortRun<2> b(toneMatching);
        for (int i = 0; i < count; ++i)
            s[i] = b.step(s[i]);
        b.keepInto(toneMatching);
    };
    // Code 2 goes with the clippers' design at 4 * rate, code 0 with the design at the plain rate.
    const int code = oversampling ? 2 : 0;
    if (lead && rhythmOn)
        clipping.process(samples, work, n, code, leadOnly);
    else if (lead)
        clipping.process(samples, work, n, code, leadThenToneMatching);
    else if (rhythmOn)
        clipping.process(samples, work, n, code, rhythmOnly);
    else
        clipping.process(samples, work, n, code, toneMatchingOnly);
}

// The stages around the clippers in passes of a few stages, every sample through a pass's stages in
// turn (the same numbers as one stage's block after the other): short passes let the samples of a
// block overlap, where one pass through every stage waits on each sample's chain through all of them.
VANTOR_LATENCY_BOUND void BritLeadPreamp::process(const float* in, float* out, int n, float* work)
{
    TK::GainStep input{numbers.inputGain};
    CurveStep first{&firstCurve}, second{&secondCurve}, third{&thirdCurve}, fourth{&fourthCurve};
    TK::ShortChainFirstOrderRun inputFilter(inputHighPass), pathLow(pathLowPass), pathHigh(pathHighPass);
    TK::ShortChainBiquadRun shelf(brightShelf);
    if (lead)
    {
        auto network = leadGainNetwork.stepper();
        // Only this first pass reads in; the later ones work in place on out, which is why the two
        // may be the same buffer.
        TK::processInSeries(in, out, n, input, inputFilter, first, shelf);
        TK::processInSeries(out, out, n, network, second, pathHigh, pathLow);
        leadGainNetwork.keep(network);
    }
    else
    {
        auto network = cleanGainNetwork.stepper();
        TK::processInSeries(in, out, n, input, inputFilter, first, shelf);
        // With Rhythm on, the clean path skips the second curve and the path high-pass, and with
        // it cleanHighPassGain. The high-pass state is then stored back unchanged.
        if (rhythmOn)
            TK::processInSeries(out, out, n, pathLow, network);
        else
            TK::processInSeries(out, out, n, pathLow, network, second, pathHigh);
        cleanGainNetwork.keep(network);
    }
    inputFilter.keep(inputHighPass);
    pathLow.keep(pathLowPass);
    pathHigh.keep(pathHighPass);
    shelf.keep(brightShelf);
    runClippers(out, n, work);
    // The lead gain comes after the clippers, so it sets how hard the third curve is driven, not
    // the clipping before it.
    const float leadOutput = rhythmOn ? rhythmLeadScale * numbers.leadOutputGain : numbers.leadOutputGain;
    TK::GainStep channel{lead ? leadOutput : 1.0f}, trim{outputTrim};
    TK::ShortChainFirstOrderRun tenHz(tenHzHighPass), twoHz(twoHzHighPass);
    TK::processInSeries(out, out, n, channel, third, tenHz);
    TK::processInSeries(out, out, n, fourth, twoHz, trim);
    tenHz.keep(tenHzHighPass);
    twoHz.keep(twoHzHighPass);
}

} // namespace QN::ZRB::FX::VN3
