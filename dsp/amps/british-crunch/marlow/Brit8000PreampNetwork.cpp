/*
 * Turns a knob position into a biquad with two real zeros and two real poles. build interpolates a
 * few known pot positions into five dense tables, and design reads these at the square root of the
 * knob, so build must run first.
 */
#include "dsp/amps/british-crunch/marlow/Brit8000PreampNetwork.h"

#include "dsp/blocks/filters/MonotoneCurve.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <span>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr double lo = 0.001, hi = 0.999;
constexpr CurveAnchor gainPoints[] = {{0.001, 9.08e-6}, {0.01, 0.004955}, {0.1, 0.9098}, {0.5, 0.93805},
                                      {0.999, 0.93678}};
constexpr CurveAnchor zero1Points[] = {{0.001, 1000}, {0.01, 1000},      {0.1, 1001.84},   {0.5, 1176.47},
                                       {0.75, 1834.99}, {0.9, 3991.79}, {0.999, 4526.94}};
constexpr CurveAnchor zero2Points[] = {{0.001, 4526.94}, {0.9, 4526.94}, {0.999, 365686}};
constexpr CurveAnchor pole1Points[] = {{0.001, 2127.66}, {0.25, 2124.26}, {0.5, 2136.87},
                                       {0.75, 2495.66},  {0.9, 4147.73},  {0.999, 6370.77}};
constexpr CurveAnchor pole2Points[] = {{0.001, 4616830}, {0.1, 1555980},  {0.25, 133406},  {0.5, 22911.7},
                                       {0.75, 10088.4},  {0.9, 8017.28},  {0.999, 358810}};
// The order must follow the Table enum, because build fills tables[t] from known[t] and read picks
// a table by its enum value.
constexpr std::span<const CurveAnchor> known[] = {gainPoints, zero1Points, zero2Points, pole1Points, pole2Points};
} // namespace

void Brit8000PreampNetwork::build()
{
    const std::vector<double> grid = uniformGrid(lo, hi, points);
    for (size_t t = 0; t < tables.size(); ++t)
    {
        // Interpolating logarithms suits values that span decades and keeps the results positive;
        // it also means that every anchor value must be above zero.
        const std::vector<double> values = monotoneCubicOfLog(known[t], grid);
        const std::vector<float> entries(values.begin(), values.end());
        tables[t].release();
        tables[t].setTable(entries.data(), points, float(lo), float(hi), 0.0f, 0.0f);
    }
}

void Brit8000PreampNetwork::release()
{
    for (TK::TransferCurveTable& t : tables)
        t.release();
}

void Brit8000PreampNetwork::design(TK::BiquadSection& section, float x, float fs) const
{
    using C = std::complex<double>;
    // For x = 0.25, a is 0.5 and the tables give the anchors there: gain 0.93805, zeros at 1176.47
    // and 4526.94, poles at 2136.87 and 22911.7.
    const double a = std::sqrt(double(x));
    const double r = read(gain, float(a)), c = read(zero1, float(a)), e = read(zero2, float(a));
    const double g = read(pole1, float(a)), l = read(pole2, float(a));
    const double limit = std::numbers::pi * fs;
    // At 48 kHz the limit is about 150796 rad/s: pole2 at a = 0.25 (133406) is kept, while at a =
    // 0.1 (1555980) it is dropped.
    const double z1 = std::exp(-c / fs), z2 = e > limit ? 0.0 : std::exp(-e / fs);
    const double p1 = std::exp(-g / fs), p2 = l > limit ? 0.0 : std::exp(-l / fs);
    // The digital and the analog responses at 1 kHz.
    constexpr double w1k = 6283.1855;
    const C unit = std::polar(1.0, -w1k / fs), jw(0.0, w1k);
    const double f = std::abs((1.0 - z1 * unit) * (1.0 - z2 * unit)), j = std::abs((1.0 - p1 * unit) * (1.0 - p2 * unit));
    // A root dropped from the digital side still counts here, so the level at 1 kHz stays that of
    // the full analog network.
    const double analog = std::abs((c + jw) * (e + jw)) / std::abs((g + jw) * (l + jw));
    const double scale = a >= lo && a <= hi ? a : 1.0;
    // f / j is the biquad's magnitude at 1 kHz before scaling, so dividing by it leaves scale * r
    // * analog there.
    const double k = scale * r * analog / (f / j);
    section.setCoefficientValues(float(k), float(-(z1 + z2) * k), float(z1 * z2 * k), float(-(p1 + p2)),
                                 float(p1 * p2));
}

} // namespace QN::ZRB::FX::VN3
