/*
 * Plays a bass amplifier block by block and drives its limit and clip lights. Three triode curves
 * are joined by high-pass couplings, with the compressor, bright filter and gain after the first,
 * the Ultra Lo and Hi filters before the third, and the tone controls last. On the way the preamp
 * gathers the stages' peaks in scratch buffer 0, which the power half turns into the clip light,
 * so both halves must run in order on the same block. Tables and rate-dependent designs come
 * before audio; a changed pad or bright switch redesigns only its own filter.
 */
#include "dsp/amps/bass-acoustic/ambler/AmblerSVT4ProKernel.h"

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
const float inputGain = TK::dbToGain(6.0f);
const float padGain = TK::dbToGain(-15.0f);
const float powerInputGain = TK::dbToGain(-12.9195f);
const float powerOutputGain = TK::dbToGain(-11.0f);
const float clipPathGain = TK::dbToGain(-12.0f);
constexpr float smoothingHz = 500.0f; // the compressor's and the limiter's gain smoothing
constexpr float limitThreshold = 0.02f;
constexpr float clipOnLevel = 0.02f, clipOffLevel = 0.01f;

// The three triodes, inverting and resting at 0: the first bends early on its negative side (grid
// current), the second is almost straight, the third flattens toward both ends.
constexpr CurveAnchor stage1Points[] = {{-3.8, 100.8}, {-3, 84.76},  {-2, 58.25},  {-1, 29.69},
                                        {0, 0},        {1, -30.42},  {2, -61.52},  {3, -92.63},
                                        {4, -118.3},   {5.7, -153.9}};
constexpr CurveAnchor stage2Points[] = {{-28.0872, 132.9}, {-20, 95.83}, {-10, 48.28}, {0, 0},
                                        {10, -48.58},      {20, -97.83}, {21.7128, -106.0}};
constexpr CurveAnchor stage3Points[] = {{-8.46, 99.27}, {-4, 48.96},   {-1, 12.35},   {0, 0},
                                        {1, -12.4},     {4, -49.83},   {8, -100.9},   {11.54, -144.8}};

// The clip LED's current in amperes over its drive in volts: dark up to 3 V, then about two decades in
// three volts up to its saturation near 22 mA.
constexpr CurveAnchor clipLedPoints[] = {{0, 7.7e-11}, {3, 7.7e-11}, {9, 1.0e-9},  {12, 7.3e-8},
                                         {15, 3.6e-6}, {18, 1.3e-4}, {20, 1.30e-3}, {22, 8.66e-3},
                                         {24, 0.0224}, {30, 0.02254}};
// One entry per volt from 0 to 30 V, so each anchor above falls exactly on a table entry.
constexpr int clipLedCount = 31;

// The stack: source, treble and bass pots, load, R4 to R6, C0 to C3.
constexpr BassTrebleComponents toneStackCircuit{87223,    1000000, 1000000, 790345, 120000, 220000,
                                                22000,    4.7e-10f, 4.7e-9f, 1e-9f,  1e-8f};

// Corner of the high-pass that follows the stage of the same index. The curves are lopsided (the
// first reaches 100.8 one way and -153.9 the other), so a driven stage adds an offset that must go
// before the next curve and the peak readings.
constexpr float couplingHz[] = {4.19f, 3.1f, 2.0f};

// A first-order high shelf (unit gain at DC, shelfDb above shelfHz) times a prewarped first-order
// low-pass at lowHz, as one biquad, all scaled by `scale`.
void designShelfThroughLowpass(TK::BiquadSection& section, float scale, float shelfHz, float shelfDb, float lowHz,
                               float fs)
{
    float h[2], k[1];
    TK::designOnePoleHighShelf(h, k, scale, shelfDb, shelfHz, fs);
    // Bilinear low-pass: both numerator terms are l and the denominator is 1 + e z^-1. Its DC gain
    // is 2l / (1 + e) = 2w / 2w = 1, so scale alone sets the level at DC.
    const float w = 2.0f * std::numbers::pi_v<float> * TK::prewarpFrequency(lowHz, fs);
    const float l = w / (2.0f * fs + w);
    const float e = (w - 2.0f * fs) / (2.0f * fs + w);
    const float pole = -k[0];
    // The two sections multiplied out: (1 + z^-1) spreads the shelf's numerator to h0, h0 + h1,
    // h1, and with k[0] = -pole the denominator is 1 + (e - pole) z^-1 - pole e z^-2.
    section.setCoefficientValues(l * h[0], l * (h[0] + h[1]), l * h[1], e - pole, -pole * e);
}
} // namespace

// The range of each table ends at the outer anchors of its points, so the two have to be changed
// together.
const StoredCurve AmblerSVT4ProKernel::stage1Curve{1001, -3.8f, 5.7f, 0.0f, 0.02f, stage1Points};
const StoredCurve AmblerSVT4ProKernel::stage2Curve{1001, -28.0872f, 21.7128f, 0.0f, 0.0085f, stage2Points};
const StoredCurve AmblerSVT4ProKernel::stage3Curve{1001, -8.46f, 11.54f, 0.0f, 0.88f, stage3Points};

