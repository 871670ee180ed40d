#include "dsp/amps/british-crunch/PushPullPowerStage.h"

#include "dsp/amps/british-crunch/FusedPortRun.h"
#include "dsp/amps/british-crunch/GridDiodeCurve.h"
#include "dsp/amps/british-crunch/PushPullPowerCurves.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Float4.h"

#include <algorithm>
#include <cstring>

namespace QN::ZRB::FX::VN3
{
namespace
{

using Stage = PushPullPowerStage::CouplingStage;

// A coupling capacitor of 22 nF from a source of resistance Rs to a node that a grid leak Rg returns to
// the bias u2; from the node a series resistance leads to the grid, whose junction against the cathode
// u1 is the port; the stage emits the node voltage less a tap resistance times the grid current. With
// Rt = Rs + Rg, Rp = Rs Rg / Rt and a = Rg / Rt: A = -1/(C Rt), B = (-A, 0, A), c = a/C, d = -a,
// e = (a, -1, 1 - a), f = -(Rp + Rport) and the output row (-a, a, 1 - a, -(Rp + Rtap)). The stored
// values are those of the circuit.
struct CouplingConstants
{
    Stage::Network network;
    Stage::OutputRow output;
    Stage::RestState rest;
};

constexpr CouplingConstants coupling(float pole, float c, float d, float e0, float e2, float f,
                                     float currentTap, float cathode, float bias)
{
    CouplingConstants k{};
    k.network.A = {{{pole}}};
    k.network.B = {{{-pole, 0.0f, pole}}};
    k.network.c = {c};
    k.network.d = {d};
    k.network.e = {e0, -1.0f, e2};
    k.network.f = f;
    k.output.state = {d};
    k.output.input = {e0, 0.0f, e2};
    k.output.current = currentTap;
    k.rest.up = {0.0f, cathode, bias};
    return k;
}

// Rs 38.5 kOhm, Rg 1 MOhm, Rport 50 kOhm, Rtap 0; the cathode sits at 4.5 V and the leak returns to 0 V.
constexpr CouplingConstants inputCouplingConstants =
    coupling(-43.7694206f, 43769424.0f, -0.962927282f, 0.962927282f, 0.0370726995f, -87072.7031f,
             -37072.6992f, PushPullPowerStage::inputCathode, 0.0f);
// Rs 60.5134 kOhm, Rg 220 kOhm, Rport 7.6 kOhm, Rtap 5.6 kOhm; cathode 0 V, bias -40 V.
constexpr CouplingConstants sideAConstants =
    coupling(-162.040558f, 35648924.0f, -0.784276307f, 0.784276307f, 0.215723619f, -55059.1953f, -53059.1953f,
             0.0f, PushPullPowerStage::gridBias);
// Rs 55.1935 kOhm, otherwise as side A.
constexpr CouplingConstants sideBConstants =
    coupling(-165.173004f, 36338064.0f, -0.799437404f, 0.799437404f, 0.200562581f, -51723.7656f, -49723.7695f,
             0.0f, PushPullPowerStage::gridBias);

using TK::Simd::Float8;
using TK::Simd::Lanes8;

// The curve at eight finite values, lane for lane the single lookup: the cell read is taken at the value
// held inside the range and a lane outside it takes its end line instead, so that values beyond the
// range (a driven splitter or a tube past cutoff) keep the lanes together.
[[gnu::always_inline]] inline Float8 lookupFinite(const TK::TransferCurveTable& curve, Float8 x)
{
    const float last = float(curve.lastIndex);
    const Float8 d = x - curve.xMin, t = curve.scale * d;
    const Lanes8 below = !(t >= 0.0f), above = t >= last;
    const Float8 held = below ? 0.0f : (above ? last - 1.0f : t);
    const Lanes8 i = __builtin_convertvector(held, Lanes8);
    const Float8 fraction = held - __builtin_convertvector(i, Float8);
    // Each lane's two entries in one load; lanes 0, 1, 4, 5 gathered in one vector and 2, 3, 6, 7 in the
    // other, so that splitting the pairs into lower and upper entries stays within each half.
    using Pair = float __attribute__((vector_size(8)));
    const float* v = curve.table.get();
    const auto pair = [v](int32_t k)
    {
        Pair p;
        std::memcpy(&p, v + k, sizeof p);
        return p;
    };
    const TK::Float4 p01 = __builtin_shufflevector(pair(i[0]), pair(i[1]), 0, 1, 2, 3);
    const TK::Float4 p23 = __builtin_shufflevector(pair(i[2]), pair(i[3]), 0, 1, 2, 3);
    const TK::Float4 p45 = __builtin_shufflevector(pair(i[4]), pair(i[5]), 0, 1, 2, 3);
    const TK::Float4 p67 = __builtin_shufflevector(pair(i[6]), pair(i[7]), 0, 1, 2, 3);
    const Float8 even = __builtin_shufflevector(p01, p45, 0, 1, 2, 3, 4, 5, 6, 7);
    const Float8 odd = __builtin_shufflevector(p23, p67, 0, 1, 2, 3, 4, 5, 6, 7);
    const Float8 a = __builtin_shufflevector(even, odd, 0, 2, 8, 10, 4, 6, 12, 14);
    const Float8 b = __builtin_shufflevector(even, odd, 1, 3, 9, 11, 5, 7, 13, 15);
    const Float8 inside = a + fraction * (b - a);
    const Float8 low = v[0] + curve.slopeBelow * d;
    const Float8 high = v[curve.lastIndex] + curve.slopeAbove * (x - curve.xMax);
    return below ? low : (above ? high : inside);
}

// Two curves over a run, first(inFirst) and second(inSecond) side by side, eight samples at a time where
// the run allows: lane for lane the single lookup. Eight finite values on both take lookupFinite; a NaN
// or an infinity takes the single lookups. The inputs may be one array and either may equal its output.
void lookupPairRun(const TK::TransferCurveTable& first, const TK::TransferCurveTable& second,
                   const float* inFirst, const float* inSecond, float* outFirst, float* outSecond, int n)
{
    constexpr float largest = 3.0e38f;
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        const Float8 x = TK::Simd::load(inFirst + i), y = TK::Simd::load(inSecond + i);
        const Lanes8 nonFinite = (!(x > -largest && x < largest)) | (!(y > -largest && y < largest));
        if (TK::Simd::anyLane(nonFinite))
        {
            for (int k = i; k < i + 8; ++k)
            {
                const float xk = inFirst[k], yk = inSecond[k];
                outFirst[k] = first.lookup(xk);
                outSecond[k] = second.lookup(yk);
            }
        }
        else
        {
            TK::Simd::store(outFirst + i, lookupFinite(first, x));
            TK::Simd::store(outSecond + i, lookupFinite(second, y));
        }
    }
    for (; i < n; ++i)
    {
        const float x = inFirst[i], y = inSecond[i];
        outFirst[i] = first.lookup(x);
        outSecond[i] = second.lookup(y);
    }
}

void prepareStage(Stage& stage, int points)
{
    stage.allocate();
    stage.portTable().allocateUniform(points, 0.0f, 1.0f);
    fillGridDiodeCurve(stage.portTable(), 0.0f, 0.0f);
    stage.setOutputRow({});
}

void designStage(Stage& stage, const CouplingConstants& k, float rate)
{
    stage.design(k.network, rate);
    stage.setOutputRow(k.output);
    stage.setRestState(k.rest);
    stage.reset();
}

} // namespace

