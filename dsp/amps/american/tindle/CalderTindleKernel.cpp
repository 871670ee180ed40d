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
const float shelfGain = TK::dbToGain(5.3f);
} // namespace

CalderTindleKernel::CalderTindleKernel() : power(calderTindlePowerStage)
{
    for (TK::FirstOrderSection* s : {&inputShelf, &firstHighpass, &secondHighpass})
        s->init();
    clearCurveStates();
}

void CalderTindleKernel::clearCurveStates()
{
    for (OversampledStageCurve* c : {&firstCurve, &secondCurve})
        c->clear();
}

void CalderTindleKernel::prepare()
{
    CalderTindleStageCurves::build(firstCurve.table, CalderTindleStageCurves::Stage::first);
    CalderTindleStageCurves::build(secondCurve.table, CalderTindleStageCurves::Stage::second);
    toneNetwork.allocate();
    power.prepare();
    ready = true;
    // A kernel prepared again after a release gets its circuits back at the rate it had.
    if (sampleRate > 0.0f) setSampleRate(sampleRate);
}

void CalderTindleKernel::release()
{
    firstCurve.table.release();
    secondCurve.table.release();
    toneNetwork.release();
    power.release();
    ready = false;
}

void CalderTindleKernel::setSampleRate(float fs)
{
    sampleRate = fs;
    designSections();
    rebuildToneNetwork();
    power.setSampleRate(fs);
}

// The input shelf G (s + 23.155272) / (s + 42.623577): G above its corners, 0.54 G at DC; each stage's
// coupling high-pass.
void CalderTindleKernel::designSections()
{
    const float fs = sampleRate;
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, shelfGain * 23.155272f, shelfGain, 42.623577f, 1.0f, fs);
    inputShelf.setCoefficients(b, a);
    TK::designPoleZeroFirstOrder(b, a, 0.0f, 87.9646f, 1.0f, fs);
    firstHighpass.setCoefficients(b, a);
    TK::designPoleZeroFirstOrder(b, a, 0.0f, 56.548668f, 1.0f, fs);
    secondHighpass.setCoefficients(b, a);
}

void CalderTindleKernel::rebuildToneNetwork()
{
    if (sampleRate <= 0.0f || !toneNetwork.isReady()) return;
    discretizeInto(toneNetwork, calderTindleToneNetwork(volume, tone), sampleRate);
}

void CalderTindleKernel::setMaxBlockSize(int n)
{
    maxBlockSize = n;
    power.setMaxBlockSize(n);
}

void CalderTindleKernel::reset()
{
    for (TK::FirstOrderSection* s : {&inputShelf, &firstHighpass, &secondHighpass})
        s->clearState();
    if (toneNetwork.isReady()) toneNetwork.resetState();
    clearCurveStates();
    power.reset();
}

void CalderTindleKernel::setOversampling(bool on)
{
    setPreampOversampling(on);
    power.setOversampling(on);
}

void CalderTindleKernel::setPreampOversampling(bool on)
{
    preampOversampling = on;
    if (on) clearCurveStates();
}

void CalderTindleKernel::setTone(float x)
{
    tone = std::clamp(x, 0.01f, 1.0f);
    rebuildToneNetwork();
}

void CalderTindleKernel::setVolume(float x)
{
    volume = std::clamp(x, 0.0f, 0.999f);
    rebuildToneNetwork();
}

void CalderTindleKernel::processPreamp(const float* in, float* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = in[i] * inputTrim;
    inputShelf.process(out, out, n);
    firstCurve.process(out, n, preampOversampling);
    firstHighpass.process(out, out, n);
    toneNetwork.process(out, out, n);
    secondCurve.process(out, n, preampOversampling);
    secondHighpass.process(out, out, n);
}

void CalderTindleKernel::process(const float* in, float* out, int n)
{
    if (!ready || sampleRate <= 0.0f || maxBlockSize <= 0 || !power.isReady())
    {
        std::fill(out, out + std::max(n, 0), 0.0f);
        return;
    }
    for (int at = 0; at < n; at += maxBlockSize)
    {
        const int count = std::min(maxBlockSize, n - at);
        processPreamp(in + at, out + at, count);
        power.process(out + at, count);
    }
}

} // namespace QN::ZRB::FX::VN3
