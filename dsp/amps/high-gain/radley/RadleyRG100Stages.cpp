/*
 * Simulates two amplifier stages one sample at a time: the trapezoidal rule turns each circuit's
 * linear part into a state update, and Newton's method finds the nonlinear currents that agree
 * with the port voltages they cause. In each stage, stepReference predicts the state without the
 * new current, solves with a damped iteration, and commits the result through settle. A second
 * path hands the same matrices and state to a fused solver: design builds it, load or begin fills
 * it, and end copies its state back to the members that stepReference uses. The refine methods
 * polish a guessed current with a few plain Newton steps and fall back on the damped solver. The
 * diode laws are tables built once and shared.
 */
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
// The predicted solving: plain Newton steps until one moves the currents by less than these. Newton
// converges quadratically on the laws' smooth pieces (the error after a step is about |F''/F'| times the
// step squared, under 2e4 /A for the transistors and far less for the diodes), so that the current it
// lands on is within a tenth of the reference's tolerances and its own error stays under the reference's.
constexpr int plainSteps = 6;
// With the transistor bound of 2e4 /A, a last step of 2e-8 leaves an error near 2e4 * (2e-8)^2 =
// 8e-12, well inside a tenth of currentTolerance (1e-10). Raising closeStep raises that error with
// its square.
constexpr double closeStep = 2e-8, closeDiodeStep = 2e-7;
// Stage 3's port voltages from its state: vgs and vds share the state's row, the pair has its own.
constexpr double stateToGate = -0.3197278912, stateToPair = -0.6802721088;
// The current's relative step below which an accepted Newton step ends the iteration.
bool settled(double next, double now, double floor)
{
    // The floor takes over for small currents: with a floor of 1e-9 that is below 1e-6, while at
    // 1e-3 a change under 1e-6 counts as settled. A NaN in next compares false, so it never counts
    // as settled.
    return std::fabs(next - now) < std::max(0.001 * std::fabs(next), floor);
}

} // namespace

FetReference::Placed FetReference::place(int lane, double vgs, double vds, bool reference)
{
    // Takes the smaller of the gate overdrive and vds, neither below 0. An overdrive of 0.5 with
    // vds = 1 holds 0.5 and leaves e0 = 0.5; with vds = 0.2 it holds 0.2 and leaves e0 about 0.
    // Without a reference the point is the threshold itself, with zero current.
    const double held = reference ? std::min(std::max(vgs - fetThreshold, 0.0), std::max(vds, 0.0)) : 0.0;
    const float kLambda = float(fetTransconductance * fetLambda);
    d0[lane] = float(held);
    belowD0[lane] = 0.0f - d0[lane];
    twoD0[lane] = 2.0f * d0[lane];
    squareD0[lane] = float(double(d0[lane]) * double(d0[lane]));
    kAtD0[lane] = float(fetTransconductance * (1.0 + fetLambda * double(d0[lane])));
    driftSlope[lane] = kLambda * squareD0[lane];
    // Subtracts the already rounded d0, not held, so that d0 + e0 gives vds back and the rounding
    // of d0 does not shift the drain voltage.
    e0[lane] = float((reference ? vds : 0.0) - double(d0[lane]));
    // The part of the current the law about the point leaves out, k (1 + lambda vds) d0^2 in double at
    // the point's rounded voltages.
    const double current = fetTransconductance * (1.0 + fetLambda * (double(d0[lane]) + double(e0[lane]))) *
                           double(d0[lane]) * double(d0[lane]);
    return {fetThreshold + double(d0[lane]), double(d0[lane]), current};
}

