#pragma once

#include "dsp/blocks/filters/RealModes.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/StateSpaceMatrix.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace QN::ZRB::TK
{

// The orders in which four terms can be added, each rounding its own way: in pairs of neighbours,
// (0 + 1) + (2 + 3); in pairs across the halves, (0 + 2) + (1 + 3); or in turn onto 0.
enum class FourTermSum
{
    neighbours,
    halves,
    inTurn
};

// The step of a four-state, one-input filter (StateSpaceFilter4d's) in its real modes, A = V diag(l) V^-1,
// found in double when the filter is designed: the modes m = V^-1 x sit in the lanes of one vector of
// `Lane` and each steps from itself alone, m = l m + (V^-1 B) u, so that a sample's step waits on one
// multiply-add, or four samples at a time on one multiply-add; the output reads them through C V. A run loads
// the modes from the filter's state and hands the state back through V, in double. The numbers are the
// filter's own but for rounding, which `outputSum` (over the modes, for the output) and `stateSum` (over the
// states or modes, for the loads) order. Where the filter has no real, distinct modes, build is false and the
// filter must be stepped in its own state.
template <typename Lane, FourTermSum outputSum, FourTermSum stateSum> class ModalFilterStep
{
public:
    typedef Lane Lanes __attribute__((vector_size(4 * sizeof(Lane))));
    using Stepper = StateSpaceFilter4d::Stepper;
    // How far from diagonal V^-1 A V may come out, against A's largest entry.
    static constexpr double modeTolerance = 1e-9;

    // The modes of a filter's discrete step. The entries of V and V^-1 below `flush` of their row's
    // largest, zero but for the search's rounding, are made exactly 0 (V^-1 found from the flushed V), so
    // that what the filter leaves alone, a state or a cut-off output, stays exactly 0.
    bool build(const Stepper& st, double flush = 0.0)
    {
        found = false;
        Square a;
        for (size_t r = 0; r < 4; ++r)
            for (size_t k = 0; k < 4; ++k)
                a[r][k] = st.a[4 * r + k];
        RealModes<4> modes;
        if (!modes.find(a, modeTolerance)) return false;
        Square v = modes.v;
        flushBelow(v, flush);
        Square inverse = v;
        if (!invertMatrix<4, 4>(&inverse[0][0])) return false;
        flushBelow(inverse, flush);
        std::array<double, 4> into{}, out{};
        for (size_t r = 0; r < 4; ++r)
        {
            for (size_t k = 0; k < 4; ++k)
            {
                into[r] += inverse[r][k] * st.bIn[k];
                out[r] += st.cOut[k] * v[k][r];
                toModes[k][r] = inverse[r][k];
                fromModes[k][r] = v[r][k];
            }
            values[r] = Lane(modes.l[r]);
            input[r] = Lane(into[r]);
            output[r] = Lane(out[r]);
        }
        direct = Lane(st.dIn[0]);
        designBlocks(modes.l, into, out, st.dIn[0]);
        found = true;
        return true;
    }

    // Whether the last build found the modes.
    bool inModes() const { return found; }

    // A run of samples from a filter's state, which keep() hands back.
    class Run
    {
    public:
        Run(const ModalFilterStep& step, const StateSpaceFilter4d& filter) : modal(step)
        {
            Doubles modes;
            apply(modal.toModes, Doubles{filter.x[0], filter.x[1], filter.x[2], filter.x[3]}, modes);
            m = __builtin_convertvector(modes, Lanes);
        }

        // y = (C V) m + D u, then m = l m + (V^-1 B) u.
        [[gnu::always_inline]] Lane step(Lane u)
        {
            const Lane y = modal.direct * u + sumOfLanes(modal.output * m);
            m = modal.values * m + modal.input * u;
            return y;
        }

        // Four samples at a time: the outputs of inputs u0..u3 are one vector, y = sum_r m_r P_r +
        // sum_j u_j Q_j, and the modes after them l^4 m + sum_j u_j R_j, so that the four samples' step
        // waits on one multiply-add.
        [[gnu::always_inline]] void block(const Lanes& u, Lanes& y)
        {
            const auto& p = modal.blockFromModes;
            const auto& q = modal.blockFromInputs;
            const auto& r = modal.blockIntoModes;
            y = ((p[0] * m[0] + p[1] * m[1]) + (p[2] * m[2] + p[3] * m[3])) +
                ((q[0] * u[0] + q[1] * u[1]) + (q[2] * u[2] + q[3] * u[3]));
            m = modal.blockValues * m + ((r[0] * u[0] + r[1] * u[1]) + (r[2] * u[2] + r[3] * u[3]));
        }

        void keep(StateSpaceFilter4d& filter) const
        {
            Doubles x;
            apply(modal.fromModes, __builtin_convertvector(m, Doubles), x);
            for (int r = 0; r < 4; ++r)
                filter.x[r] = x[r];
        }

    private:
        const ModalFilterStep& modal;
        Lanes m;
    };

private:
    typedef double Doubles __attribute__((vector_size(32)));
    using Square = RealModes<4>::Square;

    // sum = a + b + c + d in the order given (by reference: a vector of four doubles is not returned
    // in registers without AVX).
    template <FourTermSum order, typename T>
    [[gnu::always_inline]] static void add(const T& a, const T& b, const T& c, const T& d, T& sum)
    {
        if constexpr (order == FourTermSum::neighbours)
            sum = (a + b) + (c + d);
        else if constexpr (order == FourTermSum::halves)
            sum = (a + c) + (b + d);
        else
            sum = (((T{} + a) + b) + c) + d;
    }

    [[gnu::always_inline]] static Lane sumOfLanes(const Lanes& w)
    {
        if constexpr (outputSum == FourTermSum::halves)
        {
            const Lanes pairs = w + __builtin_shufflevector(w, w, 2, 3, 0, 1);
            return pairs[0] + pairs[1];
        }
        else
        {
            Lane sum;
            add<outputSum>(w[0], w[1], w[2], w[3], sum);
            return sum;
        }
    }

    // y = M x, M by columns.
    [[gnu::always_inline]] static void apply(const std::array<Doubles, 4>& columns, const Doubles& x,
                                             Doubles& y)
    {
        add<stateSum>(columns[0] * x[0], columns[1] * x[1], columns[2] * x[2], columns[3] * x[3], y);
    }

    // The block step's weights from the modes l, their input weights b and output weights c and the
    // direct term d: P_r[k] = c_r l_r^k, R_j = l^(3 - j) b, Q_j[k] = d where k = j and the sum over the
    // modes of c l^(k - 1 - j) b where k > j.
    void designBlocks(const std::array<double, 4>& l, const std::array<double, 4>& b,
                      const std::array<double, 4>& c, double d)
    {
        std::array<std::array<double, 4>, 5> powers; // powers[k][r] = l_r^k
        powers[0].fill(1.0);
        for (size_t k = 1; k < 5; ++k)
            for (size_t r = 0; r < 4; ++r)
                powers[k][r] = powers[k - 1][r] * l[r];
        for (size_t r = 0; r < 4; ++r)
        {
            blockValues[r] = Lane(powers[4][r]);
            for (size_t k = 0; k < 4; ++k)
            {
                blockFromModes[r][k] = Lane(c[r] * powers[k][r]);
                blockIntoModes[k][r] = Lane(powers[3 - k][r] * b[r]);
            }
        }
        for (size_t j = 0; j < 4; ++j)
            for (size_t k = 0; k < 4; ++k)
            {
                double weight = k == j ? d : 0.0;
                if (k > j)
                {
                    const auto& lk = powers[k - 1 - j];
                    weight = (c[0] * lk[0] * b[0] + c[1] * lk[1] * b[1]) +
                             (c[2] * lk[2] * b[2] + c[3] * lk[3] * b[3]);
                }
                blockFromInputs[j][k] = Lane(weight);
            }
    }

    // Entries below `flush` of their row's largest made 0.
    static void flushBelow(Square& m, double flush)
    {
        for (auto& row : m)
        {
            double largest = 0.0;
            for (const double e : row)
                largest = std::max(largest, std::fabs(e));
            for (double& e : row)
                if (std::fabs(e) < flush * largest) e = 0.0;
        }
    }

    Lanes values{}, input{}, output{};
    Lane direct = 0;
    // The block step's: l^4 by mode; by column, P_r over the block's samples, Q_j over its samples and
    // R_j over the modes.
    // (Arrays of their own: a dependent vector type loses its width as a template argument.)
    Lanes blockValues{};
    Lanes blockFromModes[4]{}, blockFromInputs[4]{}, blockIntoModes[4]{};
    std::array<Doubles, 4> toModes{}, fromModes{}; // V^-1 and V, by columns
    bool found = false;
};

} // namespace QN::ZRB::TK
