#include "dsp/amps/british-chime/OptoBandCompressor.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/MonotoneCurve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr int curvePoints = 115;
constexpr float lowestVoltage = 1.7f, highestVoltage = 7.4f;
constexpr float slopeBelow = -7262635.5f, slopeAbove = -39.0625f; // ohm per volt

// The cell's resistance in ohm at 115 control voltages spread evenly over [1.7, 7.4] V: the
// shape-preserving cubic in log R through the cell's measured points. The point one step below 7.4 V
// lies on the end slope, so the last interval already continues as the curve does above the range.
const std::array<float, curvePoints>& cellResistanceTable()
{
    static const std::array<float, curvePoints> table = []
    {
        const double step = (highestVoltage - lowestVoltage) / double(curvePoints - 1);
        const CurveAnchor measured[] = {{1.7, 1700000.0},
                                        {1.75, 1336868.25},
                                        {1.8, 1005978.3},
                                        {2.0, 230000.0},
                                        {2.5, 68000.0},
                                        {3.0, 38000.0},
                                        {4.0, 20000.0},
                                        {5.0, 13500.0},
                                        {6.0, 9900.0},
                                        {7.0, 8100.0},
                                        {7.4 - step, 8000.0 - slopeAbove * step},
                                        {7.4, 8000.0}};
        return toFloatTable<curvePoints>(
            monotoneCubicOfLog(measured, uniformGrid(lowestVoltage, highestVoltage, curvePoints)));
    }();
    return table;
}

// Envelopes below the smallest normal float are flushed to 0: far below any that moves the control
// voltage off its rest, and a long silence would otherwise leave the envelope in subnormal numbers.
constexpr float negligibleEnvelope = std::numeric_limits<float>::min();
} // namespace

OptoBandCompressor::OptoBandCompressor()
{
    normalisingGain.setTarget(0.0f);
    outputGain.setTarget(TK::dbToGain(2.0f));
    detectorGain.setTarget(0.45f * detectorGainScale);
}

std::array<SmoothedGain*, 4> OptoBandCompressor::everyGain()
{
    return {&normalisingGain, &inputGain, &outputGain, &detectorGain};
}

void OptoBandCompressor::prepare()
{
    const auto& table = cellResistanceTable();
    resistanceCurve.release();
    resistanceCurve.setTable(table.data(), curvePoints, lowestVoltage, highestVoltage, slopeBelow,
                             slopeAbove);
    for (SmoothedGain* g : everyGain())
        g->prepare();
    detector.activate();
    restResistance = resistanceCurve.lookup(restVoltage);
    cellResistance = restResistance;
    setSeriesResistance(defaultSeriesSetting);
}

void OptoBandCompressor::release()
{
    resistanceCurve.release();
    for (SmoothedGain* g : everyGain())
        g->release();
    detector.deactivate();
}

void OptoBandCompressor::setSampleRate(float fs)
{
    for (SmoothedGain* g : everyGain())
        g->setSampleRate(fs);
    detector.setSampleRate(fs);
}

void OptoBandCompressor::reset()
{
    for (SmoothedGain* g : {&inputGain, &outputGain, &detectorGain})
        g->reset();
    normalisingGain.resetTo(1.0f);
    detector.envelope = 0.0f;
    cellResistance = restResistance;
}

void OptoBandCompressor::setSeriesResistance(float x)
{
    seriesResistance = x * ohmsPerSeriesUnit;
    normalisingGain.setTarget((seriesResistance + restResistance) / restResistance);
}

void OptoBandCompressor::setOutputGainDb(float dB)
{
    outputGain.setTarget(TK::dbToGain(dB));
}

void OptoBandCompressor::setDetectorInputGainDb(float dB)
{
    detectorInputGain = TK::dbToGain(dB);
}

// While every gain holds its target the gains are constants for the block; otherwise each steps per
// sample. Both paths do the same arithmetic.
bool OptoBandCompressor::holdsEveryGain()
{
    return std::ranges::all_of(everyGain(), [](const SmoothedGain* g) { return g->isHolding(); });
}

