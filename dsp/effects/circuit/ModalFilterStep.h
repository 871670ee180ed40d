#pragma once

#include "dsp/blocks/filters/RealModes.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The step of a four-state, one-input filter (StateSpaceFilter4d's) in its real modes, A = V diag(l) V^-1:
// the modes m = V^-1 x sit in the lanes of one vector and each steps from itself alone, m = l m + (V^-1 B) u,
// so that a sample's step waits on one multiply-add; the output reads them through C V. The numbers are
// the filter's own but for rounding. Built when the filter is designed; build is false, and the filter
// must be stepped in its own state, where its step has no real, distinct modes.
class ModalFilterStep
{
public:
    using Lanes = double __attribute__((vector_size(32)));
    using Stepper = TK::StateSpaceFilter4d::Stepper;
    // How far from diagonal V^-1 A V may come out, against A's largest entry.
    static constexpr double modeTolerance = 1e-9;

    bool build(const Stepper& st)
    {
        RealModes::Square a;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                a[size_t(r)][size_t(c)] = st.a[size_t(r * 4 + c)];
        RealModes modes;
        if (!modes.find(a, modeTolerance)) return false;
        for (int r = 0; r < 4; ++r)
        {
            values[r] = modes.l[size_t(r)];
            input[r] = 0.0;
            output[r] = 0.0;
            for (int c = 0; c < 4; ++c)
            {
                input[r] += modes.inverse[size_t(r)][size_t(c)] * st.bIn[size_t(c)];
                output[r] += st.cOut[size_t(c)] * modes.v[size_t(c)][size_t(r)];
                toModes[size_t(c)][r] = modes.inverse[size_t(r)][size_t(c)];
                fromModes[size_t(c)][r] = modes.v[size_t(r)][size_t(c)];
            }
        }
        direct = st.dIn[0];
        return true;
    }

    // A run of samples from a stepper's state, which it hands back.
    class Run
    {
    public:
        Run(const ModalFilterStep& step, const Stepper& st) : modal(step), kept(st)
        {
            apply(modal.toModes, Lanes{st.s[0], st.s[1], st.s[2], st.s[3]}, m);
        }

        // y = (C V) m + D u, then m = l m + (V^-1 B) u.
        [[gnu::always_inline]] double step(double u)
        {
            const Lanes products = modal.output * m;
            const double y = modal.direct * u + ((products[0] + products[1]) + (products[2] + products[3]));
            m = modal.values * m + modal.input * u;
            return y;
        }

        // The stepper it came from with this run's state.
        Stepper state() const
        {
            Stepper st = kept;
            Lanes x;
            apply(modal.fromModes, m, x);
            for (int r = 0; r < 4; ++r)
                st.s[size_t(r)] = x[r];
            return st;
        }

    private:
        const ModalFilterStep& modal;
        Stepper kept;
        Lanes m;
    };

private:
    using RealModes = TK::RealModes<4>;

    // y = M x, M by columns.
    static void apply(const std::array<Lanes, 4>& columns, const Lanes& x, Lanes& y)
    {
        y = (columns[0] * x[0] + columns[1] * x[1]) + (columns[2] * x[2] + columns[3] * x[3]);
    }

    Lanes values{}, input{}, output{};
    double direct = 0.0;
    std::array<Lanes, 4> toModes{}, fromModes{}; // V^-1 and V, by columns
};

} // namespace QN::ZRB::FX::VN3
