#include "dsp/effects/circuit/WendlowPinnacleRuduriKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/AnalogPrototype.h"
#include "dsp/blocks/filters/BiquadSeriesSystem.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/SectionDesign.h"
#include "dsp/blocks/filters/SectionSeriesSystem.h"
#include "dsp/effects/circuit/WendlowPinnacleToneStack.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;
using QN::ZRB::FX::VN3::CurveAnchor;

namespace
{
// A telling value of a curve: its table index and value.
struct CurvePoint
{
    int index;
    double y;
};

// The stage curves are inverting soft clippers: near unity gain around 0 for the first two stages,
// about -12 for the third; each passes its telling values (which lie on table entries) and is
// completed between them by the monotone cubic.
constexpr CurvePoint stagePoints[] = {
    {0, 0.8207},      {200, 0.693664},   {400, 0.360767},   {500, 0.182637},   {600, 0.0},  {700, -0.18591},
    {800, -0.374052}, {1000, -0.748143}, {1200, -0.978675}, {1400, -0.997089}, {1600, -1.0}};
constexpr CurvePoint finalPoints[] = {
    {0, 4.995546},    {100, 4.722914},  {300, 3.249155},   {500, 1.178716},   {600, 0.012011},  {601, 0.0},
    {700, -1.218417}, {800, -2.501181}, {1000, -3.387733}, {1200, -3.457935}, {1435, -3.493519}};

std::vector<float> sampledCurve(std::span<const CurvePoint> points, int count, double lo, double hi)
{
    const std::vector<double> xs = QN::ZRB::FX::VN3::uniformGrid(lo, hi, count);
    std::vector<CurveAnchor> anchors;
    for (const CurvePoint& p : points)
        anchors.push_back({xs[size_t(p.index)], p.y});
    const std::vector<double> ys = QN::ZRB::FX::VN3::monotoneCubic(anchors, xs);
    return {ys.begin(), ys.end()};
}

const float boostedStage1 = dbToGain(17.0f);
const float boostedStage2 = dbToGain(18.0f);
const float plainStage = dbToGain(12.0f);

// A gain stage over a block: its fixed gain, then its curve, eight samples at a time.
void throughCurve(const TransferCurveTable& curve, float gain, float* x, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8)
        Simd::store(x + i, curve.lookupEverywhere(Simd::load(x + i) * gain));
    for (; i < n; ++i)
        x[i] = curve.lookup(x[i] * gain);
}

// The tone run of the other tone stack takes over: the tone input shelf's state and the output
// equaliser's six (its first and last states) carry on, the stack's own states are those it kept.
template <int From, int To> void handOver(ChunkedSystem<From>& from, ChunkedSystem<To>& to)
{
    constexpr int equaliserStates = 6;
    from.close();
    std::array<float, To> next = to.state();
    next[0] = from.state()[0];
    for (int k = 0; k < equaliserStates; ++k)
        next[size_t(To - equaliserStates + k)] = from.state()[size_t(From - equaliserStates + k)];
    to.restart(next);
}
} // namespace

std::span<const float> WendlowPinnacleRuduriKernel::stageCurveValues()
{
    static const std::vector<float> values =
        sampledCurve(stagePoints, stageCurvePoints, stageCurveMin, stageCurveMax);
    return values;
}

std::span<const float> WendlowPinnacleRuduriKernel::finalStageCurveValues()
{
    static const std::vector<float> values =
        sampledCurve(finalPoints, finalCurvePoints, finalCurveMin, finalCurveMax);
    return values;
}

WendlowPinnacleRuduriKernel::WendlowPinnacleRuduriKernel()
{
    inputAttenuation = dbToGain(-25.1f);
    outputTrim = dbToGain(-2.0f);
}

void WendlowPinnacleRuduriKernel::prepare()
{
    stageCurve.setTable(stageCurveValues().data(), stageCurvePoints, stageCurveMin, stageCurveMax, 0.0f,
                        0.0f);
    finalStageCurve.setTable(finalStageCurveValues().data(), finalCurvePoints, finalCurveMin, finalCurveMax,
                             0.0f, finalCurveSlopeAbove);
    toneStack6.allocate();
    toneStack7.allocate();
    // A rate kept from before a release would make the next setSampleRate skip the rebuild.
    updateToneStack();
    markPrepared();
}