// Builds the law in three pieces: a parabola through 0 up to the first known point, a monotone
// cubic through the logarithms of the currents above it, and a straight line past the table's end.
// The known currents must be positive for their logarithms to exist, and the first voltage must
// not be 0.
DiodeCurve::DiodeCurve(const Known& known)
    : scale(1.0 / known.step), slopeBelow(known.slopeBelow), slopeBeyond(known.slopeBeyond)
{
    const auto [v1, i1] = known.points.front();
    // Chosen so that the parabola meets the first point exactly. For the first curve below,
    // (4.05194e-8 - 3.184722e-8 * 0.75) / 0.5625 is about 2.96e-8.
    const double c2 = (i1 - slopeBelow * v1) / (v1 * v1);
    std::vector<CurveAnchor> logs;
    for (const auto& [v, i] : known.points)
        logs.push_back({v, std::log(i)});
    std::vector<double> xs;
    for (int j = 0; j < points; ++j)
        if (double(j) * known.step > v1) xs.push_back(double(j) * known.step);
    // The cubic runs on log(i), whose slope is (di/dv) / i, so both end slopes are divided by the
    // current there. The first matches the parabola's slope at v1, which keeps the join free of a
    // kink.
    const double firstSlope = (slopeBelow + 2.0 * c2 * v1) / i1,
                 lastSlope = known.slopeBeyond / known.lastValue;
    const std::vector<double> upper = monotoneCubic(logs, xs, firstSlope, lastSlope);
    // The cubic's samples are the last ones of the table, so whatever precedes them belongs to the
    // parabola.
    const size_t start = size_t(points) - upper.size();
    for (size_t j = 0; j < start; ++j)
    {
        const double v = double(j) * known.step;
        table[j] = slopeBelow * v + c2 * v * v;
    }
    for (size_t j = start; j < size_t(points); ++j)
        table[j] = std::exp(upper[j - start]);
    // The pair is odd: the segment from -j - 1 to -j is that from j to j + 1 turned about 0.
    for (size_t j = 0; j < size_t(points); ++j)
    {
        // The last entry has no successor, so its segment rises along slopeBeyond instead.
        const double rise = j + 1 < size_t(points) ? table[j + 1] - table[j] : slopeBeyond * known.step;
        // The line slopeBelow * v is added on top of the table, both to the value at the segment's
        // start and to its rise, so neighbouring segments still meet.
        const double at = table[j] + slopeBelow * double(j) * known.step, up = rise + slopeBelow * known.step;
        segments[size_t(points) + j] = {float(at), float(up)};
        // A segment stores its value at the lower end. Mirrored, that end is -(at + up), and the
        // rise stays positive: for j = 0 the segment starts at -up and climbs to 0.
        segments[size_t(points) - 1 - j] = {float(-(at + up)), float(up)};
    }
}

const DiodeCurve& diodeCurveA()
{
    // Built on the first call and then shared by every caller; the language makes this
    // initialisation thread-safe, but the first call pays for the whole table.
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
    // The last point lies 2000 steps up (1.0 / 0.0005), as in the other curve (6.0 / 0.003), so
    // both laws fill the same stretch of the common table size.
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
    // Rows are four wide, matching the stride given to invertMatrix; the fourth column stays 0.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            m[size_t(row * 4 + col)] = (row == col ? 2.0 * rate : 0.0) - s.a[size_t(row)][size_t(col)];
    // An inversion that reports failure ends the design here, before any discrete matrix is
    // written or the fused solver is built.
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
            // Pd takes the sum of the old and the new port current, as the trapezoidal rule asks:
            // open adds the old one and settle the new one.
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
        // R says how far each port voltage moves per unit of new current, both directly through E
        // and through the state that the current changes in the same sample.
        r[size_t(v)] = sum;
    }
    for (size_t row = 0; row < 3; ++row)
    {
        for (size_t col = 0; col < 3; ++col)
            system.Ad[row * 3 + col] = ad[row][col];
        // The fused layout has input rows of four, with the signal in column 0 and the supply in
        // column 2; E, D and Do below follow the same order.
        system.Bd[row * 4] = bdSignal[row];
        system.Bd[row * 4 + 2] = bdSupply[row];
        system.Cd[row] = pd[row];
        system.Co[row] = s.cout[row];
    }
    for (size_t v = 0; v < 2; ++v)
    {
        for (size_t col = 0; col < 3; ++col)
            system.D[v * 3 + col] = s.c[v][col];
        system.E[v * 4] = s.d[v][0];
        system.E[v * 4 + 2] = s.d[v][1];
        system.K[v] = r[v];
        rFloat[v] = float(r[v]);
    }
    system.Do[0] = s.dout[0];
    system.Do[2] = s.dout[1];
    system.Fo[0] = s.eout;
    fused.build(system, {supply, 0.0});
}

