/*
 * Runs a single-channel amp in two passes over a block: processPreamp chains gains, filters and
 * three oversampled stage curves into the output buffer, and processPowerAmp continues in place
 * through the presence network and the push-pull stage. The tone, presence and preamp setters
 * store their value and, once the kernel is prepared, redesign just the filter that depends on it,
 * while designStages derives all of them from the stored values. buildTables has to come before
 * any design, since it allocates the networks and fills the tables that the designs use.
 */
#include "dsp/amps/british-crunch/marlow/Brit8000Kernel.h"

#include "dsp/amps/british-crunch/britsilver/BritSilverPresenceNetwork.h"
#include "dsp/amps/british-crunch/marlow/MarlowPowerStages.h"
#include "dsp/amps/british-crunch/marlow/MarlowStageCurves.h"
#include "dsp/amps/framework/MarlowToneStack.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/LaneGroupStateSpace.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float inputGain = TK::dbToGain(13.5f);
const float powerInputGain = TK::dbToGain(-16.0f);
// A factor of 0.01 that only sets the level between the two passes: processPowerAmp divides it out
// again, so changing it moves the preamp's output but not the drive into the power stage.
const float preampLevel = TK::dbToGain(-40.0f);

// The fixed network between the Preamp stage and the third stage: inverting, about -1 dB.
constexpr double fixedNum[] = {-1.38569864e21, -2.89675222e19, -3.21941568e15, 67016652, 0.640350342};
constexpr double fixedDen[] = {1.38672701e21, 3.17426874e19, 3.84745908e15, 3008395776, 4.9695158};
} // namespace

Brit8000Kernel::Brit8000Kernel() : power(MarlowPowerStages::brit8000)
{
    for (TK::FirstOrderSection* s : {&inputLowpass, &highpassA, &highpassB})
        s->init();
    for (TK::BiquadSection* s : {&inputShelf, &preampSection, &brightNetwork, &lowShelf})
        s->init();
    fixedNetwork.init();
}

void Brit8000Kernel::buildTables()
{
    buildStageCurve(stage1.table, MarlowStageCurves::afdFirst);
    buildStageCurve(stage2.table, MarlowStageCurves::afdSecond);
    buildStageCurve(stage3.table, MarlowStageCurves::brit8000Third);
    preampTables.build();
    toneStack.allocate();
    presenceNetwork.allocate();
    power.prepare();
}

void Brit8000Kernel::freeTables()
{
    for (OversampledStageCurve* s : {&stage1, &stage2, &stage3})
        s->table.release();
    preampTables.release();
    toneStack.release();
    presenceNetwork.release();
    power.release();
}

void Brit8000Kernel::designStages()
{
    designFixedFilters();
    preampTables.design(preampSection, preamp, sampleRate());
    designToneStack();
    BritSilverPresenceNetwork::design(presenceNetwork, presence, sampleRate());
    power.setOversampling(powerAmpOversampling());
    power.setSampleRate(sampleRate());
}

void Brit8000Kernel::designFixedFilters()
{
    const float fs = sampleRate();
    // b and a are reused by the designs below, so each setCoefficients must run before the next
    // design overwrites them.
    float b[3], a[2];
    TK::designOnePoleLowpass(b, a, 1.0f, TK::prewarpFrequency(16000.0f, fs), fs);
    inputLowpass.setCoefficients(b, a);
    TK::designOnePoleHighpass(b, a, 1.0f, 7.0f, fs);
    highpassA.setCoefficients(b, a);
    highpassB.setCoefficients(b, a);
    TK::designBiquadHighShelf(b, a, 1.0f, 7.8f, 141.0f, 0.5f, fs);
    inputShelf.setCoefficients(b, a);
    TK::designBiquadLowShelf(b, a, 1.0f, 2.5f, 350.0f, 0.5f, fs);
    lowShelf.setCoefficients(b, a);
    // -6.02 dB at DC, -1.23 dB at 10 kHz.
    TK::bilinearSecondOrder(b, a, 1.63328909e16f, 3.60933176e12f, 308364.688f, 3.26657818e16f, 4.13516327e12f,
                            308364.688f, fs);
    // The coefficients run from the constant term up: 1.633e16 / 3.266e16 = 0.5 is the -6.02 dB at
    // DC, and the equal s squared terms bring the gain back to 1 at high frequencies.
    brightNetwork.setCoefficients(b, a);
    double bd[5], ad[4];
    TK::bilinearFourthOrderD(bd, ad, fixedNum[0], fixedNum[1], fixedNum[2], fixedNum[3], fixedNum[4], fixedDen[0],
                             fixedDen[1], fixedDen[2], fixedDen[3], fixedDen[4], fs);
    fixedNetwork.setCoefficientValues(bd[0], bd[1], bd[2], bd[3], bd[4], ad[0], ad[1], ad[2], ad[3]);
}

