#include "dsp/effects/circuit/WendoOctaveKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"

#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/NodalCircuit.h"
#include "dsp/blocks/filters/StateSpaceMatrix.h"
#include "dsp/blocks/units/NonFinite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

using namespace QN::ZRB::TK;
using QN::ZRB::FX::VN3::CurveAnchor;

// The loops over a circuit's three ports in the solves' equations are unrolled in full, as the solver's
// own are: a plain -O2 build keeps them as loops.

namespace
{
constexpr double supply = 9.0;
constexpr double outputBaseCurrent = 4.3e-7; // drawn from the tone circuit's output node, amperes
// The tone step's inputs: the supply and the output element's base current held, the octave output moving.
constexpr std::array<double, 3> toneFixedInputs = {supply, outputBaseCurrent, 0.0};

// A measured element curve: uniform samples over [lo, hi] through its telling values (a shape-preserving
// cubic between the first and the last), straight beyond both ends of them; the samples may reach past
// those ends, along the straight lines.
struct ElementCurve
{
    int points;
    double lo, hi;
    float slopeBelow, slopeAbove;
    std::span<const CurveAnchor> anchors;
    bool odd = false; // the anchors give x >= 0; the curve is mirrored through the origin
};

// The curve's values on its grid.
std::vector<double> gridValues(const ElementCurve& curve)
{
    std::vector<CurveAnchor> anchors;
    if (curve.odd)
        for (auto it = curve.anchors.rbegin(); it != curve.anchors.rend(); ++it)
            if (it->x > 0.0) anchors.push_back({-it->x, -it->y});
    anchors.insert(anchors.end(), curve.anchors.begin(), curve.anchors.end());
    const double first = anchors.front().x, last = anchors.back().x;
    const auto xs = QN::ZRB::FX::VN3::uniformGrid(curve.lo, curve.hi, curve.points);
    std::vector<double> within(xs.size());
    std::transform(xs.begin(), xs.end(), within.begin(),
                   [&](double x) { return std::clamp(x, first, last); });
    auto ys = QN::ZRB::FX::VN3::monotoneCubic(anchors, within);
    for (size_t k = 0; k < xs.size(); ++k)
        ys[k] += (xs[k] < first ? curve.slopeBelow : curve.slopeAbove) * (xs[k] - within[k]);
    return ys;
}

void build(TransferCurveTable& table, const ElementCurve& curve)
{
    const auto ys = gridValues(curve);
    std::vector<float> values(ys.begin(), ys.end());
    table.release();
    table.setTable(values.data(), curve.points, float(curve.lo), float(curve.hi), curve.slopeBelow,
                   curve.slopeAbove);
}

// The same points held in double: read as the float table is, without a conversion at each read.
void build(RoundedCurveTable& table, const ElementCurve& curve)
{
    const auto ys = gridValues(curve);
    const double lo = float(curve.lo), hi = float(curve.hi), perStep = (curve.points - 1) / (hi - lo);
    table.build(curve.points, float(lo), float(hi), curve.slopeBelow, curve.slopeAbove,
                [&](double x) { return ys[size_t(std::lround((x - lo) * perStep))]; });
}

// A germanium-like diode with a large reverse leakage current.
constexpr CurveAnchor diodeAnchors[] = {{-1, -2.6000009e-6}, {-0.2, -2.5792849e-6}, {0, 5.5e-20},
                                        {0.1, 2.6413460e-5}, {0.2, 3.0842191e-4},   {0.4, 9.3845930e-3},
                                        {0.6, 0.032288119},  {1, 0.087481007}};
// The splitter transistor's third current.
constexpr CurveAnchor i2Anchors[] = {
    {0, -2.5562250e-10}, {0.5, 1.0248080e-8}, {0.7, 2.7425401e-7}, {0.9, 7.6498298e-5}, {1, 1.6495460e-4}};
// The splitter transistor's collector-side and emitter-side currents, with Octave-Up off and on.
constexpr CurveAnchor i0OffAnchors[] = {{0.4, 9.981954e-4},   {0.62, 1.0179901e-3}, {0.664, 1.0260770e-3},
                                        {0.708, 7.486845e-4}, {0.752, 3.758375e-4}, {0.796, 7.795455e-6},
                                        {0.84, 6.457724e-10}};
constexpr CurveAnchor i1OffAnchors[] = {{0.4, -1.0769690e-3},
                                        {0.62, -1.0517330e-3},
                                        {0.708, -7.455962e-4},
                                        {0.796, -7.775383e-6},
                                        {0.84, -3.758124e-10}};
constexpr CurveAnchor i0OnAnchors[] = {{0.4, 1.0300990e-3},
                                       {0.664, 1.0590930e-3},
                                       {0.708, 8.026271e-4},
                                       {0.796, 2.1011990e-8},
                                       {0.84, 6.760020e-10}};
constexpr CurveAnchor i1OnAnchors[] = {{0.4, -1.1066670e-3},
                                       {0.664, -1.0600711e-3},
                                       {0.708, -7.959221e-4},
                                       {0.796, -2.0812100e-8},
                                       {0.84, -3.959646e-10}};
// The tone circuit's clipping element, odd.
constexpr CurveAnchor clipAnchors[] = {
    {0, 0},           {0.25, 3.9917691e-7}, {0.5, 6.9133028e-5}, {0.75, 0.010844190}, {1, 0.22943670},
    {1.5, 1.1603340}, {2, 2.1974640},       {3, 4.3363390},      {4, 6.5048709}};
// The output element: the current driving the volume stage against the tone circuit's output voltage.
constexpr CurveAnchor outputAnchors[] = {{0, 2.5756960e-10},  {0.25, 4.0150250e-10}, {0.5, 2.0101311e-6},
                                         {0.6, 2.4882740e-5}, {0.8, 1.2826369e-4},   {1, 2.4826839e-4},
                                         {1.5, 5.6224398e-4}, {1.854, 7.6481159e-4}, {2, 7.5586519e-4}};

constexpr ElementCurve diodeCurve{1001, -1, 1, 0.0f, 0.14339015f, diodeAnchors};
// The splitter's three curves share one grid, so that they are read together: the collector-side and
// emitter-side curves' 1000 steps over [0.4, 0.84] continued along their end lines, and the third current's
// curve over [0, 1] read on the same steps.
constexpr double splitterStep = (0.84 - 0.4) / 1000.0;
constexpr int splitterPoints = 910 + 1000 + 364 + 1;
constexpr double splitterLo = 0.4 - 910 * splitterStep, splitterHi = 0.84 + 364 * splitterStep;
constexpr ElementCurve splitterCurve(float slopeBelow, float slopeAbove, std::span<const CurveAnchor> anchors)
{
    return {splitterPoints, splitterLo, splitterHi, slopeBelow, slopeAbove, anchors};
}
constexpr ElementCurve i2Curve = splitterCurve(2.1926905e-12f, 0.00090899994f, i2Anchors);
constexpr ElementCurve i0OffCurve = splitterCurve(7.937409e-7f, 4.792884e-10f, i0OffAnchors);
constexpr ElementCurve i1OffCurve = splitterCurve(0.0f, -4.9139987e-10f, i1OffAnchors);
constexpr ElementCurve i0OnCurve = splitterCurve(2.3812229e-6f, 2.486269e-9f, i0OnAnchors);
constexpr ElementCurve i1OnCurve = splitterCurve(2.1166425e-6f, -2.5377431e-9f, i1OnAnchors);
constexpr bool onOneGrid(const ElementCurve& a, const ElementCurve& b)
{
    return a.points == b.points && a.lo == b.lo && a.hi == b.hi;
}
static_assert(onOneGrid(i0OffCurve, i1OffCurve) && onOneGrid(i0OnCurve, i1OnCurve) &&
              onOneGrid(i0OffCurve, i2Curve) && onOneGrid(i0OnCurve, i2Curve));
constexpr ElementCurve clipElement{2001, -4, 4, 2.1760464f, 2.1761656f, clipAnchors, true};
constexpr ElementCurve outputElement{1001, 0, 2, 0.0f, -8.154893e-5f, outputAnchors};

// The gain stage ahead of the splitter: an amplifier of voltage gain preampGain whose output saturates
// smoothly at preampSwing around its bias. A non-finite input gives a non-finite output, so that the
// kernel's recovery sees it.
constexpr double preampGain = 10.0, preampSwing = 0.7;

double preamp(double x)
{
    const double v = preampGain / preampSwing * x;
    return preampSwing * v / std::sqrt(1.0 + v * v);
}

using DriveLanes = double __attribute__((vector_size(32)));

// The gain stage at four samples at once, to within two ulps of preamp: the reciprocal square root
// estimated from the bits (the exponent halved and negated, within 3.5 %) and refined by four Newton
// steps, each of which about squares the error, in place of a square root and a division, which would
// hold the divider for each sample. A non-finite input still gives a non-finite output.
DriveLanes preamp(const float* x)
{
    using Bits = uint64_t __attribute__((vector_size(32)));
    constexpr uint64_t estimate = 0x5FE6EB50C7B537A9;
    const DriveLanes v =
        DriveLanes{double(x[0]), double(x[1]), double(x[2]), double(x[3])} * (preampGain / preampSwing);
    const DriveLanes square = 1.0 + v * v, half = 0.5 * square;
    Bits bits;
    std::memcpy(&bits, &square, sizeof bits);
    bits = estimate - (bits >> 1);
    DriveLanes inverse;
    std::memcpy(&inverse, &bits, sizeof inverse);
#pragma GCC unroll 4
    for (int n = 0; n < 4; ++n)
        inverse *= 1.5 - half * inverse * inverse;
    return preampSwing * v * inverse;
}

// The octave circuit's parts (ohms, farads). The input capacitor couples the signal to the splitter's
// base, biased by its own divider. The collector and emitter resistors load the splitter; each
// rectifier's anode, capacitor-coupled to one of them and returned to ground, rests at no bias, and both
// rectifiers feed the common load. The output capacitor couples the load through the series resistor
// and the Distortion pot's second leg (maxLeg + (1 - r) pot) into the wiper, the fuzz stage's input:
// a divider (supplyLeg to 9 V, groundLeg and pulldown to ground) biases it, and the first leg
// (minLeg + r pot) shunts it to the shunt capacitor. No direct current flows in either leg, so the rest
// does not depend on Distortion. The transistor element sees its port voltage offset by splitterOffset
// from the emitter-to-base voltage, fitted so that the splitter rests at its measured port voltage with
// the element curves.
struct OctaveParts
{
    double inputCap = 100e-9, baseUpper = 100e3, baseLower = 24e3;
    double collector = 4.7e3, emitter = 4.7e3;
    double couplingCap = 100e-9, returnResistor = 100e3;
    double load = 22e3, loadCap = 1e-9;
    double outputCap = 1e-6, seriesResistor = 100e3;
    double minLeg = 220, maxLeg = 10e3, pot = 50e3;
    double supplyLeg = 150e3, groundLeg = 15e3, pulldown = 1e6, shuntCap = 10e-6;
    double splitterOffset = 1.3839212985531311;
};
constexpr OctaveParts octaveParts{};

// A node voltage or branch current of the octave circuit as a linear combination of its states, inputs
// and element currents (weights in that order): the nodal analysis is written with these, and the
// blocks are read off them.
struct OctaveTerms
{
    using Circuit = WendoOctaveKernel::OctaveCircuit;
    static constexpr int firstInput = Circuit::order, firstCurrent = firstInput + Circuit::inputs;
    std::array<double, size_t(firstCurrent + Circuit::currents)> w{};