void FetStage::begin()
{
    std::copy(x.begin(), x.end(), system.x);
    system.uPrev[0] = previous[0];
    system.i[0] = i;
    fused.load(system);
}

// The counterpart of begin: the solver's state goes through system back into the members. Call it
// before stepReference or another begin, both of which start from the members.
void FetStage::end()
{
    fused.keep(system);
    std::copy(system.x, system.x + 3, x.begin());
    previous = {system.uPrev[0], supply};
    i = system.i[0];
}

void FetStage::load(const OperatingPoint& p)
{
    x = p.x;
    previous = p.previous;
    i = p.current;
    // The old prediction belongs to another operating point, so it is dropped before the solver is
    // rebased on the new state and current.
    guessed = {};
    std::copy(x.begin(), x.end(), system.x);
    system.i[0] = i;
    fused.rebase(system);
    begin();
}

// The states without the new current and the port voltages they give: vgs = p0 + R0 w, vds = p1 + R1 w.
FetStage::Ports FetStage::open(double u) const
{
    Ports q;
    // The trapezoidal rule uses the sum of the inputs at both ends of the sample; for a steady
    // supply this is simply twice its value.
    const double signal = u + previous[0], supplyIn = supply + previous[1];
    for (size_t row = 0; row < 3; ++row)
        q.predicted[row] = ad[row][0] * x[0] + ad[row][1] * x[1] + ad[row][2] * x[2] + bdSignal[row] * signal +
                           bdSupply[row] * supplyIn + pd[row] * i;
    for (size_t v = 0; v < 2; ++v)
        q.p[v] = s.c[v][0] * q.predicted[0] + s.c[v][1] * q.predicted[1] + s.c[v][2] * q.predicted[2] +
                 s.d[v][0] * u + s.d[v][1] * supply;
    return q;
}

// Damped Newton on F(w) = Id(vgs(w), vds(w)) - w from `from`.
FetStage::Solution FetStage::solveReference(const std::array<double, 2>& p, double from) const
{
    const auto residual = [&](double w, FetCurrent& fet)
    {
        fet = fetCurrent(p[0] + r[0] * w, p[1] + r[1] * w, false);
        return fet.id - w;
    };
    double w = from;
    FetCurrent fet;
    double f = residual(w, fet);
    // A NaN residual fails the >= comparison and ends the loop too, leaving settle to reject the
    // sample.
    for (int it = 0; it < iterations && std::fabs(f) >= currentTolerance; ++it)
    {
        const double d = -f / (fet.gm * r[0] + fet.gds * r[1] - 1.0);
        double t = 1.0, next = w, fNext = f;
        FetCurrent fetNext{};
        bool accepted = false;
        // Halves the step until the squared residual falls enough; a full step must bring |F|
        // below about 0.999 of its old value. After ten tries, the last at 1/512 of the step, the
        // point is taken anyway and the iteration goes on from there.
        for (int k = 0; k < tries && !accepted; ++k, t *= 0.5)
        {
            next = w + t * d;
            fNext = residual(next, fetNext);
            accepted = std::fabs(fNext) < currentTolerance || fNext * fNext <= (1.0 - 0.002 * t) * f * f;
        }
        // A small move counts as convergence only if the step was accepted, since a step cut down
        // by repeated halving is small without being near the solution.
        const bool done = accepted && (std::fabs(fNext) < currentTolerance || settled(next, w, 1e-9));
        w = next;
        f = fNext;
        fet = fetNext;
        if (done) break;
    }
    return {w, fet};
}

