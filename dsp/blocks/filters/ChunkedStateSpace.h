#pragma once

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace QN::ZRB::TK
{

// A discrete single-input state-space system of order N in double: x' = A x + b u, y = c x + d u.
template <int N> struct DiscreteSystem
{
    std::array<std::array<double, N>, N> a{};
    std::array<double, N> b{}, c{};
    double d = 0.0;
};

// A discrete single-input state-space filter of order N, x' = A x + b u, y = c x + d u, run in chunks of
// L samples: a chunk's L outputs and its closing state are products of fixed matrices with the opening
// state and the chunk's inputs,
//   y[t] = c A^t x + sum_{k<=t} h[t-k] u[k]  (h[0] = d, h[m] = c A^(m-1) b),
//   x'   = A^L x + sum_k A^(L-1-k) b u[k],
// so that no sample waits on the one before: the work is independent multiply-adds over the chunk, which
// the compiler vectorises, in place of a recursion whose every step waits on the last. The matrices are
// formed in double from the design and held in float. The chunks run on from block to block whatever
// the block lengths (a block that ends inside a chunk gives that chunk's outputs so far, its inputs kept
// for the rest), so the output does not depend on how the signal is split into blocks.
//
// A rate change by two may use the halving forms (halving = true): keeping every other output forms only
// those, and an input with zeros between its samples skips their terms, both the same to the bit as
// process over the whole signal.
template <int N, int L = 16, bool halving = false> class ChunkedStateSpace
{
    static_assert(N >= 1 && L >= 8 && L % 8 == 0 && (!halving || L % 16 == 0));
    static constexpr size_t outputGroups = L / 8, stateGroups = (N + 7) / 8, keptGroups = L / 16;

public:
    using System = DiscreteSystem<N>;

    // Forms the chunk matrices of the system (no allocation: a control may call it on the audio thread).
    void design(const System& s)
    {
        std::array<double, N> row = s.c, col = s.b;
        std::array<std::array<double, N>, L> powersOfB{}; // A^m b, m = 0..L-1
        std::array<double, L> h{};
        h[0] = s.d;
        for (int t = 0; t < L; ++t)
        {
            for (int j = 0; j < N; ++j)
                fromState[size_t(j)][size_t(t / 8)][t % 8] = float(row[size_t(j)]);
            powersOfB[size_t(t)] = col;
            if (t + 1 < L) h[size_t(t + 1)] = dot(s.c, col);
            row = rowTimes(row, s.a);
            col = times(s.a, col);
        }
        for (int k = 0; k < L; ++k)
        {
            for (int t = 0; t < 8; ++t)
                windows[size_t(k)][size_t(t)] = t + k >= 7 ? float(h[size_t(t + k - 7)]) : 0.0f;
            for (int r = 0; r < N; ++r)
                stateFromInput[size_t(k)][size_t(r / 8)][r % 8] =
                    float(powersOfB[size_t(L - 1 - k)][size_t(r)]);
        }
        // A^L column by column: A^L e_j.
        for (int j = 0; j < N; ++j)
        {
            std::array<double, N> e{};
            e[size_t(j)] = 1.0;
            for (int t = 0; t < L; ++t)
                e = times(s.a, e);
            for (int r = 0; r < N; ++r)
                stateFromState[size_t(j)][size_t(r / 8)][r % 8] = float(e[size_t(r)]);
        }
        if constexpr (halving) designKeptOutputs();
    }

    // The discrete system of a discretised filter (in double or float).
    template <typename T> static System systemOf(LinearStateSpaceFilter<N, T>& f)
    {
        System s;
        for (int r = 0; r < N; ++r)
        {
            for (int j = 0; j < N; ++j)
                s.a[size_t(r)][size_t(j)] = f.a(r, j);
            s.b[size_t(r)] = f.b(r);
            s.c[size_t(r)] = f.c(r);
        }
        s.d = f.d();
        return s;
    }

    // The state where the chunk under way began: after closeChunk, the state now.
    const std::array<float, N>& chunkStart() const { return x; }
    // A chunk begins at state s.
    void restart(const std::array<float, N>& s)
    {
        x = s;
        u = {};
        filled = 0;
    }

    // The state, the inputs of the chunk under way and its place: zero.
    void reset() { restart({}); }

    // Ends the chunk under way where its inputs end: the state steps through them under s, the system of
    // the last design, and the next chunk starts at the next sample. Called before a new design, so that
    // it takes over from the state the last one has reached there, as a recursion's would; nothing
    // happens between chunks.
    void closeChunk(const System& s)
    {
        if (filled == 0) return;
        std::array<double, N> state{};
        std::copy(x.begin(), x.end(), state.begin());
        for (int k = 0; k < filled; ++k)
        {
            state = times(s.a, state);
            for (size_t r = 0; r < size_t(N); ++r)
                state[r] += s.b[r] * double(u[size_t(k)]);
        }
        std::copy(state.begin(), state.end(), x.begin());
        u = {};
        filled = 0;
    }

    // Between chunks (after closeChunk): the state becomes m times it, for a design whose states are in
    // another basis.
    void mapState(const std::array<std::array<double, N>, N>& m)
    {
        std::array<double, N> state{};
        std::copy(x.begin(), x.end(), state.begin());
        state = times(m, state);
        std::copy(state.begin(), state.end(), x.begin());
    }

    // Whether the state and the inputs of the chunk under way are all 0: silence then gives zeros.
    bool rests() const
    {
        const auto zero = [](float v) { return v == 0.0f; };
        return std::all_of(x.begin(), x.end(), zero) && std::all_of(u.begin(), u.end(), zero);
    }

    // From rest (rests()), n samples of silence: what process gives them, zeros out and the state at rest,
    // with only the place in the chunk under way moving on.
    void restFor(int n) { filled = (filled + n % L) % L; }

    // in into out (may be the same buffer). The chunk sums are compiled for the wider vector units too, whose
    // fused multiply-adds halve their operations.
    VANTOR_LATENCY_BOUND void process(const float* in, float* out, int n)
    {
        while (n > 0)
        {
            // Whole chunks read their inputs in place and store their outputs once the closing state is
            // formed (out may be in), so that no copy stands between one chunk's state and the next.
            if (filled == 0 && n >= L)
            {
                const std::array<Simd::Float8, outputGroups> y = sums<true, true>(in);
                for (size_t g = 0; g < outputGroups; ++g)
                    Simd::store(out + 8 * g, y[g]);
                in += L;
                out += L;
                n -= L;
                continue;
            }
            const int take = std::min(n, L - filled);
            std::copy(in, in + take, u.begin() + filled);
            const bool closes = filled + take == L;
            const std::array<Simd::Float8, outputGroups> y =
                closes ? sums<true, true>(u.data()) : sums<true, false>(u.data());
            std::array<float, L> lanes;
            for (size_t g = 0; g < outputGroups; ++g)
                Simd::store(lanes.data() + 8 * g, y[g]);
            std::copy(lanes.begin() + filled, lanes.begin() + filled + take, out);
            filled = closes ? 0 : filled + take;
            if (closes) u = {};
            in += take;
            out += take;
            n -= take;
        }
    }

    // process for this system into out and for other into otherOut, over the same input in (otherOut may be
    // in, out not). Where both are at a chunk's start their whole chunks run together, the two sums one after
    // the other, so that the processor overlaps the two systems' independent work; the rest runs as process.
    // The same numbers to the bit.
    template <int M>
    VANTOR_LATENCY_BOUND void processWith(ChunkedStateSpace<M, L>& other, const float* in, float* out,
                                          float* otherOut, int n)
    {
        if (filled == 0 && other.filled == 0)
            for (; n >= L; n -= L, in += L, out += L, otherOut += L)
            {
                const std::array<Simd::Float8, outputGroups> y = sums<true, true>(in);
                const std::array<Simd::Float8, outputGroups> z = other.template sums<true, true>(in);
                for (size_t g = 0; g < outputGroups; ++g)
                {
                    Simd::store(out + 8 * g, y[g]);
                    Simd::store(otherOut + 8 * g, z[g]);
                }
            }
        process(in, out, n);
        other.process(in, otherOut, n);
    }

    // process for in, keeping only the outputs at in[keep], in[keep + 2], ... (keep 0 or 1), in order in
    // out; returns their number. A whole chunk forms only the outputs kept.
    VANTOR_LATENCY_BOUND int processKeepingEveryOther(const float* in, float* out, int n, int keep)
    {
        static_assert(halving);
        int written = 0;
        while (n > 0)
        {
            const int take = std::min(n, L - filled);
            if (take == L)
            {
                const std::array<Simd::Float8, keptGroups> y = keptOutputs(in, keep);
                sums<false, true>(in);
                for (size_t g = 0; g < keptGroups; ++g)
                    Simd::store(out + written + 8 * g, y[g]);
                written += L / 2;
            }
            else
            {
                std::array<float, L> y;
                process(in, y.data(), take);
                for (int i = keep; i < take; i += 2)
                    out[written++] = y[size_t(i)];
            }
            keep = (keep + take) % 2;
            in += take;
            n -= take;
        }
        return written;
    }

    // process for n inputs that are in[0], in[1], ... at every other sample from keep (0 or 1) and zero
    // between them. A whole chunk runs only the terms of the inputs there.
    VANTOR_LATENCY_BOUND void processZeroStuffed(const float* in, float* out, int n, int keep)
    {
        static_assert(halving);
        while (n > 0)
        {
            const int take = std::min(n, L - filled);
            if (take == L)
            {
                const std::array<Simd::Float8, outputGroups> y =
                    keep == 0 ? sums<true, true, 2, 0>(in) : sums<true, true, 2, 1>(in);
                for (size_t g = 0; g < outputGroups; ++g)
                    Simd::store(out + 8 * g, y[g]);
                in += L / 2;
            }
            else
            {
                std::array<float, L> v{};
                for (int i = keep; i < take; i += 2)
                    v[size_t(i)] = *in++;
                process(v.data(), out, take);
            }
            keep = (keep + take) % 2;
            out += take;
            n -= take;
        }
    }

private:
    template <int, int, bool> friend class ChunkedStateSpace;

    static double dot(const std::array<double, N>& p, const std::array<double, N>& q)
    {
        double sum = 0.0;
        for (size_t j = 0; j < size_t(N); ++j)
            sum += p[j] * q[j];
        return sum;
    }
    static std::array<double, N> times(const std::array<std::array<double, N>, N>& a, const std::array<double, N>& v)
    {
        std::array<double, N> out{};
        for (size_t r = 0; r < size_t(N); ++r)
            out[r] = dot(a[r], v);
        return out;
    }
    static std::array<double, N> rowTimes(const std::array<double, N>& v, const std::array<std::array<double, N>, N>& a)
    {
        std::array<double, N> out{};
        for (size_t j = 0; j < size_t(N); ++j)
            for (size_t r = 0; r < size_t(N); ++r)
                out[r] += v[j] * a[j][r];
        return out;
    }

    // Lanes of eight, in one pass over the chunk's inputs v and then its opening state, each input (or state)
    // read once for all the sums it enters: with Outputs the chunk's outputs, four partial sums of them (the
    // inputs' and the state's terms, each split by parity) so that no chain of multiply-adds runs the length
    // of the chunk; with Close its closing state, the inputs' share and the state's each in two halves, so
    // that the chain from one chunk's state to the next is short, the state going back in whole lanes.
    // Inputs not yet in are 0 and meet only the zeros above the diagonal, so a chunk's output so far is the
    // one it has once whole. With step 2, v holds only the inputs at every other sample from first, the
    // others being 0.
    template <bool Outputs, bool Close, size_t step = 1, size_t first = 0>
    std::array<Simd::Float8, outputGroups> sums(const float* v)
    {
        std::array<std::array<Simd::Float8, outputGroups>, 4> y{};
        std::array<Simd::Float8, stateGroups> next{}, next2{}, even{}, odd{};
#pragma GCC unroll 16
        for (size_t k = first; k < size_t(L); k += step)
        {
            const float in = v[k / step];
            if constexpr (Outputs)
#pragma GCC unroll 8
                for (size_t g = k / 8; g < outputGroups; ++g)
                    y[k % 2][g] += Simd::load(windows[8 * g + 7 - k].data()) * in;
            if constexpr (Close)
#pragma GCC unroll 8
                for (size_t g = 0; g < stateGroups; ++g)
                    (k % 2 ? next2 : next)[g] += Simd::load(stateFromInput[k][g].data()) * in;
        }
#pragma GCC unroll 16
        for (size_t j = 0; j < size_t(N); ++j)
        {
            const float state = x[j];
            if constexpr (Outputs)
#pragma GCC unroll 8
                for (size_t g = 0; g < outputGroups; ++g)
                    y[2 + j % 2][g] += Simd::load(fromState[j][g].data()) * state;
            if constexpr (Close)
#pragma GCC unroll 8
                for (size_t g = 0; g < stateGroups; ++g)
                    (j % 2 ? odd : even)[g] += Simd::load(stateFromState[j][g].data()) * state;
        }
        if constexpr (Close)
            for (size_t g = 0; g < stateGroups; ++g)
            {
                const Simd::Float8 closing = (next[g] + next2[g]) + (even[g] + odd[g]);
                std::memcpy(x.data() + 8 * g, &closing,
                            sizeof(float) * std::min<size_t>(8, size_t(N) - 8 * g));
            }
        std::array<Simd::Float8, outputGroups> out;
        for (size_t g = 0; g < outputGroups; ++g)
            out[g] = (y[0][g] + y[1][g]) + (y[2][g] + y[3][g]);
        return out;
    }

    // The outputs kept of a whole chunk of inputs v, those at keep, keep + 2, ...: lane for lane the sums
    // of outputs, with the products of zeros above the diagonal taken in.
    std::array<Simd::Float8, keptGroups> keptOutputs(const float* v, int keep) const
    {
        const KeptRows& rows = keptRows[size_t(keep)];
        std::array<std::array<Simd::Float8, keptGroups>, 4> y{};
#pragma GCC unroll 16
        for (size_t k = 0; k < size_t(L); ++k)
#pragma GCC unroll 8
            for (size_t g = 0; g < keptGroups; ++g)
                y[k % 2][g] += Simd::load(rows.response[k][g].data()) * v[k];
#pragma GCC unroll 16
        for (size_t j = 0; j < size_t(N); ++j)
#pragma GCC unroll 8
            for (size_t g = 0; g < keptGroups; ++g)
                y[2 + j % 2][g] += Simd::load(rows.fromState[j][g].data()) * x[j];
        std::array<Simd::Float8, keptGroups> out;
        for (size_t g = 0; g < keptGroups; ++g)
            out[g] = (y[0][g] + y[1][g]) + (y[2][g] + y[3][g]);
        return out;
    }
    // The rows of the kept outputs, from those of all outputs.
    void designKeptOutputs()
    {
        for (size_t keep = 0; keep < 2; ++keep)
            for (size_t m = 0; m < size_t(L / 2); ++m)
            {
                const size_t t = 2 * m + keep;
                for (size_t k = 0; k < size_t(L); ++k)
                    keptRows[keep].response[k][m / 8][m % 8] =
                        t >= k ? windows[t - k + 7 - t % 8][t % 8] : 0.0f;
                for (size_t j = 0; j < size_t(N); ++j)
                    keptRows[keep].fromState[j][m / 8][m % 8] = fromState[j][t / 8][t % 8];
            }
    }

    // In lanes of eight, padded with zeros.
    // (The owner's storage may hold them at any float alignment: they are read by unaligned loads.)
    using Lanes = std::array<float, 8>;
    std::array<std::array<Lanes, outputGroups>, N> fromState{};      // [j][t]: (c A^t)_j
    std::array<std::array<Lanes, stateGroups>, N> stateFromState{}; // [j][r]: (A^L)_rj
    std::array<std::array<Lanes, stateGroups>, L> stateFromInput{}; // [k][r]: (A^(L-1-k) b)_r
    // The input response in windows of eight lanes: [w][i] is h[w + i - 7], 0 before h[0]. An input k samples
    // into the chunk reaches output group g through window 8g + 7 - k. Windows of whole lanes, in place of
    // reads at every float offset of the response, are loads that straddle no lanes' boundary.
    std::array<Lanes, L> windows{};
    // For the halving forms, by the parity of the outputs kept: [k][m] h[2m + keep - k] and [j][m]
    // (c A^(2m + keep))_j.
    struct KeptRows
    {
        std::array<std::array<Lanes, keptGroups>, L> response{};
        std::array<std::array<Lanes, keptGroups>, N> fromState{};
    };
    std::array<KeptRows, halving ? 2 : 0> keptRows{};
    std::array<float, N> x{}; // the state at the start of the chunk under way
    std::array<float, L> u{}; // its inputs so far, 0 after
    int filled = 0;
};

} // namespace QN::ZRB::TK