    static OctaveTerms state(int k) { return unit(k); }
    static OctaveTerms input(int m) { return unit(firstInput + m); }
    static OctaveTerms current(int j) { return unit(firstCurrent + j); }
    // The weights into one row of each of the state, input and current blocks.
    void writeTo(double* states, double* inputs, double* currents) const
    {
        std::copy_n(w.begin(), firstInput, states);
        std::copy_n(w.begin() + firstInput, firstCurrent - firstInput, inputs);
        std::copy(w.begin() + firstCurrent, w.end(), currents);
    }

    OctaveTerms operator+(const OctaveTerms& o) const
    {
        OctaveTerms t = *this;
        for (size_t k = 0; k < w.size(); ++k)
            t.w[k] += o.w[k];
        return t;
    }
    OctaveTerms operator-(const OctaveTerms& o) const { return *this + o * -1.0; }
    OctaveTerms operator*(double g) const
    {
        OctaveTerms t = *this;
        for (double& v : t.w)
            v *= g;
        return t;
    }
    OctaveTerms operator/(double g) const { return *this * (1.0 / g); }

private:
    static OctaveTerms unit(int at)
    {
        OctaveTerms t;
        t.w[size_t(at)] = 1.0;
        return t;
    }
};

// The wiper's own conductance, its divider's.
constexpr double wiperOwn =
    1.0 / octaveParts.supplyLeg + 1.0 / octaveParts.groundLeg + 1.0 / octaveParts.pulldown;

// The wiper's voltage with no signal: its divider's bias.
constexpr double restingWiper = supply / octaveParts.supplyLeg / wiperOwn;

// The splitter base's own conductance, its divider's.
constexpr double baseOwn = 1.0 / octaveParts.baseUpper + 1.0 / octaveParts.baseLower;

// The base's voltage with no signal: its divider's bias and the base current i2 it takes in.
double restingBase(double i2)
{
    return (supply / octaveParts.baseUpper + i2) / baseOwn;
}

// The splitter's rest port voltage w0 = offset + emitter - base and its three currents there. The tables
// are piecewise linear, so Newton ends on the exact root within a few iterations.
std::array<double, 4> splitterRest(const WendoOctaveKernel::OctaveEquations& e)
{
    const OctaveParts& c = octaveParts;
    const RoundedCurveTable& i0Curve = e.octaveUp ? e.curveI0On : e.curveI0Off;
    const RoundedCurveTable& i1Curve = e.octaveUp ? e.curveI1On : e.curveI1Off;
    double w0 = 0.75, i0 = 0.0, i1 = 0.0, i2 = 0.0;
    for (int n = 0; n < 50; ++n)
    {
        double s0, s1, s2;
        i0 = i0Curve.lookupWithSlope(w0, s0);
        i1 = i1Curve.lookupWithSlope(w0, s1);
        i2 = e.curveI2.lookupWithSlope(w0, s2);
        const double emitter = -c.emitter * (i1 + i2);
        const double residual = c.splitterOffset + emitter - restingBase(i2) - w0;
        if (std::abs(residual) < 1e-14) break;
        w0 -= residual / (-c.emitter * (s1 + s2) - s2 / baseOwn - 1.0);
    }
    return {w0, i0, i1, i2};
}

// The rectifiers' rest port voltages and currents: each anode returned to ground, both diodes into the
// load. Newton as above.
std::array<double, 4> rectifierRest(const WendoOctaveKernel::OctaveEquations& e)
{
    const OctaveParts& c = octaveParts;
    double w1 = 0.1, w2 = 0.1, i3 = 0.0, i4 = 0.0;
    for (int n = 0; n < 50; ++n)
    {
        double s3, s4 = 0.0;
        i3 = e.curveDiode.lookupWithSlope(w1, s3);
        i4 = e.octaveUp ? e.curveDiode.lookupWithSlope(w2, s4) : 0.0;
        const double load = c.load * (i3 + i4);
        const double r1 = -c.returnResistor * i3 - load - w1, r2 = -c.returnResistor * i4 - load - w2;
        if (std::max(std::abs(r1), std::abs(r2)) < 1e-13) break;
        const double j11 = -(c.returnResistor + c.load) * s3 - 1.0, j12 = -c.load * s4;
        const double j21 = -c.load * s3, j22 = -(c.returnResistor + c.load) * s4 - 1.0;
        const double det = j11 * j22 - j12 * j21;
        w1 -= (r1 * j22 - r2 * j12) / det;
        w2 -= (r2 * j11 - r1 * j21) / det;
    }
    return {w1, w2, i3, i4};
}

// The tone circuit's parts (ohms, farads). The base sits on the Distortion network: a 150k/15k divider
// from the supply with the pot's two legs, one (driveMin + (1 - r) pot) from the input coupling, the
// other (shuntMin + r pot) into a capacitor to ground. The emitter has an unbypassed resistor above a
// bypassed one; the collector load drives, through its coupling, the clipping element and the Fat
// capacitor; from there the Tone pot's two legs (toneHigh + (1 - t) pot and toneLow + t pot into the tone
// capacitor) meet at the wiper, which drives the output node through the wiper resistor and the output
// coupling. The output node is biased by a divider from the supply and feeds the output element's base.
struct ToneParts
{
    double inputCap = 100e-9, baseUpper = 150e3, baseLower = 15e3;
    double driveMin = 10e3, shuntMin = 220, distortionPot = 50e3, shuntCap = 1e-6;
    double emitter = 20.0424032586522, emitterBypassed = 999.989857128109, bypassCap = 10e-6;
    double collector = 10439.0912314024, couplingCap = 100e-9;
    double fatOn = 4.7e-8, fatOff = 1e-9;
    double toneHigh = 5.35e3, toneLow = 1e3, tonePot = 100e3, toneCap = 10e-9, wiper = 95941.2818687433;
    double outputCap = 1e-6, outputUpper = 100e3, outputLower = 8720.61887872917;
};
constexpr ToneParts toneParts{};

// Ebers-Moll constants of the tone transistor.
constexpr double saturationCurrent = 7.049e-15;
constexpr double inverseThermalVoltage = 38.706347924278234;
constexpr double inverseForwardAlpha = 1.0014771048744462; // forward gain 677
constexpr double inverseReverseAlpha = 1.4526935264825713; // reverse gain 2.209
// Where the transistor's junctions and the clipping element (either way) begin to conduct, and the
// clipping element's voltage for an e-fold rise of its current there.
constexpr double junctionKnee = 0.6, clipKnee = 0.5, clipSlopeVoltage = 0.05;

// The share of a step on a junction's voltage w that an exponential of slope voltage vt can take: past
// the knee, a rise by more than two vt rises by vt times the logarithm of its ratio to vt instead, as the
// current grows e-fold per vt.
double junctionShare(double w, double step, double vt, double knee)
{
    const double target = w + step;
    if (step <= 2.0 * vt || target <= knee) return 1.0;
    const double from = std::max(w, knee);
    return (from + vt * std::log1p((target - from) / vt) - w) / step;
}

// The start the parabola through the last three solutions predicts, 3 last - 3 previous + older (the
// last solution in w, those before it kept in previous and older), its move from the last solution cut to
// the share the equations' junctions allow a step. The tone circuit's solutions bend smoothly enough that
// this start more often lies within one step of the solution than the trend's.
template <typename Equations>
void startFromLimitedCurve(const Equations& equations, Vector3& w, Vector3& previous, Vector3& older)
{
    const Vector3 last = w;
    Vector3 move;
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k)
        move[k] = 2.0 * (last[k] - previous[k]) + (older[k] - previous[k]);
    older = previous;
    previous = last;
    const double share = equations.stepShare(last, move);
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k)
        w[k] = last[k] + share * move[k];
}

