/*
 * Runs a two-stage preamp in place and leaves the output section to a shared power stage object;
 * the base frame is a friend and so can reach the private steps. buildTables has to come before
 * designStages, because the tone network takes coefficients only once it is allocated and the rate
 * is known.
 */
#include "dsp/amps/american/tindle/CalderTindleKernel.h"

#include "dsp/amps/american/tindle/CalderTindlePowerStage.h"
#include "dsp/amps/american/tindle/CalderTindleStageCurves.h"
#include "dsp/amps/american/tindle/CalderTindleToneNetwork.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float inputTrim = TK::dbToGain(-13.71264f);
// 5.3 dB is about 1.841, which cancels the shelf's 0.543 at DC, so the lows pass at unity and the
// highs gain 5.3 dB.
const float shelfGain = TK::dbToGain(5.3f);
} // namespace

CalderTindleKernel::CalderTindleKernel() : power(calderTindlePowerStage)
{
    for (TK::FirstOrderSection* s : {&inputShelf, &firstHighpass, &secondHighpass})
        s->init();
    clearPreampOversampling();
}

void CalderTindleKernel::clearPreampOversampling()
{
    for (OversampledStageCurve* c : {&firstCurve, &secondCurve})
        c->clear();
}

void CalderTindleKernel::buildTables()
{
    CalderTindleStageCurves::build(firstCurve.table, CalderTindleStageCurves::Stage::first);
    CalderTindleStageCurves::build(secondCurve.table, CalderTindleStageCurves::Stage::second);
    toneNetwork.allocate();
    power.prepare();
}

void CalderTindleKernel::freeTables()
{
    firstCurve.table.release();
    secondCurve.table.release();
    toneNetwork.release();
    power.release();
}

void CalderTindleKernel::designStages()
{
    designSections();
    rebuildToneNetwork();
    power.setSampleRate(sampleRate());
}

// The input shelf G (s + 23.155272) / (s + 42.623577): G above its corners, 0.54 G at DC; each stage's
// coupling high-pass.
void CalderTindleKernel::designSections()
{
    const float fs = sampleRate();
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, shelfGain * 23.155272f, shelfGain, 42.623577f, 1.0f, fs);
    inputShelf.setCoefficients(b, a);
    // The corners are in radians per second: 87.9646 is 14 Hz, and 56.548668 below is 9 Hz.
    TK::designPoleZeroFirstOrder(b, a, 0.0f, 87.9646f, 1.0f, fs);
    firstHighpass.setCoefficients(b, a);
    TK::designPoleZeroFirstOrder(b, a, 0.0f, 56.548668f, 1.0f, fs);
    secondHighpass.setCoefficients(b, a);
}

void CalderTindleKernel::rebuildToneNetwork()
{
    // A knob moved too early is not lost: its value is already stored, and designStages builds the
    // network from it.
    if (sampleRate() <= 0.0f || !toneNetwork.isReady()) return;
    discretizeInto(toneNetwork, calderTindleToneNetwork(volume, tone), sampleRate());
}

void CalderTindleKernel::clearState()
{
    for (TK::FirstOrderSection* s : {&inputShelf, &firstHighpass, &secondHighpass})
        s->clearState();
    if (toneNetwork.isReady()) toneNetwork.resetState();
    clearPreampOversampling();
    power.reset();
}

void CalderTindleKernel::setTone(float x)
{
    tone = std::clamp(x, 0.01f, 1.0f);
    rebuildToneNetwork();
}

void CalderTindleKernel::setVolume(float x)
{
    // Volume stops just short of 1 and Tone just short of 0. The getters return the held value, so
    // 1 reads back as 0.999.
    volume = std::clamp(x, 0.0f, 0.999f);
    rebuildToneNetwork();
}

void CalderTindleKernel::processPreamp(const float* in, float* out, int n)
{
    applyBlockGain(in, out, n, inputTrim);
    inputShelf.process(out, out, n);
    firstCurve.process(out, n, preampOversampling());
    firstHighpass.process(out, out, n);
    toneNetwork.process(out, out, n);
    secondCurve.process(out, n, preampOversampling());
    // The stage curves are not symmetric, so a driven stage adds a DC offset, which this high-pass
    // takes out before the power section.
    secondHighpass.process(out, out, n);
}

} // namespace QN::ZRB::FX::VN3
