/*
 * Advances a circuit model of twelve states and five nonlinear currents one sample at a time. The
 * constructor spreads the design's sparse entries into dense matrices, discretizes them for one
 * rate and loads the resting state. Each step predicts the state from the previous sample, solves
 * the two plate currents by damped Newton iteration, with the diode currents found inside each
 * trial, and then corrects the state. State, currents, inputs and mains phase carry over between
 * calls, so samples must be fed in order.
 */
#pragma once

#include "dsp/amps/bass-acoustic/TubePowerAmpCircuit.h"

#include <array>
#include <cmath>
#include <vector>

namespace TubePowerAmpTest
{
using QN::ZRB::FX::VN3::TubePowerAmpCircuit;
using QN::ZRB::FX::VN3::TubePowerAmpDesign;

// The power amp's per-sample solution written out step by step as its circuit is described, in dense
// double matrices: the independent reading against which the circuit block is checked. It shares the
// block's tables (the pentode law's and the input shaper's), which the description gives as lookups.
class Reference
{
public:
    // Both arguments are kept by reference and must outlive this object. A change of rate needs a
    // new object.
    Reference(const TubePowerAmpDesign& design, const TubePowerAmpCircuit& tables, double rate)
        : d(design), tables(tables)
    {
        const auto& c = design.circuit;
        const auto fill = [](auto& matrix, const auto& entries)
        {
            for (const auto& e : entries)
                matrix[e.row][e.col] = e.value;
        };
        const auto fillRow = [](auto& row, const auto& entries)
        {
            for (const auto& e : entries)
                row[e.col] = e.value;
        };
        fill(A, c.a);
        fill(B, c.b);
        fill(P, c.c);
        fill(C, c.d);
        fill(D, c.e);
        fill(E, c.f);
        fillRow(F, c.g);
        fillRow(G, c.h);
        fillRow(H, c.l);
        // Needs the matrices above already filled, and may run only once, because it adds into Ad,
        // Bd and Pd from zero.
        discretize(rate);
        x = design.rest.state;
        uPrev = design.rest.previousInputs;
        // Column order of P, E and H: three diode currents, then the two plate currents. The
        // diodes start without current.
        i = {0.0, 0.0, 0.0, design.rest.plateCurrents[0], design.rest.plateCurrents[1]};
        phi = design.rest.mainsPhase;
        omega = 314.15927f / float(rate);
    }

