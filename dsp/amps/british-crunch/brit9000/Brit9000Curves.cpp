#include "dsp/amps/british-crunch/brit9000/Brit9000Curves.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace QN::ZRB::FX::VN3
{
namespace
{
// A small-signal triode after Koren (mu 100, exponent 1.4, Kp 600, Kvb 300): the plate current at the
// grid-cathode voltage vgk and the plate-cathode voltage vpk, for the perveance term kg1.
double korenPlateCurrent(double vgk, double vpk, double kg1)
{
    if (vpk <= 0.0) return 0.0;
    const double t = 600.0 * (0.01 + vgk / std::sqrt(300.0 + vpk * vpk));
    const double softplus = t > 30.0 ? t : std::log1p(std::exp(t));
    const double e1 = vpk / 600.0 * softplus;
    return std::pow(e1, 1.4) / kg1;
}

// The x in [lo, hi] where the increasing f crosses 0, as closely as 60 halvings of the bracket find it.
// Secant steps on the bracket, the far end's value halved when the same end moves twice running, and a
// step kept half the tolerance inside the bracket, so that a secant step on the crossing is followed by
// one just past it, which closes the bracket; a halving whenever two steps have not halved the bracket.
template <typename F> double crossing(F f, double lo, double hi)
{
    const double tolerance =
        std::max((hi - lo) * 0x1p-60, 4.0 * std::numeric_limits<double>::epsilon() * std::max(-lo, hi));
    double flo = f(lo), fhi = f(hi);
    double before = std::numeric_limits<double>::infinity(), last = before;
    for (int moved = 0, k = 0; k < 400 && hi - lo > tolerance; ++k)
    {
        const double width = hi - lo;
        double x = width > 0.5 * before ? 0.5 * (lo + hi) : lo - flo * width / (fhi - flo);
        x = std::clamp(x, lo + 0.5 * tolerance, hi - 0.5 * tolerance);
        before = last, last = width;
        const double fx = f(x);
        if (fx > 0.0)
        {
            if (moved == 1) flo *= 0.5;
            hi = x, fhi = fx, moved = 1;
        }
        else
        {
            if (moved == -1) fhi *= 0.5;
            lo = x, flo = fx, moved = -1;
        }
    }
    return 0.5 * (lo + hi);
}

// A triode on the load line from `supply` through `load` ohms: the plate current at vgk.
double loadLineCurrent(double vgk, double supply, double load, double kg1)
{
    return crossing([&](double ip) { return ip - korenPlateCurrent(vgk, supply - load * ip, kg1); }, 0.0,
                    supply / load);
}

// A common-cathode stage curve: the plate voltage's swing from rest against the input x, the grid held
// by its grid current through the source resistance, scaled so that the curve starts at `first`.
struct StageLaw
{
    double supply, load, bias, source, kg1;
};

std::vector<float> stageCurve(const StageLaw& law, float first)
{
    const auto swing = [&](double x)
    {
        const double drive = law.bias + x;
        const double vgk = crossing([&](double v) { return v + law.source * Brit9000Curves::gridCurrent(v) - drive; },
                                    drive - 1.0, std::max(drive, 0.0) + 1.0);
        return -law.load * loadLineCurrent(vgk, law.supply, law.load, law.kg1);
    };
    const double rest = swing(0.0);
    const double scale = first / (swing(Brit9000Curves::stageLo) - rest);
    std::vector<float> curve(static_cast<size_t>(Brit9000Curves::stagePoints));
    for (int i = 0; i < Brit9000Curves::stagePoints; ++i)
    {
        const double x = Brit9000Curves::stageLo +
                         double(Brit9000Curves::stageHi - Brit9000Curves::stageLo) * i / (Brit9000Curves::stagePoints - 1);
        curve[size_t(i)] = float(scale * (swing(x) - rest));
    }
    return curve;
}

// The first circuit's plate load: 280 V through 220 kohm, the cathode's 1485 ohm on the same current.
constexpr double circuitSupply = 280.0, circuitLoad = 220000.0 + 1485.0;

// The perveance that puts the circuit's triode at its rest current at its rest voltages.
double circuitKg1()
{
    const double vpk = circuitSupply - circuitLoad * Brit9000Curves::restPlateCurrent;
    return std::pow(vpk / 600.0 *
                        std::log1p(std::exp(600.0 * (0.01 + Brit9000Curves::restGridCathode /
                                                                 std::sqrt(300.0 + vpk * vpk)))),
                    1.4) /
           Brit9000Curves::restPlateCurrent;
}

// Where the grid current's slope reaches the table's upper end slope: the table's last abscissa.
double triodeLastX()
{
    return 0.026 * std::log((double(Brit9000Curves::triodeSlopes.above1) - 1e-12) * 0.026 / 1e-9);
}

// Three diodes in series each way: the string's saturation current sets the end slope at the table's
// ends to the stored one.
double clipCurrent(double v)
{
    constexpr double nvt = 3.0 * 0.0455;
    const double a = Brit9000Curves::clipHi / nvt;
    const double is = Brit9000Curves::clipEndSlope * nvt / (std::exp(a) + std::exp(-a));
    return is * (std::exp(v / nvt) - std::exp(-v / nvt));
}

// The push-pull output pair of each Power Select variant through its output points; the variant with
// the lower network drive saturates at the lower drive.
constexpr CurveAnchor fullPowerShape[] = {{-5.0, -40.0}, {-3.0, -36.0}, {-1.5, -22.0}, {0.0, 0.0},
                                          {1.5, 22.0},   {3.0, 36.0},   {5.0, 40.0}};
constexpr CurveAnchor lowPowerShape[] = {{-5.0, -11.5}, {-2.0, -10.5}, {-0.7, -7.0}, {0.0, 0.0},
                                         {0.7, 7.0},    {2.0, 10.5},   {5.0, 11.5}};

PowerTubeCurves powerCurves(std::span<const CurveAnchor> shape, float current1, float current2)
{
    PowerTubeCharacteristic tube{.driveLo = Brit9000Curves::driveLo,
                                 .driveHi = Brit9000Curves::driveHi,
                                 .output = {float(shape.front().y), 0.0f, 0.0f, 0.0f, float(shape.back().y)},
                                 .restCurrent1 = current1,
                                 .restCurrent2 = current2,
                                 .axis1 = Brit9000Curves::powerAxis1,
                                 .axis2 = Brit9000Curves::powerAxis2,
                                 .outputShape = shape};
    return fitPowerTubeCurves(tube, Brit9000Curves::powerPoints);
}

Brit9000Curves build()
{
    Brit9000Curves c;
    const double kg1 = 1060.0;
    c.stage1 = stageCurve({300.0, 100000.0, -1.2, 30000.0, kg1}, Brit9000Curves::stage1First);
    c.stage2 = stageCurve({330.0, 100000.0, -1.5, 30000.0, kg1}, Brit9000Curves::stage2First);

    c.triode.resize(size_t(3 * Brit9000Curves::triodePoints));
    const double first = Brit9000Curves::triodeFirstX, last = triodeLastX();
    for (int i = 0; i < Brit9000Curves::triodePoints; ++i)
    {
        const double v = first + (last - first) * i / (Brit9000Curves::triodePoints - 1);
        c.triode[size_t(3 * i)] = float(v);
        c.triode[size_t(3 * i + 1)] = float(Brit9000Curves::gridCurrent(v));
        c.triode[size_t(3 * i + 2)] = float(Brit9000Curves::plateCurrent(v));
    }

    c.clip.resize(size_t(Brit9000Curves::clipPoints));
    for (int i = 0; i < Brit9000Curves::clipPoints; ++i)
        c.clip[size_t(i)] = float(clipCurrent(Brit9000Curves::clipLo + double(Brit9000Curves::clipHi - Brit9000Curves::clipLo) *
                                                                            i / (Brit9000Curves::clipPoints - 1)));

    c.power1 = powerCurves(fullPowerShape, -0.194734f, -0.00039999f);
    c.power0 = powerCurves(lowPowerShape, -0.2005077f, -0.00039999f);
    c.power0.curves[2] = c.power1.curves[2];
    return c;
}
} // namespace

double Brit9000Curves::gridCurrent(double v)
{
    return 1e-9 * std::expm1(std::min(v, 5.0) / 0.026) + 1e-12 * v;
}

double Brit9000Curves::plateCurrent(double v)
{
    static const double kg1 = circuitKg1();
    return loadLineCurrent(v, circuitSupply, circuitLoad, kg1);
}

const Brit9000Curves& Brit9000Curves::shared()
{
    static const Brit9000Curves curves = build();
    return curves;
}

} // namespace QN::ZRB::FX::VN3