AmblerSVT4ProKernel::AmblerSVT4ProKernel()
{
    inputFilter.init();
    brightFilter.init();
    for (TK::FirstOrderSection& s : couplings)
        s.init();
    compressor.setAmount(0.1171875f);
    compressor.setDetectorScale(0.4f);
    compressor.setMakeupDb(10.0f);
    toneStack.setBass(0.5546875f);
    toneStack.setTreble(0.5859375f);
    mid.setLevel(0.4921875f);
    limiter.setGain(0.0f);
    clipMeter.setAttack(1.0f);
    clipMeter.setRelease(80.0f);
    clipMeter.setGainDb(0.0f);
    limitMeter.setAttack(0.0f);
    limitMeter.setRelease(235.0f);
    limitMeter.setGainDb(0.0f);
}

void AmblerSVT4ProKernel::buildTables()
{
    const StoredCurve* curves[] = {&stage1Curve, &stage2Curve, &stage3Curve};
    for (size_t i = 0; i < stages.size(); ++i)
        loadStoredCurve(stages[i].table, *curves[i]);
    // The current spans more than eight decades, so it is interpolated in its logarithm; the
    // monotone cubic keeps it from dipping between anchors as the drive rises.
    const std::vector<double> led = monotoneCubicOfLog(clipLedPoints, uniformGrid(0.0, 30.0, clipLedCount));
    const std::vector<float> values(led.begin(), led.end());
    clipLedCurve.release();
    clipLedCurve.setTable(values.data(), clipLedCount, 0.0f, 30.0f, 0.0f, 0.0f);
    ultraLow.prepare(amblerSvt4ProUltraLow);
    ultraHigh.prepare();
    mid.prepare();
    compressor.prepare();
    eq.setComponents(amblerSvt4ProGraphicEq);
    limiter.init();
    toneStack.prepare(toneStackCircuit, 0.0f);
    clipMeter.activate();
    limitMeter.activate();
}

void AmblerSVT4ProKernel::freeTables()
{
    for (OversampledStageCurve& s : stages)
        s.table.release();
    clipLedCurve.release();
    compressor.release();
    mid.release();
    limiter.release();
    toneStack.release();
    ultraLow.release();
    ultraHigh.release();
    clipMeter.deactivate();
    limitMeter.deactivate();
}

void AmblerSVT4ProKernel::designStages()
{
    const float fs = sampleRate();
    toneStack.setSampleRate(fs);
    eq.setSampleRate(fs);
    compressor.setSampleRate(fs);
    ultraLow.setSampleRate(fs);
    ultraHigh.setSampleRate(fs);
    mid.setSampleRate(fs);
    limiter.setSampleRate(fs);
    limitMeter.setSampleRate(fs);
    clipMeter.setSampleRate(fs);
    float b[3], a[2];
    for (size_t i = 0; i < couplings.size(); ++i)
    {
        TK::designOnePoleHighpass(b, a, 1.0f, couplingHz[i], fs);
        couplings[i].setCoefficients(b, a);
    }
    designInputFilter();
    designBrightFilter();
    compressor.setSmoothingFrequency(smoothingHz);
    limiter.setSmoothingFrequency(smoothingHz);
}

// The pad is folded into the filter's scale (-15 dB, about 0.178) and so acts ahead of the first
// triode. With no sample rate yet nothing is designed; the stored switch takes effect when
// designStages runs.
void AmblerSVT4ProKernel::designInputFilter()
{
    if (sampleRate() > 0.0f)
        designShelfThroughLowpass(inputFilter, pad ? padGain : 1.0f, 2700.0f, 3.0f, 16000.0f, sampleRate());
}

// The filter stays in the path with the switch off, as a 0.3 dB shelf under a higher low-pass
// corner.
void AmblerSVT4ProKernel::designBrightFilter()
{
    if (sampleRate() > 0.0f)
        designShelfThroughLowpass(brightFilter, 1.0f, 600.0f, bright ? 5.0f : 0.3f, bright ? 8500.0f : 12500.0f,
                                  sampleRate());
}

void AmblerSVT4ProKernel::clearPreampOversampling()
{
    for (OversampledStageCurve& s : stages)
        s.clear();
}

// The equaliser's states are kept; so are the lights.
void AmblerSVT4ProKernel::clearState()
{
    inputFilter.clearState();
    brightFilter.clearState();
    for (TK::FirstOrderSection& s : couplings)
        s.clearState();
    compressor.reset();
    ultraLow.reset();
    ultraHigh.reset();
    toneStack.reset();
    mid.reset();
    limiter.reset();
    clearPreampOversampling();
    // Only the envelopes are zeroed; each light keeps its state until its next update compares the
    // new level.
    limitMeter.envelope = 0.0f;
    clipMeter.envelope = 0.0f;
}

// Stores a switch; true when it changed.
bool AmblerSVT4ProKernel::storeSwitch(bool& flag, float on)
{
    if ((on != 0.0f) == flag) return false;
    flag = on != 0.0f;
    return true;
}

void AmblerSVT4ProKernel::setPad(float on)
{
    if (storeSwitch(pad, on)) designInputFilter();
}