    // Steps 1 to 13 for one input sample; returns y.
    double step(float input)
    {
        // Without the shaper the input is clipped to plus or minus inputLimit.
        const double u0 = d.shaped ? double(d.inputScale * tables.inputShaper().lookup(input))
                                   : std::clamp(double(input), -double(d.inputLimit), double(d.inputLimit));
        const std::array<double, 4> u{u0, d.biasVoltage, d.mainsPeak * std::sin(double(phi)),
                                      d.supplyCurrent};
        // The part of the new state that is known before the solve. The trapezoidal rule averages
        // old and new values, hence the sum of both inputs here and the old currents i; the new
        // currents' share is added after the solve.
        std::array<double, 12> w{};
        for (int r = 0; r < 12; ++r)
        {
            for (int k = 0; k < 12; ++k)
                w[r] += Ad[r][k] * x[k];
            for (int k = 0; k < 4; ++k)
                w[r] += Bd[r][k] * (u[k] + uPrev[k]);
            for (int k = 0; k < 5; ++k)
                w[r] += Pd[r][k] * i[k];
        }
        // Circuit voltages before the present currents act; evaluate adds N times those currents.
        // D takes only the present input, not the sum.
        for (int r = 0; r < 7; ++r)
        {
            o[r] = 0.0;
            for (int k = 0; k < 12; ++k)
                o[r] += C[r][k] * w[k];
            for (int k = 0; k < 4; ++k)
                o[r] += D[r][k] * u[k];
        }
        // Starts from the previous sample's plate currents. If their residual is already small
        // enough, the loop is skipped.
        Trial current = evaluate(i[3], i[4]);
        for (int iteration = 0; iteration < 50 && !current.found; ++iteration)
        {
            const auto& J = current.jacobian;
            const double det = J[0][0] * J[1][1] - J[0][1] * J[1][0];
            // The Newton step, minus the inverse of the 2 by 2 Jacobian times the residual,
            // written out by Cramer's rule.
            const double dA = -(J[1][1] * current.r[0] - J[0][1] * current.r[1]) / det;
            const double dB = -(J[0][0] * current.r[1] - J[1][0] * current.r[0]) / det;
            // Slope of f along the step. For an exact Newton step it equals -2f, so a full step is
            // accepted once f falls by at least 0.2 percent.
            const double g =
                current.r[0] * (J[0][0] * dA + J[0][1] * dB) + current.r[1] * (J[1][0] * dA + J[1][1] * dB);
            double t = 1.0;
            bool failed = false;
            Trial trial;
            for (;;)
            {
                trial = evaluate(current.j[0] + t * dA, current.j[1] + t * dB);
                if (trial.f <= current.f + 0.001 * t * g) break;
                // Halves from 1 down to 1/512; the next half, about 0.00098, is under the limit.
                // The last trial is then still taken, but a small move no longer counts as
                // convergence.
                if (t / 2.0 < 0.001)
                {
                    failed = true;
                    break;
                }
                t /= 2.0;
            }
            // The absolute floor takes over for currents below 0.025, where 0.1 percent would be
            // less than 2.5e-5.
            const bool small =
                std::abs(trial.j[0] - current.j[0]) < std::max(0.001 * std::abs(trial.j[0]), 2.5e-5) &&
                std::abs(trial.j[1] - current.j[1]) < std::max(0.001 * std::abs(trial.j[1]), 2.5e-5);
            current = trial;
            if (current.found || (!failed && small)) break;
        }
        i = {current.diode[0], current.diode[1], current.diode[2], current.j[0], current.j[1]};
        for (int r = 0; r < 12; ++r)
        {
            // Completes the trapezoidal step with the new currents. This must precede the output
            // sum, which reads the new x.
            x[r] = w[r];
            for (int k = 0; k < 5; ++k)
                x[r] += Pd[r][k] * i[k];
        }
        uPrev = u;
        phi += omega;
        // Wrapping by half a turn, not a full one, keeps the sine on its positive half-wave, so
        // the mains input is a rectified sine. At 48 kHz a half-wave lasts 480 samples.
        while (phi > 3.1415927f)
            phi -= 3.1415927f;
        double y = 0.0;
        for (int k = 0; k < 12; ++k)
            y += F[k] * x[k];
        for (int k = 0; k < 4; ++k)
            y += G[k] * u[k];
        for (int k = 0; k < 5; ++k)
            y += H[k] * i[k];
        return y;
    }

    // State and currents after the latest step, open for tests to compare.
    std::array<double, 12> x{};
    std::array<double, 5> i{};

private:
    // One evaluation of the plate equations: the currents tried, their residuals r, the matching
    // diode currents, the derivatives of r, and f, half the squared residual.
    struct Trial
    {
        std::array<double, 2> j{}, r{};
        std::array<double, 3> diode{};
        std::array<std::array<double, 2>, 2> jacobian{};
        double f = 0.0;
        bool found = false;
    };

