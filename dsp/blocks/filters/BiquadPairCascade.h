#pragma once

#include "dsp/blocks/filters/FilterSection.h"

#include <array>

namespace QN::ZRB::TK
{

// A cascade of 2 Pairs double-precision second-order sections run as a wavefront: sections 2q and
// 2q + 1 share one two-lane register, and at step t section k works on sample t - k, so that every
// section ticks at once and a sample leaves the cascade 2 Pairs - 1 steps after it entered. Each
// section's arithmetic and the rounding to float between sections are those of FilterSection::process,
// lane by lane, so the results are the same as one section after the other; the wavefront fills and
// drains within every block, so no delay is added. A cascade of 2 Pairs - 1 sections runs with a last
// lane that hands its input on unchanged.
template <int Pairs> class BiquadPairCascade
{
public:
    static_assert(Pairs >= 1);
    static constexpr int count = 2 * Pairs;

    // Runs samples[0..n) in place through sections[0..sectionCount) and each result through after, in
    // order; sectionCount is 2 Pairs or 2 Pairs - 1.
    template <typename After>
    static void run(BiquadSectionD* sections, int sectionCount, float* samples, int n, const After& after);
    template <typename After>
    static void run(BiquadSectionD* sections, float* samples, int n, const After& after)
    {
        run(sections, count, samples, n, after);
    }

private:
    using Double2 = double __attribute__((vector_size(16)));
    using Float2 = float __attribute__((vector_size(8)));

    struct Pair
    {
        Double2 b0, b1, b2, a1, a2, s1, s2;
        Double2 out; // each section's last output, rounded to float
    };

    // Section k's tick alone, on its lane.
    static float tick(std::array<Pair, Pairs>& p, int k, float x)
    {
        Pair& s = p[size_t(k / 2)];
        const int l = k % 2;
        const double u = double(x);
        const double y = s.b0[l] * u + s.s1[l];
        s.s1[l] = s.b1[l] * u - s.a1[l] * y + s.s2[l];
        s.s2[l] = s.b2[l] * u - s.a2[l] * y;
        return float(y);
    }

    // Every section at once, section k on the output section k - 1 gave at the previous step.
    [[gnu::always_inline]] static void step(std::array<Pair, Pairs>& p, float x)
    {
        std::array<Double2, Pairs> in;
        in[0] = Double2{double(x), p[0].out[0]};
#pragma GCC unroll 8
        for (int q = 1; q < Pairs; ++q)
            in[size_t(q)] = Double2{p[size_t(q - 1)].out[1], p[size_t(q)].out[0]};
#pragma GCC unroll 8
        for (int q = 0; q < Pairs; ++q)
        {
            Pair& s = p[size_t(q)];
            const Double2 u = in[size_t(q)];
            const Double2 y = s.b0 * u + s.s1;
            s.s1 = s.b1 * u - s.a1 * y + s.s2;
            s.s2 = s.b2 * u - s.a2 * y;
            s.out = __builtin_convertvector(__builtin_convertvector(y, Float2), Double2);
        }
    }
};

template <int Pairs>
template <typename After>
void BiquadPairCascade<Pairs>::run(BiquadSectionD* sections, int sectionCount, float* samples, int n,
                                   const After& after)
{
    if (n <= 0) return;
    static constexpr BiquadSectionD passThrough{}; // the last lane of an odd cascade
    const auto section = [&](int k) -> const BiquadSectionD&
    {
        return k < sectionCount ? sections[k] : passThrough;
    };
    std::array<Pair, Pairs> p;
    for (int q = 0; q < Pairs; ++q)
    {
        const BiquadSectionD &e = section(2 * q), &o = section(2 * q + 1);
        const auto lanes = [&](const auto field) { return Double2{field(e), field(o)}; };
        Pair& s = p[size_t(q)];
        s.b0 = lanes([](const BiquadSectionD& x) { return x.b[0]; });
        s.b1 = lanes([](const BiquadSectionD& x) { return x.b[1]; });
        s.b2 = lanes([](const BiquadSectionD& x) { return x.b[2]; });
        s.a1 = lanes([](const BiquadSectionD& x) { return x.a[0]; });
        s.a2 = lanes([](const BiquadSectionD& x) { return x.a[1]; });
        s.s1 = lanes([](const BiquadSectionD& x) { return x.s[0]; });
        s.s2 = lanes([](const BiquadSectionD& x) { return x.s[1]; });
        s.out = Double2{0.0, 0.0};
    }
    constexpr int lag = count - 1;
    if (n < count)
    {
        // Too short a block to fill the wavefront: one sample through every section after the other.
        for (int j = 0; j < n; ++j)
        {
            float x = samples[j];
            for (int k = 0; k < count; ++k)
                x = tick(p, k, x);
            samples[j] = after(x);
        }
    }
    else
    {
        // Fill: sample j through the sections before the one it meets at the first full step.
        for (int j = 0; j < lag; ++j)
        {
            float x = samples[j];
            for (int k = 0; k < lag - j; ++k)
                x = tick(p, k, x);
            p[size_t((lag - 1 - j) / 2)].out[(lag - 1 - j) % 2] = double(x);
        }
        for (int t = lag; t < n; ++t)
        {
            step(p, samples[t]);
            samples[t - lag] = after(float(p[Pairs - 1].out[1]));
        }
        // Drain: sample j has passed the sections up to n - 1 - j and goes through the rest.
        for (int j = n - lag; j < n; ++j)
        {
            const int done = n - 1 - j;
            float x = float(p[size_t(done / 2)].out[done % 2]);
            for (int k = done + 1; k < count; ++k)
                x = tick(p, k, x);
            samples[j] = after(x);
        }
    }
    for (int k = 0; k < sectionCount; ++k)
    {
        sections[k].s[0] = p[size_t(k / 2)].s1[k % 2];
        sections[k].s[1] = p[size_t(k / 2)].s2[k % 2];
    }
}

} // namespace QN::ZRB::TK
