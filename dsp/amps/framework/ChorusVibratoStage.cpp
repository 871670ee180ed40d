/*
 * Turns an LFO into a swept delay time and runs the input through a delay line with it. The speed,
 * boost and depth setters store a control and recompute the offset, depth and period of the LFO it
 * belongs to. process then fills one buffer with control values and converts it in place to
 * seconds and then to samples. Call prepare first, then setSampleRate and setMaxBlockSize. The two
 * LFOs keep separate phases, and only the selected one advances.
 */
#include "dsp/amps/framework/ChorusVibratoStage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace QN::ZRB::TK
{
namespace
{
// The clock frequency in Hz at the control values 0, 0.3, ..., 15.
constexpr int clockPoints = 51;
constexpr float clockFrequencies[clockPoints] = {
    225000.0f,  224190.48f, 221892.16f, 218300.3f,  213610.19f, 208017.14f, 201716.44f, 194903.36f,
    187773.2f,  180521.28f, 173342.86f, 166433.23f, 159987.7f,  154196.1f,  149122.7f,  144706.3f,
    140880.12f, 137577.53f, 134731.78f, 132276.17f, 130144.0f,  128268.56f, 126583.15f, 125021.06f,
    123515.57f, 122000.0f,  120420.43f, 118774.14f, 117071.25f, 115321.84f, 113536.0f,  111723.83f,
    109895.42f, 108060.87f, 106230.27f, 104413.71f, 102621.29f, 100863.1f,  99149.32f,  97492.016f,
    95905.14f,  94402.75f,  92998.88f,  91707.586f, 90542.89f,  89518.86f,  88649.516f, 87948.92f,
    87431.1f,   87110.12f,  87000.0f};
constexpr float controlMax = 15.0f;
constexpr float stages = 512.0f;
constexpr float cvPerUnit = 0.5998186f;
constexpr float chorusCentre = 4.4693799f;
// At depth 1 this is 4.4694, the same centre as the chorus.
constexpr float vibratoCentrePerDepth = 0.34379846f * 13.0f;
// Must exceed the delay at the slowest clock: 512 / (2 * 87000) is 2.94 ms.
constexpr float lineSeconds = 0.003f;

// One period over 104 intervals, both end points included.
constexpr int waveformPoints = 105;
// Rises from 0 to 1 at point 26, falls through 0 at 52 to -1 at 78 and is back at 0 at 104, so the
// period closes without a step.
std::array<float, waveformPoints> triangleWave()
{
    std::array<float, waveformPoints> w{};
    for (int i = 0; i < waveformPoints; ++i)
        w[size_t(i)] = i <= 26 ? float(i) / 26.0f : i <= 78 ? float(52 - i) / 26.0f : float(i - 104) / 26.0f;
    return w;
}
std::array<float, waveformPoints> sineWave()
{
    std::array<float, waveformPoints> w{};
    for (int i = 0; i < waveformPoints; ++i)
        w[size_t(i)] = float(std::sin(2.0 * std::numbers::pi * i / 104.0));
    return w;
}

void setWaveform(TableLfo& lfo, const std::array<float, waveformPoints>& w)
{
    lfo.waveform.release();
    lfo.waveform.setTable(w.data(), waveformPoints, 0.0f, 1.0f, 1.0f, 1.0f);
}
} // namespace

void ChorusVibratoStage::prepare(bool opposite)
{
    float delays[clockPoints];
    // Each delay is 512 / (2f) seconds: 225 kHz gives 1.14 ms. Storing seconds keeps the curve
    // valid at any sample rate.
    for (int i = 0; i < clockPoints; ++i)
        delays[i] = stages / (clockFrequencies[i] + clockFrequencies[i]);
    delayCurve.release();
    delayCurve.setTable(delays, clockPoints, 0.0f, controlMax, 0.0f, 0.0f);
    setWaveform(chorusLfo, triangleWave());
    setWaveform(vibratoLfo, sineWave());
    // One sample for now; setSampleRate must follow, because it replaces this with the full line.
    delayLine.allocate(1);
    chorusLfo.setHalfPeriodOffset(opposite);
    vibratoLfo.setHalfPeriodOffset(opposite);
    ready = true;
}

void ChorusVibratoStage::release()
{
    delayCurve.release();
    chorusLfo.waveform.release();
    vibratoLfo.waveform.release();
    delayTimes.init();
    delayLine.release();
    ready = false;
}

void ChorusVibratoStage::setSampleRate(float fs)
{
    sampleRate = fs;
    updateChorusLfo();
    updateVibratoLfo();
    delayLine.release();
    delayLine.allocate(int(fs * lineSeconds));
}

void ChorusVibratoStage::setMaxBlockSize(int n)
{
    maxBlockSize = n;
    allocateSampleBuffer(delayTimes, n);
}

void ChorusVibratoStage::reset()
{
    chorusLfo.resetPhase();
    vibratoLfo.resetPhase();
    if (delayLine.prepared) delayLine.clear();
}

void ChorusVibratoStage::setChorusSpeed(float s)
{
    chorusSpeed = s;
    updateChorusLfo();
}

void ChorusVibratoStage::setChorusBoost(bool on)
{
    chorusBoost = on;
    updateChorusLfo();
}

void ChorusVibratoStage::setVibratoSpeed(float s)
{
    vibratoSpeed = s;
    updateVibratoLfo();
}

void ChorusVibratoStage::setVibratoDepth(float d)
{
    vibratoDepth = d;
    updateVibratoLfo();
}

void ChorusVibratoStage::updateChorusLfo()
{
    const float s = chorusSpeed;
    chorusOffset = chorusCentre;
    chorusRate = (1.0f - s) + 3.0f * s;
    // The boost fades out with speed: at s = 0 the depth is 21 units against 11, at s = 0.5 it is
    // 16 against 11, and at s = 1 both are 11.
    const float lowSpeedUnits = chorusBoost ? 21.0f : 11.0f;
    chorusDepth = (11.0f * s + lowSpeedUnits * (1.0f - s)) * cvPerUnit;
    chorusLfo.setPeriod(int32_t(sampleRate / chorusRate));
}

void ChorusVibratoStage::updateVibratoLfo()
{
    const float s = vibratoSpeed, d = vibratoDepth;
    // Depth in control units: at d = 1 it is 6.6 at s = 0 and 1.5 at s = 1.
    vibratoDepthCv = (cvPerUnit * d) * (2.5f * s + 11.0f * (1.0f - s));
    vibratoOffset = vibratoCentrePerDepth * d;
    vibratoRate = 3.4f * (1.0f - s) + 12.5f * s;
    // The period is cut to whole samples: 48 kHz at 7.95 Hz (s = 0.5) gives 6037.
    vibratoLfo.setPeriod(int32_t(sampleRate / vibratoRate));
}

void ChorusVibratoStage::controlValues(float* out, int n)
{
    TableLfo& lfo = chorusMode ? chorusLfo : vibratoLfo;
    const float depth = chorusMode ? chorusDepth : vibratoDepthCv;
    const float offset = chorusMode ? chorusOffset : vibratoOffset;
    for (int i = 0; i < n; ++i)
        out[i] = lfo.next() * depth + offset;
}

void ChorusVibratoStage::process(const float* in, float* out, int n)
{
    // An LFO period of 0 (no rate yet, or a rate below the LFO's) or no block buffer: nothing to run.
    if (!ready || chorusLfo.period <= 0 || vibratoLfo.period <= 0 || !delayTimes.data)
    {
        std::fill(out, out + std::max(n, 0), 0.0f);
        return;
    }
    // delayTimes holds maxBlockSize values, so longer calls are split: 1000 samples with a block
    // of 256 run as 256, 256, 256 and 232.
    for (int at = 0; at < n; at += maxBlockSize)
        processBlock(in + at, out + at, std::min(maxBlockSize, n - at));
}

void ChorusVibratoStage::processBlock(const float* in, float* out, int n)
{
    float* delays = delayTimes.data.get();
    controlValues(delays, n);
    delayCurve.process(delays, delays, n);
    // At 48 kHz, 1.14 ms becomes 54.6 samples, so the delays are fractional.
    for (int i = 0; i < n; ++i)
        delays[i] *= sampleRate;
    delayLine.process(in, delays, out, n);
}

} // namespace QN::ZRB::TK