// The new current into the states; the output.
double FetStage::settle(double u, const Ports& ports, double w)
{
    std::array<double, 3> next;
    for (size_t row = 0; row < 3; ++row)
        next[row] = ports.predicted[row] + pd[row] * w;
    // A step that went non-finite (an input beyond every bound) leaves the stage where it was.
    if (!(std::isfinite(w) && std::isfinite(next[0]) && std::isfinite(next[1]) && std::isfinite(next[2])))
    {
        // Clears the slopes so that the next prediction does not build on the failed sample. The
        // value returned is the output of the last good state with its own input, so it repeats
        // rather than jumps.
        guessed.derivative = {};
        return s.cout[0] * x[0] + s.cout[1] * x[1] + s.cout[2] * x[2] + s.dout[0] * previous[0] +
               s.dout[1] * supply + s.eout * i;
    }
    x = next;
    i = w;
    previous = {u, supply};
    return s.cout[0] * x[0] + s.cout[1] * x[1] + s.cout[2] * x[2] + s.dout[0] * u + s.dout[1] * supply +
           s.eout * i;
}

double FetStage::stepReference(double u)
{
    const Ports ports = open(u);
    // The previous sample's current is the starting point, usually close for a slowly changing
    // input.
    return settle(u, ports, solveReference(ports.p, i).w);
}

double FetStage::refine(const std::array<double, 2>& p, double w, double last, StageGuess& guess)
{
    FetNewton<double> at{};
    bool solved = false;
    for (int it = 0; it < plainSteps && !solved; ++it)
    {
        at = fetNewton(p, w, r);
        w -= at.change;
        solved = std::fabs(at.change) < closeStep;
    }
    if (!solved)
    {
        // Restarts from last, not from w, because plain steps that failed to settle may have
        // carried w far from the solution.
        const Solution exact = solveReference(p, last);
        w = exact.w;
        at.fet = exact.fet;
        at.inverse = 1.0 / (at.fet.gm * r[0] + at.fet.gds * r[1] - 1.0);
    }
    // dw/dp = -(dF/dp) / (dF/dw) at the solution.
    guess.step = {float(-at.inverse), 0.0f, 0.0f, 1.0f};
    guess.derivative = {float(at.fet.gm), float(at.fet.gds), 0.0f};
    return w;
}

// One state serves this circuit, so the matrix inverse becomes a plain reciprocal. The first two
// rows of c and e must stay equal: newton computes one shift from the first row of R and uses it
// for both vgs and vds.
void FetDiodeStage::design(double rate)
{
    constexpr double a = -68.02721088;
    constexpr std::array<double, 2> k{319727.8912, 680272.1088};
    constexpr std::array<double, 3> c{-0.3197278912, -0.3197278912, -0.6802721088};
    constexpr std::array<std::array<double, 2>, 3> e{
        {{-3197.278912, 3197.278912}, {-3197.278912, 3197.278912}, {3197.278912, -3197.278912}}};
    // Since a is negative, the divisor is 2 rate + 68.03 and cannot vanish for a positive rate. At
    // a rate of 48000, ad is about 0.99858 and pd1 about 3.328.
    const double m = 1.0 / (2.0 * rate - a);
    ad = m * (2.0 * rate + a);
    pd1 = m * k[0];
    pd2 = m * k[1];
    for (size_t row = 0; row < 3; ++row)
    {
        // The direct part e dominates: at a rate of 48000, r[0][0] is -0.3197 * 3.328 - 3197.279,
        // about -3198.34.
        r[row] = {c[row] * pd1 + e[row][0], c[row] * pd2 + e[row][1]};
        rFloat[row] = {float(r[row][0]), float(r[row][1])};
    }
    system.Ad[0] = ad;
    system.Cd[0] = pd1;
    system.Cd[1] = pd2;
    for (size_t row = 0; row < 3; ++row)
    {
        system.D[row] = c[row];
        system.K[row * 2] = r[row][0];
        system.K[row * 2 + 1] = r[row][1];
    }
    system.E[0] = 1.0;     // vgs: the signal
    system.E[4 + 2] = 1.0; // vds: the supply
    system.Co[0] = stateToPair;
    system.Fo[0] = 3197.278912;
    system.Fo[1] = -3197.278912;
    fused.build(system, {FetStage::supply, 0.0});
}