// The longest Newton steps (volts, per port) whose end is taken without evaluating the equations there,
// the currents moved along their slopes instead. The octave circuit's tables are straight within their
// cells (0.44 mV for the splitter, 2 mV for the rectifiers), so such a step is exact but where it crosses
// a cell's end; a junction's exponential strays from its tangent by half the square of the step over its
// slope voltage, under 1e-5 of its current at 0.1 mV.
constexpr Vector3 octaveShortStep = {1e-5, 1e-4, 1e-4};

bool shorterThan(const Vector3& step, const Vector3& bound)
{
    return std::abs(step[0]) < bound[0] && std::abs(step[1]) < bound[1] && std::abs(step[2]) < bound[2];
}

// The inverse of m; false, leaving inverse alone, when m is singular.
bool invert(const Matrix3& m, Matrix3& inverse)
{
    std::array<double, 9> flat;
    for (int r = 0; r < 3; ++r)
        std::copy_n(m[size_t(r)].begin(), 3, flat.begin() + 3 * r);
    if (!invertMatrix<3, 3>(flat.data())) return false;
    for (int r = 0; r < 3; ++r)
        std::copy_n(flat.begin() + 3 * r, 3, inverse[size_t(r)].begin());
    return true;
}
} // namespace

WendoOctaveKernel::OctaveEquations::OctaveEquations()
{
    build(curveDiode, diodeCurve);
    build(curveI2, i2Curve);
    build(curveI0Off, i0OffCurve);
    build(curveI1Off, i1OffCurve);
    build(curveI0On, i0OnCurve);
    build(curveI1On, i1OnCurve);
    splitterOff.build({&curveI0Off, &curveI1Off, &curveI2});
    splitterOn.build({&curveI0On, &curveI1On, &curveI2});
    diodeLines.build({&curveDiode});
}

