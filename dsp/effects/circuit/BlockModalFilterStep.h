#pragma once

#include "dsp/blocks/filters/RealModes.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The step of a four-state, one-input filter (StateSpaceFilter4d's) in its real modes, four samples at
// a time: the modes m = V^-1 x step from themselves alone, m = l m + b u with b = V^-1 B, and the output
// reads them through c = C V, y = c m + d u. Over a block of four inputs u0..u3 the four outputs are one
// vector, Y = sum_r m_r P_r + sum_j u_j Q_j, and the block's last modes l^4 m + sum_j u_j R_j, so that
// the modes wait on one multiply-add a block rather than one a sample. A run's samples beyond the last
// whole block step one at a time. The numbers are the filter's own but for rounding; where the filter
// has no real, distinct modes, build is false and the filter must be stepped in its own state.
class BlockModalFilterStep
{
public:
    typedef double Lanes __attribute__((vector_size(32)));
    using Stepper = TK::StateSpaceFilter4d::Stepper;
    // How far from diagonal V^-1 A V may come out, against A's largest entry.
    static constexpr double modeTolerance = 1e-9;

    bool build(const Stepper& st);
    bool inModes() const { return found; }

    // A run of samples from a filter's state, which keep() hands back.
    class Run
    {
    public:
        Run(const BlockModalFilterStep& step, const TK::StateSpaceFilter4d& filter);

        // The outputs y of four samples from their inputs u.
        [[gnu::always_inline]] void block(const Lanes& u, Lanes& y)
        {
            const BlockModalFilterStep& s = step;
            y = ((s.fromModes[0] * m[0] + s.fromModes[1] * m[1]) +
                 (s.fromModes[2] * m[2] + s.fromModes[3] * m[3])) +
                ((s.fromInputs[0] * u[0] + s.fromInputs[1] * u[1]) +
                 (s.fromInputs[2] * u[2] + s.fromInputs[3] * u[3]));
            m = s.blockValues * m + ((s.intoModes[0] * u[0] + s.intoModes[1] * u[1]) +
                                     (s.intoModes[2] * u[2] + s.intoModes[3] * u[3]));
        }

        // One sample: y = c m + d u, then m = l m + b u.
        [[gnu::always_inline]] double sample(double u)
        {
            const Lanes w = step.output * m;
            const double y = step.direct * u + ((w[0] + w[1]) + (w[2] + w[3]));
            m = step.values * m + step.input * u;
            return y;
        }

        void keep(TK::StateSpaceFilter4d& filter) const;

    private:
        const BlockModalFilterStep& step;
        Lanes m;
    };

private:
    // y = M x, M by columns (by reference: a vector of four doubles is not returned in registers
    // without AVX).
    static void apply(const std::array<Lanes, 4>& columns, const Lanes& x, Lanes& y)
    {
        y = (columns[0] * x[0] + columns[1] * x[1]) + (columns[2] * x[2] + columns[3] * x[3]);
    }

    Lanes values{}, input{}, output{}, blockValues{}; // l, b, c and l^4, by mode
    double direct = 0.0;
    // By column: P_r over the block's samples, Q_j over its samples, R_j over the modes.
    std::array<Lanes, 4> fromModes{}, fromInputs{}, intoModes{};
    std::array<Lanes, 4> toModes{}, toState{}; // V^-1 and V, by columns
    bool found = false;
};

} // namespace QN::ZRB::FX::VN3
