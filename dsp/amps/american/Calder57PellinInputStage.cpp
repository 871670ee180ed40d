#include "dsp/amps/american/Calder57PellinInputStage.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"

#include <array>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr int curvePoints = 1001;
constexpr float curveLow = -3.0f, curveHigh = 7.0f;
constexpr float slopeAbove = -0.7003784f;

// The first triode's plate signal (volts) against its grid signal: the known rows completed by the
// monotone cubic, flat where the tube cuts off below -3 V.
const std::array<float, curvePoints>& triodeCurve()
{
    static const std::array<float, curvePoints> values = []
    {
        constexpr CurveAnchor anchors[] = {
            {-3.0, 88.9136}, {-1.0, 54.7579}, {-0.1, 6.31688}, {0.0, -1.14797e-7}, {0.1, -6.46237},
            {1.0, -69.5863}, {2.0, -141.39},  {3.0, -172.976}, {5.0, -181.492},    {7.0, -183.667}};
        return toFloatTable<curvePoints>(
            monotoneCubic(anchors, uniformGrid(curveLow, curveHigh, curvePoints), 0.0, slopeAbove));
    }();
    return values;
}
} // namespace

Calder57PellinInputStage::Calder57PellinInputStage()
{
    shelf.init();
    reset();
}

void Calder57PellinInputStage::reset()
{
    shelf.clearState();
    curveStep.clear();
}

void Calder57PellinInputStage::prepare()
{
    curve.release();
    curve.setTable(triodeCurve().data(), curvePoints, curveLow, curveHigh, 0.0f, slopeAbove);
    ready = true;
}

void Calder57PellinInputStage::release()
{
    work.init();
    curve.release();
    ready = false;
}

void Calder57PellinInputStage::setSampleRate(float fs)
{
    if (fs == sampleRate) return;
    sampleRate = fs;
    // Designed and run in double precision: at 5.8 Hz single-precision coefficients lose the shelf (its
    // DC gain comes out 1.6 to 2 dB off).
    double b[3], a[2];
    TK::designBiquadHighShelfD(b, a, TK::dbToGain(-5.65f), 5.65f, 5.8f, 0.7f, fs);
    shelf.setCoefficientValues(b[0], b[1], b[2], a[0], a[1]);
}

void Calder57PellinInputStage::setMaxBlockSize(int n)
{
    maxBlockSize = n;
    TK::allocateSampleBuffer(work, 2 * n);
}

void Calder57PellinInputStage::process(float* samples, int n)
{
    if (n < 1) return;
    if (instruments == 1)
        for (int t = 0; t < n; ++t)
            samples[t] *= 0.5f;
    shelf.process(samples, samples, n);
    curveStep.process(curve, samples, n, oversampling, work.data.get());
}

} // namespace QN::ZRB::FX::VN3
