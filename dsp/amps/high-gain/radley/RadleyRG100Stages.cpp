#include "dsp/amps/high-gain/radley/RadleyRG100Stages.h"

#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/StateSpaceMatrix.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr int iterations = 50, tries = 10;
constexpr double currentTolerance = 1e-9, diodeTolerance = 1e-6;

// The current's relative step below which an accepted Newton step ends the iteration.
bool settled(double next, double now, double floor)
{
    return std::fabs(next - now) < std::max(0.001 * std::fabs(next), floor);
}
} // namespace

DiodeCurve::DiodeCurve(const Known& known)
    : scale(1.0 / known.step), slopeBelow(known.slopeBelow), slopeBeyond(known.slopeBeyond)
{
    const auto [v1, i1] = known.points.front();
    const double c2 = (i1 - slopeBelow * v1) / (v1 * v1);
    std::vector<CurveAnchor> logs;
    for (const auto& [v, i] : known.points)
        logs.push_back({v, std::log(i)});
    std::vector<double> xs;
    for (int j = 0; j < points; ++j)
        if (double(j) * known.step > v1) xs.push_back(double(j) * known.step);
    const double firstSlope = (slopeBelow + 2.0 * c2 * v1) / i1,
                 lastSlope = known.slopeBeyond / known.lastValue;
    const std::vector<double> upper = monotoneCubic(logs, xs, firstSlope, lastSlope);
    const size_t start = size_t(points) - upper.size();
    for (size_t j = 0; j < start; ++j)
    {
        const double v = double(j) * known.step;
        table[j] = slopeBelow * v + c2 * v * v;
    }
    for (size_t j = start; j < size_t(points); ++j)
        table[j] = std::exp(upper[j - start]);
}

DiodeCurve::Reading DiodeCurve::read(double v) const
{
    const double index = v * scale;
    if (!(index >= 0.0)) return {slopeBelow * v, slopeBelow};
    if (index >= double(points - 1))
        return {table[points - 1] + slopeBeyond * (v - double(points - 1) / scale), slopeBeyond};
    const auto j = size_t(index);
    const double rise = table[j + 1] - table[j];
    return {table[j] + (index - double(j)) * rise, rise * scale};
}

DiodeCurve::Reading DiodeCurve::pair(double v) const
{
    const Reading forward = read(v), backward = read(-v);
    return {forward.current - backward.current, forward.slope + backward.slope};
}

const DiodeCurve& diodeCurveA()
{
    static const DiodeCurve curve({.step = 0.003,
                                   .slopeBelow = 3.184722e-8,
                                   .lastValue = 0.5495563,
                                   .slopeBeyond = 1.5907089,
                                   .points = {{0.75, 4.05194e-8},
                                              {1.5, 2.51423e-7},
                                              {2.25, 1.3931e-6},
                                              {3.0, 7.56388e-6},
                                              {3.75, 4.08279e-5},
                                              {4.5, 2.23239e-4},
                                              {5.25, 1.66225e-3},
                                              {6.0, 0.549556}}});
    return curve;
}

const DiodeCurve& diodeCurveB()
{
    static const DiodeCurve curve({.step = 0.0005,
                                   .slopeBelow = 1.1122473e-7,
                                   .lastValue = 0.2819815,
                                   .slopeBeyond = 1.3719201,
                                   .points = {{0.125, 3.95942e-8},
                                              {0.25, 6.27111e-7},
                                              {0.375, 9.89186e-6},
                                              {0.5, 1.55762e-4},
                                              {0.625, 2.38935e-3},
                                              {0.75, 0.0275109},
                                              {0.875, 0.12611},
                                              {1.0, 0.281981}}});
    return curve;
}