bool WendoOctaveKernel::OctaveEquations::prepare(const double* k)
{
    Matrix3 block;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            block[r][c] = k[r * 5 + 2 + c];
    if (!invert(block, portInverse)) return false;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            portCoupling[r][c] =
                portInverse[r][0] * k[c] + portInverse[r][1] * k[5 + c] + portInverse[r][2] * k[10 + c];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            negativeInverse[r][c] = -portInverse[r][c];
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
            inverseColumns[size_t(c)][r] = portInverse[r][c];
        for (int c = 0; c < 2; ++c)
            couplingColumns[size_t(c)][r] = portCoupling[r][c];
    }
    return true;
}

void WendoOctaveKernel::OctaveEquations::evaluate(const Vector3& w, Vector3& r, Matrix3& j)
{
    at = w;
    const auto splitter = (octaveUp ? splitterOn : splitterOff).read(w[0], splitterSlopes);
    auto diodes = diodeLines.readPair(w[1], w[2], rectifierSlopes);
    if (!octaveUp) diodes[1] = rectifierSlopes[1] = 0.0; // the second rectifier out of the circuit
    const double s0 = splitterSlopes[0], s1 = splitterSlopes[1], s2 = splitterSlopes[2];
    const double s3 = rectifierSlopes[0], s4 = rectifierSlopes[1];
    currents = {splitter[0], splitter[1], splitter[2], diodes[0], diodes[1]};
    const double ownSlopes[3] = {s2, s3, s4};
    // Each port's own current in its lane: the splitter's third, then the rectifiers'.
    const Lanes own = __builtin_shufflevector(splitter, Lanes{diodes[0], diodes[1], 0.0, 0.0}, 2, 4, 5, 3);
    const Lanes residual = (own + couplingColumns[0] * splitter[0] + couplingColumns[1] * splitter[1]) +
                           (inverseColumns[0] * (p[0] - w[0]) + inverseColumns[1] * (p[1] - w[1]) +
                            inverseColumns[2] * (p[2] - w[2]));
    r = {residual[0], residual[1], residual[2]};
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k)
    {
        j[k] = negativeInverse[k];
        j[k][0] += portCoupling[k][0] * s0 + portCoupling[k][1] * s1;
        j[k][k] += ownSlopes[k];
    }
}

void WendoOctaveKernel::OctaveEquations::evaluate(const Vector3& w, Vector3& r)
{
    Matrix3 unused;
    evaluate(w, r, unused);
}

bool WendoOctaveKernel::OctaveEquations::takesUnevaluated(const Vector3& step)
{
    // Each port's step short, or on one piece of every table the port reads (the splitter's three share
    // their pieces).
    const auto takes = [&](int port, const RoundedCurveTable& table)
    {
        const auto q = size_t(port);
        return std::abs(step[q]) < octaveShortStep[q] || table.onOnePiece(at[q], step[q]);
    };
    if (!takes(0, octaveUp ? curveI0On : curveI0Off) || !takes(1, curveDiode) ||
        (octaveUp && !takes(2, curveDiode)))
        return false;
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k)
        currents[size_t(k)] += splitterSlopes[k] * step[0];
    currents[3] += rectifierSlopes[0] * step[1];
    currents[4] += rectifierSlopes[1] * step[2];
    return true;
}

WendoOctaveKernel::ToneEquations::ToneEquations()
{
    build(clipCurve, clipElement);
}

double WendoOctaveKernel::limitedExp(double x, double& slope)
{
    constexpr double limit = 1586013452313430.8; // exp(35)
    if (x < 35.0)
    {
        slope = std::exp(x);
        return slope;
    }
    slope = limit;
    return limit * (x - 34.0);
}

bool WendoOctaveKernel::ToneEquations::prepare(const double* k)
{
    Matrix3 block;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            block[r][c] = k[r * 3 + c];
    return invert(block, portInverse);
}

