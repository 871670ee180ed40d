#pragma once

#include "dsp/amps/british-crunch/CircuitDcPoint.h"
#include "dsp/blocks/filters/CircuitModel.h"
#include "dsp/blocks/filters/TriodeSolver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace QN::ZRB::FX::VN3
{

// Two triodes in one circuit (a stage and the cathode follower it drives, or two stages that share a
// network): N capacitor voltages, the inputs [signal, supply] in volts, the four currents
// [Ig1, Ip1, Ig2, Ip2] and their port voltages [Vgk1, Vpk1, Vgk2, Vpk2]. The owner writes the continuous
// system into `circuit`, discretises it and loads a rest state, as for TriodeCircuitStage; each sample the
// four currents are solved jointly by a damped Newton iteration from the previous sample's currents.
template <int N> class TriodePairCircuitStage
{
public:
    using Circuit = TK::CircuitModel<N, 2, 4, 4>;
    using Currents = std::array<double, 4>;
    static constexpr unsigned fixedSupply = 2u;
    static constexpr double defaultGridOffset = 3.917e-8;
    static constexpr int iterationLimit = 20;

    void allocate()
    {
        circuit.allocate();
        solver.buildTables();
    }
    void release()
    {
        circuit.release();
        solver.releaseTables();
    }
    bool isReady() const { return circuit.isReady() && solver.tablesReady; }
    bool discretize(double rate) { return circuit.discretize(rate); }

    // The stage over n samples (in may equal out) with the supply at `supply` volts.
    void process(const float* in, float* out, int n, double supply)
    {
        auto s = circuit.template stepper<fixedSupply>({0.0, supply});
        for (int t = 0; t < n; ++t)
        {
            const std::array<double, 2> u = {double(in[t]), supply};
            std::array<double, N> next;
            std::array<double, 4> p;
            s.predict(u, next, p);
            solveFromLast(p, s.k, s.i);
            out[t] = float(s.complete(next, u));
        }
        circuit.keep(s);
    }

    // The currents i that solve i = g(vp + K i) for the predicted port voltages vp (K row-major, 4 x 4),
    // from the value i holds. The merit weighs the residuals by 100^2, 10^2, 10^2 and 1 (grid 1, plate 1,
    // grid 2, plate 2), as the first triode's grid current is that much smaller than the second plate's.
    // At most iterationLimit steps; a step that cannot be formed (a singular Jacobian) keeps i. Returns the
    // number of steps taken. A finer merit tolerance asks for more of the iteration's steps (a DC point).
    int solve(const std::array<double, 4>& vp, const std::array<double, 16>& k, Currents& i,
              double meritTolerance = defaultMeritTolerance) const
    {
        Point at = evaluate(vp, k, i);
        for (int step = 0; step < iterationLimit; ++step)
        {
            if (at.merit < meritTolerance) return step;
            Currents d;
            if (!diagonalNewtonStep(at, k, d) && !newtonStep(at, k, d)) return step;
            // Along the full Newton step the merit's slope is -merit (J d = -r).
            bool stalled = false;
            Currents next;
            Point trial;
            for (double t = 1.0;; t *= 0.5)
            {
                for (int j = 0; j < 4; ++j)
                    next[j] = i[j] + t * d[j];
                trial = evaluate(vp, k, next);
                if (trial.merit < meritTolerance || 0.5 * trial.merit <= 0.5 * at.merit - 0.001 * t * at.merit)
                    break;
                if (t * 0.5 < 0.001)
                {
                    stalled = true;
                    break;
                }
            }
            const bool settled = !stalled && barelyMoved(i, next);
            i = next;
            at = trial;
            if (at.merit < meritTolerance || settled) return step + 1;
        }
        return iterationLimit;
    }

    // The same from the previous sample's currents by a shorter road: currents within the tolerance stay;
    // a full Newton step that barely moves them (as solve stops on) or is shorter than shortStep on every
    // current is taken without evaluating the law again, what it leaves of the residuals being of the
    // order of its square; a longer full step is taken while it lowers the merit as solve asks, at most
    // three; where those do not settle, solve finishes.
    [[gnu::always_inline]] void solveFromLast(const std::array<double, 4>& vp, const std::array<double, 16>& k,
                                              Currents& i) const
    {
        constexpr int fullSteps = 3;
        Point at = evaluate(vp, k, i);
        for (int step = 0; step < fullSteps; ++step)
        {
            if (at.merit < defaultMeritTolerance) return;
            Currents d;
            if (!diagonalNewtonStep(at, k, d) && !newtonStep(at, k, d)) return;
            Currents next;
            bool shortOnAll = true;
            for (int j = 0; j < 4; ++j)
            {
                next[j] = i[j] + d[j];
                shortOnAll = shortOnAll && std::fabs(d[j]) < shortStep[size_t(j)];
            }
            if (shortOnAll || barelyMoved(i, next))
            {
                i = next;
                return;
            }
            const Point trial = evaluate(vp, k, next);
            if (!(trial.merit < defaultMeritTolerance || trial.merit <= 0.998 * at.merit)) break;
            i = next;
            at = trial;
        }
        if (at.merit >= defaultMeritTolerance) solve(vp, k, i);
    }

    // The circuit's DC operating point at the inputs u, from the currents it holds (a close guess); the
    // owner discretises again at its rate.
    void settleAtDc(const std::array<double, 2>& u)
    {
        settleCircuitAtDc(circuit, u, [this](const auto& v, const auto& k, auto& i) { solve(v, k, i, dcMeritTolerance); });
    }

    Circuit circuit;
    TriodeSolver solver;
    double gridOffset = defaultGridOffset;

private:
    static constexpr double defaultMeritTolerance = 1e-12;
    static constexpr double dcMeritTolerance = 1e-20;
    static constexpr std::array<double, 4> weights = {10000.0, 100.0, 100.0, 1.0};
    // A tenth of what each weighted residual may hold within the merit tolerance, amperes.
    static constexpr std::array<double, 4> shortStep = {1e-9, 1e-8, 1e-8, 1e-7};

    struct Point
    {
        std::array<TriodeCurrents, 2> law;
        Currents residual;
        double merit;
    };

    // Whether a step from a to b moved the currents by less than 0.1 % of their size (or 1e-6 A).
    static bool barelyMoved(const Currents& a, const Currents& b)
    {
        double moved = 0.0, size = 0.0;
        for (int j = 0; j < 4; ++j)
        {
            moved += (b[j] - a[j]) * (b[j] - a[j]);
            size += b[j] * b[j];
        }
        return moved < std::max(1e-6 * size, 1e-12);
    }

    Point evaluate(const std::array<double, 4>& vp, const std::array<double, 16>& k, const Currents& i) const
    {
        std::array<double, 4> v;
        for (int q = 0; q < 4; ++q)
            v[q] = vp[q] + k[q * 4] * i[0] + k[q * 4 + 1] * i[1] + k[q * 4 + 2] * i[2] + k[q * 4 + 3] * i[3];
        Point p;
        p.merit = 0.0;
        for (int t = 0; t < 2; ++t)
        {
            p.law[t] = solver.currents(float(v[2 * t]), float(v[2 * t + 1]), gridOffset);
            p.residual[2 * t] = p.law[t].grid - i[2 * t];
            p.residual[2 * t + 1] = p.law[t].plate - i[2 * t + 1];
        }
        for (int j = 0; j < 4; ++j)
            p.merit += weights[j] * p.residual[j] * p.residual[j];
        if (!std::isfinite(p.merit)) p.merit = std::numeric_limits<double>::infinity();
        return p;
    }

    // The Jacobian J = dg/dv K - I with -r beside it.
    static void augmentedJacobian(const Point& at, const std::array<double, 16>& k, double (&m)[4][5])
    {
        for (int t = 0; t < 2; ++t)
        {
            const TriodeCurrents& c = at.law[t];
            const double* vgk = &k[size_t(8 * t)];
            const double* vpk = &k[size_t(8 * t + 4)];
            for (int j = 0; j < 4; ++j)
            {
                m[2 * t][j] = c.gridPerVgk * vgk[j];
                m[2 * t + 1][j] = (c.cathodePerVgk - c.gridPerVgk) * vgk[j] + c.cathodePerVpk * vpk[j];
            }
        }
        for (int r = 0; r < 4; ++r)
        {
            m[r][r] -= 1.0;
            m[r][4] = -at.residual[r];
        }
    }

    // d = -J^-1 r by elimination in order, without pivoting: a current's resistance in its own path
    // takes its diagonal from -1 further down, so the pivots hold away from zero. False when one falls
    // below 0.5 in size or d is not finite; the pivoting elimination then takes over.
    static bool diagonalNewtonStep(const Point& at, const std::array<double, 16>& k, Currents& d)
    {
        double m[4][5];
        augmentedJacobian(at, k, m);
        std::array<double, 4> inverse;
#pragma GCC unroll 4
        for (int col = 0; col < 4; ++col)
        {
            if (!(std::fabs(m[col][col]) >= 0.5)) return false;
            inverse[size_t(col)] = 1.0 / m[col][col];
#pragma GCC unroll 4
            for (int r = col + 1; r < 4; ++r)
            {
                const double f = m[r][col] * inverse[size_t(col)];
#pragma GCC unroll 5
                for (int c = col + 1; c < 5; ++c)
                    m[r][c] -= f * m[col][c];
            }
        }
#pragma GCC unroll 4
        for (int r = 3; r >= 0; --r)
        {
            double sum = m[r][4];
#pragma GCC unroll 4
            for (int c = r + 1; c < 4; ++c)
                sum -= m[r][c] * d[size_t(c)];
            d[size_t(r)] = sum * inverse[size_t(r)];
        }
        return std::isfinite(d[0] + d[1] + d[2] + d[3]);
    }

    // d = -J^-1 r by elimination with partial pivoting; false when J is singular or d not finite.
    static bool newtonStep(const Point& at, const std::array<double, 16>& k, Currents& d)
    {
        double m[4][5];
        augmentedJacobian(at, k, m);
        for (int col = 0; col < 4; ++col)
        {
            int pivot = col;
            for (int r = col + 1; r < 4; ++r)
                if (std::fabs(m[r][col]) > std::fabs(m[pivot][col])) pivot = r;
            if (m[pivot][col] == 0.0) return false;
            for (int c = 0; c < 5; ++c)
                std::swap(m[col][c], m[pivot][c]);
            for (int r = col + 1; r < 4; ++r)
            {
                const double f = m[r][col] / m[col][col];
                for (int c = col; c < 5; ++c)
                    m[r][c] -= f * m[col][c];
            }
        }
        for (int r = 3; r >= 0; --r)
        {
            double sum = m[r][4];
            for (int c = r + 1; c < 4; ++c)
                sum -= m[r][c] * d[c];
            d[r] = sum / m[r][r];
            if (!std::isfinite(d[r])) return false;
        }
        return true;
    }
};

} // namespace QN::ZRB::FX::VN3