// M = (2 rate I - A)^-1, Ad = M (2 rate I + A), Bd = M B, Pd = M K, R = C Pd + E.
void FetStage::design(const FetCircuit& circuit, double rate)
{
    s = circuit;
    std::array<double, 12> m{};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            m[size_t(row * 4 + col)] = (row == col ? 2.0 * rate : 0.0) - s.a[size_t(row)][size_t(col)];
    if (!TK::invertMatrix<3, 4>(m.data())) return;
    const auto at = [&m](int row, int col) { return m[size_t(row * 4 + col)]; };
    for (int row = 0; row < 3; ++row)
    {
        double signal = 0.0, supplyIn = 0.0, port = 0.0;
        for (int j = 0; j < 3; ++j)
        {
            double sum = 0.0;
            for (int col = 0; col < 3; ++col)
                sum += at(row, col) * ((col == j ? 2.0 * rate : 0.0) + s.a[size_t(col)][size_t(j)]);
            ad[size_t(row)][size_t(j)] = sum;
            signal += at(row, j) * s.b3[size_t(j)][0];
            supplyIn += at(row, j) * s.b3[size_t(j)][1];
            port += at(row, j) * s.k[size_t(j)];
        }
        bdSignal[size_t(row)] = signal;
        bdSupply[size_t(row)] = supplyIn;
        pd[size_t(row)] = port;
    }
    for (int v = 0; v < 2; ++v)
    {
        double sum = s.e[size_t(v)];
        for (int j = 0; j < 3; ++j)
            sum += s.c[size_t(v)][size_t(j)] * pd[size_t(j)];
        r[size_t(v)] = sum;
    }
}

void FetStage::load(const OperatingPoint& p)
{
    x = p.x;
    previous = p.previous;
    i = p.current;
}

double FetStage::step(double u)
{
    std::array<double, 3> predicted;
    const double signal = u + previous[0], supplyIn = supply + previous[1];
    for (size_t row = 0; row < 3; ++row)
        predicted[row] = ad[row][0] * x[0] + ad[row][1] * x[1] + ad[row][2] * x[2] + bdSignal[row] * signal +
                         bdSupply[row] * supplyIn + pd[row] * i;
    std::array<double, 2> p;
    for (size_t v = 0; v < 2; ++v)
        p[v] = s.c[v][0] * predicted[0] + s.c[v][1] * predicted[1] + s.c[v][2] * predicted[2] +
               s.d[v][0] * u + s.d[v][1] * supply;
    // Damped Newton on F(w) = Id(vgs(w), vds(w)) - w from the last current.
    const auto residual = [&](double w, FetCurrent& fet)
    {
        fet = fetCurrent(p[0] + r[0] * w, p[1] + r[1] * w, false);
        return fet.id - w;
    };
    double w = i;
    FetCurrent fet;
    double f = residual(w, fet);
    for (int it = 0; it < iterations && std::fabs(f) >= currentTolerance; ++it)
    {
        const double d = -f / (fet.gm * r[0] + fet.gds * r[1] - 1.0);
        double t = 1.0, next = w, fNext = f;
        FetCurrent fetNext{};
        bool accepted = false;
        for (int k = 0; k < tries && !accepted; ++k, t *= 0.5)
        {
            next = w + t * d;
            fNext = residual(next, fetNext);
            accepted = std::fabs(fNext) < currentTolerance || fNext * fNext <= (1.0 - 0.002 * t) * f * f;
        }
        const bool done = accepted && (std::fabs(fNext) < currentTolerance || settled(next, w, 1e-9));
        w = next;
        f = fNext;
        fet = fetNext;
        if (done) break;
    }
    std::array<double, 3> next;
    for (size_t row = 0; row < 3; ++row)
        next[row] = predicted[row] + pd[row] * w;
    // A step that went non-finite (an input beyond every bound) leaves the stage where it was.
    if (!(std::isfinite(w) && std::isfinite(next[0]) && std::isfinite(next[1]) && std::isfinite(next[2])))
        return s.cout[0] * x[0] + s.cout[1] * x[1] + s.cout[2] * x[2] + s.dout[0] * previous[0] +
               s.dout[1] * supply + s.eout * i;
    x = next;
    i = w;
    previous = {u, supply};
    return s.cout[0] * x[0] + s.cout[1] * x[1] + s.cout[2] * x[2] + s.dout[0] * u + s.dout[1] * supply +
           s.eout * i;
}

