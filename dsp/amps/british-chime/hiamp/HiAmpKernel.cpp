/*
 * Runs a two-channel preamp of three stage curves and sets up the power stage behind it. One of
 * the two channels plays at a time: its volume network sits between the first and second curves,
 * and both channels share the curves, the tone stack, the master and the presence network. Setters
 * store a value and redesign only the network it belongs to. Before the first design those
 * redesigns do nothing, and designStages later builds everything from the stored values.
 */
#include "dsp/amps/british-chime/hiamp/HiAmpKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/amps/british-chime/hiamp/HiAmpPresenceNetwork.h"
#include "dsp/amps/british-chime/hiamp/HiAmpStages.h"
#include "dsp/amps/british-chime/hiamp/HiAmpToneStack.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/amps/framework/StageCurveStep.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// Half rotation of a volume or master pot gives a tenth.
constexpr float logTaper = 3.321928f;
constexpr double logTaperD = 3.3219281;
const float preampLevel = TK::dbToGain(-42.0f);
// The trim the model sets at creation, 1.52588e-5 dB.
const float preampTrim = TK::dbToGain(1.52588e-5f);

void loadStage(OversampledStageCurve& stage, const HiAmpStages::StageCurve& curve)
{
    // The stored curve is loaded with its rest anchor and rest slope, so the three numbers of a
    // stage always travel together.
    loadStoredCurve(stage.table, curve.curve, curve.restAnchor, curve.restSlope);
}
} // namespace

HiAmpKernel::HiAmpKernel() : trim(preampTrim), power(HiAmpStages::powerStage)
{
    for (TK::FirstOrderSection* s : {&normalTreble, &brightInput, &brightTreble})
        s->init();
    normalVolumeNetwork.init();
    brightVolumeNetwork.init();
}

void HiAmpKernel::buildTables()
{
    loadStage(stage1, HiAmpStages::first);
    loadStage(stage2, HiAmpStages::second);
    loadStage(stage3, HiAmpStages::third);
    toneStack.allocate();
    presenceNetwork.allocate();
    power.prepare();
}

void HiAmpKernel::freeTables()
{
    for (OversampledStageCurve* s : {&stage1, &stage2, &stage3})
        s->table.release();
    toneStack.release();
    presenceNetwork.release();
    power.release();
}

void HiAmpKernel::designStages()
{
    designShelves();
    designNormalVolume();
    designBrightVolume();
    designToneStack();
    designPresence();
    power.setOversampling(powerAmpOversampling());
    power.setSampleRate(sampleRate());
}

void HiAmpKernel::designShelves()
{
    const float fs = sampleRate();
    float b[2], a[1];
    // The b and a arrays are shared by the three shelves, so each result has to be handed to its
    // section before the next design overwrites it.
    TK::designOnePoleLowShelf(b, a, 1.0f, 1.0f, 375.0f, fs);
    brightInput.setCoefficients(b, a);
    TK::designOnePoleHighShelf(b, a, 1.0f, -3.7f, 7800.0f, fs);
    normalTreble.setCoefficients(b, a);
    TK::designOnePoleHighShelf(b, a, 1.0f, 5.3f, 4600.0f, fs);
    brightTreble.setCoefficients(b, a);
}

// v (0.0290230829 s + 3.063924e-9 s^2) over 2.80687451 + (0.0290233791 + 8.05790332e-5 v) s
// + (3.063924e-9 + 8.33187187e-7 v (1 - v)) s^2, v the tapered pot: silent at 0.
void HiAmpKernel::designNormalVolume()
{
    if (!designed()) return;
    const float v = std::pow(normalVolume, logTaper);
    float b[3], a[2];
    // The v (1 - v) factor is written out as v - v * v. It is zero at both ends and largest at v =
    // 0.5, a rotation of about 0.81, where it adds 2.08e-7 to the s^2 term and the network loses
    // the most treble.
    TK::bilinearSecondOrder(b, a, 0.0f, v * 0.0290230829f, v * 3.063924e-9f, 2.80687451f,
                            0.0290233791f + 8.05790332e-5f * v,
                            3.063924e-9f + 8.33187187e-7f * v - 8.33187187e-7f * v * v, sampleRate());
    normalVolumeNetwork.setCoefficients(b, a);
}

void HiAmpKernel::designBrightVolume()
{
    if (!designed()) return;
    const float v = std::pow(brightVolume, logTaper);
    float b[4], a[3];
    // The terms rise from s^0 to s^3. v multiplies the whole numerator, so the channel is silent
    // at 0, and the zero constant term blocks DC. At v = 1 the two s^3 terms are equal, so the
    // very top passes at unity.
    TK::bilinearThirdOrder(b, a, 0.0f, 124.007713f * v, 0.00378354057f * v, 2.65446387e-10f * v, 263846.188f,
                           132.0578f + 7.57442904f * v,
                           0.00378410541f + 0.00391248148f * v - 0.00355998171f * v * v,
                           2.65446387e-10f + 1.65674862e-7f * v - 1.65674862e-7f * v * v, sampleRate());
    brightVolumeNetwork.setCoefficients(b, a);
}

