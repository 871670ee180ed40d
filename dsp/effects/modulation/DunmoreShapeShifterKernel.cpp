/*
 * Counts samples through an LFO cycle, bends the resulting phase by the skew, reads the wave
 * tables there and turns the value into a smoothed gain for the signal. The setters reduce the
 * knobs to ready coefficients, so process only reads them. Both rate sources, knob and tempo, meet
 * in updateRate, which keeps counter, period and previousRateHz consistent with each other. The
 * counter has to stay below the period, because process wraps it by a test for equality.
 */
#include "dsp/effects/modulation/DunmoreShapeShifterKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/SectionCopies.h"
#include "dsp/blocks/units/NoteDuration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using namespace QN::ZRB::TK;

namespace
{
constexpr int raisedCosineSize = 101;
constexpr int squareSize = 102;
constexpr int responseSize = 157;
constexpr float slowestHz = 0.52f;
constexpr float fastestHz = 15.625f;
constexpr float smootherOmega = 628.31854f; // 100 Hz in rad/s

std::array<float, raisedCosineSize> makeRaisedCosine()
{
    std::array<float, raisedCosineSize> t{};
    // Dividing by 100 with 101 entries puts both ends of the cycle in the table: entries 0 and 100
    // are 0, entry 50 is 1.
    for (int i = 0; i < raisedCosineSize; ++i)
        t[size_t(i)] = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * float(i) / 100.0f);
    return t;
}

// High from entry 8 to entry 58 of 102.
std::array<float, squareSize> makeSquare()
{
    std::array<float, squareSize> t{};
    for (int i = 8; i <= 58; ++i)
        t[size_t(i)] = 1.0f;
    return t;
}

// The gain response, a near-exponential rise completed through its known rows in the logarithm.
std::array<float, responseSize> makeResponse()
{
    using namespace QN::ZRB::FX::VN3;
    constexpr CurveAnchor anchors[] = {
        {0.0, 0.0216893}, {0.25, 0.0553536}, {0.5, 0.1462349}, {0.75, 0.3860700}, {1.0, 1.0}};
    return toFloatTable<responseSize>(monotoneCubicOfLog(anchors, uniformGrid(0.0, 1.0, responseSize)));
}

const std::array<float, raisedCosineSize> raisedCosine = makeRaisedCosine();
const std::array<float, squareSize> square = makeSquare();
const std::array<float, responseSize> response = makeResponse();
constexpr float triangle[] = {0.0f, 1.0f, 0.0f};
} // namespace

void DunmoreShapeShifterKernel::prepare()
{
    raisedCosineTable.setTable(raisedCosine.data(), raisedCosineSize, 0.0f, 1.0f, 0.0f, 0.0f);
    triangleTable.setTable(triangle, 3, 0.0f, 1.0f, 2.0f, -2.0f);
    squareTable.setTable(square.data(), squareSize, 0.0f, 1.0f, 0.0f, 0.0f);
    responseCurve.setTable(response.data(), responseSize, 0.0f, 1.0f, 0.0f, 0.0f);
    // The reads are built from the tables, so the tables have to be filled first.
    raisedCosineRead.build(raisedCosineTable);
    triangleRead.build(triangleTable);
    squareRead.build(squareTable);
    responseRead.build(responseCurve);
    markPrepared();
}

void DunmoreShapeShifterKernel::release()
{
    for (TransferCurveTable* table : {&raisedCosineTable, &triangleTable, &squareTable, &responseCurve})
        table->release();
    for (FlatEndCurve* read : {&raisedCosineRead, &triangleRead, &squareRead, &responseRead})
        read->release();
    markReleased();
}

void DunmoreShapeShifterKernel::reset()
{
    restartCycle();
    smoother.clearState();
}

void DunmoreShapeShifterKernel::setSampleRate(float fs)
{
    sampleRate = fs;
    // The fraction of a sample is dropped: 44100 Hz at 15.625 Hz gives 2822 samples, not 2822.4.
    // The counter then restarts, because its old value belongs to the former period.
    period = int32_t(fs / rateHz);
    restartCycle();
    float b[2], a[1];
    bilinearFirstOrder(b, a, smootherOmega, 0.0f, smootherOmega, 1.0f, fs);
    smoother.setCoefficients(b, a);
}

void DunmoreShapeShifterKernel::setDepth(float x)
{
    depth = x;
    // At depth 0.5 the baseline is 0.9785 and the wave pulls it down by up to 0.5, to 0.4785,
    // before the response curve; the make-up gain is then 2 dB.
    baseline = 0.957f + 0.043f * x;
    makeupGain = dbToGain(4.0f * x);
}