    // Steps 4 to 6 and the Jacobian of step 7 at the plate currents (jA, jB).
    Trial evaluate(double jA, double jB) const
    {
        Trial t;
        t.j = {jA, jB};
        // Diode voltages with the plate currents applied but no diode current yet.
        std::array<double, 3> p;
        for (int k = 0; k < 3; ++k)
            p[k] = o[k] + N[k][3] * jA + N[k][4] * jB;
        std::array<std::array<double, 2>, 3> sensitivity{};
        // Tries each on/off pattern until one agrees with itself: conducting diodes need a
        // positive voltage, blocked ones zero or less. If none does, the last pattern, all
        // conducting, is kept.
        for (const auto& set : conductionSets)
        {
            std::array<double, 3> current{};
            std::array<std::array<double, 2>, 3> derivative{};
            solveSet(set, p, current, derivative);
            bool consistent = true;
            for (int k = 0; k < 3; ++k)
            {
                double v = p[k];
                for (int j = 0; j < 3; ++j)
                    v += N[k][j] * current[j];
                consistent = consistent && (set[k] ? v > 0.0 : v <= 0.0);
            }
            if (consistent || set == conductionSets.back())
            {
                t.diode = current;
                sensitivity = derivative;
                if (consistent) break;
            }
        }
        std::array<double, 7> v;
        std::array<std::array<double, 2>, 7> dv{}; // d v / d (jA, jB)
        for (int k = 0; k < 7; ++k)
        {
            v[k] = o[k] + N[k][3] * jA + N[k][4] * jB;
            for (int j = 0; j < 3; ++j)
                v[k] += N[k][j] * t.diode[j];
            for (int b = 0; b < 2; ++b)
            {
                // Plate currents act on each voltage directly and also through the diode currents
                // they change; leaving out the second part would give a wrong Jacobian.
                dv[k][b] = N[k][3 + b];
                for (int j = 0; j < 3; ++j)
                    dv[k][b] += N[k][j] * sensitivity[j][b];
            }
        }
        // Rows of v holding the plate, screen and grid voltage of each side. Rows 1 and 2 are also
        // diode voltages, so grid conduction feeds into the tube law.
        constexpr int sides[2][3] = {{3, 4, 1}, {5, 6, 2}};
        for (int s = 0; s < 2; ++s)
        {
            std::array<double, 3> grad;
            const double current =
                d.tubesPerSide * pentode(v[sides[s][0]], v[sides[s][1]], v[sides[s][2]], grad);
            t.r[s] = current - t.j[s];
            for (int b = 0; b < 2; ++b)
            {
                double sum = 0.0;
                for (int k = 0; k < 3; ++k)
                    sum += d.tubesPerSide * grad[k] * dv[sides[s][k]][b];
                // The residual is the law's current minus the tried one, so the diagonal loses 1.
                t.jacobian[s][b] = sum - (s == b ? 1.0 : 0.0);
            }
        }
        t.f = 0.5 * (t.r[0] * t.r[0] + t.r[1] * t.r[1]);
        t.found = std::abs(t.r[0]) < 2.5e-5 && std::abs(t.r[1]) < 2.5e-5;
        return t;
    }

    // (R_K - N_KK) i_K = p_K for the conducting set K, with the derivatives of i_K by jA and jB.
    void solveSet(const std::array<bool, 3>& set, const std::array<double, 3>& p,
                  std::array<double, 3>& current, std::array<std::array<double, 2>, 3>& derivative) const
    {
        // Maps compact rows to diode numbers: for the first and third diodes k is {0, 2}, and the
        // results go back to entries 0 and 2.
        std::vector<int> k;
        for (int j = 0; j < 3; ++j)
            if (set[j]) k.push_back(j);
        const int n = int(k.size());
        // The caller's zeroed currents and derivatives stand when nothing conducts.
        if (n == 0) return;
        // Augmented system [R - N | p, N col 3, N col 4] solved by Gauss-Jordan.
        std::vector<std::array<double, 6>> m(static_cast<size_t>(n));
        for (int r = 0; r < n; ++r)
        {
            for (int c = 0; c < n; ++c)
                m[r][c] = (r == c ? d.diodeResistance[k[r]] : 0.0) - N[k[r]][k[c]];
            // Right-hand sides always sit in columns 3 to 5; with fewer than three diodes the
            // columns between stay zero.
            m[r][3] = p[k[r]];
            m[r][4] = N[k[r]][3];
            m[r][5] = N[k[r]][4];
        }
        for (int c = 0; c < n; ++c)
        {
            const double pivot = m[c][c];
            for (int q = 0; q < 6; ++q)
                m[c][q] /= pivot;
            for (int r = 0; r < n; ++r)
            {
                if (r == c) continue;
                const double f = m[r][c];
                for (int q = 0; q < 6; ++q)
                    m[r][q] -= f * m[c][q];
            }
        }
        for (int r = 0; r < n; ++r)
        {
            current[k[r]] = m[r][3];
            derivative[k[r]] = {m[r][4], m[r][5]};
        }
    }