VANTOR_LATENCY_BOUND void OptoBandCompressor::process(const float* in, float* out, int n)
{
    if (holdsEveryGain())
    {
        const Gains g = stepGains();
        run(in, out, n, [g] { return g; });
    }
    else
        run(in, out, n, [this] { return stepGains(); });
}

OptoBandCompressor::Gains OptoBandCompressor::stepGains()
{
    for (SmoothedGain* g : everyGain())
        g->step();
    return {inputGain.value(), detectorGain.value(), normalisingGain.value(), outputGain.value()};
}

// The follower's envelope and the cell's resistance are held in locals over the block (the output may
// not alias them) and stored back after it.
template <typename GainsAt>
void OptoBandCompressor::run(const float* in, float* out, int n, const GainsAt& gainsAt)
{
    const float attack = detector.attackCoefficient, release = detector.releaseCoefficient;
    const float controlGain = detector.outputGain, sensing = detectorInputGain, series = seriesResistance;
    float envelope = detector.envelope, r = cellResistance;
    for (int i = 0; i < n; ++i)
    {
        const Gains g = gainsAt();
        const float d = in[i] * g.input;
        const float e = std::fabs(d * sensing * g.detector);
        const float env = TK::EnvelopeFollower::follow(envelope, e, attack, release);
        envelope = env < negligibleEnvelope ? 0.0f : env;
        r = resistanceCurve.lookup(restVoltage + envelope * controlGain);
        out[i] = d * (r / (r + series) * g.normalising) * g.output;
    }
    detector.envelope = envelope;
    cellResistance = r;
}

// run's arithmetic on the lanes {a, b, a, b}.
VANTOR_LATENCY_BOUND void OptoBandCompressor::processPair(OptoBandCompressor& a, float* x,
                                                          OptoBandCompressor& b, float* y, int n)
{
    if (!a.holdsEveryGain() || !b.holdsEveryGain())
    {
        a.process(x, x, n);
        b.process(y, y, n);
        return;
    }
    using TK::Float4, TK::Lanes4;
    const auto lanes = [](float p, float q) { return Float4{p, q, p, q}; };
    const auto pick = [](Lanes4 mask, Float4 p, Float4 q)
    { return Float4((mask & Lanes4(p)) | (~mask & Lanes4(q))); };
    const Gains ga = a.stepGains(), gb = b.stepGains();
    const Float4 input = lanes(ga.input, gb.input), detector = lanes(ga.detector, gb.detector),
                 normalising = lanes(ga.normalising, gb.normalising), output = lanes(ga.output, gb.output);
    const Float4 attack = lanes(a.detector.attackCoefficient, b.detector.attackCoefficient),
                 release = lanes(a.detector.releaseCoefficient, b.detector.releaseCoefficient),
                 controlGain = lanes(a.detector.outputGain, b.detector.outputGain),
                 sensing = lanes(a.detectorInputGain, b.detectorInputGain),
                 series = lanes(a.seriesResistance, b.seriesResistance);
    Float4 envelope = lanes(a.detector.envelope, b.detector.envelope),
           r = lanes(a.cellResistance, b.cellResistance);
    for (int i = 0; i < n; ++i)
    {
        const Float4 d = lanes(x[i], y[i]) * input;
        const Float4 level = d * sensing * detector;
        const Float4 e = Float4(Lanes4(level) & std::numeric_limits<int32_t>::max()); // |level|
        const Float4 env = e + pick(envelope <= e, attack, release) * (envelope - e);
        envelope = pick(env < negligibleEnvelope, Float4{}, env);
        r = a.resistanceCurve.lookup(restVoltage + envelope * controlGain);
        const Float4 out = d * (r / (r + series) * normalising) * output;
        x[i] = out[0];
        y[i] = out[1];
    }
    a.detector.envelope = envelope[0];
    b.detector.envelope = envelope[1];
    a.cellResistance = r[0];
    b.cellResistance = r[1];
}

} // namespace QN::ZRB::FX::VN3