void WendoOctaveKernel::ToneEquations::evaluate(const Vector3& w, Vector3& r, Matrix3& j)
{
    double e0, e1;
    const double forward = saturationCurrent * (limitedExp(w[0] * inverseThermalVoltage, e0) - 1.0);
    const double reverse = saturationCurrent * (limitedExp(w[1] * inverseThermalVoltage, e1) - 1.0);
    const double gForward = saturationCurrent * inverseThermalVoltage * e0;
    const double gReverse = saturationCurrent * inverseThermalVoltage * e1;
    double clipSlope;
    currents = {inverseForwardAlpha * forward - reverse, inverseReverseAlpha * reverse - forward,
                clipCurve.lookupWithSlope(w[2], clipSlope)};
    slopes = {gForward, gReverse, clipSlope};
    // di/dw: the transistor's two junctions and the clipping element.
    const double di[3][3] = {{inverseForwardAlpha * gForward, -gReverse, 0.0},
                             {-gForward, inverseReverseAlpha * gReverse, 0.0},
                             {0.0, 0.0, clipSlope}};
#pragma GCC unroll 3
    for (int a = 0; a < 3; ++a)
    {
        r[a] = currents[a];
#pragma GCC unroll 3
        for (int b = 0; b < 3; ++b)
        {
            r[a] -= portInverse[a][b] * (w[b] - p[b]);
            j[a][b] = di[a][b] - portInverse[a][b];
        }
    }
}

double WendoOctaveKernel::ToneEquations::stepShare(const Vector3& w, const Vector3& step) const
{
    constexpr double thermalVoltage = 1.0 / inverseThermalVoltage;
    return std::min(
        {junctionShare(w[0], step[0], thermalVoltage, junctionKnee),
         junctionShare(w[1], step[1], thermalVoltage, junctionKnee),
         junctionShare(std::abs(w[2]), w[2] < 0.0 ? -step[2] : step[2], clipSlopeVoltage, clipKnee)});
}

void WendoOctaveKernel::ToneEquations::evaluate(const Vector3& w, Vector3& r)
{
    Matrix3 unused;
    evaluate(w, r, unused);
}

double WendoOctaveKernel::ToneEquations::directResistance(const double* k)
{
    const double resistance = inverseForwardAlpha * -k[0] + k[1];
    return k[2] == 0.0 && k[6] == 0.0 && resistance > 0.0 && k[8] < 0.0 ? resistance : 0.0;
}

void WendoOctaveKernel::ToneEquations::buildJunction(JunctionTable& table, double resistance) const
{
    table.build(saturationCurrent, inverseThermalVoltage, resistance, 0.0, 1.5);
}

void WendoOctaveKernel::ToneEquations::fillClip(ClipTable& clip, double own) const
{
    clip.fits = clip.table.fill(clipCurve, -own);
}

void WendoOctaveKernel::ToneEquations::buildDirect(const double* k)
{
    const double resistance = directResistance(k);
    direct = resistance > 0.0 && clipTables.current().table.isBuilt();
    if (!direct) return;
    junctionOffset = saturationCurrent * (k[0] - inverseReverseAlpha * k[1]);
    collectorRow = {k[3], k[4], k[5]};
    clipCollector = k[7];
    if (resistance != junctionResistance)
    {
        junctionTable =
            junctionTables.use(resistance, [&](JunctionTable& t) { buildJunction(t, resistance); });
        junctionResistance = resistance;
    }
    const ClipTable& clip = clipTables.use(k[8], [&](ClipTable& c) { fillClip(c, k[8]); });
    clipTable = &clip.table;
    clipOwn = k[8];
    direct = clip.fits;
}

void WendoOctaveKernel::ToneEquations::prepareDirect(const double* k)
{
    const double resistance = directResistance(k);
    if (!(resistance > 0.0)) return;
    junctionTables.prepare(resistance, [&](JunctionTable& t) { buildJunction(t, resistance); });
    clipTables.prepare(k[8], [&](ClipTable& c) { fillClip(c, k[8]); });
}

bool WendoOctaveKernel::ToneEquations::solveDirect(Vector3& w)
{
    const double c0 = p[0] + junctionOffset;
    if (!direct || !junctionTable.covers(c0)) return false;
    const double forward = junctionTable.readInside(c0);
    const double j0 = inverseForwardAlpha * forward + saturationCurrent;
    const double j1 = -inverseReverseAlpha * saturationCurrent - forward;
    const double c2 = p[2] + clipCollector * j1;
    if (!clipTable->covers(c2)) return false;
    double clipSlope;
    const double j2 = clipTable->readInside(c2, clipSlope);
    const double w1 = p[1] + collectorRow[0] * j0 + collectorRow[1] * j1 + collectorRow[2] * j2;
    if (!(w1 < -0.3)) return false;
    w = {c0 - junctionResistance * forward, w1, c2 + clipOwn * j2};
    currents = {j0, j1, j2};
    return true;
}

bool WendoOctaveKernel::ToneEquations::takesUnevaluated(const Vector3& step)
{
    if (!shorterThan(step, shortStep)) return false;
    const double forward = slopes[0] * step[0], reverse = slopes[1] * step[1];
    currents[0] += inverseForwardAlpha * forward - reverse;
    currents[1] += inverseReverseAlpha * reverse - forward;
    currents[2] += slopes[2] * step[2];
    return true;
}

void WendoOctaveKernel::prepare()
{
    octaveCircuit.allocate();
    toneCircuit.allocate();
    volumeStage.allocate();
    preparedToneCircuit.allocate();
    toneEquations.clipTables.each([](ToneEquations::ClipTable& c)
                                  { c.table.allocate(ToneEquations::clipReach, clipElement.points); });
    toneEquations.buildDirect(toneCircuit.K);
    preparedKnobs = {distortion, tone, fat};
    build(outputTable, outputElement);
    loadOperatingPoint();
    markPrepared();
}

void WendoOctaveKernel::release()
{
    octaveCircuit.release();
    toneCircuit.release();
    volumeStage.release();
    preparedToneCircuit.release();
    toneEquations.clipTables.each([](ToneEquations::ClipTable& c) { c.table.release(); });
    toneEquations.direct = false;
    toneEquations.junctionResistance = 0.0; // the tables built again after the next prepare
    toneEquations.junctionTables.forget();
    toneEquations.clipTables.forget();
    toneSteps.forget();
    outputTable.release();
    releaseBuffer();
    markReleased();
}