// The grid junction's table at 5 mV a point by default. A driven grid's port voltage, sheared by the
// series resistance, crosses every cell between two samples in the walk to its cell; finer points buy
// nothing that is heard and make that walk longer.
void PushPullPowerStage::prepare(int points)
{
    loadPushPullCurve(splitterA, PushPullCurve::splitterA);
    loadPushPullCurve(splitterB, PushPullCurve::splitterB);
    loadPushPullCurve(powerTube, PushPullCurve::powerTube);
    for (Stage* stage : {&inputCoupling, &sideA, &sideB})
        prepareStage(*stage, points);
}

void PushPullPowerStage::release()
{
    for (TK::TransferCurveTable* curve : {&splitterA, &splitterB, &powerTube})
        curve->release();
    for (Stage* stage : {&inputCoupling, &sideA, &sideB})
        stage->release();
}

void PushPullPowerStage::design(float rate)
{
    designStage(inputCoupling, inputCouplingConstants, rate);
    designStage(sideA, sideAConstants, rate);
    designStage(sideB, sideBConstants, rate);
}

void PushPullPowerStage::reset()
{
    for (Stage* stage : {&inputCoupling, &sideA, &sideB})
        stage->reset();
}

void PushPullPowerStage::settle()
{
    inputCoupling.reset();
    // With silence in, each grid node sits at the bias and the coupling cap holds the difference.
    const Stage::RestState charged{.x = {-gridBias}, .up = {0.0f, 0.0f, gridBias}, .v = gridBias, .ip = 0.0f};
    sideA.load(charged);
    sideB.load(charged);
}

VANTOR_LATENCY_BOUND void PushPullPowerStage::processInputCoupling(float* samples, int count)
{
    // The cathode and the leak's return hold at the values the stage was last given.
    FusedPortRun<1, 3> stage(inputCoupling);
    stage.process(samples, count);
    stage.keepInto(inputCoupling);
}

VANTOR_LATENCY_BOUND void PushPullPowerStage::processPushPull(const float* in, float* out,
                                                              int count)
{
    // In runs: the splitter's two curves, the two grid stages, the tube curve on each side and the
    // difference, each over the run, so that the curves read eight samples at a time and only the grid
    // stages' chains run sample by sample, side by side.
    using Grid = FusedPortRun<1, 3>;
    constexpr int run = Grid::runLength;
    alignas(32) float a[run], b[run];
    Grid gridA(sideA), gridB(sideB);
    Grid::RunTerms termsA, termsB;
    for (int at = 0; at < count; at += run)
    {
        const int n = std::min(run, count - at);
        lookupPairRun(splitterA, splitterB, in + at, in + at, a, b, n);
        gridA.beginRun(a, termsA, n);
        gridB.beginRun(b, termsB, n);
        for (int k = 0; k < n; ++k)
        {
            gridA.advance(termsA, k);
            gridB.advance(termsB, k);
        }
        gridA.finishRun(a, termsA, n);
        gridB.finishRun(b, termsB, n);
        lookupPairRun(powerTube, powerTube, a, b, a, b, n);
        for (int i = 0; i < n; ++i)
            out[at + i] = (a[i] - b[i]) * pushPullScale;
    }
    gridA.keepInto(sideA);
    gridB.keepInto(sideB);
}

} // namespace QN::ZRB::FX::VN3
