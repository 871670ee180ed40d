#pragma once

#include "dsp/amps/framework/FusedCircuitStep.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/PairedModes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace QN::ZRB::FX::VN3
{

// The single-precision fused step of a circuit with two moving inputs (FusedCircuitStep, eight lanes) run
// with its rows and currents carried in registers from one sample to the next, and each sample split in
// two: its free rows (the constant, the inputs and the state, which do not wait for the last sample's
// currents) and then the currents' columns. A caller works out the next sample's free rows before it
// solves this sample, so that they fill the time the solve leaves free, and the chain from one sample to
// the next runs only through the currents' columns. The weights are the step's own; its terms hold the
// state between runs (carry() and store()). With InModes, where the step's state matrix has distinct modes
// (real, or in complex pairs), the rows carry the state in them (PairedModes): each mode then steps from
// itself and its pair's other alone, so that of the state's columns only the ports' and the output's parts
// are multiply-adds, the modes' own two products a vector; isModal() tells, and the caller picks
// freeRows<> by it. The ports and the output then share the first vector, the state the others.
template <int N, int Ports, int Currents, unsigned Resting, bool InModes = false> class CarriedCircuitRows
{
public:
    using Step = FusedCircuitStep<N, Ports, Currents, float, 2, 32>;
    using Lanes = float __attribute__((vector_size(32)));
    static constexpr int width = 8;
    static constexpr int rows = N + Ports + 1; // z', p, the output's free part
    static_assert(!InModes || Ports + 1 <= width, "the ports and the output fill one vector");
    static constexpr int vectors = InModes ? 1 + (N + width - 1) / width : (rows + width - 1) / width;
    // How far from block diagonal the modes may leave the state matrix (against its largest entry), and
    // how large V^-1 may be (V's columns of unit length) before single precision in the modes loses more
    // than the step's own rounding.
    static constexpr double modeTolerance = 1e-9, modeCondition = 1e4;
    static constexpr int firstCurrent = N + 4; // the step's columns: z, u0, u1, their previous, i, 1
    static constexpr int columns = firstCurrent + Currents + 1;
    using Rows = std::array<Lanes, vectors>;

    // What a run of samples carries: the last step's rows and its currents' departures from the step's
    // base currents.
    struct Carry
    {
        Rows rows;
        std::array<float, Currents> di;
    };

    // After every build of the step: its weights, with InModes the state in its modes where the step has
    // them.
    void build(const Step& s)
    {
        modal = false;
        if constexpr (InModes)
        {
            typename TK::PairedModes<N>::Square ad;
            for (int r = 0; r < N; ++r)
                for (int c = 0; c < N; ++c)
                    ad[r][c] = s.wideWeightOf(r, c);
            modal = modes.find(ad, modeTolerance, modeCondition);
        }
        for (int c = 0; c < columns - 1; ++c)
            weights[size_t(c)] = lanesOf(s, c);
        diagonal = cross = Rows{};
        for (int v = 1; v < vectors && modal; ++v)
            for (int j = 0; j < 8; ++j)
                for (int l = 0; l < width; ++l)
                {
                    // Rotation j % 4 within the halves, of the vector itself or (j >= 4) of its halves
                    // swapped; a vector whose modes fill its low half alone takes that half in both.
                    const int own = l / 4, half = modesIn(v) <= 4 ? 0 : j < 4 ? own : 1 - own;
                    const int r = (v - 1) * width + half * 4 + (l % 4 + j % 4) % 4;
                    rotatedWeights[size_t(v - 1)][size_t(j)][l] = r < N ? weights[size_t(r)][0][l] : 0.0f;
                }
        for (int r = 0; r < N && modal; ++r)
        {
            const int l = laneOf(r);
            diagonal[size_t(l / width)][l % width] = float(modes.blocks[r][r]);
            if (modes.partner(r) != r)
                cross[size_t(l / width)][l % width] = float(modes.blocks[r][modes.partner(r)]);
        }
        for (int j = 0; j < Currents; ++j)
            currentWeight[size_t(j)] = s.currentWeight(j);
        rebase(s);
    }

    // After every rebase of the step: its constant and base currents, and the rows' part of the resting
    // currents at 0 (departures of minus their bases).
    void rebase(const Step& s)
    {
        constant = lanesOf(s, columns - 1);
        rest = Rows{};
        for (int j = 0; j < Currents; ++j)
        {
            baseCurrent[size_t(j)] = s.currentBase(j);
            if ((Resting >> j & 1u) != 0) accumulate(rest, firstCurrent + j, -baseCurrent[size_t(j)]);
        }
    }

    // The step's state as a carry, and back; the previous inputs stay with the caller.
    Carry carry(Step& s) const
    {
        Carry c{};
        for (int r = 0; r < N; ++r)
        {
            double m = modal ? 0.0 : double(s.term(r));
            for (int k = 0; k < N && modal; ++k)
                m += modes.inverse[r][k] * double(s.term(k));
            c.rows[size_t(laneOf(r) / width)][laneOf(r) % width] = float(m);
        }
        for (int j = 0; j < Currents; ++j)
            c.di[size_t(j)] = s.term(firstCurrent + j);
        return c;
    }
    static std::array<float, 2> previousInputs(Step& s) { return {s.term(N + 2), s.term(N + 3)}; }
    void store(const Carry& c, const std::array<float, 2>& previous, Step& s) const
    {
        for (int r = 0; r < N; ++r)
        {
            double z = modal ? 0.0 : double(c.rows[size_t(laneOf(r) / width)][laneOf(r) % width]);
            for (int k = 0; k < N && modal; ++k)
                z += modes.v[r][k] * double(c.rows[size_t(laneOf(k) / width)][laneOf(k) % width]);
            s.term(r) = float(z);
        }
        for (int j = 0; j < Currents; ++j)
            s.term(firstCurrent + j) = c.di[size_t(j)];
        s.term(N + 2) = previous[0];
        s.term(N + 3) = previous[1];
    }

    // A sample's rows in two partial sums, the columns taken in turn (as the step's own sums take them).
    struct Partials
    {
        Rows even, odd;
    };

    bool isModal() const { return modal; }

    // The free rows of a sample at inputs u and previous inputs w, from the last step's rows; inModes as
    // isModal().
    template <bool inModes>
    [[gnu::always_inline]] Partials freeRows(const Rows& last, float u0, float u1, float w0, float w1) const
    {
        Partials s{constant, Rows{}};
        accumulate(s.even, N, u0);
        accumulate(s.odd, N + 1, u1);
        accumulate(s.even, N + 2, w0);
        accumulate(s.odd, N + 3, w1);
        if constexpr (inModes)
        {
            modeProducts(s.even, s.odd, last, std::make_index_sequence<vectors - 1>{});
#pragma GCC unroll 4
            for (int v = 1; v < vectors; ++v)
            {
                const Lanes& m = last[size_t(v)];
                s.even[size_t(v)] += diagonal[size_t(v)] * m;
                s.odd[size_t(v)] += cross[size_t(v)] * __builtin_shufflevector(m, m, 1, 0, 3, 2, 5, 4, 7, 6);
            }
        }
        else
        {
            stateProducts(s.even, s.odd, last, std::make_index_sequence<N / 2>{});
            if constexpr (N % 2 > 0) stateColumn<N - 1>(s.even, last);
        }
        return s;
    }

    // The step's rows from its free rows and the carried currents, one multiply-add each. With `resting`
    // the currents of Resting (a mask) are taken as 0, so that their part waits for nothing.
    template <bool resting>
    [[gnu::always_inline]] void take(Carry& c, const Partials& free, std::array<float, Ports>& p) const
    {
        Partials s = free;
        if constexpr (resting)
#pragma GCC unroll 4
            for (int v = 0; v < vectors; ++v)
                s.even[size_t(v)] += rest[size_t(v)];
        takeCurrents<resting ? Resting : 0u>(s, c, std::make_index_sequence<Currents>{});
        takeSums(c, s, p);
    }

    // The step's rows from sums that already hold the currents' part (the carried currents stay as they
    // are: complete() sets them).
    [[gnu::always_inline]] static void takeSums(Carry& c, const Partials& s, std::array<float, Ports>& p)
    {
#pragma GCC unroll 4
        for (int v = 0; v < vectors; ++v)
            c.rows[size_t(v)] = s.even[size_t(v)] + s.odd[size_t(v)];
#pragma GCC unroll 8
        for (int q = 0; q < Ports; ++q)
            p[size_t(q)] = c.rows[size_t(q / width)][q % width];
    }

    // The rows' part of the currents' departures `di`.
    Rows currentRows(const std::array<float, Currents>& di) const
    {
        Rows sum{};
        for (int j = 0; j < Currents; ++j)
            accumulate(sum, firstCurrent + j, di[size_t(j)]);
        return sum;
    }

    // sum += w times t (a number, or one in every lane).
    template <typename Term> [[gnu::always_inline]] static void addScaled(Rows& sum, const Rows& w, Term t)
    {
#pragma GCC unroll 4
        for (int v = 0; v < vectors; ++v)
            sum[size_t(v)] += w[size_t(v)] * t;
    }

    // The output's free part of the step's rows.
    [[gnu::always_inline]] static float freeOutput(const Rows& r)
    {
        return r[size_t(laneOf(rows - 1) / width)][laneOf(rows - 1) % width];
    }

    // Ends the step with this sample's currents from the output's free part y; returns the output.
    [[gnu::always_inline]] float complete(Carry& c, float y, const std::array<float, Currents>& i) const
    {
#pragma GCC unroll 8
        for (int j = 0; j < Currents; ++j)
        {
            c.di[size_t(j)] = i[size_t(j)] - baseCurrent[size_t(j)];
            y += currentWeight[size_t(j)] * c.di[size_t(j)];
        }
        return y;
    }

    // Whether the step's rows are numbers (taken as soon as they are made, so that they need not be kept).
    [[gnu::always_inline]] static bool finite(const Rows& r)
    {
        Lanes all = r[0];
        for (int v = 1; v < vectors; ++v)
            all += r[size_t(v)];
        // A lane that is not finite gives NaN times 0, the one value that is unordered with itself.
        const Lanes zeroed = all * 0.0f;
        return !TK::Simd::anyLane(zeroed != zeroed);
    }

private:
    // The lane of each of the step's rows (z', p, the output's free part): the ports first; in the modes
    // then the output and from the second vector on the state, else the state and the output.
    static constexpr int laneOf(int row)
    {
        if constexpr (InModes)
            return row < N ? row + width : row < N + Ports ? row - N : Ports;
        else
            return row < N ? row + Ports : row < N + Ports ? row - N : row;
    }

    // The step's column as the rows take it: a state column is a mode's (the state columns times V), and
    // the state's rows are the modes' (V^-1 times them); a mode's own column keeps its block only.
    Rows lanesOf(const Step& s, int column) const
    {
        if (!modal)
        {
            Rows lanes{};
            for (int r = 0; r < rows; ++r)
                lanes[size_t(laneOf(r) / width)][laneOf(r) % width] = s.weightOf(r, column);
            return lanes;
        }
        std::array<double, rows> w{};
        for (int r = 0; r < rows; ++r)
            if (column < N)
                for (int k = 0; k < N; ++k)
                    w[size_t(r)] += s.wideWeightOf(r, k) * modes.v[k][column];
            else
                w[size_t(r)] = s.wideWeightOf(r, column);
        Rows lanes{};
        for (int r = 0; r < rows; ++r)
        {
            double sum = w[size_t(r)];
            if (r < N)
            {
                sum = 0.0;
                for (int k = 0; k < N; ++k)
                    sum += modes.inverse[r][k] * w[size_t(k)];
                if (column < N)
                    sum = column == r || column == modes.partner(r) ? modes.blocks[r][column] : 0.0;
            }
            lanes[size_t(laneOf(r) / width)][laneOf(r) % width] = float(sum);
        }
        return lanes;
    }

    // The currents' columns but those of `skipped`, in turn into the two sums.
    template <unsigned skipped, size_t... j>
    [[gnu::always_inline]] void takeCurrents(Partials& s, const Carry& c, std::index_sequence<j...>) const
    {
        (takeCurrent<skipped, int(j)>(s, c), ...);
    }
    template <unsigned skipped, int j>
    [[gnu::always_inline]] void takeCurrent(Partials& s, const Carry& c) const
    {
        if constexpr ((skipped >> j & 1u) == 0)
            accumulate((firstCurrent + j) % 2 == 0 ? s.even : s.odd, firstCurrent + j, c.di[size_t(j)]);
    }

    // The state's columns in two partial sums, column 2 g + k into sum k.
    template <size_t... g>
    [[gnu::always_inline]] void stateProducts(Rows& s0, Rows& s1, const Rows& last,
                                              std::index_sequence<g...>) const
    {
        ((stateColumn<2 * g>(s0, last), stateColumn<2 * g + 1>(s1, last)), ...);
    }

    // sum += state column r times the state's lane, broadcast within the registers from its half of the
    // vector in both halves (one duplicate of a half serves its four lanes, each then one in-half
    // shuffle).
    template <int r> [[gnu::always_inline]] void stateColumn(Rows& sum, const Rows& last) const
    {
        constexpr int l = laneOf(r) % width, h = l / 4 * 4, q = l % 4;
        const Lanes& v = last[size_t(laneOf(r) / width)];
        const Lanes half = __builtin_shufflevector(v, v, h, h + 1, h + 2, h + 3, h, h + 1, h + 2, h + 3);
        const Lanes broadcast = __builtin_shufflevector(half, half, q, q, q, q, q + 4, q + 4, q + 4, q + 4);
        accumulate(sum, r, broadcast);
    }

    // The modes in vector v (from 1 on).
    static constexpr int modesIn(int v)
    {
        return std::min(width, N - (v - 1) * width);
    }

    // The modes' part of the first vector (the ports and the output) in two partial sums: each mode vector
    // rotated within its halves, and with its halves swapped (or its low half in both), so that a row's
    // lane meets every mode once, its weight there in rotatedWeights.
    template <size_t... v>
    [[gnu::always_inline]] void modeProducts(Rows& s0, Rows& s1, const Rows& last,
                                             std::index_sequence<v...>) const
    {
        (modeVector<int(v) + 1>(s0, s1, last[v + 1]), ...);
    }
    template <int v> [[gnu::always_inline]] void modeVector(Rows& s0, Rows& s1, const Lanes& m) const
    {
        const auto& w = rotatedWeights[size_t(v - 1)];
        if constexpr (modesIn(v) <= 4)
        {
            const Lanes low = __builtin_shufflevector(m, m, 0, 1, 2, 3, 0, 1, 2, 3);
            s0[0] += w[0] * low;
            s1[0] += w[1] * __builtin_shufflevector(low, low, 1, 2, 3, 0, 5, 6, 7, 4);
            s0[0] += w[2] * __builtin_shufflevector(low, low, 2, 3, 0, 1, 6, 7, 4, 5);
            s1[0] += w[3] * __builtin_shufflevector(low, low, 3, 0, 1, 2, 7, 4, 5, 6);
        }
        else
        {
            const Lanes swapped = __builtin_shufflevector(m, m, 4, 5, 6, 7, 0, 1, 2, 3);
            s0[0] += w[0] * m;
            s1[0] += w[4] * swapped;
            s0[0] += w[1] * __builtin_shufflevector(m, m, 1, 2, 3, 0, 5, 6, 7, 4);
            s1[0] += w[5] * __builtin_shufflevector(swapped, swapped, 1, 2, 3, 0, 5, 6, 7, 4);
            s0[0] += w[2] * __builtin_shufflevector(m, m, 2, 3, 0, 1, 6, 7, 4, 5);
            s1[0] += w[6] * __builtin_shufflevector(swapped, swapped, 2, 3, 0, 1, 6, 7, 4, 5);
            s0[0] += w[3] * __builtin_shufflevector(m, m, 3, 0, 1, 2, 7, 4, 5, 6);
            s1[0] += w[7] * __builtin_shufflevector(swapped, swapped, 3, 0, 1, 2, 7, 4, 5, 6);
        }
    }

    // sum += column c times t (a number, or one in every lane).
    template <typename Term> [[gnu::always_inline]] void accumulate(Rows& sum, int c, Term t) const
    {
        addScaled(sum, weights[size_t(c)], t);
    }

    std::array<Rows, columns - 1> weights{};
    Rows constant{};
    Rows rest{}; // the rows' part of the resting currents at 0
    std::array<float, Currents> baseCurrent{};
    std::array<float, Currents> currentWeight{};
    TK::PairedModes<N> modes; // used where modal
    bool modal = false;
    Rows diagonal{}, cross{}; // each mode's weight on itself and on its pair's other, in its lane
    // The modes' weights in the first vector as modeVector() meets them: rotation j % 4 of vector v + 1,
    // of its halves swapped from j = 4 on.
    std::array<std::array<Lanes, 8>, vectors - 1> rotatedWeights{};
};

} // namespace QN::ZRB::FX::VN3