// Unlike the other stage, no previous input is handed over: signal and supply act on the ports
// directly and never enter the state equation.
void FetDiodeStage::begin()
{
    system.x[0] = x;
    system.i[0] = i1;
    system.i[1] = i2;
    fused.load(system);
}

void FetDiodeStage::end()
{
    fused.keep(system);
    x = system.x[0];
    i1 = system.i[0];
    i2 = system.i[1];
}

void FetDiodeStage::load(const OperatingPoint& p)
{
    x = p.x;
    i1 = p.currents[0];
    i2 = p.currents[1];
    guessed = {};
    system.x[0] = x;
    system.i[0] = i1;
    system.i[1] = i2;
    fused.rebase(system);
    begin();
}

// Returns the laws and both residuals at a trial pair of currents, so that the line search can
// compare points and the next Newton step needs no second evaluation.
FetDiodeStage::Point FetDiodeStage::evaluate(const Ports& p, double a, double b) const
{
    Point q{a,
            b,
            0.0,
            0.0,
            fetCurrent(p[0] + r[0][0] * a + r[0][1] * b, p[1] + r[1][0] * a + r[1][1] * b, true),
            {0.0, 0.0}};
    q.pair = pair(p[2] + r[2][0] * a + r[2][1] * b);
    q.r1 = q.fet.id - a;
    q.r2 = q.pair.current - b;
    return q;
}

FetDiodeStage::Point FetDiodeStage::solveReference(const Ports& p, double a, double b) const
{
    const auto converged = [](const Point& q)
    { return std::fabs(q.r1) < currentTolerance && std::fabs(q.r2) < diodeTolerance; };
    Point now = evaluate(p, a, b);
    for (int it = 0; it < iterations && !converged(now); ++it)
    {
        // The Newton step by Cramer's rule on J d = -r.
        const double j11 = now.fet.gm * r[0][0] + now.fet.gds * r[1][0] - 1.0;
        const double j12 = now.fet.gm * r[0][1] + now.fet.gds * r[1][1];
        const double j21 = now.pair.slope * r[2][0], j22 = now.pair.slope * r[2][1] - 1.0;
        const double det = j11 * j22 - j12 * j21;
        const double da = (-now.r1 * j22 + now.r2 * j12) / det, db = (-now.r2 * j11 + now.r1 * j21) / det;
        // Along the Newton direction J d = -r, the merit's slope is -(r1^2 + r2^2), which is -2
        // times the merit, so no gradient has to be formed.
        const double merit = 0.5 * (now.r1 * now.r1 + now.r2 * now.r2), slope = -2.0 * merit;
        double t = 1.0;
        Point next = evaluate(p, now.a + da, now.b + db);
        bool accepted = true;
        while (0.5 * (next.r1 * next.r1 + next.r2 * next.r2) > merit + 0.001 * t * slope)
        {
            // The smallest step tried is 1/512, as the next half, about 0.00098, is under the
            // limit. That point is still taken below, but a small change from it does not count as
            // settled.
            if (t * 0.5 < 0.001)
            {
                accepted = false;
                break;
            }
            t *= 0.5;
            next = evaluate(p, now.a + t * da, now.b + t * db);
        }
        const bool done = converged(next) || (accepted && settled(next.a, now.a, currentTolerance) &&
                                              settled(next.b, now.b, diodeTolerance));
        now = next;
        if (done) break;
    }
    return now;
}

