#pragma once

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

// Stages 1 and 2: the circuit with its discrete matrices and its state.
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

    double current() const { return i; }
    const std::array<double, 3>& state() const { return x; }

private:
    FetCircuit s;
    std::array<std::array<double, 3>, 3> ad{};
    std::array<double, 3> bdSignal{}, bdSupply{}, pd{};
    std::array<double, 2> r{};
    std::array<double, 3> x{};
    std::array<double, 2> previous{0.0, supply};
    double i = 0.0;
};

// Stage 3: one state, the transistor and the antiparallel diode pair as two ports, both currents found
// together by a damped two-dimensional Newton iteration. Its output is the pair's voltage. The signal
// enters through the transistor's gate alone (no input reaches the state), so the stage keeps no
// previous inputs.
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

    std::array<double, 2> currents() const { return {i1, i2}; }

private:
    double ad = 0.0, pd1 = 0.0, pd2 = 0.0;
    std::array<std::array<double, 2>, 3> r{};
    double x = 0.0, i1 = 0.0, i2 = 0.0;
    const DiodeCurve* diodes = nullptr;
};

} // namespace QN::ZRB::FX::VN3