void Brit8000Kernel::designToneStack()
{
    // The exponent is log2(10), so half travel gives 0.5^3.3219 = 0.1, as on a log pot. A bass of
    // 0 is taken as 0.001.
    const double b = std::pow(double(std::clamp(bass, 0.001f, 1.0f)), 3.3219281);
    discretizeInto(toneStack,
                   marlowToneStack(MarlowToneStacks::brit8000, b, std::clamp(middle, 0.001f, 1.0f), treble),
                   sampleRate());
}

void Brit8000Kernel::clearPreampOversampling()
{
    for (OversampledStageCurve* s : {&stage1, &stage2, &stage3})
        s->clear();
}

void Brit8000Kernel::clearState()
{
    for (TK::FirstOrderSection* s : {&inputLowpass, &highpassA, &highpassB})
        s->clearState();
    for (TK::BiquadSection* s : {&inputShelf, &preampSection, &brightNetwork, &lowShelf})
        s->clearState();
    fixedNetwork.clearState();
    // The two networks allocated in buildTables are reset only while they hold storage; the plain
    // sections above need no such check.
    if (toneStack.isReady()) toneStack.resetState();
    if (presenceNetwork.isReady()) presenceNetwork.resetState();
    clearPreampOversampling();
    power.reset();
}

void Brit8000Kernel::setPresence(float x)
{
    presence = x;
    // Before preparation the value is only stored, and designStages picks it up later; the other
    // redesigning setters work the same way.
    if (designed()) BritSilverPresenceNetwork::design(presenceNetwork, presence, sampleRate());
}

void Brit8000Kernel::setBass(float x)
{
    bass = x;
    if (designed()) designToneStack();
}

void Brit8000Kernel::setMiddle(float x)
{
    middle = x;
    if (designed()) designToneStack();
}

void Brit8000Kernel::setTreble(float x)
{
    treble = x;
    if (designed()) designToneStack();
}

void Brit8000Kernel::setPreamp(float x)
{
    preamp = x;
    if (designed()) preampTables.design(preampSection, preamp, sampleRate());
}

// 0.3 x below half travel, x^2.737 above (continuous at 0.5).
void Brit8000Kernel::setMaster(float x)
{
    // Both branches give 0.15 at x = 0.5, and x = 0.55 gives 0.1947, the field's starting value.
    // No filter depends on the master, so the next processPowerAmp block simply uses the new gain.
    master = x < 0.5f ? 0.3f * x : std::pow(x, 2.737f);
}

void Brit8000Kernel::processPreamp(const float* in, float* out, int n)
{
    TK::GainStep input{inputGain};
    // Any value but 1 skips the low-pass, the shelf and stage1, which keep their state until they
    // next run or are cleared. highpassA and preampSection run on both paths.
    if (sensitivity == 1)
    {
        TK::processInSeries(in, out, n, input, inputLowpass, inputShelf);
        stage1.process(out, n, preampOversampling());
        TK::processInSeries(out, out, n, highpassA, preampSection);
    }
    else
        TK::processInSeries(in, out, n, input, highpassA, preampSection);
    stage2.process(out, n, preampOversampling());
    TK::processInSeries(out, out, n, fixedNetwork, highpassB, brightNetwork);
    stage3.process(out, n, preampOversampling());
    // The stepper carries the stack's state through the series loop; keep must follow, or the next
    // block would start from the old state.
    auto stack = toneStack.stepper();
    TK::GainStep level{preampLevel};
    TK::processInSeries(out, out, n, lowShelf, stack, level);
    toneStack.keep(stack);
}

void Brit8000Kernel::processPowerAmp(float* samples, int n)
{
    // The ratio is -16 - (-40) = +24 dB, about 15.8, so at full master the power stage sees the
    // tone stack's output at -16 dB.
    TK::QuadLaneStateSpace<8>::process(presenceNetwork, samples, samples, n,
                                         master * (powerInputGain / preampLevel));
    power.process(samples, n);
}

} // namespace QN::ZRB::FX::VN3
