#include "dsp/effects/drive/TrebleBoosterKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace QN::ZRB::TK;

namespace
{
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float curveLow = -0.2f, curveHigh = 0.2f;
constexpr float slopeBelow = -0.06818771f, slopeAbove = -0.093460076f;

// The measured curve at every 40th grid point, x = -0.2 + 0.02 k; the cubic fills the rest.
constexpr double measured[] = {2.77892208,  2.77691507,  2.77269506,  2.76384711,  2.745327,    2.70662189,
                               2.62589192,  2.45808601,  2.11155605,  1.40505898,  0.0,         -2.66805005,
                               -5.1547761,  -5.18490314, -5.19710779, -5.20451403, -5.20967484, -5.21354485,
                               -5.21658278, -5.21904612, -5.22108889};

// Per voicing: the input high-pass's upper and lower pole and the output high-pass's pole, rad/s.
struct Voicing
{
    float inputPole, inputLowPole, outputPole;
};
constexpr Voicing voicings[] = {
    {11309.733f, 314.15927f, 100.53097f},
    {12566.371f, 263.8938f, 408.40704f},
    {12566.371f, 289.02652f, 376.99112f},
};

} // namespace

const std::array<float, TrebleBoosterKernel::curveSize>& TrebleBoosterKernel::curveValues()
{
    static const std::array<float, curveSize> values = []
    {
        using namespace QN::ZRB::FX::VN3;
        const std::vector<double> grid = uniformGrid(curveLow, curveHigh, curveSize);
        std::vector<CurveAnchor> anchors;
        for (size_t k = 0; k < std::size(measured); ++k)
            anchors.push_back({grid[40 * k], measured[k]});
        return toFloatTable<curveSize>(monotoneCubic(anchors, grid));
    }();
    return values;
}

void TrebleBoosterKernel::prepare()
{
    curve.release();
    curve.setTable(curveValues().data(), curveSize, curveLow, curveHigh, slopeBelow, slopeAbove);
    markPrepared();
}

void TrebleBoosterKernel::release()
{
    curve.release();
    markReleased();
}

void TrebleBoosterKernel::reset()
{
    oversampler.clear();
    inputLast = {};
    toneLast = highpassLast = lowpassLast = FirstOrderMemory{};
}

void TrebleBoosterKernel::setSampleRate(float hz)
{
    sampleRate = hz;
    designFilters();
}

void TrebleBoosterKernel::setMaxBlockSize(int32_t frames)
{
    maxBlockSize = frames;
}

void TrebleBoosterKernel::setVolume(float x)
{
    volume = x;
    designTone();
}

void TrebleBoosterKernel::setDecade(float value)
{
    decade = value >= 2.0f ? 2 : (value >= 1.0f ? 1 : 0);
    designFilters();
    reset();
}

void TrebleBoosterKernel::designFilters()
{
    const Voicing& v = voicings[decade];
    bilinearSecondOrder(inputFilter.b, inputFilter.a, 0.0f, 0.0f, 1.0f, v.inputPole * v.inputLowPole,
                        v.inputPole + v.inputLowPole, 1.0f, sampleRate);
    bilinearFirstOrder(decadeHighpass.b, decadeHighpass.a, 0.0f, 1.0f, v.outputPole, 1.0f, sampleRate);
    const float w = twoPi * prewarpFrequency(17600.0f, sampleRate);
    bilinearFirstOrder(decadeLowpass.b, decadeLowpass.a, w, 0.0f, w, 1.0f, sampleRate);
    designTone();
}

// Voicing 1 closes a low-pass from 20 kHz to 6.5 kHz as the volume rises; voicing 2 cuts a shelf
// above 7.5 kHz by up to 10 dB. Voicing 0 has no tone section.
void TrebleBoosterKernel::designTone()
{
    if (decade == 1)
    {
        const float corner = 6500.0f + 13500.0f * std::pow(1.0f - volume, 0.231325f);
        const float w = twoPi * prewarpFrequency(corner, sampleRate);
        bilinearFirstOrder(decadeTone.b, decadeTone.a, w, 0.0f, w, 1.0f, sampleRate);
    }
    else if (decade == 2)
        designOnePoleHighShelfMidpoint(decadeTone.b, decadeTone.a, 1.0f, -10.0f * volume, 7500.0f,
                                       sampleRate);
}

// The transistor curve at four times the rate, in place: the input filter runs beside the interpolation,
// the steps after the curve (each sample through all of them in turn) beside the decimation. Each filter
// waits on its last output through one multiply-add.
template <typename... After> void TrebleBoosterKernel::run(float* samples, int n, After&... after)
{
    DirectBiquadRun input(inputFilter, inputLast);
    oversampler.process(
        samples, n, [this](auto v) { return curve.lookup(v); }, [&](float x) { return input.tick(x); },
        [&](float x)
        {
            ((x = float(after.tick(x))), ...);
            return x;
        });
    input.keep(inputLast);
}

VANTOR_LATENCY_BOUND void TrebleBoosterKernel::process(const float* in, float* out, int n)
{
    if (n <= 0) return;
    if (in != out) std::copy_n(in, n, out);
    GainStep level{decade == 0 ? volume * 1.41f : volume};
    DirectFirstOrderRun tone(decadeTone, toneLast), highpass(decadeHighpass, highpassLast),
        lowpass(decadeLowpass, lowpassLast);
    if (decade == 0)
        run(out, n, highpass, level);
    else if (decade == 1)
        run(out, n, tone, highpass, level);
    else
        run(out, n, tone, highpass, lowpass, level);
    tone.keep(toneLast);
    highpass.keep(highpassLast);
    lowpass.keep(lowpassLast);
}