void WendoOctaveKernel::reset()
{
    clearConverters();
    loadOperatingPoint();
}

void WendoOctaveKernel::setSampleRate(float hz)
{
    setSampleRateValue(hz);
    preparedKnobs = {distortion, tone, fat};
    updateOctaveCircuit();
    updateToneCircuit();
    updateVolumeStage();
}

void WendoOctaveKernel::setOversampling(bool on)
{
    oversampling = on ? 1 : 0;
    updateOctaveCircuit();
    updateToneCircuit();
    updateVolumeStage();
}

void WendoOctaveKernel::setVolume(float value)
{
    volume = value;
    updateVolumeStage();
}

void WendoOctaveKernel::setTone(float value)
{
    tone = value;
    updateToneCircuit();
}

void WendoOctaveKernel::setDistortion(float value)
{
    distortion = value;
    updateOctaveCircuit();
    updateToneCircuit();
}

void WendoOctaveKernel::setOctaveUp(float on)
{
    octaveEquations.octaveUp = on != 0.0f;
}

void WendoOctaveKernel::setFat(float on)
{
    fat = on != 0.0f ? 1 : 0;
    updateToneCircuit();
}

void WendoOctaveKernel::prepareKnob(void (WendoOctaveKernel::*set)(float), float x)
{
    if (set == &WendoOctaveKernel::setDistortion)
        preparedKnobs.distortion = x;
    else if (set == &WendoOctaveKernel::setTone)
        preparedKnobs.tone = x;
    else if (set == &WendoOctaveKernel::setFat)
        preparedKnobs.fat = x != 0.0f ? 1 : 0;
    else
        return;
    if (!prepared || !(sampleRate > 0.0f)) return;
    auto& m = preparedToneCircuit;
    writeToneCircuit(m, preparedKnobs.distortion, preparedKnobs.tone, preparedKnobs.fat);
    if (!m.discretize(processingRate())) return;
    toneEquations.prepareDirect(m.K);
    toneSteps.prepare({preparedKnobs, processingRate()}, [&](ToneStep& s) { s.build(m, toneFixedInputs); });
}

// States: x0 the input capacitor (base against the input), x1 and x2 the rectifier couplings (collector
// and emitter side, from the splitter side), x3 the output capacitor (series side against the load), x4
// the shunt capacitor, x5 the rectifiers' load. The wiper and every node of the splitter's collector,
// emitter and anodes are resistive; eliminating the wiper gives every entry of the Distortion network the
// common denominator of its two legs. Ports: w0 = offset + emitter - base (the transistor element), w1
// and w2 the two rectifiers. Currents: i0 into the collector, i1 out of the emitter (negative: into it),
// i2 from the emitter to the base, i3 and i4 through the rectifiers into the load. Output: the load,
// which carries the rectified signal.
void WendoOctaveKernel::updateOctaveCircuit()
{
    using T = OctaveTerms;
    constexpr int order = OctaveCircuit::order;
    const OctaveParts& c = octaveParts;
    const double r = distortion;
    const double shuntLeg = 1.0 / (c.minLeg + r * c.pot);
    const double driveLeg = 1.0 / (c.maxLeg + (1.0 - r) * c.pot + c.seriesResistor);
    const T nine = T::input(0), base = T::input(1) + T::state(0);
    const T load = T::state(5), drive = T::state(3) + load, shunt = T::state(4);
    const T wiper =
        (drive * driveLeg + shunt * shuntLeg + nine / c.supplyLeg) / (wiperOwn + driveLeg + shuntLeg);
    const T intoBase = nine / c.baseUpper - base * baseOwn + T::current(2);
    const T intoOutputCap = (wiper - drive) * driveLeg, intoShuntCap = (wiper - shunt) * shuntLeg;

    const double gc = 1.0 / c.collector, ge = 1.0 / c.emitter, ret = 1.0 / c.returnResistor;
    const T collector = (nine * gc + T::state(1) * ret - T::current(0) - T::current(3)) / (gc + ret);
    const T emitter = (T::state(2) * ret - T::current(1) - T::current(2) - T::current(4)) / (ge + ret);
    const T anode1 = collector - T::state(1), anode2 = emitter - T::state(2);

    const T rates[order] = {intoBase / c.inputCap,
                            (anode1 * ret + T::current(3)) / c.couplingCap,
                            (anode2 * ret + T::current(4)) / c.couplingCap,
                            intoOutputCap / c.outputCap,
                            intoShuntCap / c.shuntCap,
                            (T::current(3) + T::current(4) - load / c.load + intoOutputCap) / c.loadCap};
    const T ports[3] = {nine * (c.splitterOffset / supply) + emitter - base, anode1 - load, anode2 - load};

    auto& m = octaveCircuit;
    m.clearSystem();
    for (int k = 0; k < order; ++k)
        rates[k].writeTo(m.A + order * k, m.B + 2 * k, m.C + 5 * k);
    for (int q = 0; q < 3; ++q)
        ports[q].writeTo(m.D + order * q, m.E + 2 * q, m.F + 5 * q);
    std::copy_n(load.w.begin(), order, m.Co);
    if (!m.discretize(processingRate())) return;
    octaveEquations.prepare(m.K);
    octaveStep.build(m, {supply, 0.0});
}

namespace
{
// The tone circuit's DC rest, the same for every knob setting as no direct current flows in the pot legs:
// the transistor's emitter and collector currents (Ebers-Moll on the base divider, the emitter resistors and
// the collector load), the base (also the voltage of the shunt capacitor and of the drive leg's end), the
// emitter bypass capacitor, the collector and the output node (the output coupling's voltage: the wiper
// rests at 0 V with the clipping element's node and the Fat and tone capacitors).
constexpr double restEmitterCurrent = 0.00019007605239954346;
constexpr double restCollectorCurrent = 0.00018979570424286355;
constexpr double restBase = 0.8143588887725466;
constexpr double restBypass = 0.19007412448249444;
constexpr double restCollector = 7.01870532808048;
constexpr double restOutput = 0.7184523423648322;

// A circuit's output at its loaded state, inputs and currents.
template <typename Model> double outputAtRest(const Model& m)
{
    double y = 0.0;
    for (int k = 0; k < m.order; ++k)
        y += m.Co[k] * m.x[k];
    for (int k = 0; k < m.inputs; ++k)
        y += m.Do[k] * m.uPrev[k];
    for (int k = 0; k < m.currents; ++k)
        y += m.Fo[k] * m.i[k];
    return y;
}
} // namespace