void WendlowPinnacleRuduriKernel::release()
{
    stageCurve.release();
    finalStageCurve.release();
    toneStack6.release();
    toneStack7.release();
    markReleased();
}

void WendlowPinnacleRuduriKernel::reset()
{
    inputRun.reset();
    stage2Run.reset();
    stage3Run.reset();
    toneRun6.reset();
    toneRun7.reset();
}

void WendlowPinnacleRuduriKernel::setSampleRate(float hz)
{
    if (hz == sampleRate) return;
    setSampleRateValue(hz);
    // The fixed sections first: the Gain sections' run takes stage 1's and stage 2's shelves too.
    designFixedFilters();
    designGainFilters();
    updateToneStack();
}

void WendlowPinnacleRuduriKernel::setMaxBlockSize(int32_t frames)
{
    if (frames != maxBlockSize) EffectKernel::setMaxBlockSize(frames);
}

void WendlowPinnacleRuduriKernel::setGain(float v)
{
    if (storeIfChanged(gain, v)) designGainFilters();
}

void WendlowPinnacleRuduriKernel::setVolume(float v)
{
    volume = v;
}

void WendlowPinnacleRuduriKernel::setTone(float v)
{
    if (storeIfChanged(tone, v)) updateToneStack();
}

void WendlowPinnacleRuduriKernel::setContour(float v)
{
    if (storeIfChanged(contour, v)) updateToneStack();
}

void WendlowPinnacleRuduriKernel::setMode(float on)
{
    const int32_t selected = on != 0.0f ? 1 : 0;
    if (selected == mode) return;
    if (selected == 1)
        handOver(toneRun6, toneRun7);
    else
        handOver(toneRun7, toneRun6);
    mode = selected;
    updateToneStack();
}

void WendlowPinnacleRuduriKernel::setBoostActive(float on)
{
    boostActive = on != 0.0f;
}

void WendlowPinnacleRuduriKernel::designFixedFilters()
{
    const float fs = sampleRate;
    designSection(inputPeak, designBiquadPeak, 1.0f, 15.0f, 875.0f, 0.2f, fs);
    designSection(inputLowShelf, designOnePoleLowShelf, 1.0f, -40.0f, 103.25f, fs);
    designSection(inputHighShelf, designOnePoleHighShelf, dbToGain(12.0f), -9.1f, 4630.488f, fs);
    designSection(stage1HighShelf, designOnePoleHighShelf, 1.0f, 4.25f, 2792.224f, fs);
    designSection(stage2HighShelf, designOnePoleHighShelf, 1.0f, 11.7f, 8930.547f, fs);
    designSection(stage2LowShelf, designOnePoleLowShelf, dbToGain(12.0f), 5.85f, 96.3f, fs);
    designSection(stage3Highpass, designOnePoleHighpass, 1.0f, 100.762f, fs);
    designSection(stage3HighShelf, designOnePoleHighShelf, dbToGain(6.0f), -40.0f, 17094.291f, fs);
    designSection(toneInputShelf, designOnePoleHighShelf, dbToGain(-11.0f), -8.0f, 506.934f, fs);
    designSection(outputPeak, designBiquadPeak, 1.0f, 2.8f, 1000.0f, 0.79f, fs);
    designSection(outputLowShelf, designBiquadLowShelf, 1.0f, -8.4f, 1410.0f, 0.7f, fs);
    designSection(outputHighShelf, designBiquadHighShelf, 1.0f, 3.9f, 3440.0f, 0.25f, fs);
    inputRun.design(sectionSeriesSystem(inputPeak, inputLowShelf, inputHighShelf));
    stage3Run.design(sectionSeriesSystem(stage3Highpass, stage3HighShelf));
}

