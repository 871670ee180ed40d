#include "dsp/effects/modulation/XFlangerKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/SectionCopies.h"
#include "dsp/blocks/units/NoteDuration.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
using namespace QN::ZRB::TK;

constexpr int saturationPoints = 201;
constexpr float saturationSpan = 2.0f;
// Brings the curve's slope at 0 to 1.
constexpr float saturationScale = 1.5165368f;
constexpr int delayPoints = 2001;
constexpr float lowestControl = 2.2f, controlSpan = 9.18f;
constexpr float restControl = 6.79f, controlSwing = 4.59f;

// The compressive curve of the delay input on [0, 2], through its measured rows, with slope 0.65934 at 0
// and 0.1652 at 2. Built as x times its gain y/x, the shape-preserving cubic through the rows' gains:
// the gain falls monotonically from 0.65934 (flat at 0, as an odd curve's gain is) and its end slope
// gives the curve's, so the curve compresses and never overshoots.
const std::array<float, saturationPoints>& saturationCurve()
{
    static const std::array<float, saturationPoints> curve = []
    {
        using QN::ZRB::FX::VN3::CurveAnchor;
        constexpr double slopeAtZero = 0.65934, slopeAtEnd = 0.1652;
        constexpr CurveAnchor rows[] = {
            {0.1, 0.065658}, {0.5, 0.268757}, {1.0, 0.391363}, {1.5, 0.484603}, {2.0, 0.569507}};
        std::vector<CurveAnchor> gains{{0.0, slopeAtZero}};
        for (const CurveAnchor& row : rows)
            gains.push_back({row.x, row.y / row.x});
        const double end = saturationSpan, endGain = gains.back().y;
        const auto xs = QN::ZRB::FX::VN3::uniformGrid(0.0, end, saturationPoints);
        std::vector<double> ys =
            QN::ZRB::FX::VN3::monotoneCubic(gains, xs, 0.0, (slopeAtEnd - endGain) / end);
        for (size_t i = 0; i < ys.size(); ++i)
            ys[i] *= xs[i];
        return QN::ZRB::FX::VN3::toFloatTable<saturationPoints>(ys);
    }();
    return curve;
}

// The delay chip's clock law: seconds of delay at control voltage v.
float delaySeconds(float v)
{
    return 512.0f * std::pow(10.0f, -4.1455317f - 0.1513418f * v);
}

// Wet delay input: odd-symmetric saturation through the table.
float saturate(const TransferCurveTable& table, float m)
{
    const float q = saturationScale * table.lookup(std::fabs(m));
    return m < 0.0f ? -q : q;
}
} // namespace

void XFlangerKernel::prepare()
{
    delayLine.allocate(1);
    const auto& curve = saturationCurve();
    saturationTable.release();
    saturationTable.setTable(curve.data(), saturationPoints, 0.0f, saturationSpan, 0.0f, 0.0f);
    delayTable.allocate(delayPoints, lowestControl, lowestControl + controlSpan);
    for (int i = 0; i < delayPoints; ++i)
        delayTable.table[i] = delaySeconds(lowestControl + controlSpan * float(i) / float(delayPoints - 1));
    markPrepared();
    if (numbers.regeneration >= 0.0f) setRegeneration(numbers.regeneration);
    if (numbers.manual >= 0.0f) setManual(numbers.manual);
}

void XFlangerKernel::release()
{
    delayLine.release();
    saturationTable.release();
    delayTable.release();
    for (SampleBuffer* buffer : {&lfoBuffer, &controlBuffer, &dryBuffer, &wetBuffer})
        buffer->init();
    markReleased();
}

void XFlangerKernel::reset()
{
    for (FirstOrderSection* section : {&inputShelf, &wetInputFilter, &dryOutputFilter, &wetOutputFilter,
                                       &feedbackLowpass, &delayInputLowpass})
        section->clearState();
    regenerationFilter.clearState();
    delayOutputLowpass.clearState();
    delayBandpass.clearState();
    controlSmoother.settle(sweepOffset);
    delayLine.clear();
    lfo.resetPhase();
    feedbackSample = 0.0f;
}

void XFlangerKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    delayLine.release();
    delayLine.allocate(int(0.04f * fs) + 1);
    lfo.setSampleRate(fs);
    updateRate();
    designFixedSections();
    designRegeneration();
}

void XFlangerKernel::setMaxBlockSize(int32_t frames)
{
    EffectKernel::setMaxBlockSize(frames);
    for (SampleBuffer* buffer : {&lfoBuffer, &controlBuffer, &dryBuffer, &wetBuffer})
        allocateSampleBuffer(*buffer, frames);
}

void XFlangerKernel::setSpeed(float x)
{
    speed = x;
    updateRate();
}

void XFlangerKernel::setTempoSync(int division, int type, float bpm)
{
    noteDivision = division;
    noteType = type;
    tempo = bpm;
    updateRate();
}

void XFlangerKernel::setBpmSync(float on)
{
    if ((on != 0.0f) == bpmSync) return;
    bpmSync = on != 0.0f;
    updateRate();
}

void XFlangerKernel::setWidth(float x)
{
    if (storeIfChanged(width, x)) updateSweep();
}

void XFlangerKernel::setManual(float x)
{
    if (storeIfChanged(manual, x)) updateSweep();
}

void XFlangerKernel::setRegeneration(float x)
{
    if (storeIfChanged(regeneration, x)) designRegeneration();
}