// States: x0 the emitter bypass capacitor, x1 the collector coupling (its clipping-element side against
// the collector), x2 the Fat capacitor at the clipping element, x3 the tone capacitor, x4 the output
// coupling (the output node against the wiper resistor's end), x5 the input coupling (the drive leg's end
// against the octave output), x6 the shunt leg's capacitor. Currents: j0 the emitter current, j1 minus the
// collector current, j2 the clipping element's. Ports: base-emitter, base-collector, the clipping element.
// The constant input is the output element's base current, drawn from the output node: solved as a
// fourth current, its column is the constant input's.
void WendoOctaveKernel::writeToneCircuit(ToneCircuit& m, double r, double t, int32_t fatOn)
{
    const ToneParts& c = toneParts;
    enum Node
    {
        ground,
        positive,
        signal,
        base,
        emitter,
        bypass,
        collector,
        clip,
        wiper,
        toneEnd,
        wiperEnd,
        output,
        driveEnd,
        shuntEnd,
        nodeCount = shuntEnd
    };
    const std::array<NetworkResistor, 12> resistors = {{
        {positive, base, c.baseUpper},
        {base, ground, c.baseLower},
        {base, shuntEnd, c.shuntMin + r * c.distortionPot},
        {base, driveEnd, c.driveMin + (1.0 - r) * c.distortionPot},
        {emitter, bypass, c.emitter},
        {bypass, ground, c.emitterBypassed},
        {positive, collector, c.collector},
        {clip, wiper, c.toneHigh + (1.0 - t) * c.tonePot},
        {wiper, toneEnd, c.toneLow + t * c.tonePot},
        {wiper, wiperEnd, c.wiper},
        {positive, output, c.outputUpper},
        {output, ground, c.outputLower},
    }};
    const NodalCircuit<7, 3, 4, 3> circuit{
        .resistors = resistors,
        .capacitors = {{{bypass, ground, c.bypassCap},
                        {clip, collector, c.couplingCap},
                        {clip, ground, fatOn != 0 ? c.fatOn : c.fatOff},
                        {toneEnd, ground, c.toneCap},
                        {output, wiperEnd, c.outputCap},
                        {driveEnd, signal, c.inputCap},
                        {shuntEnd, ground, c.shuntCap}}},
        .sourceNodes = {positive, ground, signal},
        .currents = {{{base, emitter}, {base, collector}, {clip, ground}, {output, ground}}},
        .ports = {{{base, emitter}, {base, collector}, {clip, ground}}},
        .outputNode = output,
    };
    NodalSystem<7, 3, 4, 3> system;
    writeNodalCircuit<nodeCount>(system, circuit);
    std::copy(system.A.begin(), system.A.end(), m.A);
    for (int k = 0; k < 7; ++k)
        for (int j = 0; j < 3; ++j)
        {
            m.b(k, j) = j == 1 ? system.c(k, 3) : system.b(k, j);
            m.c(k, j) = system.c(k, j);
        }
    std::copy(system.D.begin(), system.D.end(), m.D);
    for (int q = 0; q < 3; ++q)
        for (int j = 0; j < 3; ++j)
        {
            m.e(q, j) = j == 1 ? system.f(q, 3) : system.e(q, j);
            m.f(q, j) = system.f(q, j);
        }
    std::copy(system.Co.begin(), system.Co.end(), m.Co);
    for (int j = 0; j < 3; ++j)
    {
        m.Do[j] = j == 1 ? system.Fo[3] : system.Do[size_t(j)];
        m.Fo[j] = system.Fo[size_t(j)];
    }
}

void WendoOctaveKernel::updateToneCircuit()
{
    auto& m = toneCircuit;
    writeToneCircuit(m, distortion, tone, fat);
    if (!m.discretize(processingRate())) return;
    toneEquations.prepare(m.K);
    toneEquations.buildDirect(m.K);
    toneStep = toneSteps.use({{distortion, tone, fat}, processingRate()},
                             [&](ToneStep& s) { s.build(m, toneFixedInputs); });
}

void WendoOctaveKernel::updateVolumeStage()
{
    const double a = volume;
    const double d = 0.00005 * a * a - 0.00005 * a - 1.0;
    auto& f = volumeStage;
    f.clearSystem();
    f.a(0, 0) = -10.0;
    f.a(0, 1) = 10.0;
    f.a(1, 0) = 100000.0;
    f.a(1, 1) = (1.0 + 0.00005 * a - 0.000041666666666666665 * a * a) * 120000.0 / d;
    f.b(0, 0) = -10.0;
    f.b(0, 1) = 100000.0;
    f.b(1, 0) = 100000.0;
    f.b(1, 1) = -1000000000.0;
    f.c(1) = -a / d;
    f.discretize(processingRate());
}

// The rest with no input, the same for every knob setting; the splitter's curves and the second rectifier
// of Octave-Up move it a little, so each switch position has its own.
void WendoOctaveKernel::loadOperatingPoint()
{
    loadOctaveRest();
    loadToneRest();
    std::copy_n(octaveCircuit.portValues, 3, previousPorts.begin());
    std::copy_n(toneCircuit.portValues, 3, previousTonePorts.begin());
    olderTonePorts = previousTonePorts;
}

// With no input no capacitor carries a current, so the rest follows from the element currents at the
// three port voltages: the splitter's port from its emitter resistor and the wiper's divider, then the
// two rectifiers' from their anode returns and the common load (the second rectifier carries nothing with
// Octave-Up off).
void WendoOctaveKernel::loadOctaveRest()
{
    const OctaveParts& c = octaveParts;
    const auto [w0, i0, i1, i2] = splitterRest(octaveEquations);
    const auto [w1, w2, i3, i4] = rectifierRest(octaveEquations);
    const double emitter = -c.emitter * (i1 + i2);
    const double load = c.load * (i3 + i4);
    octaveCircuit.load({restingBase(i2), supply - c.collector * i0 + c.returnResistor * i3,
                        emitter + c.returnResistor * i4, restingWiper - load, restingWiper, load},
                       {supply, 0.0}, {i0, i1, i2, i3, i4}, {w0, w1, w2});
}

