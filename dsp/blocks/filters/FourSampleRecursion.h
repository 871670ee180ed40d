#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/Float4.h"

#include <xmmintrin.h>

namespace QN::ZRB::TK
{

// Runs a float section of order 1 to 3 over a block four samples at a time: the numerator as a
// four-lane FIR on the input, then the poles solved for four outputs at once from the impulse response
// of 1/A(z) and the N outputs before them. Per sample this takes about half the operations of the
// section's own recursion and its dependency chain is one step per four samples. The section's state
// (direct form II transposed) is read before and written after, so tick() and process() carry on from
// it seamlessly; the output is process()'s to float rounding (the sums are taken in another order).
template <int N> class FourSampleRecursion
{
    static_assert(N >= 1 && N <= 3);

public:
    explicit FourSampleRecursion(const FilterSection<N, float>& section)
    {
        for (int k = 0; k <= N; ++k)
            b[k] = section.b[k];
        for (int k = 0; k < N; ++k)
            a[k] = section.a[k];
        // The all-pole impulse response h[1..3] (h[0] = 1), and the response to each earlier output.
        double h[4] = {1.0, 0.0, 0.0, 0.0};
        for (int i = 1; i < 4; ++i)
            for (int k = 1; k <= N && k <= i; ++k)
                h[i] -= double(a[k - 1]) * h[i - k];
        for (int m = 1; m < 4; ++m)
            impulse[m - 1] = float(h[m]);
        for (int j = 1; j <= N; ++j)
        {
            double y[4 + N] = {}; // y[N - 1 - k] is the output k + 1 samples before the block
            y[N - j] = 1.0;
            for (int i = 0; i < 4; ++i)
            {
                double v = 0.0;
                for (int k = 1; k <= N; ++k)
                    v -= double(a[k - 1]) * y[N + i - k];
                y[N + i] = v;
                earlier[j - 1][i] = float(v);
            }
        }
    }

    // in may equal out.
    void process(FilterSection<N, float>& section, const float* in, float* out, int n) const
    {
        const int whole = n & ~3;
        if (whole > 0)
        {
            Float4 x = {}, y = {};
            Float4 previousX = {}, previousY = {};
            Float4 carried = {}; // the state enters the first outputs as earlier numerator terms
            for (int k = 0; k < N; ++k)
                carried[k] = section.s[k];
            for (int i = 0; i < whole; i += 4)
            {
                x = loadFloat4(in + i);
                y = solvePoles(numerator(previousX, x) + carried, previousY);
                storeFloat4(out + i, y);
                carried = Float4{};
                previousX = x;
                previousY = y;
            }
            writeState(section, x, y);
        }
        for (int i = whole; i < n; ++i)
            out[i] = section.tick(in[i]);
    }

private:
    // Lanes 4 - K .. 7 - K of (before, now): the samples K steps earlier. Spelled as SSE shuffles, which
    // the compiler otherwise builds through memory.
    template <int K> static Float4 delayed(Float4 before, Float4 now)
    {
        if constexpr (K == 2) return _mm_shuffle_ps(before, now, _MM_SHUFFLE(1, 0, 3, 2));
        const __m128 edge = _mm_shuffle_ps(before, now, _MM_SHUFFLE(0, 0, 3, 3)); // b3 b3 n0 n0
        if constexpr (K == 1) return _mm_shuffle_ps(edge, now, _MM_SHUFFLE(2, 1, 2, 0));
        return _mm_shuffle_ps(before, edge, _MM_SHUFFLE(2, 0, 2, 1));
    }

    Float4 numerator(Float4 before, Float4 now) const
    {
        Float4 v = b[0] * now + b[1] * delayed<1>(before, now);
        if constexpr (N >= 2) v += b[2] * delayed<2>(before, now);
        if constexpr (N >= 3) v += b[3] * delayed<3>(before, now);
        return v;
    }

    Float4 solvePoles(Float4 v, Float4 before) const
    {
        const Float4 zero = {};
        const Float4 y = v + impulse[0] * delayed<1>(zero, v) + impulse[1] * delayed<2>(zero, v) +
                         impulse[2] * delayed<3>(zero, v);
        Float4 fromEarlier = before[3] * earlier[0];
        if constexpr (N >= 2) fromEarlier += before[2] * earlier[1];
        if constexpr (N >= 3) fromEarlier += before[1] * earlier[2];
        return y + fromEarlier;
    }

    // The direct-form state after the last whole group, from its last N inputs and outputs.
    void writeState(FilterSection<N, float>& section, Float4 x, Float4 y) const
    {
        for (int k = 0; k < N; ++k)
        {
            float s = 0.0f;
            for (int i = k + 1; i <= N; ++i)
                s += b[i] * x[3 - (i - k - 1)] - a[i - 1] * y[3 - (i - k - 1)];
            section.s[k] = s;
        }
    }

    float b[N + 1];
    float a[N];
    float impulse[3];
    Float4 earlier[N];
};

// One section over a block four samples at a time; in may equal out.
template <int N> void processFourAtATime(FilterSection<N, float>& section, const float* in, float* out, int n)
{
    FourSampleRecursion<N>(section).process(section, in, out, n);
}

// Sections in series, each over the whole block four samples at a time before the next; in may equal
// out.
template <typename First, typename... Rest>
void processFourAtATimeInSeries(const float* in, float* out, int n, First& first, Rest&... rest)
{
    processFourAtATime(first, in, out, n);
    (processFourAtATime(rest, out, out, n), ...);
}

} // namespace QN::ZRB::TK