// Synced: one cycle per note value. Without a tempo (none set yet, or not positive) there is no note
// length and the free speed holds.
float XFlangerKernel::lfoFrequency() const
{
    const float note = noteDurationSeconds(noteDivision, noteType, tempo);
    return bpmSync && note > 0.0f ? 1.0f / note : speed;
}

void XFlangerKernel::updateRate()
{
    updateSweep();
    lfo.setRate(lfoFrequency());
}

// The control voltage stays within the delay table: at width 0 it rests at the manual position, at
// width 1 it swings 6.79 ± 4.59 V.
void XFlangerKernel::updateSweep()
{
    sweepOffset = (1.0f - width) * (lowestControl + controlSpan * manual) + restControl * width;
    sweepDepth = controlSwing * width;
    const float w = 2.0f * std::numbers::pi_v<float> * controlCutoff;
    bilinearFirstOrder(controlSmoother.b, controlSmoother.a, w, 0.0f, w, 1.0f, sampleRate);
}

// A second-order high-pass whose gain grows with the regeneration; 0 feeds nothing back.
void XFlangerKernel::designRegeneration()
{
    const float r = regeneration;
    bilinearSecondOrder(regenerationFilter.b, regenerationFilter.a, 0.0f, 0.0f, -30.0f * r, 4.0e6f,
                        27200.0f + 3000.0f * r, 36.0f + 15.0f * r - 15.0f * r * r, sampleRate);
}

void XFlangerKernel::designFixedSections()
{
    const float fs = sampleRate;
    bilinearFirstOrder(inputShelf.b, inputShelf.a, 1.0e12f, 3.63e8f, 1.0e12f, 3.3e7f, fs);
    bilinearFirstOrder(wetInputFilter.b, wetInputFilter.a, -2.0e5f, 0.0f, 3.0e5f, 3.0f, fs);
    bilinearFirstOrder(dryOutputFilter.b, dryOutputFilter.a, -2.0e7f, -660.0f, 3.0e7f, 10890.0f, fs);
    bilinearFirstOrder(wetOutputFilter.b, wetOutputFilter.a, -5.0e8f, -16500.0f, 4.1e8f, 148830.0f, fs);
    bilinearFirstOrder(delayInputLowpass.b, delayInputLowpass.a, 1.0e5f, 0.0f, 1.0e5f, 1.0f, fs);
    bilinearFirstOrder(feedbackLowpass.b, feedbackLowpass.a, 1.0e5f, 0.0f, 1.0e5f, 1.0f, fs);
    bilinearSecondOrder(delayOutputLowpass.b, delayOutputLowpass.a, 1.25e13f, 0.0f, 0.0f, 1.25e13f,
                        4.08375e8f, 5049.0f, fs);
    bilinearThirdOrder(delayBandpass.b, delayBandpass.a, 0.0f, -1.5e14f, 0.0f, 0.0f, 5.0e16f, 1.5026326e14f,
                       9.12303e8f, 23409.0f, fs);
}

// The sections of each pass run in one loop on copies, so that their recursions overlap.
void XFlangerKernel::process(const float* in, float* out, int n)
{
    if (n <= 0) return;
    float* control = controlBuffer.data.get();
    float* dry = dryBuffer.data.get();
    float* wet = wetBuffer.data.get();
    lfo.process(lfoBuffer.data.get(), n);
    const float* swing = lfoBuffer.data.get();
    const float depth = sweepDepth, offset = sweepOffset, gainIn = inputGain;
    onSectionCopies(
        [&](FirstOrderSection& smoother, FirstOrderSection& shelf, FirstOrderSection& wetInput)
        {
            for (int i = 0; i < n; ++i)
            {
                control[i] = smoother.tick(depth * swing[i] + offset);
                dry[i] = shelf.tick(gainIn * in[i]);
                wet[i] = wetInput.tick(dry[i]);
            }
        },
        controlSmoother, inputShelf, wetInputFilter);
    delayTable.process(control, control, n);
    for (int i = 0; i < n; ++i)
        control[i] *= sampleRate;
    runFeedbackLoop(n);
    const float gainOut = outputGain;
    onSectionCopies(
        [&](FirstOrderSection& dryOutput, FirstOrderSection& wetOutput)
        {
            for (int i = 0; i < n; ++i)
                out[i] = gainOut * (dryOutput.tick(dry[i]) + wetOutput.tick(wet[i]));
        },
        dryOutputFilter, wetOutputFilter);
}

// The wet path sample by sample, on copies of the sections: the delay input, the delay, its output
// filters and the regeneration.
void XFlangerKernel::runFeedbackLoop(int n)
{
    const float* control = controlBuffer.data.get();
    float* wet = wetBuffer.data.get();
    const float scale = feedbackScale;
    float fed = feedbackSample;
    onSectionCopies(
        [&](FirstOrderSection& inputLowpass, ThirdOrderSection& bandpass, BiquadSection& outputLowpass,
            BiquadSection& regenerationHighpass, FirstOrderSection& returnLowpass)
        {
            for (int i = 0; i < n; ++i)
            {
                const float v = inputLowpass.tick(saturate(saturationTable, wet[i] + fed));
                const float d = delayLine.processSample(v, control[i]);
                const float y = outputLowpass.tick(bandpass.tick(d));
                wet[i] = y;
                fed = scale * returnLowpass.tick(regenerationHighpass.tick(y));
            }
        },
        delayInputLowpass, delayBandpass, delayOutputLowpass, regenerationFilter, feedbackLowpass);
    feedbackSample = fed;
}
