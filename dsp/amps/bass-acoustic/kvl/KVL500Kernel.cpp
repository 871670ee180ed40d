#include "dsp/amps/bass-acoustic/kvl/KVL500Kernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float stage1Gain = TK::dbToGain(21.0f);
const float stage2Gain = TK::dbToGain(27.0f);
const float padGain = TK::dbToGain(-15.0f);
const float powerInputGain = TK::dbToGain(9.0f);
const float powerOutputGain = TK::dbToGain(-10.0f);
const float outputCeiling = TK::dbToGain(-2.0f);
constexpr float limiterSmoothingHz = 10.0f;
constexpr float lightOn = 0.02f, lightOff = 0.01f;

// The clip LED's current over its drive in volts: dark up to 2 V, then rising about a decade a volt
// (its last decade's rate continued to the end of the range).
constexpr CurveAnchor clipLedPoints[] = {{0, 9.4e-11}, {2, 9.4e-11}, {3, 2.3e-10},  {4, 5.0e-9},
                                         {5, 1.3e-7},  {6, 2.6e-6},  {7, 4.0e-5},   {8, 5.7e-4},
                                         {9, 5.9e-3},  {10, 0.0244}, {10.2, 0.0324}};
constexpr int clipLedCount = 103;
constexpr float clipLedTop = 10.2f;

// The stack: no source resistance, 50k treble and bass pots, no load, R4 to R6, C0 to C3.
constexpr BassTrebleComponents toneStackCircuit{0,    50000, 50000, 1e12f,   4700,   10000,
                                                1000, 1e-8f, 1e-7f, 2.2e-8f, 2.2e-7f};

void clipStage(float* samples, int n, float gain)
{
    for (int i = 0; i < n; ++i)
        samples[i] = std::clamp(samples[i] * gain, -KVL500Kernel::railVolts, KVL500Kernel::railVolts);
}
} // namespace

KVL500Kernel::KVL500Kernel()
{
    inputFilter.init();
    lowCut.init();
    limiter.setGain(0.0f);
    clipMeter.setAttack(1.0f);
    clipMeter.setRelease(80.0f);
    clipMeter.setGainDb(0.0f);
}

void KVL500Kernel::buildTables()
{
    activeMid.prepare(kvl500ActiveMid);
    const std::vector<double> led =
        monotoneCubicOfLog(clipLedPoints, uniformGrid(0.0, clipLedTop, clipLedCount));
    const std::vector<float> values(led.begin(), led.end());
    clipLedCurve.release();
    clipLedCurve.setTable(values.data(), clipLedCount, 0.0f, clipLedTop, 0.0f, 0.0f);
    clipMeter.activate();
    toneStack.prepare(toneStackCircuit, 0.0f);
    eq.setComponents(kvl500GraphicEq);
    limiter.init();
}

void KVL500Kernel::freeTables()
{
    activeMid.release();
    toneStack.release();
    limiter.release();
    clipLedCurve.release();
    clipMeter.deactivate();
}

void KVL500Kernel::designStages()
{
    const float fs = sampleRate();
    activeMid.setSampleRate(fs);
    toneStack.setSampleRate(fs);
    clipMeter.setSampleRate(fs);
    eq.setSampleRate(fs);
    limiter.setSampleRate(fs);
    limiter.setSmoothingFrequency(limiterSmoothingHz);
    float b[3], a[2];
    TK::designBiquadHighpass(b, a, 1.0f, 15.0f, 0.5f, fs);
    lowCut.setCoefficients(b, a);
    designInputFilter();
}

// The gain pot (50k at the knob's taper) in the first stage's feedback with 220 pF: a low-pass whose
// corner falls as the gain rises, a plain gain once the corner passes half the rate; the pad takes 15 dB
// off. Gain 0 is silence.
void KVL500Kernel::designInputFilter()
{
    const float fs = sampleRate();
    if (fs <= 0.0f) return;
    const float x = std::pow(gain, 3.321928f);
    if (x == 0.0f)
    {
        inputFilter.setCoefficientValues(0.0f, 0.0f, 0.0f);
        return;
    }
    const float c = pad ? x * padGain : x;
    const float fc = 1.0f / (2.0f * std::numbers::pi_v<float> * 50000.0f * x * 2.2e-10f);
    if (fc >= 0.5f * fs)
    {
        inputFilter.setCoefficientValues(c, 0.0f, 0.0f);
        return;
    }
    const float w = 2.0f * std::numbers::pi_v<float> * TK::prewarpFrequency(fc, fs);
    const float b0 = c * w / (2.0f * fs + w);
    inputFilter.setCoefficientValues(b0, b0, (w - 2.0f * fs) / (2.0f * fs + w));
}

// Every filter state, the active mid's and the tone stack's too, so that a reset plays as from new.
void KVL500Kernel::clearState()
{
    activeMid.reset();
    toneStack.reset();
    eq.reset();
    inputFilter.clearState();
    lowCut.clearState();
    limiter.reset();
    clipMeter.envelope = 0.0f;
}

void KVL500Kernel::setGain(float x)
{
    if (x == gain) return;
    gain = x;
    designInputFilter();
}

void KVL500Kernel::setPad(float on)
{
    if ((on != 0.0f) == pad) return;
    pad = on != 0.0f;
    designInputFilter();
}

void KVL500Kernel::processPreamp(const float* in, float* out, int n)
{
    float* peaks = scratchBuffer(0);
    inputFilter.process(in, out, n);
    clipStage(out, n, stage1Gain);
    std::copy(out, out + n, peaks);
    activeMid.process(out, n);
    clipStage(out, n, stage2Gain);
    for (int i = 0; i < n; ++i)
        peaks[i] = std::max(peaks[i], out[i]);
    toneStack.process(out, n);
    lowCut.process(out, out, n);
    if (eqEnabled) eq.process(out, n);
}

void KVL500Kernel::processPowerAmp(float* samples, int n)
{
    applyBlockGain(samples, n, powerInputGain * master);
    limiter.process(samples, samples, n);
    applyBlockGain(samples, n, powerOutputGain);
    for (int i = 0; i < n; ++i)
        samples[i] = std::clamp(samples[i], -outputCeiling, outputCeiling);
    updateClipLight(scratchBuffer(0), n);
}

// The light turns on at 20 mA of LED current and off again below 10 mA.
void KVL500Kernel::updateClipLight(float* peaks, int n)
{
    clipLedCurve.process(peaks, peaks, n);
    clipMeter.process(peaks, peaks, n);
    const float level = peaks[n - 1];
    const bool on = clipLight.load(std::memory_order_relaxed);
    if (on ? level <= lightOff : level >= lightOn) clipLight.store(!on, std::memory_order_relaxed);
}

} // namespace QN::ZRB::FX::VN3