void AmblerSVT4ProKernel::setBright(float on)
{
    if (storeSwitch(bright, on)) designBrightFilter();
}

// Rounds to the nearest quarter: 0.5 gives position 2, 1.0 gives 4, and a halfway value such as
// 0.125 goes up to 1.
void AmblerSVT4ProKernel::setFrequency(float x)
{
    mid.setPosition(int32_t(std::round(4.0f * x)));
}

// Any nonzero mode selects limiter mode 1. The flag is kept as well because updateLimitLight uses
// it to hold the light off.
void AmblerSVT4ProKernel::setLimit(float mode)
{
    limitEnabled = mode != 0.0f;
    limiter.setMode(limitEnabled ? 1 : 0);
}

void AmblerSVT4ProKernel::processWhole(const float* in, float* out, int n)
{
    // Muting skips both halves, so filter states, envelopes and lights stand still and resume from
    // there.
    if (muted)
    {
        std::fill(out, out + n, 0.0f);
        return;
    }
    processPreamp(in, out, n);
    processPowerAmp(out, n);
}

void AmblerSVT4ProKernel::processPreamp(const float* in, float* out, int n)
{
    const bool oversampled = preampOversampling();
    float* peaks = scratchBuffer(0);
    applyBlockGain(in, out, n, inputGain);
    inputFilter.process(out, out, n);
    stages[0].process(out, n, oversampled);
    couplings[0].process(out, out, n);
    // First peak reading, taken ahead of the compressor and the gain, so neither can hide an
    // overdriven first stage. The buffer must stay untouched until updateClipLight has read it.
    std::copy(out, out + n, peaks);
    compressor.process(out, n);
    brightFilter.process(out, out, n);
    applyBlockGain(out, n, gain);
    stages[1].process(out, n, oversampled);
    couplings[1].process(out, out, n);
    // The maximum is signed, so only the positive swing of a stage can raise the peak.
    for (int i = 0; i < n; ++i)
        peaks[i] = std::max(peaks[i], out[i]);
    ultraLow.process(out, n);
    ultraHigh.process(out, n);
    stages[2].process(out, n, oversampled);
    couplings[2].process(out, out, n);
    for (int i = 0; i < n; ++i)
        peaks[i] = std::max(peaks[i], out[i]);
    toneStack.process(out, n);
    mid.process(out, n);
    if (eqEnabled) eq.process(out, n);
}

void AmblerSVT4ProKernel::processPowerAmp(float* samples, int n)
{
    applyBlockGain(samples, n, powerInputGain);
    // The master sits before the limiter and therefore sets how hard it is driven; the clip
    // light's peaks were taken earlier and don't depend on it.
    applyBlockGain(samples, n, master);
    const float attack = limitMeter.attackCoefficient, release = limitMeter.releaseCoefficient;
    float env = limitMeter.envelope;
    for (int i = 0; i < n; ++i)
    {
        samples[i] = limiter.processSample(samples[i]);
        // The light level is read after its sample has been processed, so the envelope follows the
        // limiter sample by sample.
        env = TK::EnvelopeFollower::follow(env, std::fabs(limiter.lightLevel()), attack, release);
    }
    limitMeter.envelope = env;
    // The follower call knows nothing of the meter's output gain, so it is applied here. An empty
    // block counts as level 0.
    updateLimitLight(n > 0 ? env * limitMeter.outputGain : 0.0f);
    applyBlockGain(samples, n, powerOutputGain);
    // Clamping after the output gain makes the ceiling apply to the level this method hands back.
    for (int i = 0; i < n; ++i)
        samples[i] = std::clamp(samples[i], -outputCeiling, outputCeiling);
    updateClipLight(scratchBuffer(0), n);
}

// Without the optical cell the light stays off; with it, it turns on and off at the same level.
void AmblerSVT4ProKernel::updateLimitLight(float level)
{
    if (!limitEnabled)
        limitOn = false;
    else if (!limitOn && level >= limitThreshold)
        limitOn = true;
    else if (limitOn && level <= limitThreshold)
        limitOn = false;
}

// The light turns on at 20 mA of LED current and needs the meter below 10 mA to turn off.
void AmblerSVT4ProKernel::updateClipLight(float* peaks, int n)
{
    // An empty block leaves the light as it was and avoids reading peaks[-1] below.
    if (n <= 0) return;
    // Scales stage volts to LED drive, overwriting the peaks: 96 V becomes about 24.1 V, where the
    // curve gives at least 22.4 mA, enough to light it once the meter has followed.
    applyBlockGain(peaks, n, clipPathGain);
    clipLedCurve.process(peaks, peaks, n);
    clipMeter.process(peaks, peaks, n);
    // The block's last meter value decides. Between the two levels, say at 0.015, the light keeps
    // its state, which stops it flickering around one threshold.
    const float level = peaks[n - 1];
    if (!clipOn && level >= clipOnLevel)
        clipOn = true;
    else if (clipOn && level <= clipOffLevel)
        clipOn = false;
}

} // namespace QN::ZRB::FX::VN3