void HiAmpKernel::designToneStack()
{
    if (!designed()) return;
    // Bass is clamped before the taper, so a knob at 0 reaches the network as about 1e-10 and not
    // as 0. Middle goes in without a taper, and treble as it stands.
    const double b = std::pow(double(std::clamp(bass, 0.001f, 1.0f)), logTaperD);
    discretizeInto(toneStack, hiAmpToneStack(b, std::clamp(middle, 0.001f, 1.0f), treble), sampleRate());
}

void HiAmpKernel::designPresence()
{
    if (designed()) discretizeInto(presenceNetwork, hiAmpPresenceNetwork(presence), sampleRate());
}

void HiAmpKernel::setNormalVolume(float x)
{
    if (x == normalVolume) return;
    normalVolume = x;
    designNormalVolume();
}

void HiAmpKernel::setBrightVolume(float x)
{
    if (x == brightVolume) return;
    brightVolume = x;
    designBrightVolume();
}

void HiAmpKernel::setBass(float x)
{
    if (x == bass) return;
    bass = x;
    designToneStack();
}

void HiAmpKernel::setMiddle(float x)
{
    if (x == middle) return;
    middle = x;
    designToneStack();
}

void HiAmpKernel::setTreble(float x)
{
    if (x == treble) return;
    treble = x;
    designToneStack();
}

void HiAmpKernel::setPresence(float x)
{
    if (x == presence) return;
    presence = x;
    designPresence();
}

void HiAmpKernel::setMaster(float x)
{
    // Nothing has to be redesigned, so there is no early return: the gain is simply read at the
    // next block. Half rotation gives 0.1.
    master = std::pow(x, logTaper);
}

void HiAmpKernel::clearPreampOversampling()
{
    for (OversampledStageCurve* s : {&stage1, &stage2, &stage3})
        s->clear();
}

void HiAmpKernel::clearState()
{
    for (TK::FirstOrderSection* s : {&normalTreble, &brightInput, &brightTreble})
        s->clearState();
    normalVolumeNetwork.clearState();
    brightVolumeNetwork.clearState();
    // The stack and the presence network have state to reset only after buildTables has allocated
    // them.
    if (toneStack.isReady()) toneStack.resetState();
    if (presenceNetwork.isReady()) presenceNetwork.resetState();
    clearPreampOversampling();
    power.reset();
}

// Each stage runs in the pass of the sections before it, each sample through the pass before the next
// (the numbers of one block pass after another), so that their recursions overlap.
VANTOR_LATENCY_BOUND void HiAmpKernel::processPreamp(const float* in, float* out, int n)
{
    const bool fourTimes = preampOversampling();
    // One stepper per curve is made up front because they are used in different passes below;
    // their state goes back through keep at the end.
    StageCurveStep first(stage1, fourTimes), second(stage2, fourTimes), third(stage3, fourTimes);
    if (bright == 1)
    {
        TK::processInSeries(in, out, n, brightInput, first);
        // This pass starts once the first has filled the whole block, and it reads and writes out
        // in place. The volume network comes ahead of the second curve, so the volume sets how
        // hard that curve is driven.
        TK::processInSeries(out, out, n, brightVolumeNetwork, brightTreble, second);
    }
    else
    {
        // The Normal channel has no shelf before its first curve. The sections of the channel that
        // is not selected are not stepped.
        TK::processInSeries(in, out, n, first);
        TK::processInSeries(out, out, n, normalVolumeNetwork, normalTreble, second);
    }
    auto stack = toneStack.stepper();
    TK::GainStep masterStep{master};
    // The master sits between the stack and the third curve, so it changes that curve's drive as
    // well as the level.
    TK::processInSeries(out, out, n, stack, masterStep, third);
    toneStack.keep(stack);
    // The curves' state is stored only after the third has run its pass; leaving this out would
    // break the signal's continuity from one block to the next.
    for (const StageCurveStep* s : {&first, &second, &third})
        s->keep();
    auto presenceStep = presenceNetwork.stepper();
    // The fixed level and the trim are multiplied into one gain, applied behind the presence
    // network.
    TK::GainStep level{preampLevel * trim};
    TK::processInSeries(out, out, n, presenceStep, level);
    presenceNetwork.keep(presenceStep);
}

} // namespace QN::ZRB::FX::VN3