double FetDiodeStage::settle(double predicted, double a, double b)
{
    const double state = predicted + pd1 * a + pd2 * b;
    // A step that went non-finite leaves the stage where it was.
    if (std::isfinite(state) && std::isfinite(a) && std::isfinite(b))
    {
        x = state;
        i1 = a;
        i2 = b;
    }
    else
        guessed.derivative = {};
    // This equals the pair's port voltage: the state's share plus the direct part in the third row
    // of e. After a rejected step it is computed from the kept state and currents.
    return stateToPair * x + 3197.278912 * (i1 - i2);
}

double FetDiodeStage::stepReference(double u)
{
    // Holds the old currents' share only. The same value goes into the three port voltages and
    // into settle, which adds the new currents.
    const double predicted = ad * x + pd1 * i1 + pd2 * i2;
    const Point solution = solveReference({stateToGate * predicted + u, stateToGate * predicted + FetStage::supply, stateToPair * predicted}, i1, i2);
    return settle(predicted, solution.a, solution.b);
}

// One Newton step on both currents at (a, b): the changes to add, the Jacobian's entries and the inverse
// of its determinant, and the laws there.
struct FetDiodeStage::Newton
{
    double da, db, j11, j12, j21, j22, inverse;
    FetCurrent fet;
    double pairSlope;
};

FetDiodeStage::Newton FetDiodeStage::newton(const Ports& p, double a, double b) const
{
    // vgs and vds move together with the currents (one row of R serves both).
    const double shift = r[0][0] * a + r[0][1] * b;
    const FetCurrent fet = fetCurrent(p[0] + shift, p[1] + shift, true);
    const DiodeCurve::Reading at = pair(p[2] + r[2][0] * a + r[2][1] * b);
    const double g = fet.gm + fet.gds;
    const double j11 = g * r[0][0] - 1, j12 = g * r[0][1], j21 = at.slope * r[2][0], j22 = at.slope * r[2][1] - 1;
    const double inverse = 1 / (j11 * j22 - j12 * j21);
    const double r1 = fet.id - a, r2 = at.current - b;
    // By Cramer's rule on J d = -r.
    return {(r2 * j12 - r1 * j22) * inverse, (r1 * j21 - r2 * j11) * inverse, j11, j12, j21, j22, inverse, fet,
            at.slope};
}

std::array<double, 2> FetDiodeStage::refine(const Ports& p, double a, double b, double lastA, double lastB,
                                            StageGuess& guess)
{
    Newton at{};
    bool solved = false;
    for (int it = 0; it < plainSteps && !solved; ++it)
    {
        at = newton(p, a, b);
        a += at.da;
        b += at.db;
        // Both currents must have settled, each by its own limit, since one can stand still while
        // the other is still moving.
        solved = std::fabs(at.da) < closeStep && std::fabs(at.db) < closeDiodeStep;
    }
    if (!solved)
    {
        const Point exact = solveReference(p, lastA, lastB);
        a = exact.a;
        b = exact.b;
        // Run only for the Jacobian and slopes at the exact solution, which the guess below needs;
        // its da and db are not applied.
        at = newton(p, a, b);
    }
    // d(i1, i2)/dp = -J^-1 dF/dp, dF/dp = [[gm, gds, 0], [0, 0, s]].
    guess.step = {float(-at.j22 * at.inverse), float(at.j12 * at.inverse), float(at.j21 * at.inverse),
                  float(-at.j11 * at.inverse)};
    // After plain steps these slopes come from the point before the last step, which lies within
    // closeStep and closeDiodeStep of the returned currents.
    guess.derivative = {float(at.fet.gm), float(at.fet.gds), float(at.pairSlope)};
    return {a, b};
}

} // namespace QN::ZRB::FX::VN3
