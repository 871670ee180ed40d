#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/Float4.h"

#include <cmath>

#include <emmintrin.h>

namespace QN::ZRB::TK
{

// Runs a float section of order 1 or 2 over a block four samples at a time. Each group of four starts
// from the section's state (direct form II transposed): the numerator is a four-lane FIR on the group's
// input, the poles are solved for the four outputs at once from the impulse response of 1/A(z), and the
// state after the group is taken from its last N inputs and outputs; the state's own share of both is
// added from its response, computed once. Per sample this takes fewer operations than the section's own recursion and its
// dependency chain is one step per four samples. As every group starts from the state, a block split at
// multiples of four gives the same output as a whole block, and tick() and process() carry on from the
// state seamlessly; the output is process()'s to float rounding (the sums are taken in another order).
template <int N> class FourSampleRecursion
{
    // A third order's clustered poles make this form's rounding ten times the recursion's: not offered.
    static_assert(N >= 1 && N <= 2);

public:
    explicit FourSampleRecursion(const FilterSection<N, float>& section)
    {
        for (int k = 0; k <= N; ++k)
            b[k] = section.b[k];
        for (int k = 0; k < N; ++k)
            a[k] = section.a[k];
        // The all-pole impulse response h[1..3] (h[0] = 1).
        double h[4] = {1.0, 0.0, 0.0, 0.0};
        for (int i = 1; i < 4; ++i)
            for (int k = 1; k <= N && k <= i; ++k)
                h[i] -= double(a[k - 1]) * h[i - k];
        for (int m = 1; m < 4; ++m)
            impulse[m - 1] = float(h[m]);
        // The group's outputs and the state after it for each state word alone, from four steps of
        // the recursion in double.
        for (int k = 0; k < N; ++k)
        {
            FilterSection<N, double> alone;
            for (int j = 0; j <= N; ++j)
                alone.b[j] = section.b[j];
            for (int j = 0; j < N; ++j)
                alone.a[j] = section.a[j];
            alone.s[k] = 1.0;
            for (int i = 0; i < 4; ++i)
                fromState[k][i] = float(alone.tick(0.0));
            for (int j = 0; j < N; ++j)
                stateFromState[k][j] = float(alone.s[j]);
            stateFromState[k][3] = 0.0f;
        }
    }

    // in may equal out.
    void process(FilterSection<N, float>& section, const float* in, float* out, int n) const
    {
        const int whole = n & ~3;
        if (whole > 0)
        {
            Float4 state = {};
            for (int k = 0; k < N; ++k)
                state[k] = section.s[k];
            for (int i = 0; i < whole; i += 4)
            {
                // The input's part does not wait for the state; only the state's part does.
                const Float4 x = loadFloat4(in + i);
                const Float4 fromInput = solvePoles(numerator(x));
                Float4 y = fromInput + state[0] * fromState[0];
                Float4 next = stateAfter(x, fromInput) + state[0] * stateFromState[0];
                for (int k = 1; k < N; ++k)
                {
                    y += state[k] * fromState[k];
                    next += state[k] * stateFromState[k];
                }
                storeFloat4(out + i, y);
                state = next;
            }
            for (int k = 0; k < N; ++k)
                section.s[k] = state[k];
        }
        for (int i = whole; i < n; ++i)
            out[i] = section.tick(in[i]);
    }

private:
    // The lanes moved K places up (delayed) or down (advanced), zeros coming in: whole-register byte
    // shifts, which the compiler otherwise builds through memory.
    template <int K> static Float4 delayed(Float4 v)
    {
        return _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), 4 * K));
    }
    template <int K> static Float4 advanced(Float4 v)
    {
        return _mm_castsi128_ps(_mm_srli_si128(_mm_castps_si128(v), 4 * K));
    }

    Float4 numerator(Float4 x) const
    {
        Float4 v = b[0] * x + b[1] * delayed<1>(x);
        if constexpr (N >= 2) v += b[2] * delayed<2>(x);
        return v;
    }

    Float4 solvePoles(Float4 v) const
    {
        return v + impulse[0] * delayed<1>(v) + impulse[1] * delayed<2>(v) + impulse[2] * delayed<3>(v);
    }

    // s(k) = the sum over i > k of b(i) x - a(i) y taken i - k - 1 samples before the group's last: term
    // i's lanes 4 - i .. 3 moved down to 0 .. i - 1.
    Float4 stateAfter(Float4 x, Float4 y) const
    {
        Float4 state = advanced<3>(b[1] * x - a[0] * y);
        if constexpr (N >= 2) state += advanced<2>(b[2] * x - a[1] * y);
        return state;
    }

    float b[N + 1];
    float a[N];
    float impulse[3];
    Float4 fromState[N];
    Float4 stateFromState[N];
};

// Whether every pole of 1 + a1 z^-1 + ... + aN z^-N lies inside the circle of the given radius: the
// Schur-Cohn step-down of the polynomial scaled to that circle, every reflection coefficient below 1.
template <int N> bool polesWithin(const FilterSection<N, float>& section, double radius)
{
    double a[N];
    double scale = 1.0;
    for (int k = 0; k < N; ++k)
    {
        scale /= radius;
        a[k] = double(section.a[k]) * scale;
    }
    for (int m = N; m >= 1; --m)
    {
        const double reflection = a[m - 1];
        if (!(std::fabs(reflection) < 1.0)) return false;
        double lower[N];
        for (int i = 0; i < m - 1; ++i)
            lower[i] = (a[i] - reflection * a[m - 2 - i]) / (1.0 - reflection * reflection);
        for (int i = 0; i < m - 1; ++i)
            a[i] = lower[i];
    }
    return true;
}

// One section over a block four samples at a time; in may equal out. A pole within 0.001 of the unit
// circle would make the numerator's rounding, which the poles then integrate, audible: such a section
// runs its own recursion instead.
template <int N> void processFourAtATime(FilterSection<N, float>& section, const float* in, float* out, int n)
{
    if (polesWithin(section, 0.999))
        FourSampleRecursion<N>(section).process(section, in, out, n);
    else
        section.process(in, out, n);
}

// Sections in series, each over the whole block four samples at a time before the next; in may equal
// out.
template <typename First, typename... Rest>
void processFourAtATimeInSeries(const float* in, float* out, int n, First& first, Rest&... rest)
{
    processFourAtATime(first, in, out, n);
    (processFourAtATime(rest, out, out, n), ...);
}

// x[i] = f(x[i]) over a block, four samples at a time: f takes a Float4 or a float and gives the same,
// lane for lane the float's value (a memoryless curve, say).
template <typename Function> void mapFourAtATime(float* x, int n, Function f)
{
    const int whole = n & ~3;
    for (int i = 0; i < whole; i += 4)
        storeFloat4(x + i, f(loadFloat4(x + i)));
    for (int i = whole; i < n; ++i)
        x[i] = f(x[i]);
}

} // namespace QN::ZRB::TK
