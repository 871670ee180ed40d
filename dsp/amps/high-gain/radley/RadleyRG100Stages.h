#pragma once

#include "dsp/amps/framework/FusedCircuitStep.h"

#include <array>
#include <cstddef>
#include <vector>

namespace QN::ZRB::FX::VN3
{

// The drain current of the amplifier's field-effect transistors (threshold -1.5 V, k = 3 mA/V^2,
// lambda = 0.01 /V) and its partial derivatives. With `reverse` the channel conducts backwards for a
// negative drain-source voltage; otherwise it carries nothing there.
struct FetCurrent
{
    double id, gm, gds;
};
[[gnu::always_inline]] inline FetCurrent fetCurrent(double vgs, double vds, bool reverse)
{
    constexpr double threshold = -1.5, transconductance = 0.003, lambda = 0.01;

    if (vds >= 0.0)
    {
        const double vov = vgs - threshold;
        if (vov <= 0.0) return {0.0, 0.0, 0.0};
        const double kk = transconductance * (1.0 + lambda * vds);
        if (vds >= vov) return {kk * vov * vov, 2.0 * kk * vov, transconductance * lambda * vov * vov};
        const double f = (2.0 * vov - vds) * vds;
        return {kk * f, 2.0 * kk * vds, transconductance * lambda * f + kk * 2.0 * (vov - vds)};
    }
    if (!reverse) return {0.0, 0.0, 0.0};
    // Backwards the drain acts as the source: the overdrive is the gate-drain voltage's.
    const double w = vgs - vds - threshold;
    if (w <= 0.0) return {0.0, 0.0, 0.0};
    const double kk = transconductance * (1.0 - lambda * vds);
    if (-vds >= w) return {-kk * w * w, -2.0 * kk * w, transconductance * lambda * w * w + 2.0 * kk * w};
    const double f = (2.0 * w + vds) * vds;
    return {kk * f, 2.0 * kk * vds, -transconductance * lambda * f + 2.0 * kk * w};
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

    Reading read(double v) const;
    // The antiparallel pair: f(v) - f(-v) and its slope.
    Reading pair(double v) const;
    double value(int index) const { return table[std::size_t(index)]; }

private:
    double scale, slopeBelow, slopeBeyond;
    std::array<double, points> table{};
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

// Stages 1 and 2: the circuit with its discrete matrices and its state. `stepReference` finds the current
// by the damped Newton iteration from the last current; `step` starts from the last current moved along
// the solution's slope by the change of the port voltages, from where plain Newton steps reach the same
// tolerance in one or two evaluations of the law (the damped iteration takes over if they do not).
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
    // One sample of input u; the stage output.
    double step(double u);
    double stepReference(double u);
    // Around a run of `step`s: the state into the fused step and back.
    void begin();
    void end();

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
    std::array<double, 3> x{};
    std::array<double, 2> previous{0.0, supply};
    double i = 0.0;
    // The last solution's port voltages and its slope over them (none after a load).
    std::array<double, 2> lastPorts{}, slope{};
    PortedSystem<3, 2, 1> system;
    FusedCircuitStep<3, 2, 1, float, 1> fused;
    double lastOutput = 0.0;
};

// Stage 3: one state, the transistor and the antiparallel diode pair as two ports, both currents found
// together by a damped two-dimensional Newton iteration (`stepReference`) or, in `step`, by plain Newton
// steps from the last currents moved along the solution's slopes over the port voltages. Its output is
// the pair's voltage. The signal enters through the transistor's gate alone (no input reaches the
// state), so the stage keeps no previous inputs.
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
    double step(double u);
    double stepReference(double u);
    void begin();
    void end();

    std::array<double, 2> currents() const { return {i1, i2}; }

private:
    struct Point
    {
        double a, b, r1, r2;
        FetCurrent fet;
        DiodeCurve::Reading pair;
    };
    using Ports = std::array<double, 3>;

    Point evaluate(const Ports& p, double a, double b) const;
    Point solveReference(const Ports& p, double a, double b) const;
    double settle(double predicted, double a, double b);

    double ad = 0.0, pd1 = 0.0, pd2 = 0.0;
    std::array<std::array<double, 2>, 3> r{};
    double x = 0.0, i1 = 0.0, i2 = 0.0;
    const DiodeCurve* diodes = nullptr;
    // The last solution's port voltages and the currents' slopes over them (none after a load).
    Ports lastPorts{};
    std::array<Ports, 2> slopes{};
    PortedSystem<1, 3, 2> system;
    FusedCircuitStep<1, 3, 2, float, 1> fused;
    double lastOutput = 0.0;
};

} // namespace QN::ZRB::FX::VN3
