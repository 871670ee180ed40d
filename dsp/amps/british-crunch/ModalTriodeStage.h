#pragma once

#include "dsp/amps/british-crunch/PhasedStageRun.h"
#include "dsp/amps/british-crunch/TriodeCircuitStage.h"
#include "dsp/blocks/filters/ModalCircuitStep.h"
#include "dsp/blocks/filters/StateSpaceMatrix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace QN::ZRB::FX::VN3
{

// A TriodeCircuitStage (its circuit, solver, table and rest written and solved as that stage's, its
// currents settled in volts at the ports) whose linear step runs in the modes of the discrete state step:
// each mode steps from itself alone, so a sample costs one multiply per state where the plain step takes a
// multiply-add per state and row. The step carries the state, the signal and the currents as their departures
// from an origin (by default 0): the modes of a stage resting at hundreds of volts can be far from
// orthogonal, and only departures keep a small signal's digits through them. The origin's state is the linear
// step's fixed point at the origin's inputs and currents (those of the stage's rest), so that at the origin's
// supply the step has no constant. The weights are built on the stack by the first run after a change of
// rate, supply or origin; running allocates nothing.
template <int N> class ModalTriodeStage : public TriodeCircuitStage<N>
{
    using Plain = TriodeCircuitStage<N>;
    // The origin's signal and currents, and its open port voltages and output, each departure's base.
    struct Departures
    {
        double signal = 0.0, output = 0.0;
        std::array<double, 2> ports{}, i{};
    };

public:
    using Step = TK::ModalCircuitStep<N, 2, 2, 2, 0b10>;
    // A sample's currents are settled when the residuals, taken through the port coupling, move neither
    // port by more than this (volts): above what the law's arguments rounded to single precision leave at
    // a plate near 150 V, so that a stage at rest stays there. A tolerance of 1e-8 A on each current is a
    // millivolt at a plate behind 100 kOhm: a quiet signal's currents stayed where they were over many
    // samples.
    static constexpr double portTolerance = 3e-5;

    // The triode's currents of one sample at the open port voltages p: read from the stage's table where
    // it holds the coupling k, solved elsewhere from the last sample's currents i by the solver's road
    // from the last sample (solveFromLast, with the plain stage's shortStep) until the residuals are
    // settled in volts at the ports.
    class Currents
    {
    public:
        Currents(const ModalTriodeStage& stage, const std::array<double, 4>& coupling)
            : solver(stage.solver), k(coupling), gridOffset(stage.gridOffset)
        {
            if (stage.ports && stage.ports->builtFor(k, gridOffset)) table = stage.ports;
        }

        [[gnu::always_inline]] void solve(const std::array<double, 2>& p, std::array<double, 2>& i) const
        {
            if (table && table->read(p, i)) return;
            solver.solveFromLast(p, k, i, gridOffset, Plain::shortStep,
                                 [this](const TriodeSolver::Residual& r) { return settled(r); });
        }

    private:
        const TriodeSolver& solver;
        const std::array<double, 4>& k;
        double gridOffset;
        const TriodePortTable* table = nullptr; // the stage's table, where it holds this coupling

        bool settled(const TriodeSolver::Residual& r) const
        {
            return std::fabs(k[0] * r.grid + k[1] * r.plate) < portTolerance &&
                   std::fabs(k[2] * r.grid + k[3] * r.plate) < portTolerance;
        }
    };

    // The trapezoidal rule at rate r; the continuous system, the state and the currents stay.
    bool discretize(double rate)
    {
        builtSupply.reset(); // the modes, and z = x - Cd i, change with the rate
        return Plain::discretize(rate);
    }

    // The inputs u and currents i the step departs from (those of a rest of the circuit). The state
    // stays; the next run takes it up.
    void departFrom(const std::array<double, 2>& u, const std::array<double, 2>& i)
    {
        origin.u = u;
        origin.i = i;
        builtSupply.reset();
    }

    // Steps of one block with the supply held at one voltage, as TriodeCircuitStage::Run.
    class Run : public PhasedStageRun<Run>
    {
    public:
        // A step in its three phases, as TriodeCircuitStage::Run's.
        [[gnu::always_inline]] void predict(double signal)
        {
            const std::array<double, 2> d = linear.advance(c, {signal - at.signal});
            p = {d[0] + at.ports[0], d[1] + at.ports[1]};
        }
        [[gnu::always_inline]] void solve() { currents.solve(p, i); }
        [[gnu::always_inline]] double complete()
        {
            c.i = {i[0] - at.i[0], i[1] - at.i[1]};
            return linear.output(c.rows, c.i) + at.output;
        }

    private:
        friend class ModalTriodeStage;
        explicit Run(ModalTriodeStage& stage)
            : linear(stage.linear), currents(stage, stage.k), at(stage.at), c(stage.carried), i(stage.last)
        {
        }

        const Step& linear;
        Currents currents;
        Departures at;
        typename Step::Carry c;
        std::array<double, 2> i;   // the last sample's currents
        std::array<double, 2> p{}; // the predicted port voltages
    };

    // A run on from the last one. A circuit rebuilt (a new rate, supply or origin) is taken up from its
    // state, and so is a state the owner loaded into it (a rest).
    Run run(double supply)
    {
        bool load = circuitState() != kept;
        if (builtSupply != supply)
        {
            // An RC network's step has real modes; a circuit without distinct ones steps its own state.
            linear.build(this->circuit, {0.0, supply - origin.u[1]});
            std::copy_n(this->circuit.K, 4, k.begin());
            at = originTerms();
            builtSupply = supply;
            load = true;
        }
        if (load) takeUp();
        return Run(*this);
    }
    void keep(const Run& r)
    {
        carried = r.c;
        linear.keep(carried, this->circuit);
        auto& m = this->circuit;
        for (int s = 0; s < N; ++s)
            m.x[s] += origin.x[size_t(s)];
        for (int j = 0; j < 2; ++j)
            m.i[j] = r.i[size_t(j)];
        m.uPrev[0] += origin.u[0];
        last = r.i;
        kept = circuitState();
    }

    // The stage over n samples of signal (in may equal out) with the supply at `supply` volts.
    void process(const float* in, float* out, int n, double supply)
    {
        Run r = run(supply);
        std::transform(in, in + n, out, [&r](float x) { return float(r.step(double(x))); });
        keep(r);
    }

private:
    Step linear;
    std::array<double, 4> k{};         // the port coupling K the weights were built with
    std::optional<double> builtSupply; // the supply the weights and the origin's terms were built for
    typename Step::Carry carried{};
    std::array<double, 2> last{};     // the currents the last run ended on
    std::array<double, N + 3> kept{}; // the circuit's states, currents and signal as the last run left them
    struct
    {
        std::array<double, N> x{}; // the states, z + Cd i at the fixed point z of the step
        std::array<double, 2> u{}, i{};
    } origin;
    Departures at;

    // The origin's state, z = (I - Ad)^-1 (2 Bd u + (Ad Cd + Cd) i) (0 where I - Ad is singular, a
    // circuit with a state no DC path sets), its open port voltages D z + E u and its output
    // Co z + Do u + (Co Cd + Fo) i.
    Departures originTerms()
    {
        const auto& m = this->circuit;
        std::array<double, N * N> a;
        std::array<double, N> b{}, z{};
        for (int r = 0; r < N; ++r)
        {
            for (int c = 0; c < N; ++c)
                a[size_t(r * N + c)] = (r == c ? 1.0 : 0.0) - m.Ad[r * N + c];
            for (int j = 0; j < 2; ++j)
            {
                double g = m.Cd[r * 2 + j];
                for (int c = 0; c < N; ++c)
                    g += m.Ad[r * N + c] * m.Cd[c * 2 + j];
                b[size_t(r)] += 2.0 * m.Bd[r * 2 + j] * origin.u[size_t(j)] + g * origin.i[size_t(j)];
            }
        }
        if (TK::invertMatrix<N, N>(a.data()))
            for (int r = 0; r < N; ++r)
                for (int c = 0; c < N; ++c)
                    z[size_t(r)] += a[size_t(r * N + c)] * b[size_t(c)];
        Departures d;
        d.signal = origin.u[0];
        d.i = origin.i;
        for (int q = 0; q <= 2; ++q)
        {
            const double* over = q < 2 ? m.D + q * N : m.Co;
            double v = 0.0;
            for (int r = 0; r < N; ++r)
                v += over[r] * z[size_t(r)];
            for (int j = 0; j < 2; ++j)
                v += (q < 2 ? m.E[q * 2 + j] : m.Do[j]) * origin.u[size_t(j)] +
                     (q < 2 ? 0.0 : TK::currentOutputWeight(m, N, 2, j)) * origin.i[size_t(j)];
            (q < 2 ? d.ports[size_t(q)] : d.output) = v;
        }
        for (int r = 0; r < N; ++r)
            origin.x[size_t(r)] = z[size_t(r)] + m.Cd[r * 2] * origin.i[0] + m.Cd[r * 2 + 1] * origin.i[1];
        return d;
    }

    // The circuit's state as the carry of its departures from the origin (the circuit left as it was).
    void takeUp()
    {
        auto& m = this->circuit;
        const std::array<double, N + 3> held = circuitState();
        for (int s = 0; s < N; ++s)
            m.x[s] -= origin.x[size_t(s)];
        for (int j = 0; j < 2; ++j)
            m.i[j] -= origin.i[size_t(j)];
        m.uPrev[0] -= origin.u[0];
        carried = linear.carry(m);
        std::copy_n(held.begin(), N, m.x);
        std::copy_n(held.begin() + N, 2, m.i);
        m.uPrev[0] = held[N + 2];
        std::copy_n(m.i, 2, last.begin());
    }

    std::array<double, N + 3> circuitState() const
    {
        std::array<double, N + 3> s;
        std::copy_n(this->circuit.x, N, s.begin());
        std::copy_n(this->circuit.i, 2, s.begin() + N);
        s[N + 2] = this->circuit.uPrev[0];
        return s;
    }
};

} // namespace QN::ZRB::FX::VN3