    double pentode(double vp, double vs, double vg, std::array<double, 3>& grad) const
    {
        grad = {0.0, 0.0, 0.0};
        const auto& t = tables.pentodeTables();
        // At or below zero plate voltage, or zero drive e, the tube is cut off and the gradient
        // stays zero too.
        if (vp <= 0.0) return 0.0;
        const double e = vs / double(d.pentode[0]) + vg + double(d.pentode[1]);
        if (e <= 0.0) return 0.0;
        double powSlope, atnSlope;
        const double pw = t.powerTable.lookupWithSlope(e, powSlope);
        const double atn = t.arctanTable.lookupWithSlope(vp / double(d.pentode[4]), atnSlope);
        const double k = 2.0 / (3.14159265358979 * double(d.pentode[3]));
        // Derivatives by plate, screen and grid voltage, in the order of sides. The screen's
        // carries the divisor from e, the grid's does not.
        grad = {k * pw * atnSlope / double(d.pentode[4]), k * powSlope * atn / double(d.pentode[0]),
                k * powSlope * atn};
        return k * pw * atn;
    }

    // Trapezoidal rule: with M the inverse of 2rI - A, Ad is M(2rI + A), Bd is MB and Pd is MP.
    void discretize(double r)
    {
        std::array<std::array<double, 24>, 12> m{}; // [2r I - A | I]
        for (int a = 0; a < 12; ++a)
        {
            for (int b = 0; b < 12; ++b)
                m[a][b] = (a == b ? 2.0 * r : 0.0) - A[a][b];
            m[a][12 + a] = 1.0;
        }
        for (int c = 0; c < 12; ++c)
        {
            // Row exchange brings the largest remaining entry to the pivot, which limits rounding
            // error.
            int best = c;
            for (int a = c + 1; a < 12; ++a)
                if (std::abs(m[a][c]) > std::abs(m[best][c])) best = a;
            std::swap(m[c], m[best]);
            const double pivot = m[c][c];
            for (double& value : m[c])
                value /= pivot;
            for (int a = 0; a < 12; ++a)
            {
                if (a == c) continue;
                const double f = m[a][c];
                for (int q = 0; q < 24; ++q)
                    m[a][q] -= f * m[c][q];
            }
        }
        for (int a = 0; a < 12; ++a)
            for (int b = 0; b < 12; ++b)
            {
                const double mab = m[a][12 + b];
                for (int q = 0; q < 12; ++q)
                    Ad[a][q] += mab * ((b == q ? 2.0 * r : 0.0) + A[b][q]);
                for (int q = 0; q < 4; ++q)
                    Bd[a][q] += mab * B[b][q];
                for (int q = 0; q < 5; ++q)
                    Pd[a][q] += mab * P[b][q];
            }
        for (int a = 0; a < 7; ++a)
            for (int q = 0; q < 5; ++q)
            {
                // N is the total effect of a present current on a voltage: directly through E, and
                // through the state it changes in the same sample.
                N[a][q] = E[a][q];
                for (int b = 0; b < 12; ++b)
                    N[a][q] += C[a][b] * Pd[b][q];
            }
    }

    // Ordered by number of conducting diodes; the all-conducting set must stay last, as evaluate
    // falls back on it.
    static constexpr std::array<std::array<bool, 3>, 8> conductionSets{{{false, false, false},
                                                                        {true, false, false},
                                                                        {false, true, false},
                                                                        {false, false, true},
                                                                        {true, true, false},
                                                                        {true, false, true},
                                                                        {false, true, true},
                                                                        {true, true, true}}};

    const TubePowerAmpDesign& d;
    const TubePowerAmpCircuit& tables;
    double A[12][12]{}, B[12][4]{}, P[12][5]{}, C[7][12]{}, D[7][4]{}, E[7][5]{};
    double F[12]{}, G[4]{}, H[5]{};
    double Ad[12][12]{}, Bd[12][4]{}, Pd[12][5]{}, N[7][5]{};
    std::array<double, 4> uPrev{};
    std::array<double, 7> o{};
    float phi = 0.0f, omega = 0.0f; // the mains phase and its increment, floats as the circuit keeps them
};
} // namespace TubePowerAmpTest
