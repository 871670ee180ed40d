/*
 * Runs a high-gain amp head as a preamp and a power amp, each working in place on the block. Three
 * tabulated triode stages alternate with filters whose coefficients come either from fixed designs
 * or from the knobs. Knob setters store their value and redesign just the network it feeds, but
 * only once a sample rate has been designed for; designStages later picks up whatever was stored
 * before. The rate last designed for is the shared marker that ties table building, design and the
 * setters together.
 */
#include "dsp/amps/british-crunch/marlow/VarroMarlowAFDKernel.h"

#include "dsp/amps/british-crunch/marlow/MarlowPowerStages.h"
#include "dsp/amps/british-crunch/marlow/MarlowStageCurves.h"
#include "dsp/amps/framework/MarlowToneStack.h"
#include "dsp/amps/british-crunch/marlow/VarroMarlowAFDNetworks.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float inputGain = TK::dbToGain(3.7586174f);
// The preamp hands over its signal 45 dB down and processPowerAmp divides the same factor out
// again, so the two must change together. The preamp thus leaves at 4.14 - 45 = -40.86 dB of
// make-up gain.
const float preampLevel = TK::dbToGain(-45.0f);
const float preampOutput = TK::dbToGain(4.1379333f) * preampLevel;

// Corner frequency in Hz to radians per second, as the s-domain polynomials need.
double angular(double hz)
{
    return 2.0 * std::numbers::pi * hz;
}
} // namespace

VarroMarlowAFDKernel::VarroMarlowAFDKernel() : power(MarlowPowerStages::afd)
{
    for (TK::FirstOrderSection* s :
         {&inputLowpass, &highpassA1, &shelfA2, &lowpassA3, &shelfB1, &highpassB2, &shelfB3})
        s->init();
    inputNetwork.init();
    gainNetwork.init();
    for (TK::BiquadSection* s : {&outputDip, &outputLowpass, &voicingBoost, &voicingCut, &presenceNetwork})
        s->init();
}

void VarroMarlowAFDKernel::buildTables()
{
    buildStageCurve(stage1.table, MarlowStageCurves::afdFirst);
    buildStageCurve(stage2.table, MarlowStageCurves::afdSecond);
    buildStageCurve(stage3.table, MarlowStageCurves::afdThird);
    toneStack.allocate();
    power.prepare();
    // No real rate equals 0, so the next designStages runs in full even at the rate used before
    // the tables were rebuilt.
    designedRate = 0.0f;
}

void VarroMarlowAFDKernel::freeTables()
{
    for (OversampledStageCurve* s : {&stage1, &stage2, &stage3})
        s->table.release();
    toneStack.release();
    power.release();
    // With the rate back at 0 the knob setters only store their values and leave the released tone
    // stack alone.
    designedRate = 0.0f;
}

// The same rate again changes nothing: the supply keeps its state.
void VarroMarlowAFDKernel::designStages()
{
    if (sampleRate() == designedRate) return;
    designedRate = sampleRate();
    designFixedFilters();
    designGainNetwork();
    designToneStack();
    designPresence();
    power.setSampleRate(sampleRate());
}

void VarroMarlowAFDKernel::designFixedFilters()
{
    const float fs = sampleRate();
    // Moves a corner so that the bilinear rule puts it back at the wanted frequency; it matters
    // most for the corners high in the band.
    const auto warped = [fs](float hz) { return TK::prewarpFrequency(hz, fs); };
    // Scratch sized for the biquads; the first-order designs use the front of it. Each design
    // overwrites the last, so the coefficients must be handed to their sections before the next
    // call.
    float b[3], a[2];
    TK::designOnePoleLowpass(b, a, 1.0f, warped(19000.0f), fs);
    inputLowpass.setCoefficients(b, a);
    // The same coefficients serve two places in the chain, but each section keeps a state of its
    // own.
    lowpassA3.setCoefficients(b, a);
    TK::designOnePoleHighpass(b, a, 1.0f, 7.0f, fs);
    highpassA1.setCoefficients(b, a);
    highpassB2.setCoefficients(b, a);
    TK::designOnePoleHighShelf(b, a, 1.0f, 13.0f, 340.0f, fs);
    shelfA2.setCoefficients(b, a);
    TK::designOnePoleHighShelf(b, a, TK::dbToGain(-6.0f), 3.4f, 690.0f, fs);
    shelfB1.setCoefficients(b, a);
    TK::designOnePoleHighShelf(b, a, 1.0f, 4.2f, 430.0f, fs);
    shelfB3.setCoefficients(b, a);
    TK::designBiquadPeak(b, a, 1.0f, -2.3f, 241.0f, 0.77f, fs);
    outputDip.setCoefficients(b, a);
    TK::designBiquadLowpass(b, a, 1.0f, 5120.0f, 0.4f, fs);
    outputLowpass.setCoefficients(b, a);
    TK::designBiquadPeak(b, a, 1.0f, 12.1f, 178.0f, 0.35f, fs);
    voicingBoost.setCoefficients(b, a);
    TK::designBiquadPeak(b, a, TK::dbToGain(2.3f), -3.2f, 11200.0f, 0.2f, fs);
    voicingCut.setCoefficients(b, a);

    // 18257.9 (s + z1)(s + z2) / ((s + p1)(s + p2)(s + p3)) at its prewarped corners: -17 dB at DC.
    const double z1 = angular(warped(86.6860046f)), z2 = angular(warped(2491.24683f));
    const double p1 = angular(warped(220.449783f)), p2 = angular(warped(2164.40161f)),
                 p3 = angular(warped(9301.32031f));
    const double k = 18257.9076727;
    double bd[4], ad[3];
    // The factored form multiplied out in ascending powers of s. The numerator stops at s^2 under
    // a cubic denominator, so the response falls off towards the top of the band.
    TK::bilinearThirdOrderD(bd, ad, k * z1 * z2, k * (z1 + z2), k, 0.0, p1 * p2 * p3,
                            p1 * p2 + p1 * p3 + p2 * p3, p1 + p2 + p3, 1.0, fs);
    inputNetwork.setCoefficients(bd, ad);
}