// The Gain pot sets the two quadratics c s^2 + b s + 1 (zeros) and f s^2 + e s + 1 (poles); the first
// section takes the smaller zero and pole, the second the larger ones, each as
// H(s) = (g0 + g1 s)/(h0 + s). The roots are taken in the
// forms that neither cancel nor divide by f, which vanishes at Gain 0.
void WendlowPinnacleRuduriKernel::designGainFilters()
{
    const float a = gain > 0.0f ? std::min(std::pow(gain, 3.321928f), 0.99f) : 0.0f; // NaN reads as 0
    const float b = 0.0002959f - 0.000075f * a;
    const float c = 0.0000000165675f * (1.0f - a);
    const float q = std::sqrt(b * b - 4.0f * c);
    const float e = 0.00015020618f + 0.0000023195876f * a - 0.000038659793f * a * a;
    const float f = 0.000000008539948f * (a - a * a);
    const float r = std::sqrt(e * e - 4.0f * f);
    if (a == 0.0f)
        AnalogPrototype<1>{{0.0f, 0.0f}, {1.0f, 1.0f}}.designInto(gainSection1, sampleRate);
    else
        AnalogPrototype<1>{{2.0f / (b + q), 1.0f}, {2.0f / (e + r), 1.0f}}.designInto(gainSection1,
                                                                                      sampleRate);

    const float z = (-b - q) / (2.0f * c);
    const float inversePole = -2.0f * f / (e + r); // 1/p, p = (-e - r)/(2f)
    if (a > 0.15649858f && a < 0.8786296f)
        AnalogPrototype<1>{{-z, 1.0f}, {-1.0f / inversePole, 1.0f}}.designInto(gainSection2, sampleRate);
    else
    {
        // The pole moved to 20 kHz, the DC gain z/p kept.
        constexpr float w = 125663.71f;
        AnalogPrototype<1>{{z * w * inversePole, w * inversePole}, {w, 1.0f}}.designInto(gainSection2,
                                                                                         sampleRate);
    }
    stage2Run.design(
        sectionSeriesSystem(stage1HighShelf, gainSection1, gainSection2, stage2HighShelf, stage2LowShelf));
}

void WendlowPinnacleRuduriKernel::updateToneStack()
{
    if (sampleRate <= 0.0f || !toneStack6.isReady()) return;
    const double t = std::clamp(double(tone), 0.001, 0.999);
    const double k = std::clamp(std::pow(double(contour), 0.3010299952006788), 0.0, 0.999);
    // The tone run: the tone input shelf, the stack and the output equaliser in series.
    const auto design =
        [this, t, k]<int S>(LinearStateSpaceFilter<S, double>& stack, ChunkedSystem<S + 7>& run)
    {
        WendlowPinnacleToneStack::write(stack, t, k);
        stack.discretize(sampleRate);
        run.design(systemsInSeries<S + 1, 6>(
            systemsInSeries<1, S>(sectionSeriesSystem(toneInputShelf), ChunkedStateSpace<S>::systemOf(stack)),
            sectionSeriesSystem(outputPeak, outputLowShelf, outputHighShelf)));
    };
    if (mode == 1)
        design(toneStack7, toneRun7);
    else
        design(toneStack6, toneRun6);
}

VANTOR_LATENCY_BOUND void WendlowPinnacleRuduriKernel::process(const float* in, float* out, int n)
{
    if (n <= 0) return;
    int i = 0;
    for (; i + 8 <= n; i += 8)
        Simd::store(out + i, Simd::load(in + i) * inputAttenuation);
    for (; i < n; ++i)
        out[i] = in[i] * inputAttenuation;
    inputRun.process(out, out, n);
    throughCurve(stageCurve, boostActive ? boostedStage1 : plainStage, out, n);
    stage2Run.process(out, out, n);
    throughCurve(stageCurve, boostActive ? boostedStage2 : plainStage, out, n);
    stage3Run.process(out, out, n);
    throughCurve(finalStageCurve, 1.0f, out, n);
    if (mode == 1)
        toneRun7.process(out, out, n);
    else
        toneRun6.process(out, out, n);

    const float level = outputTrim * volume / clipLevel;
    const Simd::Float8 low = Simd::splat(-clipLevel), high = Simd::splat(clipLevel);
    for (i = 0; i + 8 <= n; i += 8)
    {
        const Simd::Float8 x = Simd::load(out + i) * outputScale;
        const Simd::Float8 above = x < low ? low : x;
        Simd::store(out + i, (high < above ? high : above) * level);
    }
    for (; i < n; ++i)
        out[i] = std::clamp(out[i] * outputScale, -clipLevel, clipLevel) * level;
}
