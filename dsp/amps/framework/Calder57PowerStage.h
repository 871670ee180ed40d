#pragma once

#include "dsp/blocks/filters/CircuitModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace QN::ZRB::FX::VN3
{

// One nonzero entry of a circuit matrix.
struct CircuitEntry
{
    int row, col;
    double value;
};

// A circuit's nonzero entries, block by block: A to F, the output rows G (of the state), L (of the
// currents) and H (of the inputs). Entry has a row and a column; the writer takes its value.
template <typename Entry = CircuitEntry> struct CircuitEntries
{
    std::span<const Entry> a, b, c, d, e, f, g, l, h;
};

// Writes every block's entries into the (cleared) model, each entry as value(entry).
template <typename Model, typename Entry, typename Value>
void writeCircuitEntries(Model& model, const CircuitEntries<Entry>& entries, Value value)
{
    const auto write = [&value](double* block, int width, std::span<const Entry> list)
    {
        for (const Entry& entry : list)
            block[entry.row * width + entry.col] = value(entry);
    };
    write(model.A, Model::order, entries.a);
    write(model.B, Model::inputs, entries.b);
    write(model.C, Model::currents, entries.c);
    write(model.D, Model::order, entries.d);
    write(model.E, Model::inputs, entries.e);
    write(model.F, Model::currents, entries.f);
    write(model.Co, Model::order, entries.g);
    write(model.Fo, Model::currents, entries.l);
    write(model.Do, Model::inputs, entries.h);
}

// Writes fixed entries as they are.
template <typename Model> void writeCircuitEntries(Model& model, const CircuitEntries<>& entries)
{
    writeCircuitEntries(model, entries, [](const CircuitEntry& entry) { return entry.value; });
}

// sin(phase) for a phase in [0, pi] by the odd Taylor polynomial through the 11th power on [0, pi/2].
inline float mainsSine(float phase)
{
    constexpr float pi = 3.1415927f;
    const float x = phase > 0.5f * pi ? pi - phase : phase;
    const float x2 = x * x;
    return x * (1.0f + x2 * (-0.16666667f +
                             x2 * (0.008333334f +
                                   x2 * (-0.0001984127f + x2 * (2.7557319e-6f + x2 * -2.5052108e-8f)))));
}

// The tube currents a power stage's laws give at a set of port voltages, with their gradients over the
// port voltages: entry 0 is the current of column 1, entry 1 that of column 3.
template <int Ports> struct TubeCurrents
{
    std::array<double, 2> f{};
    std::array<std::array<double, Ports>, 2> gradient{};
};

// The output section of the '57 amplifier kernels: power tubes (or a last triode and a pentode) with
// grid conduction, output transformer and load, and the supply with its diode, filter capacitors and
// full-wave rectified 50 Hz mains, solved as one circuit model per sample. Five port currents: three
// diodes (columns 0, 2, 4; a current flows only while the port voltage is positive, through a fixed
// resistance) solved exactly for each conduction pattern, and two tubes (columns 1, 3) solved by a
// damped Newton iteration. Member supplies the circuit and its laws:
//   states, ports; diodeRows[3], diodeResistance[3]; inputLimit, supplyAmplitude, fixedInputs (u2, u3);
//   tolerance[2] for the tube residuals, weight (of the first tube's residual in the merit);
//   writeCircuit(model, pot), loadRest(model, phase) or loadRest(model, phase, pot), tubes(v) ->
//   TubeCurrents.
template <typename Member> class Calder57PowerStage
{
public:
    using Model = TK::CircuitModel<Member::states, 4, 5, Member::ports>;
    static constexpr int ports = Member::ports;

    ~Calder57PowerStage() { release(); }

    void prepare()
    {
        model.allocate();
        ready = true;
    }
    void release()
    {
        model.release();
        ready = false;
    }
    bool isReady() const { return ready; }

    void setSampleRate(float fs)
    {
        sampleRate = fs;
        mainsIncrement = 6.2831855f * mainsFrequency / fs;
        rebuildCircuit();
    }

    // A pot position in [0, 1] (the member's Volume or Presence); the state is kept.
    void setPot(float p)
    {
        pot = p;
        rebuildCircuit();
    }

    void reset()
    {
        if (ready) loadRest();
    }

    void process(float* samples, int n)
    {
        if (n < 1 || !ready) return;
        auto s = model.template stepper<fixedMask>(fixedInputs());
        for (int t = 0; t < n; ++t)
            samples[t] = float(step(s, samples[t]));
        model.keep(s);
    }

    float phase() const { return mainsPhase; }
    const Model& circuit() const { return model; }

private:
    static constexpr unsigned fixedMask = 0b1100u; // u2 and u3 are constants
    using Stepper = typename Model::template Stepper<fixedMask>;
    using Voltages = std::array<double, ports>;

    // A trial of the tube currents with what follows from it.
    struct Point
    {
        std::array<double, 5> i{};
        std::array<std::array<double, 2>, 3> sensitivity{}; // of each diode current to i1 and i3
        Voltages v{};
        TubeCurrents<ports> law{};
        std::array<double, 2> residual{};
        double merit = 0.0;
        bool converged = false;
    };

    static std::array<double, 4> fixedInputs()
    {
        return {0.0, 0.0, Member::fixedInputs[0], Member::fixedInputs[1]};
    }

    // The member's rest state; a member whose rest depends on its pot setting (a switch) takes it.
    void loadRest()
    {
        if constexpr (requires { Member::loadRest(model, mainsPhase, pot); })
            Member::loadRest(model, mainsPhase, pot);
        else
            Member::loadRest(model, mainsPhase);
    }

    // The member's matrices at the stored rate and pot; a stage not prepared has none to write.
    void rebuildCircuit()
    {
        if (!ready) return;
        model.clearSystem();
        Member::writeCircuit(model, pot);
        model.discretize(double(sampleRate));
        buildDiodePatterns();
    }

    double step(Stepper& s, float a)
    {
        constexpr float limit = Member::inputLimit;
        const float u0 = a > limit ? limit : (a > -limit ? a : -limit); // NaN gives -limit
        const std::array<double, 4> u{u0, Member::supplyAmplitude * mainsSine(mainsPhase),
                                      Member::fixedInputs[0], Member::fixedInputs[1]};
        std::array<double, Member::states> next;
        Voltages vOpen;
        s.predict(u, next, vOpen);
        const Point point = solve(s.k, vOpen, s.i[1], s.i[3]);
        std::copy(point.i.begin(), point.i.end(), s.i.begin());
        double y = s.complete(next, u);
        double check = y;
        for (double value : s.z)
            check += value;
        if (!std::isfinite(check))
        {
            // A state that left the numbers: back to the rest state, the sample silent.
            loadRest();
            s = model.template stepper<fixedMask>(fixedInputs());
            y = 0.0;
        }
        mainsPhase += mainsIncrement;
        while (mainsPhase > 3.1415927f)
            mainsPhase -= 3.1415927f;
        return y;
    }

    static double k(const std::array<double, ports * 5>& K, int row, int col)
    {
        return K[size_t(row * 5 + col)];
    }

    // A conduction pattern of the diodes (bit d for diode d): (R - K_SS)^-1 over the conducting diodes
    // (identity rows for the others) and the conducting currents' sensitivities to i1 and i3. They
    // depend on K alone, so they are made once per rebuild.
    struct DiodePattern
    {
        bool solvable = false;
        std::array<std::array<double, 3>, 3> inverse{};
        std::array<std::array<double, 2>, 3> sensitivity{};
    };
    static constexpr int diodeColumn[3] = {0, 2, 4};

    static bool conducts(unsigned mask, int d) { return (mask >> d & 1u) != 0; }

    void buildDiodePatterns()
    {
        const auto K = [this](int row, int col) { return model.K[row * 5 + col]; };
        for (unsigned mask = 1; mask < 8; ++mask)
        {
            std::array<std::array<double, 3>, 3> m{};
            for (int d = 0; d < 3; ++d)
                for (int e = 0; e < 3; ++e)
                {
                    const double kde = conducts(mask, e) ? K(Member::diodeRows[d], diodeColumn[e]) : 0.0;
                    m[d][e] = conducts(mask, d) ? (d == e ? Member::diodeResistance[d] : 0.0) - kde
                                                : (d == e ? 1.0 : 0.0);
                }
            DiodePattern& pattern = patterns[mask];
            pattern.solvable = invert3(m, pattern.inverse);
            for (int d = 0; d < 3; ++d)
                for (int b = 0; b < 2; ++b)
                {
                    double sum = 0.0;
                    for (int e = 0; e < 3; ++e)
                        if (conducts(mask, e))
                            sum += pattern.inverse[d][e] * K(Member::diodeRows[e], 1 + 2 * b);
                    pattern.sensitivity[d][b] = conducts(mask, d) ? sum : 0.0;
                }
        }
    }

    // The diode currents for given tube currents: the first conduction pattern (none; each alone; each
    // pair; all three) whose currents agree with the diodes' directions, and their sensitivities.
    void solveDiodes(const std::array<double, ports * 5>& K, const Voltages& vOpen, Point& point) const
    {
        std::array<double, 3> w;
        for (int d = 0; d < 3; ++d)
        {
            const int r = Member::diodeRows[d];
            w[d] = vOpen[r] + k(K, r, 1) * point.i[1] + k(K, r, 3) * point.i[3];
        }
        point.i[0] = point.i[2] = point.i[4] = 0.0;
        point.sensitivity = {};
        if (w[0] <= 0.0 && w[1] <= 0.0 && w[2] <= 0.0) return;
        constexpr unsigned order[7] = {1u, 2u, 4u, 3u, 5u, 6u, 7u};
        for (unsigned mask : order)
        {
            const DiodePattern& pattern = patterns[mask];
            if (!pattern.solvable) continue;
            std::array<double, 3> current{};
            for (int d = 0; d < 3; ++d)
                for (int e = 0; e < 3; ++e)
                    if (conducts(mask, e)) current[d] += pattern.inverse[d][e] * w[e];
            bool accepted = true;
            for (int d = 0; d < 3 && accepted; ++d)
            {
                double v = w[d];
                for (int e = 0; e < 3; ++e)
                    if (conducts(mask, e)) v += k(K, Member::diodeRows[d], diodeColumn[e]) * current[e];
                accepted = conducts(mask, d) ? v > 0.0 : v <= 0.0;
            }
            if (!accepted && mask != 7u) continue;
            for (int d = 0; d < 3; ++d)
                point.i[size_t(diodeColumn[d])] = current[d];
            point.sensitivity = pattern.sensitivity;
            return;
        }
    }

    // Inverts a 3 x 3 matrix by its adjugate; false (and nothing written) when the determinant is zero or
    // not finite.
    static bool invert3(const std::array<std::array<double, 3>, 3>& m,
                        std::array<std::array<double, 3>, 3>& out)
    {
        const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
        const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
        const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
        const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
        if (det == 0.0 || !std::isfinite(det)) return false;
        const double g = 1.0 / det;
        out[0] = {c00 * g, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * g,
                  (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * g};
        out[1] = {c01 * g, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * g,
                  (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * g};
        out[2] = {c02 * g, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * g,
                  (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * g};
        return true;
    }

    Point evaluate(const std::array<double, ports * 5>& K, const Voltages& vOpen, double i1, double i3) const
    {
        Point point;
        point.i[1] = i1;
        point.i[3] = i3;
        solveDiodes(K, vOpen, point);
        for (int r = 0; r < ports; ++r)
        {
            double v = vOpen[r];
            for (int c = 0; c < 5; ++c)
                v += k(K, r, c) * point.i[size_t(c)];
            point.v[r] = v;
        }
        point.law = Member::tubes(point.v);
        point.residual = {point.law.f[0] - i1, point.law.f[1] - i3};
        const double r1 = point.residual[0], r3 = point.residual[1];
        point.merit = 0.5 * (r3 * r3 + Member::weight * r1 * r1);
        point.converged = std::abs(r1) < Member::tolerance[0] && std::abs(r3) < Member::tolerance[1];
        return point;
    }

    // The damped Newton iteration on the two tube currents from the previous sample's; every accepted
    // point is finite, so a failed step keeps the last good iterate.
    Point solve(const std::array<double, ports * 5>& K, const Voltages& vOpen, double i1, double i3) const
    {
        Point current = evaluate(K, vOpen, i1, i3);
        for (int iteration = 0; iteration < 50 && !current.converged; ++iteration)
        {
            const auto j = jacobian(K, current);
            const double det = j[0][0] * j[1][1] - j[0][1] * j[1][0];
            if (det == 0.0 || !std::isfinite(det)) break;
            const double r1 = current.residual[0], r3 = current.residual[1];
            const double step1 = -(j[1][1] * r1 - j[0][1] * r3) / det;
            const double step3 = -(j[0][0] * r3 - j[1][0] * r1) / det;
            const double slope = r3 * (j[1][0] * step1 + j[1][1] * step3) +
                                 Member::weight * r1 * (j[0][0] * step1 + j[0][1] * step3);
            double lambda = 1.0;
            bool stalled = false;
            Point trial;
            for (;;)
            {
                trial = evaluate(K, vOpen, current.i[1] + lambda * step1, current.i[3] + lambda * step3);
                const bool finite = std::isfinite(trial.merit);
                if (finite && (trial.converged || trial.merit <= current.merit + 0.001 * lambda * slope))
                    break;
                if (lambda * 0.5 < 0.001)
                {
                    stalled = true;
                    break;
                }
                lambda *= 0.5;
            }
            if (!std::isfinite(trial.merit)) break;
            const double change1 = trial.i[1] - current.i[1], change3 = trial.i[3] - current.i[3];
            current = trial;
            if (current.converged) break;
            if (!stalled &&
                std::abs(change1) < std::max(0.001 * std::abs(current.i[1]), Member::tolerance[0]) &&
                std::abs(change3) < std::max(0.001 * std::abs(current.i[3]), Member::tolerance[1]))
                break;
        }
        return current;
    }

    // d(f - i)/di for the two tube currents: each law's gradient times the port voltages' total
    // derivatives, through K and the conducting diodes' sensitivities.
    static std::array<std::array<double, 2>, 2> jacobian(const std::array<double, ports * 5>& K,
                                                         const Point& point)
    {
        std::array<std::array<double, 2>, 2> j{};
        for (int b = 0; b < 2; ++b)
            for (int r = 0; r < ports; ++r)
            {
                double dv = k(K, r, 1 + 2 * b);
                for (int d = 0; d < 3; ++d)
                    dv += k(K, r, diodeColumn[d]) * point.sensitivity[d][b];
                for (int a = 0; a < 2; ++a)
                    j[a][b] += point.law.gradient[a][r] * dv;
            }
        j[0][0] -= 1.0;
        j[1][1] -= 1.0;
        return j;
    }

    Model model;
    bool ready = false;
    float sampleRate = 0.0f;
    float mainsFrequency = 50.0f;
    float mainsPhase = 0.0f;
    float mainsIncrement = 0.0f;
    float pot = 0.5f;
    std::array<DiodePattern, 8> patterns{};
};

} // namespace QN::ZRB::FX::VN3