// The prototype is worked out in double and narrowed here. At full gain its s^4 terms vanish above
// and below, as they carry the factor a - a^2; at zero gain the whole numerator vanishes and the
// section goes silent.
void VarroMarlowAFDKernel::designGainNetwork()
{
    const FourthOrderPrototype h = afdGainNetwork(gain);
    float b[5], a[4];
    TK::bilinearFourthOrder(b, a, float(h.num[0]), float(h.num[1]), float(h.num[2]), float(h.num[3]),
                            float(h.num[4]), float(h.den[0]), float(h.den[1]), float(h.den[2]), float(h.den[3]),
                            float(h.den[4]), sampleRate());
    gainNetwork.setCoefficients(b, a);
}

void VarroMarlowAFDKernel::designToneStack()
{
    // The bass taper is a power of log2(10), so half a turn gives 0.5^3.3219 = 0.1. The lower
    // clamp keeps bass and middle above zero; the treble goes in as it is.
    const double b = std::pow(double(std::clamp(bass, 0.001f, 1.0f)), 3.3219281);
    discretizeInto(toneStack, marlowToneStack(MarlowToneStacks::afd, b, std::clamp(middle, 0.001f, 1.0f), treble),
                   sampleRate());
}

void VarroMarlowAFDKernel::designPresence()
{
    afdPresenceNetwork(presence).designInto(presenceNetwork, sampleRate());
}

void VarroMarlowAFDKernel::clearPreampOversampling()
{
    for (OversampledStageCurve* s : {&stage1, &stage2, &stage3})
        s->clear();
}

void VarroMarlowAFDKernel::clearState()
{
    for (TK::FirstOrderSection* s :
         {&inputLowpass, &highpassA1, &shelfA2, &lowpassA3, &shelfB1, &highpassB2, &shelfB3})
        s->clearState();
    inputNetwork.clearState();
    gainNetwork.clearState();
    for (TK::BiquadSection* s : {&outputDip, &outputLowpass, &voicingBoost, &voicingCut, &presenceNetwork})
        s->clearState();
    // The tone stack is reset only when it reports ready, so clearing the kernel does not depend
    // on its storage being there.
    if (toneStack.isReady()) toneStack.resetState();
    clearPreampOversampling();
    power.reset();
}

// The new coefficients go in without clearing the filter's state, so the sound runs on through a
// knob move.
void VarroMarlowAFDKernel::setGain(float x)
{
    gain = x;
    if (designedRate > 0.0f) designGainNetwork();
}

void VarroMarlowAFDKernel::setBass(float x)
{
    bass = x;
    if (designedRate > 0.0f) designToneStack();
}

void VarroMarlowAFDKernel::setMiddle(float x)
{
    middle = x;
    if (designedRate > 0.0f) designToneStack();
}

void VarroMarlowAFDKernel::setTreble(float x)
{
    treble = x;
    if (designedRate > 0.0f) designToneStack();
}

void VarroMarlowAFDKernel::setPresence(float x)
{
    presence = x;
    if (designedRate > 0.0f) designPresence();
}

// The same log taper as the bass: 0.5 gives 0.1, and 0 mutes. It is a plain factor used by the
// next processPowerAmp, so nothing needs redesigning.
void VarroMarlowAFDKernel::setMaster(float x)
{
    master = std::pow(x, 3.32192802f);
}

void VarroMarlowAFDKernel::processPreamp(const float* in, float* out, int n)
{
    // Carries the input over to the output buffer; every later step works in place there.
    applyBlockGain(in, out, n, inputGain);
    // While the voicing is off these two filters do not run and keep the state they had.
    if (voicing == 1) TK::processInSeries(out, out, n, voicingBoost, voicingCut);
    TK::processInSeries(out, out, n, inputLowpass, inputNetwork);
    stage1.process(out, n, preampOversampling());
    TK::processInSeries(out, out, n, gainNetwork, highpassA1, shelfA2, lowpassA3);
    stage2.process(out, n, preampOversampling());
    TK::processInSeries(out, out, n, shelfB1, highpassB2, shelfB3);
    stage3.process(out, n, preampOversampling());
    toneStack.process(out, out, n);
    applyBlockGain(out, n, preampOutput);
}

// The supply stage carries the -25 dB before the tubes and the output level; the dip and the low-pass
// follow its DC blocker.
void VarroMarlowAFDKernel::processPowerAmp(float* samples, int n)
{
    // Applies the master and takes back the preamp's -45 dB. At half master that is 0.1 / 0.005623
    // = 17.8, or +25 dB.
    applyBlockGain(samples, n, master / preampLevel);
    presenceNetwork.process(samples, samples, n);
    power.process(samples, n);
    TK::processInSeries(samples, samples, n, outputDip, outputLowpass);
}

} // namespace QN::ZRB::FX::VN3