void FetDiodeStage::design(double rate)
{
    constexpr double a = -68.02721088;
    constexpr std::array<double, 2> k{319727.8912, 680272.1088};
    constexpr std::array<double, 3> c{-0.3197278912, -0.3197278912, -0.6802721088};
    constexpr std::array<std::array<double, 2>, 3> e{
        {{-3197.278912, 3197.278912}, {-3197.278912, 3197.278912}, {3197.278912, -3197.278912}}};
    const double m = 1.0 / (2.0 * rate - a);
    ad = m * (2.0 * rate + a);
    pd1 = m * k[0];
    pd2 = m * k[1];
    for (size_t row = 0; row < 3; ++row)
        r[row] = {c[row] * pd1 + e[row][0], c[row] * pd2 + e[row][1]};
}

void FetDiodeStage::load(const OperatingPoint& p)
{
    x = p.x;
    i1 = p.currents[0];
    i2 = p.currents[1];
}

double FetDiodeStage::step(double u)
{
    constexpr double c0 = -0.3197278912, c2 = -0.6802721088;
    const double predicted = ad * x + pd1 * i1 + pd2 * i2;
    const double p0 = c0 * predicted + u, p1 = c0 * predicted + FetStage::supply, p2 = c2 * predicted;
    struct Point
    {
        double a, b, r1, r2;
        FetCurrent fet;
        DiodeCurve::Reading pair;
    };
    const auto evaluate = [&](double a, double b)
    {
        Point q{a,
                b,
                0.0,
                0.0,
                fetCurrent(p0 + r[0][0] * a + r[0][1] * b, p1 + r[1][0] * a + r[1][1] * b, true),
                {0.0, 0.0}};
        if (diodes) q.pair = diodes->pair(p2 + r[2][0] * a + r[2][1] * b);
        q.r1 = q.fet.id - a;
        q.r2 = q.pair.current - b;
        return q;
    };
    const auto converged = [](const Point& q)
    { return std::fabs(q.r1) < currentTolerance && std::fabs(q.r2) < diodeTolerance; };
    Point now = evaluate(i1, i2);
    for (int it = 0; it < iterations && !converged(now); ++it)
    {
        // The Newton step by Cramer's rule on J d = -r.
        const double j11 = now.fet.gm * r[0][0] + now.fet.gds * r[1][0] - 1.0;
        const double j12 = now.fet.gm * r[0][1] + now.fet.gds * r[1][1];
        const double j21 = now.pair.slope * r[2][0], j22 = now.pair.slope * r[2][1] - 1.0;
        const double det = j11 * j22 - j12 * j21;
        const double da = (-now.r1 * j22 + now.r2 * j12) / det, db = (-now.r2 * j11 + now.r1 * j21) / det;
        const double merit = 0.5 * (now.r1 * now.r1 + now.r2 * now.r2), slope = -2.0 * merit;
        double t = 1.0;
        Point next = evaluate(now.a + da, now.b + db);
        bool accepted = true;
        while (0.5 * (next.r1 * next.r1 + next.r2 * next.r2) > merit + 0.001 * t * slope)
        {
            if (t * 0.5 < 0.001)
            {
                accepted = false;
                break;
            }
            t *= 0.5;
            next = evaluate(now.a + t * da, now.b + t * db);
        }
        const bool done = converged(next) || (accepted && settled(next.a, now.a, currentTolerance) &&
                                              settled(next.b, now.b, diodeTolerance));
        now = next;
        if (done) break;
    }
    const double state = predicted + pd1 * now.a + pd2 * now.b;
    // A step that went non-finite leaves the stage where it was.
    if (std::isfinite(state) && std::isfinite(now.a) && std::isfinite(now.b))
    {
        x = state;
        i1 = now.a;
        i2 = now.b;
    }
    return c2 * x + 3197.278912 * (i1 - i2);
}

} // namespace QN::ZRB::FX::VN3
