#pragma once

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/Float4.h"

#include <algorithm>
#include <type_traits>

namespace QN::ZRB::TK
{

// The lanes of a wavefront of four (one SSE register) or eight (one AVX register) sections.
template <int Width> struct WavefrontLanes;
template <> struct WavefrontLanes<4>
{
    using Values = Float4;
    using Mask = Lanes4;
};
template <> struct WavefrontLanes<8>
{
    using Values = Simd::Float8;
    using Mask = Simd::Lanes8;
};

// Up to Width float second-order sections in series run as a wavefront in one register: lane k holds
// section k, which at each step works on the output lane k - 1 gave at the step before, so that all of
// them tick at once and their recursions overlap. Each lane's arithmetic is FilterSection::tick's, so a
// section sees the same samples and gives the same results, bit for bit, as the sections one after the
// other. Lanes past the sections hand their input on unchanged. The owner fills and drains the wavefront
// within its block by steps that leave the lanes without a sample as they are.
template <int Width> struct BiquadWavefrontOf
{
    using Values = typename WavefrontLanes<Width>::Values;
    using Mask = typename WavefrontLanes<Width>::Mask;

    Values b0 = Values{} + 1.0f, b1{}, b2{}, a1{}, a2{}, s1{}, s2{};
    Values y{}; // each lane's last output

    // Coefficients and state of sections[0..count), count <= Width.
    BiquadWavefrontOf(BiquadSection* const* sections, int count)
    {
        for (int k = 0; k < count; ++k)
        {
            const BiquadSection& s = *sections[k];
            b0[k] = s.b[0];
            b1[k] = s.b[1];
            b2[k] = s.b[2];
            a1[k] = s.a[0];
            a2[k] = s.a[1];
            s1[k] = s.s[0];
            s2[k] = s.s[1];
        }
    }

    // Writes the state back to the sections it was loaded from.
    void store(BiquadSection* const* sections, int count) const
    {
        for (int k = 0; k < count; ++k)
        {
            sections[k]->s[0] = s1[k];
            sections[k]->s[1] = s2[k];
        }
    }

    // Every lane ticks: lane 0 on x, the others on the outputs of the lane before (one shuffle, then x into
    // lane 0).
    [[gnu::always_inline]] void step(float x)
    {
        Values u;
        if constexpr (Width == 4)
            u = __builtin_shufflevector(y, y, 0, 0, 1, 2);
        else
            u = __builtin_shufflevector(y, y, 0, 0, 1, 2, 3, 4, 5, 6);
        u[0] = x;
        y = b0 * u + s1;
        s1 = b1 * u - a1 * y + s2;
        s2 = b2 * u - a2 * y;
    }

    // The same, with the lanes outside `active` left as they were.
    [[gnu::always_inline]] void step(float x, Mask active)
    {
        const BiquadWavefrontOf before = *this;
        step(x);
        y = pick(active, y, before.y);
        s1 = pick(active, s1, before.s1);
        s2 = pick(active, s2, before.s2);
    }

    // Step t of a block of n, lane k being `lag[k]` samples behind: while the wavefront fills or drains
    // (Filling, as runBlock passes it), the lanes without a sample are left as they are.
    template <typename Filling> [[gnu::always_inline]] void stepAt(float x, int t, int n, Mask lag)
    {
        if constexpr (Filling::value)
            step(x, activeAt(t, n, lag));
        else
            step(x);
    }

    // The lanes that have a sample at step t of a block of n, lane k being `lag[k]` samples behind.
    [[gnu::always_inline]] static Mask activeAt(int t, int n, Mask lag)
    {
        const Mask sample = t - lag;
        return (sample >= 0) & (sample < n);
    }

    // Runs step(t, filling) for t in [0, n + lag): `filling` is std::true_type while some lane of a
    // wavefront `lag` samples deep has no sample (the first and last lag steps), std::false_type between.
    template <typename Step> [[gnu::always_inline]] static void runBlock(int n, int lag, Step&& step)
    {
        int t = 0;
        for (; t < std::min(lag, n); ++t)
            step(t, std::true_type{});
        for (; t < n; ++t)
            step(t, std::false_type{});
        for (; t < n + lag; ++t)
            step(t, std::true_type{});
    }

private:
    [[gnu::always_inline]] static Values pick(Mask mask, Values yes, Values no)
    {
        return Values((mask & Mask(yes)) | (~mask & Mask(no)));
    }
};

using BiquadWavefront = BiquadWavefrontOf<4>;
using WideBiquadWavefront = BiquadWavefrontOf<8>;

} // namespace QN::ZRB::TK
