#pragma once

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Float4.h"

#include <array>
#include <cfloat>
#include <cstddef>

namespace QN::ZRB::FX::VN3
{

// A Velmira triode curve as its own cubic pieces, read eight values at a time without a table: the range
// is cut into ten equal cells, the cell holding 0 V once more at 0 V, and each piece is a cubic in the
// grid voltage v in cells (0 at 0 V, so that small signals read with small rounding and 0 V reads exactly
// 0). A read clamps the grid voltage to the range, picks the pieces' coefficients (two permutes and a
// blend each) and sums them by Horner; below the range the curve is flat, above it the end value plus
// the slope times the distance. NaN reads the value at the bottom, an infinity the end value plus the
// slope times the largest float.
struct CalderVelmiraTriodePieces
{
    static constexpr int cells = 10;
    static constexpr int pieces = cells + 1;

    float low = 0.0f, high = 0.0f;
    float scale = 0.0f;  // cells / (high - low)
    float offset = 0.0f; // -low · scale, the cells below 0 V
    float slopeAbove = 0.0f;
    // coefficients[p][i]: the v^p coefficient of piece i (pieces past the last unused).
    std::array<std::array<float, 16>, 4> coefficients{};

    [[gnu::always_inline]] TK::Float4 operator()(TK::Float4 x) const
    {
        const TK::Simd::Float8 v = (*this)(__builtin_shufflevector(x, x, 0, 1, 2, 3, 0, 1, 2, 3));
        return __builtin_shufflevector(v, v, 0, 1, 2, 3);
    }

    [[gnu::always_inline]] TK::Simd::Float8 operator()(TK::Simd::Float8 x) const
    {
        using TK::Simd::Float8, TK::Simd::Lanes8, TK::Simd::splat;
        const Float8 lo = splat(low), hi = splat(high), zero{}, largest = splat(FLT_MAX);
        // Clamped to the range; NaN stays NaN through the first step and reads as the bottom.
        const Float8 finite = x > largest ? largest : x;
        const Float8 raised = finite > lo ? finite : lo, inside = raised < hi ? raised : hi;
        const Float8 v = inside * scale;
        const Lanes8 cell = __builtin_convertvector(v + offset, Lanes8);
        const Lanes8 last = cell > cells - 1 ? Lanes8{} + (cells - 1) : cell;
        const Lanes8 piece = last - (inside > zero); // a piece more from the one at 0 V on
        const Lanes8 upper = piece > 7;
        const auto pick = [&](int p)
        {
            const Float8 a = TK::Simd::load(coefficients[size_t(p)].data());
            const Float8 b = TK::Simd::load(coefficients[size_t(p)].data() + 8);
            return upper ? TK::Simd::permute(b, piece) : TK::Simd::permute(a, piece);
        };
        const Float8 value = ((pick(3) * v + pick(2)) * v + pick(1)) * v + pick(0);
        const Float8 past = (finite > hi ? finite : hi) - hi;
        return value + slopeAbove * past;
    }
};

} // namespace QN::ZRB::FX::VN3