void DunmoreShapeShifterKernel::setShape(float x)
{
    // The skew stays within 0.01 to 0.99, which keeps both divisions in process, by skew and by 1
    // - skew, away from zero.
    if (storeIfChanged(shape, x)) skew = 0.98f * x + 0.01f;
}

void DunmoreShapeShifterKernel::setWave(float x)
{
    if (!storeIfChanged(wave, x)) return;
    // The middle of the knob is the pure triangle and each end a pure other wave. At 0.25 the
    // raised cosine and the triangle have half each; at 0.75 the square and the triangle do.
    const float mix = x <= 0.5f ? 1.0f - 2.0f * x : 2.0f * x - 1.0f;
    waveSelect = x <= 0.5f ? 0 : 2;
    triangleMix = 1.0f - mix;
    waveMix = mix;
}

void DunmoreShapeShifterKernel::setRate(float x)
{
    if (storeIfChanged(rate, x)) updateRate();
}

void DunmoreShapeShifterKernel::setSync(float on)
{
    if ((on != 0.0f) == sync) return;
    sync = on != 0.0f;
    updateRate();
}

void DunmoreShapeShifterKernel::setTempoSync(int32_t noteDivision, int32_t type, float bpm)
{
    division = noteDivision;
    noteType = type;
    tempo = bpm;
    // The values are stored even with sync off, so that setSync finds the latest tempo when it is
    // switched on.
    if (sync) updateRate();
}

// Keeps the phase: the counter is rescaled to the new period.
void DunmoreShapeShifterKernel::updateRate()
{
    // The knob formula ends at 0.52 + 15.105 = 15.625 Hz, so both sources cover the same range.
    rateHz = sync ? std::clamp(1.0f / noteDurationSeconds(division, noteType, tempo), slowestHz, fastestHz)
                  : slowestHz + 15.105f * rate;
    period = int32_t(sampleRate / rateHz);
    // Going from 2 to 4 Hz at 48 kHz, the period falls from 24000 to 12000 and a counter of 12000
    // becomes 6000, still half a cycle. This needs the former rate, so previousRateHz is replaced
    // last.
    counter = int32_t(previousRateHz * float(counter) / rateHz);
    if (period > 0) counter %= period; // a rescaled counter may land on the period itself
    previousRateHz = rateHz;
}

const FlatEndCurve& DunmoreShapeShifterKernel::selectedWave() const
{
    return waveSelect == 0 ? raisedCosineRead : waveSelect == 2 ? squareRead : triangleRead;
}

// The LED shows the last sample's triangle: 0 up to a quarter of its height, 2 from three quarters.
// The tables read without range branches: the wave position stays inside [0, 1), and the response
// curve is flat outside its range.
VANTOR_LATENCY_BOUND void DunmoreShapeShifterKernel::process(const float* in, float* out, int n)
{
    if (n <= 0) return;
    const FlatEndCurve& waveRead = selectedWave();
    const bool waveIsTriangle = waveSelect == 1;
    const float toFraction = 1.0f / float(period);
    const float firstHalf = 0.5f / skew, secondHalf = 0.5f / (1.0f - skew);
    const float gain = makeupGain;
    int32_t k = counter;
    float tri = 0.0f;
    onSectionCopies(
        [&](FirstOrderSection& smooth)
        {
            for (int i = 0; i < n; ++i)
            {
                const float f = float(k) * toFraction;
                // Maps the first skew part of the cycle to 0..0.5 and the rest to 0.5..1. With
                // skew 0.25, a fraction of 0.125 gives 0.25, and 0.25 gives 0.5, where both
                // branches meet.
                const float w = f < skew ? f * firstHalf : 1.0f - (1.0f - f) * secondHalf;
                // Read for each sample whichever wave is selected, since both the blend and the
                // LED need it.
                tri = triangleRead(w);
                const float wv = waveIsTriangle ? tri : waveRead(w);
                const float g = baseline - depth * (triangleMix * tri + waveMix * wv);
                // The smoother acts on the gain and not on the signal, so the square's jumps
                // become short ramps without dulling the sound.
                out[i] = in[i] * smooth.tick(responseRead(g)) * gain;
                if (++k == period) k = 0;
            }
        },
        smoother);
    counter = k;
    ledLevel = std::clamp(4.0f * tri - 1.0f, 0.0f, 2.0f);
}
