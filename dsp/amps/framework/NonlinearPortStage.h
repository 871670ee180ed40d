#pragma once

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/NodalNetwork.h"
#include "dsp/blocks/filters/TablePortCircuit.h"

#include <algorithm>
#include <array>

namespace QN::ZRB::FX::VN3
{

// A linear network of N states (1 to 8) and K inputs (1 to 3) with one nonlinear port, a diode or a
// grid-cathode junction, in single precision:
//   dx/dt = A x + B u + c i,   port voltage v = d·x + e·u + f i,
// with i the port current that the port table gives against v. Discretised by the trapezoidal rule and
// solved per sample without iteration: design folds the network's discrete series term k into the
// table, so the voltage predicted without the new current, h = v - k i, reads i directly. The stage
// emits its owner's linear row of the new state, the input and the new current.
template <int N, int K = 1> class NonlinearPortStage
{
    static_assert(N >= 1 && N <= 8 && K >= 1 && K <= 3);

public:
    using Inputs = std::array<float, K>;

    // The continuous network; entries not written are 0.
    struct Network
    {
        std::array<std::array<float, N>, N> A{};
        std::array<Inputs, N> B{}; // row r: the inputs' weights in dx_r/dt
        std::array<float, N> c{};  // how the port current drives the states
        std::array<float, N> d{};  // how the states set the port voltage
        Inputs e{};                // how the inputs set the port voltage
        float f = 0.0f;            // the port's own series term
    };

    // Output = state·x + input·u + current·i, from the new state and current.
    struct OutputRow
    {
        std::array<float, N> state{};
        Inputs input{};
        float current = 0.0f;
    };

    // What reset loads: the state, the previous input, the last port voltage and current.
    struct RestState
    {
        std::array<float, N> x{};
        Inputs up{};
        float v = 0.0f;
        float ip = 0.0f;
    };

    // Allocates the network's blocks. The owner then fills portTable() (a diode fill or stored values).
    void allocate() { port.circuit.allocate(); }
    void release() { port.release(); }

    TK::BreakpointTable& portTable() { return port.table; }
    const TK::BreakpointTable& portTable() const { return port.table; }

    void setOutputRow(const OutputRow& row) { output = row; }
    void setRestState(const RestState& state) { rest = state; }

    // Writes the network, discretises it at `rate` and folds the port table by the new series term; the
    // state is kept (owners that restart from rest call reset). Folding starts from the table's own
    // abscissas, so redesigns do not accumulate. A network that cannot be discretised (singular or not
    // finite) leaves the previous design and returns false.
    bool design(const Network& network, float rate)
    {
        auto& c = port.circuit;
        for (int r = 0; r < N; ++r)
        {
            for (int j = 0; j < N; ++j)
                c.a(r, j) = network.A[size_t(r)][size_t(j)];
            for (int i = 0; i < K; ++i)
                c.Bu[r * c.inputStride + i] = network.B[size_t(r)][size_t(i)];
            c.Bi[r] = network.c[size_t(r)];
            c.Cp[r] = network.d[size_t(r)];
        }
        for (int i = 0; i < K; ++i)
            c.Du[i] = network.e[size_t(i)];
        c.E[0] = network.f;
        return port.discretize(rate);
    }

    void reset() { load(rest); }

    // Loads the given state in place of the rest state.
    void load(const RestState& state)
    {
        auto& c = port.circuit;
        for (int r = 0; r < N; ++r)
            c.x[r] = state.x[size_t(r)];
        for (int i = 0; i < K; ++i)
            c.uPrev[i] = state.up[size_t(i)];
        c.v[0] = state.v;
        c.p[0] = state.ip;
    }

    // One sample with input u; returns the output row's value.
    float step(const Inputs& u)
    {
        const float i = port.step(u);
        return emit(output, port.circuit.x, u, i);
    }

    float step(float u) requires(K == 1) { return step(Inputs{u}); }

    // The stage copied for a run of samples, which the compiler keeps in registers: step gives what the
    // stage's step gives; keep stores the state back into the stage.
    struct Stepper
    {
        typename TK::TablePortCircuit<N, K>::Stepper port;
        OutputRow output;

        [[gnu::always_inline]] float step(const Inputs& u)
        {
            const float i = port.step(u);
            return emit(output, port.circuit.x, u, i);
        }
        [[gnu::always_inline]] float step(float u) requires(K == 1) { return step(Inputs{u}); }
        // The same with the port value read by portValueAt(v) in place of the port table.
        template <typename PortCurve>
        [[gnu::always_inline]] float step(const Inputs& u, const PortCurve& portValueAt)
        {
            const float i = port.circuit.step(u, portValueAt);
            return emit(output, port.circuit.x, u, i);
        }
    };

    Stepper stepper() const { return {port.stepper(), output}; }
    void keep(const Stepper& st) { port.keep(st.port); }

    float state(int r) const { return port.circuit.x[r]; }
    float portVoltage() const { return port.circuit.v[0]; }
    float portCurrent() const { return port.circuit.p[0]; }
    // The discrete series term k = d·cd + f folded into the port table.
    float seriesTerm() const { return port.circuit.R[0]; }

    // The state the network holds at a constant input u, its capacitors carrying no current: the states
    // x = -A^-1 (B u + c i) put the port at v = v0 + r i, and i = table(v) is found by halving between
    // the table's smallest and largest current (the table need not be monotone; a current where the two
    // meet is taken). A singular A gives the rest state of zeros with input u.
    RestState restAt(const Inputs& u) const
    {
        const auto& c = port.circuit;
        std::array<std::array<double, N + 2>, N> m{};
        for (int r = 0; r < N; ++r)
        {
            for (int j = 0; j < N; ++j)
                m[size_t(r)][size_t(j)] = c.A[r * c.rowStride + j];
            double drive = 0.0;
            for (int k = 0; k < K; ++k)
                drive += double(c.Bu[r * c.inputStride + k]) * double(u[size_t(k)]);
            m[size_t(r)][N] = -drive;
            m[size_t(r)][N + 1] = -double(c.Bi[r]);
        }
        RestState rest;
        rest.up = u;
        if (!TK::eliminateNodal<N>(m)) return rest;
        // x = xu + xi i.
        std::array<double, N> xu{}, xi{};
        double v0 = 0.0, slope = double(c.E[0]);
        for (int k = 0; k < K; ++k)
            v0 += double(c.Du[k]) * double(u[size_t(k)]);
        for (int r = 0; r < N; ++r)
        {
            xu[size_t(r)] = m[size_t(r)][N] / m[size_t(r)][size_t(r)];
            xi[size_t(r)] = m[size_t(r)][N + 1] / m[size_t(r)][size_t(r)];
            v0 += double(c.Cp[r]) * xu[size_t(r)];
            slope += double(c.Cp[r]) * xi[size_t(r)];
        }
        // The folded table reads the voltage less the series term's share.
        const double shear = slope - double(c.R[0]);
        const TK::BreakpointTable& t = port.table;
        double lo = t.entries[0].y, hi = lo;
        for (int k = 0; k < t.count; ++k)
        {
            lo = std::min(lo, double(t.entries[k].y));
            hi = std::max(hi, double(t.entries[k].y));
        }
        const auto excess = [&](double i) { return double(t.lookup(float(v0 + shear * i))) - i; };
        for (int round = 0; round < 80; ++round)
        {
            const double mid = 0.5 * (lo + hi);
            (excess(mid) > 0.0 ? lo : hi) = mid;
        }
        const double i = 0.5 * (lo + hi);
        for (int r = 0; r < N; ++r)
            rest.x[size_t(r)] = float(xu[size_t(r)] + xi[size_t(r)] * i);
        rest.v = float(v0 + slope * i);
        rest.ip = float(i);
        return rest;
    }

    // The stage's output at a rest state, by its output row.
    float outputAt(const RestState& rest) const { return emit(output, rest.x, rest.up, rest.ip); }

private:
    template <typename State>
    [[gnu::always_inline]] static float emit(const OutputRow& row, const State& x, const Inputs& u, float i)
    {
        float y = row.current * i;
        for (int r = 0; r < N; ++r)
            y = TK::multiplyAdd(row.state[size_t(r)], x[r], y);
        for (int k = 0; k < K; ++k)
            y = TK::multiplyAdd(row.input[size_t(k)], u[size_t(k)], y);
        return y;
    }

    TK::TablePortCircuit<N, K> port;
    OutputRow output;
    RestState rest;
};

} // namespace QN::ZRB::FX::VN3