// The tone circuit at its DC rest with the octave circuit's output at rest as its input (only the input
// coupling sees that voltage), and the volume stage at its own rest for the output element's current b
// there: its first row gives s0 - s1 = 1e4 b - 9 and its second then s1 = 0 at every Volume.
void WendoOctaveKernel::loadToneRest()
{
    const double octaveOutput = outputAtRest(octaveCircuit);
    toneCircuit.load(
        {restBypass, -restCollector, 0.0, 0.0, restOutput, restBase - octaveOutput, restBase},
        {supply, outputBaseCurrent, octaveOutput}, {restEmitterCurrent, -restCollectorCurrent, 0.0},
        {restBase - restBypass - toneParts.emitter * restEmitterCurrent, restBase - restCollector, 0.0});
    double slope;
    volumeStage.state(0) = 1e4 * outputTable.lookupWithSlope(restOutput, slope) - supply;
    volumeStage.state(1) = 0.0;
}

// The tone circuit's sample from the open port voltages in its equations: its output.
double WendoOctaveKernel::solveTone(ToneStep::Carry& tone, Vector3& tonePorts)
{
    const Vector3 lastTonePorts = tonePorts;
    if (toneEquations.solveDirect(tonePorts))
    {
        olderTonePorts = previousTonePorts;
        previousTonePorts = lastTonePorts;
        toneSolver.converged = true; // solved without a Newton iteration
        toneSolver.iterations = 0;
    }
    else
    {
        startFromLimitedCurve(toneEquations, tonePorts, previousTonePorts, olderTonePorts);
        toneSolver.solve(toneEquations, tonePorts);
    }
    return toneStep.output(tone.rows, toneEquations.currents);
}

VANTOR_LATENCY_BOUND void WendoOctaveKernel::runChain(float* samples, int n)
{
    if (n <= 0) return; // an empty run leaves the circuits' states as they are
    auto octave = octaveStep.carry(octaveCircuit);
    auto tone = toneStep.carry(toneCircuit);
    // Over the run each circuit's last currents are read where its solve leaves them, in its equations,
    // and put in its carry when the run ends: no copy on a sample's chain.
    octaveEquations.currents = octave.i;
    toneEquations.currents = tone.i;
    Vector3 octavePorts, tonePorts;
    std::copy_n(octaveCircuit.portValues, 3, octavePorts.begin());
    std::copy_n(toneCircuit.portValues, 3, tonePorts.begin());
    auto volumeStep = volumeStage.stepper();
    // The output element and the volume stage at the tone circuit's output: the pedal's output.
    const auto volumeSample = [&](double toneOutput)
    {
        double slope;
        return float(volumeStep.step({supply, outputTable.lookupWithSlope(toneOutput, slope)}));
    };
    // No stage hears the one after it: over a chunk each runs samples behind the one before it, so that a
    // sample's solve waits only on its own circuit's last one, not on the other stages' as well.
    constexpr int chunk = 64;
    for (int at = 0; at < n; at += chunk)
    {
        const int count = std::min(chunk, n - at);
        float* x = samples + at;
        std::array<double, chunk> driven, octaveOutput, toneOutput;
        const int whole = count & ~3;
        for (int t = 0; t < whole; t += 4)
        {
            const DriveLanes d = preamp(x + t);
            std::memcpy(&driven[size_t(t)], &d, sizeof d);
        }
        for (int t = whole; t < count; ++t)
            driven[size_t(t)] = preamp(double(x[t]));
        // Each turn runs sample t of the octave circuit, sample t - 2 of the tone circuit and sample t - 3 of
        // the volume stage, split so that each part finds its inputs settled: both linear steps, the octave
        // circuit's evaluation at its start, the tone circuit's solve, the octave circuit's solve from that
        // evaluation, then the volume stage. Each stage's input was put out a turn or more before, so no
        // stage's sample waits on another's.
        constexpr int lag = 2;
        for (int t = 0; t < count; ++t)
        {
            const bool toneRuns = t >= lag;
            octaveEquations.p = octaveStep.advance(octave, {driven[size_t(t)]}, octaveEquations.currents);
            if (toneRuns)
                toneEquations.p =
                    toneStep.advance(tone, {octaveOutput[size_t(t - lag)]}, toneEquations.currents);
            Vector3 residual;
            Matrix3 jacobian;
            startFromTrend(octavePorts, previousPorts);
            octaveEquations.evaluate(octavePorts, residual, jacobian);
            if (toneRuns) toneOutput[size_t(t - lag)] = solveTone(tone, tonePorts);
            octaveSolver.solveFrom(octaveEquations, octavePorts, residual, jacobian);
            octaveOutput[size_t(t)] = octaveStep.output(octave.rows, octaveEquations.currents);
            if (t > lag) x[t - lag - 1] = volumeSample(toneOutput[size_t(t - lag - 1)]);
        }
        for (int t = std::max(count - lag, 0); t < count; ++t)
        {
            toneEquations.p = toneStep.advance(tone, {octaveOutput[size_t(t)]}, toneEquations.currents);
            toneOutput[size_t(t)] = solveTone(tone, tonePorts);
        }
        for (int t = std::max(count - lag - 1, 0); t < count; ++t)
            x[t] = volumeSample(toneOutput[size_t(t)]);
    }
    octave.i = octaveEquations.currents;
    tone.i = toneEquations.currents;
    octaveStep.keep(octave, octaveCircuit);
    toneStep.keep(tone, toneCircuit);
    std::copy_n(octavePorts.begin(), 3, octaveCircuit.portValues);
    std::copy_n(tonePorts.begin(), 3, toneCircuit.portValues);
    volumeStage.keep(volumeStep);
}

void WendoOctaveKernel::process(const float* in, float* out, int n)
{
    std::copy(in, in + n, out);
    runOversampled(out, n, [this](float* samples, int count) { runChain(samples, count); });
    if (!octaveCircuit.stateIsFinite() || !toneCircuit.stateIsFinite() || !volumeStage.stateIsFinite())
    {
        reset();
        replaceNonFinite(out, size_t(n));
    }
}
