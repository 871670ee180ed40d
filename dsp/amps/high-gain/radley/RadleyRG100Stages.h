#pragma once

#include "dsp/amps/framework/FusedCircuitStep.h"
#include "dsp/blocks/filters/Float4.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace QN::ZRB::FX::VN3
{

// The drain current of the amplifier's field-effect transistors (threshold -1.5 V, k = 3 mA/V^2,
// lambda = 0.01 /V) and its partial derivatives, in double or, for the per-sample first guess, in float.
// With `reverse` the channel conducts backwards for a negative drain-source voltage; otherwise it carries
// nothing there.
template <typename Real> struct FetCurrentOf
{
    Real id, gm, gds;
};
using FetCurrent = FetCurrentOf<double>;

// Lane-wise choice, so that one law serves a number (a bool choosing) and four lanes (a mask choosing).
template <typename Real> [[gnu::always_inline]] inline Real choose(bool which, Real yes, Real no)
{
    return which ? yes : no;
}
[[gnu::always_inline]] inline TK::Float4 choose(TK::Lanes4 which, TK::Float4 yes, TK::Float4 no)
{
    return TK::Float4((which & TK::Lanes4(yes)) | (~which & TK::Lanes4(no)));
}
[[gnu::always_inline]] inline TK::Float4 magnitude(TK::Float4 x)
{
    return TK::Float4(TK::Lanes4(x) & 0x7fffffff);
}
// x negated, or x minus y, where `which` holds, and x elsewhere; in lanes by the sign bit and by
// subtracting 0, which leave x's bits as they are.
template <typename Real> [[gnu::always_inline]] inline Real negatedWhere(bool which, Real x)
{
    return which ? -x : x;
}
[[gnu::always_inline]] inline TK::Float4 negatedWhere(TK::Lanes4 which, TK::Float4 x)
{
    return TK::Float4(TK::Lanes4(x) ^ (which & int32_t(0x80000000u)));
}
template <typename Real> [[gnu::always_inline]] inline Real minusWhere(bool which, Real x, Real y)
{
    return which ? x - y : x;
}
[[gnu::always_inline]] inline TK::Float4 minusWhere(TK::Lanes4 which, TK::Float4 x, TK::Float4 y)
{
    return x - TK::Float4(which & TK::Lanes4(y));
}
// x held at 0 or above (NaN stays NaN), and the lesser of x and y (y where either is NaN): the law's two
// selections, in lanes by single instructions that give their second operand when unordered.
template <typename Real> [[gnu::always_inline]] inline Real atLeastZero(Real x)
{
    return x < Real{} ? Real{} : x;
}
template <typename Real> [[gnu::always_inline]] inline Real lesser(Real x, Real y)
{
    return x < y ? x : y;
}
#if defined(__SSE__)
template <> [[gnu::always_inline]] inline TK::Float4 atLeastZero(TK::Float4 x)
{
    return __builtin_ia32_maxps(TK::Float4{}, x);
}
template <> [[gnu::always_inline]] inline TK::Float4 lesser(TK::Float4 x, TK::Float4 y)
{
    return __builtin_ia32_minps(x, y);
}
#else
template <> [[gnu::always_inline]] inline TK::Float4 atLeastZero(TK::Float4 x)
{
    return choose(x < TK::Float4{}, TK::Float4{}, x);
}
template <> [[gnu::always_inline]] inline TK::Float4 lesser(TK::Float4 x, TK::Float4 y)
{
    return choose(x < y, x, y);
}
#endif
// 1 / x to about 12 bits (a relative error under 4e-4), in lanes by a single instruction where there is
// one: the chord step's matrix is an inverse taken a sample before it is used, whose change from one
// sample to the next is far larger than that error.
[[gnu::always_inline]] inline TK::Float4 reciprocalEstimate(TK::Float4 x)
{
#if defined(__SSE__)
    return __builtin_ia32_rcpps(x);
#else
    return 1.0f / x;
#endif
}
template <typename Real> struct LawNumber
{
    using type = Real;
};
template <> struct LawNumber<TK::Float4>
{
    using type = float;
};

// Without branches on the signal: backwards the drain acts as the source, so that the law is that of the
// mirrored voltages (vgs - vds, -vds), negated, with its derivatives mapped back; forwards the overdrive
// is held at 0 or above and the drain voltage at most at it (where saturation begins), so that one
// expression covers cut-off, the triode region and saturation. In double, in float or in four float
// lanes (`reverse` then a mask).
constexpr double fetThreshold = -1.5, fetTransconductance = 0.003, fetLambda = 0.01;
template <typename Real, typename Mask>
[[gnu::always_inline]] inline FetCurrentOf<Real> fetCurrent(Real vgs, Real vds, Mask reverse)
{
    using Number = typename LawNumber<Real>::type;
    constexpr Number threshold = Number(fetThreshold), transconductance = Number(fetTransconductance),
                     lambda = Number(fetLambda), two = 2;
    const Real zero{};
    const Mask backwards = Mask(reverse & (vds < zero));
    const Real gate = minusWhere(backwards, vgs, vds), drain = negatedWhere(backwards, vds);
    const Real vov = atLeastZero(gate - threshold);
    const Real held = atLeastZero(drain), d = lesser(vov, held);
    const Real kk = transconductance * (Number(1) + lambda * drain), f = (two * vov - d) * d;
    const Real id = kk * f, gm = two * kk * d;
    const Real gds = choose(drain >= zero, transconductance * lambda * f + two * kk * (vov - d), zero);
    // Backwards the source conductance is gm + gds: gds minus the mirrored gm.
    const Real mirroredGm = negatedWhere(backwards, gm);
    return {negatedWhere(backwards, id), mirroredGm, minusWhere(backwards, gds, mirroredGm)};
}

// A point the law is taken about, lane by lane: d0, the lesser of the overdrive and the drain voltage
// there (held at 0 or above), and what follows from it; the reference current is k (1 + lambda vds) d0^2 at
// the point's drain voltage vds = d0 + e0, the current at the point where it saturates there.
struct FetReference
{
    TK::Float4 d0, belowD0, twoD0, squareD0, kAtD0, driftSlope, e0;

    // Lane's point at (vgs, vds), or where reference is false at (threshold, 0), about which the law is
    // the law itself: the voltages the gate and the drain are measured from, and the reference current.
    struct Placed
    {
        double gate, drain, current;
    };
    Placed place(int lane, double vgs, double vds, bool reference);
};

// x held at floor or above (NaN stays NaN), as atLeastZero.
[[gnu::always_inline]] inline TK::Float4 atLeast(TK::Float4 floor, TK::Float4 x)
{
#if defined(__SSE__)
    return __builtin_ia32_maxps(floor, x);
#else
    return choose(x < floor, floor, x);
#endif
}

// The law in four float lanes about reference points, the gate voltage measured from the threshold plus
// d0 (g = vgs - threshold - d0), the drain voltage from d0 (e = vds - d0): the current as its departure
// from the reference current plus `beside`, and its derivatives. With the overdrive d0 + A and the held
// drain voltage d0 + dd, f = (2 vov - d) d = d0^2 + 2 d0 A + (2 A - dd) dd, so that a stage resting at a
// large current and a small signal's departure from it keep the departure's precision rather than the
// current's; at a point placed without reference (d0 = 0, from threshold and 0) it is the law, backwards
// too (`reverse` only in such lanes). The sums are grouped so that the current and its derivatives are each
// two operations from dd.
[[gnu::always_inline]] inline FetCurrentOf<TK::Float4>
fetDeparture(TK::Float4 g, TK::Float4 e, TK::Lanes4 reverse, const FetReference& at, TK::Float4 beside)
{
    using TK::Float4;
    constexpr float kLambda = float(fetTransconductance * fetLambda), two = 2;
    const TK::Lanes4 backwards = reverse & (e < Float4{});
    const Float4 gate = minusWhere(backwards, g, e), drain = negatedWhere(backwards, e);
    const Float4 over = atLeast(at.belowD0, gate), held = atLeast(at.belowD0, drain);
    const Float4 dd = lesser(over, held);
    const Float4 kk = at.kAtD0 + kLambda * drain, twoKk = two * kk;
    const Float4 df = dd * (two * over - dd) + at.twoD0 * over;
    const Float4 id = kk * df + (at.driftSlope * (drain - at.e0) + negatedWhere(backwards, beside));
    const Float4 gm = twoKk * dd + twoKk * at.d0;
    const Float4 gds =
        choose(drain >= at.belowD0, kLambda * df + ((twoKk * over + at.driftSlope) - twoKk * dd), Float4{});
    const Float4 mirroredGm = negatedWhere(backwards, gm);
    return {negatedWhere(backwards, id), mirroredGm, minusWhere(backwards, gds, mirroredGm)};
}

// One Newton step on F(w) = Id(p0 + R0 w, p1 + R1 w) - w at w: the change to subtract, 1 / F'(w) and the
// law there.
template <typename Real> struct FetNewton
{
    Real change, inverse;
    FetCurrentOf<Real> fet;
};
template <typename Real>
[[gnu::always_inline]] inline FetNewton<Real> fetNewton(const std::array<Real, 2>& p, Real w,
                                                        const std::array<Real, 2>& r)
{
    const FetCurrentOf<Real> fet = fetCurrent(p[0] + r[0] * w, p[1] + r[1] * w, false);
    const Real inverse = 1 / (fet.gm * r[0] + fet.gds * r[1] - 1);
    return {(fet.id - w) * inverse, inverse, fet};
}

// A stored diode curve: current against forward voltage on a uniform grid from 0, continued linearly
// below 0 and beyond its last point; read with its slope.
class DiodeCurve
{
public:
    struct Reading
    {
        double current, slope;
    };

    // The curve through its known points: a parabola from 0 (with the slope below) to the first point,
    // then exponential between the points (a shape-preserving cubic of the logarithm) into the slope
    // beyond the last one.
    struct Known
    {
        double step, slopeBelow, lastValue, slopeBeyond;
        std::vector<std::array<double, 2>> points; // (v, i), the first after 0, the last at the end
    };
    static constexpr int points = 2001;

    explicit DiodeCurve(const Known& known);

    [[gnu::always_inline]] Reading read(double v) const;
    // The antiparallel pair: f(v) - f(-v) and its slope.
    [[gnu::always_inline]] Reading pair(double v) const;
    // The pair in float, for the predicted solving: read at a position on the grid in lane 3 of four, in
    // every lane, its slope over the position; one segment read, without a branch on the position and
    // without leaving the lanes. The position of v is v / step + points, so that the grid points from
    // -points to points - 1 steps lie at 0 to 2 points - 1.
    struct LaneReading
    {
        TK::Float4 current, slope;
    };
    [[gnu::always_inline]] LaneReading pairInLane3(TK::Float4 position) const;
    double positionScale() const { return scale; }
    static constexpr double positionOrigin = points;
    double value(int index) const { return table[std::size_t(index)]; }

private:
    // The pair's current over the segment from a grid point: the current there and its rise to the next
    // point; the first and the last rise by the slope beyond (with the slope below), so that they continue
    // the pair beyond both ends.
    struct Segment
    {
        float start, rise;
    };

    double scale, slopeBelow, slopeBeyond;
    std::array<double, points> table{};
    // By position, from the grid point -points.
    std::array<Segment, 2 * points> segments{};
};

inline DiodeCurve::Reading DiodeCurve::read(double v) const
{
    const double index = v * scale;
    if (!(index >= 0.0)) return {slopeBelow * v, slopeBelow};
    if (index >= double(points - 1))
        return {table[points - 1] + slopeBeyond * (v - double(points - 1) / scale), slopeBeyond};
    const auto j = size_t(index);
    const double rise = table[j + 1] - table[j];
    return {table[j] + (index - double(j)) * rise, rise * scale};
}

// One of the two diodes is always below 0, on the linear extension: one table read.
inline DiodeCurve::Reading DiodeCurve::pair(double v) const
{
    if (v >= 0.0)
    {
        const Reading forward = read(v);
        return {forward.current + slopeBelow * v, forward.slope + slopeBelow};
    }
    const Reading backward = read(-v);
    return {slopeBelow * v - backward.current, slopeBelow + backward.slope};
}

// A position beyond either end reads the end segment onwards; a NaN one reads the last (the greater of 0 and
// NaN is NaN, the lesser of NaN and a number the number) and stays NaN.
inline DiodeCurve::LaneReading DiodeCurve::pairInLane3(TK::Float4 position) const
{
    const TK::Float4 last = TK::Float4{} + float(2 * points - 1);
    const TK::Lanes4 j = __builtin_convertvector(lesser(atLeastZero(position), last), TK::Lanes4);
    // The index is at least 0: read unsigned, it needs no widening of its sign.
    const uint32_t at = uint32_t(j[3]);
    const Segment& segment = segments[at];
    // The fraction spreads from lane 3 while the segment is read.
    const TK::Float4 fraction = position - __builtin_convertvector(j, TK::Float4);
    const float rise = segment.rise;
    const TK::Float4 slope{rise, rise, rise, rise};
    return {segment.start + __builtin_shufflevector(fraction, fraction, 3, 3, 3, 3) * slope, slope};
}

// The diode curves of the clipping stage: A (Pull off, up to 6 V) and B (Pull on, up to 1 V).
const DiodeCurve& diodeCurveA();
const DiodeCurve& diodeCurveB();

// A continuous two-input (signal, supply) circuit of N states around one transistor, discretised by the
// bilinear rule; its drain current is found each sample by a damped Newton iteration in double precision.
//   dx/dt = A x + B (u, supply) + K i,   (vgs, vds) = C x + D (u, supply) + E i,
//   y = Cout x + Dout (u, supply) + Eout i.
struct FetCircuit
{
    std::array<std::array<double, 3>, 3> a{}, b3{}; // b3: B by rows (two inputs used)
    std::array<double, 3> k{};
    std::array<std::array<double, 3>, 2> c{};
    std::array<std::array<double, 2>, 2> d{};
    std::array<double, 2> e{};
    std::array<double, 3> cout{};
    std::array<double, 2> dout{};
    double eout = 0.0;
};

// A stage's discrete system as the fused step reads it: x' = Ad x + Bd (u + u prev) + Cd (i prev + i),
// port voltages D x' + E u + K i, output Co x' + Do u + Fo i, over the inputs (signal, none, supply, none).
template <int N, int Ports, int Currents> struct PortedSystem
{
    double Ad[N * N]{}, Bd[N * 4]{}, Cd[N * Currents]{}, D[Ports * N]{}, E[Ports * 4]{}, Co[N]{}, Do[4]{},
        Fo[Currents]{}, K[Ports * Currents]{};
    double x[N]{}, uPrev[2]{}, i[Currents]{};
};

// Where the predicted solving looks for a stage's next currents: the last solution's port voltages, the
// residuals' slopes over them (gm, gds, the pair's slope; none after a load) and the Newton step's matrix
// -J^-1 (by rows) at the last sample, which is not known after a load. The currents' slopes over the port
// voltages are the matrix times the residuals' slopes.
struct StageGuess
{
    std::array<double, 3> lastPorts{};
    std::array<float, 3> derivative{};
    std::array<float, 4> step{};
    // How far the last solution lay from the guess along the chord, by current; the next guess adds it.
    std::array<float, 2> miss{};
    bool known = false;
};

// Stages 1 and 2: the circuit with its discrete matrices and its state. `stepReference` finds the current
// by the damped Newton iteration from the last current. The predicted solving (StageLanes) starts from the
// last current moved along the solution's slope by the change of the port voltages, plus the last
// solution's miss from such a guess, and takes one Newton step in float, over the derivative of the last
// sample (which moves little from one sample to the next at the stages' rate), so that no division waits in
// the chain from one sample to the next; when that step is not small it takes further steps in float, and
// when those do not end small, `refine` goes on by plain Newton steps in double to the reference's
// tolerance (the damped iteration takes over if they do not reach it).
class FetStage
{
public:
    static constexpr double supply = 24.0;

    struct OperatingPoint
    {
        std::array<double, 3> x;
        std::array<double, 2> previous;
        double current;
    };

    void design(const FetCircuit& circuit, double rate);
    void load(const OperatingPoint& p);
    double stepReference(double u);
    // Around a run of predicted steps: the state into the fused step and back.
    void begin();
    void end();

    // The linear step the predicted solving runs (with the other stages' side by side), and the last
    // output it gave, held by a step that went non-finite.
    using Step = FusedCircuitStep<3, 2, 1, float, 1>;
    Step& step() { return fused; }
    float held() const { return float(lastOutput); }
    void hold(float y) { lastOutput = y; }
    // The solution from w on, and the guess's slope and 1 / F' at it.
    [[gnu::noinline]] double refine(const std::array<double, 2>& p, double w, double last, StageGuess& guess);
    // vgs = p0 + R0 i, vds = p1 + R1 i.
    const std::array<float, 2>& portWeights() const { return rFloat; }
    StageGuess& guess() { return guessed; }

    double current() const { return i; }
    const std::array<double, 3>& state() const { return x; }

private:
    struct Solution
    {
        double w;
        FetCurrent fet;
    };
    struct Ports
    {
        std::array<double, 3> predicted;
        std::array<double, 2> p;
    };

    Ports open(double u) const;
    Solution solveReference(const std::array<double, 2>& p, double from) const;
    double settle(double u, const Ports& ports, double w);

    FetCircuit s;
    std::array<std::array<double, 3>, 3> ad{};
    std::array<double, 3> bdSignal{}, bdSupply{}, pd{};
    std::array<double, 2> r{};
    std::array<float, 2> rFloat{};
    std::array<double, 3> x{};
    std::array<double, 2> previous{0.0, supply};
    double i = 0.0;
    StageGuess guessed;
    PortedSystem<3, 2, 1> system;
    Step fused;
    double lastOutput = 0.0;
};

// Stage 3: one state, the transistor and the antiparallel diode pair as two ports, both currents found
// together by a damped two-dimensional Newton iteration (`stepReference`) or, predicted, from the last
// currents moved along the solution's slopes over the port voltages (plus the last miss) by Newton steps
// in float, and plain Newton steps in double after them (`refine`) when those do not end small. Its output is
// the pair's voltage. The signal enters through the transistor's gate alone (no input reaches the state), so
// the stage keeps no previous inputs.
class FetDiodeStage
{
public:
    struct OperatingPoint
    {
        double x;
        std::array<double, 2> currents;
    };

    void design(double rate);
    void load(const OperatingPoint& p);
    // The pair in circuit (curve) or left out (nullptr).
    void setDiodes(const DiodeCurve* curve) { diodes = curve; }
    bool hasDiodes() const { return diodes != nullptr; }
    double stepReference(double u);
    void begin();
    void end();

    using Step = FusedCircuitStep<1, 3, 2, float, 1>;
    Step& step() { return fused; }
    float held() const { return float(lastOutput); }
    void hold(float y) { lastOutput = y; }
    // The pair's current and slope at its voltage (none when it is left out).
    [[gnu::always_inline]] DiodeCurve::Reading pair(double v) const
    {
        return diodes ? diodes->pair(v) : DiodeCurve::Reading{0.0, 0.0};
    }
    // The pair in float at a position in its lane (3) of four, with the pair in circuit; the positions'
    // scale and origin over the pair's voltage (1 and 0 without the pair).
    [[gnu::always_inline]] DiodeCurve::LaneReading pairInLanes(TK::Float4 position) const
    {
        return diodes->pairInLane3(position);
    }
    double pairPositionScale() const { return diodes ? diodes->positionScale() : 1.0; }
    double pairPositionOrigin() const { return diodes ? DiodeCurve::positionOrigin : 0.0; }
    // The solution from (a, b) on, and the guess's derivative and matrix at it.
    [[gnu::noinline]] std::array<double, 2> refine(const std::array<double, 3>& p, double a, double b,
                                                   double lastA, double lastB, StageGuess& guess);
    // The port voltages (vgs, vds, the pair's) over the two currents.
    const std::array<std::array<float, 2>, 3>& portWeights() const { return rFloat; }
    StageGuess& guess() { return guessed; }

    std::array<double, 2> currents() const { return {i1, i2}; }

private:
    struct Point
    {
        double a, b, r1, r2;
        FetCurrent fet;
        DiodeCurve::Reading pair;
    };
    using Ports = std::array<double, 3>;
    struct Newton;

    Point evaluate(const Ports& p, double a, double b) const;
    Point solveReference(const Ports& p, double a, double b) const;
    double settle(double predicted, double a, double b);
    Newton newton(const Ports& p, double a, double b) const;

    double ad = 0.0, pd1 = 0.0, pd2 = 0.0;
    std::array<std::array<double, 2>, 3> r{};
    std::array<std::array<float, 2>, 3> rFloat{};
    double x = 0.0, i1 = 0.0, i2 = 0.0;
    const DiodeCurve* diodes = nullptr;
    StageGuess guessed;
    PortedSystem<1, 3, 2> system;
    Step fused;
    double lastOutput = 0.0;
};

} // namespace QN::ZRB::FX::VN3
