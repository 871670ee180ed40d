#pragma once

#include "dsp/blocks/filters/CarriedCircuitStep.h"
#include "dsp/blocks/filters/RealModes.h"

#include <array>

namespace QN::ZRB::TK
{

// CarriedCircuitStep over the modes of a CircuitModel's discrete state step, Ad = V diag(l) V^-1: the
// carried free state is m = V^-1 z, each mode steps from itself alone, and the port voltages and the
// output read the modes through D V and Co V. An RC network's modes are real and apart; the numbers are
// those of the model's own step but for rounding. A step without real, distinct modes is carried in the
// model's own state, through all its state columns.
template <int N, int Inputs, int Currents, int Ports, unsigned Fixed>
class ModalCircuitStep : public CarriedCircuitStep<N, Inputs, Currents, Ports, Fixed, true>
{
    using Base = CarriedCircuitStep<N, Inputs, Currents, Ports, Fixed, true>;

public:
    using typename Base::Carry;
    using typename Base::Model;
    // How far from diagonal V^-1 Ad V may come out, against Ad's largest entry.
    static constexpr double modeTolerance = 1e-9;

    // The weights from the model's discrete blocks, as CarriedCircuitStep::build: in the modes where the
    // step has real, distinct ones (stepsStatesApart() then tells), else in the model's state.
    void build(const Model& m, const std::array<double, Inputs>& fixedInputs)
    {
        typename RealModes<N>::Square ad;
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
                ad[r][c] = m.Ad[r * N + c];
        if (!modes.find(ad, modeTolerance))
        {
            modes.v = modes.inverse = identity();
            Base::build(m, fixedInputs);
            return;
        }
        const auto& v = modes.v;
        const auto& w = modes.inverse;
        Blocks b{};
        for (int r = 0; r < N; ++r)
        {
            b.Ad[r * N + r] = modes.l[size_t(r)];
            for (int c = 0; c < N; ++c)
            {
                for (int k = 0; k < Inputs; ++k)
                    b.Bd[r * Inputs + k] += w[r][c] * m.Bd[c * Inputs + k];
                for (int j = 0; j < Currents; ++j)
                    b.Cd[r * Currents + j] += w[r][c] * m.Cd[c * Currents + j];
                for (int q = 0; q < Ports; ++q)
                    b.D[q * N + r] += m.D[q * N + c] * v[c][r];
                b.Co[r] += m.Co[c] * v[c][r];
            }
        }
        for (int k = 0; k < Ports * Inputs; ++k)
            b.E[k] = m.E[k];
        for (int k = 0; k < Inputs; ++k)
            b.Do[k] = m.Do[k];
        for (int j = 0; j < Currents; ++j)
            b.Fo[j] = m.Fo[j];
        Base::build(b, fixedInputs);
    }

    // The model's state as a carry, its free state in the modes; and back.
    Carry carry(const Model& m) const
    {
        Carry c = Base::carry(m);
        setStates(c, apply(modes.inverse, states(c)));
        return c;
    }
    void keep(const Carry& c, Model& m) const
    {
        Carry z = c;
        setStates(z, apply(modes.v, states(c)));
        Base::keep(z, m);
    }

private:
    struct Blocks
    {
        double Ad[N * N], Bd[N * Inputs], Cd[N * Currents], D[Ports * N], E[Ports * Inputs], Co[N],
            Do[Inputs], Fo[Currents];
    };

    static constexpr int width = Base::width;

    static typename RealModes<N>::Square identity()
    {
        typename RealModes<N>::Square a{};
        for (int r = 0; r < N; ++r)
            a[r][r] = 1.0;
        return a;
    }
    static std::array<double, N> states(const Carry& c)
    {
        std::array<double, N> s;
        for (int r = 0; r < N; ++r)
            s[size_t(r)] = c.rows[size_t((Ports + r) / width)][(Ports + r) % width];
        return s;
    }
    static void setStates(Carry& c, const std::array<double, N>& s)
    {
        for (int r = 0; r < N; ++r)
            c.rows[size_t((Ports + r) / width)][(Ports + r) % width] = s[size_t(r)];
    }
    static std::array<double, N> apply(const typename RealModes<N>::Square& a, const std::array<double, N>& x)
    {
        std::array<double, N> y{};
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
                y[size_t(r)] += a[r][c] * x[size_t(c)];
        return y;
    }

    RealModes<N> modes;
};

} // namespace QN::ZRB::TK
