#pragma once

#include "dsp/blocks/units/NonFinite.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace QN::ZRB::TK
{

// Storage and linear algebra shared by the state-space filter records. Matrices are stored row by row
// with each row padded to a whole number of 16-byte units; padding elements are zero and stay zero.

// Length of a row of n elements of T padded to 16-byte units.
template <typename T> constexpr int paddedLength(int n)
{
    constexpr int unit = static_cast<int>(16 / sizeof(T));
    return (n + unit - 1) / unit * unit;
}

// One zero-filled block of count elements; the allocator's alignment covers 16-byte units.
template <typename T> T* allocateBlock(int count)
{
    return static_cast<T*>(std::calloc(static_cast<size_t>(count), sizeof(T)));
}

template <typename T> void freeBlock(T*& block)
{
    std::free(block);
    block = nullptr;
}

// a·b + c, fused where the target has a fast fused multiply-add.
template <typename T> inline T multiplyAdd(T a, T b, T c)
{
#if defined(__FP_FAST_FMA) && defined(__FP_FAST_FMAF)
    return std::fma(a, b, c);
#else
    return a * b + c;
#endif
}

// Inverts the N×N matrix with row stride Stride in place by Gauss-Jordan elimination with full pivoting.
// Returns false for a singular matrix (a zero pivot or a pivot column met twice) and for one where no
// candidate is a number (NaN never wins the pivot search); the matrix is then left partly reduced.
template <int N, int Stride, typename T> bool invertMatrix(T* a)
{
    std::array<int, N> pivotCount{};
    std::array<std::pair<int, int>, N> pivots{};
    for (int pass = 0; pass < N; ++pass)
    {
        T largest = 0;
        int row = -1;
        int col = -1;
        for (int r = 0; r < N; ++r)
        {
            if (pivotCount[r] == 1) continue;
            for (int k = 0; k < N; ++k)
            {
                if (pivotCount[k] > 1) return false;
                if (pivotCount[k] == 0 && std::abs(a[r * Stride + k]) >= largest)
                {
                    largest = std::abs(a[r * Stride + k]);
                    row = r;
                    col = k;
                }
            }
        }
        if (col < 0) return false; // every candidate is NaN: no pivot
        ++pivotCount[col];
        if (row != col)
            for (int k = 0; k < N; ++k)
                std::swap(a[row * Stride + k], a[col * Stride + k]);
        pivots[pass] = {row, col};
        T* pivotRow = a + col * Stride;
        const T pivot = pivotRow[col];
        if (pivot == T(0)) return false;
        const T scale = T(1) / pivot;
        pivotRow[col] = 1;
        for (int k = 0; k < N; ++k)
            pivotRow[k] *= scale;
        for (int r = 0; r < N; ++r)
        {
            if (r == col) continue;
            T* other = a + r * Stride;
            const T f = other[col];
            other[col] = 0;
            for (int k = 0; k < N; ++k)
                other[k] -= f * pivotRow[k];
        }
    }
    for (int pass = N - 1; pass >= 0; --pass)
    {
        const auto [row, col] = pivots[pass];
        if (row != col)
            for (int r = 0; r < N; ++r)
                std::swap(a[r * Stride + row], a[r * Stride + col]);
    }
    return true;
}

// out (N rows of stride S) = left · right, both N×N with stride S.
template <int N, int S, typename T> void multiplyMatrices(const T* left, const T* right, T* out)
{
    for (int r = 0; r < N; ++r)
        for (int k = 0; k < N; ++k)
        {
            T sum = 0;
            for (int j = 0; j < N; ++j)
                sum = multiplyAdd(left[r * S + j], right[j * S + k], sum);
            out[r * S + k] = sum;
        }
}

// The trapezoidal rule's matrices for a continuous A at twice the rate: scaled = twoRate I,
// inverse = (twoRate I - A)^-1 and sum = twoRate I + A, all N rows of stride S. Returns the inversion's
// result.
template <int N, int S, typename T>
bool trapezoidalInverse(const T* a, T twoRate, T* scaled, T* inverse, T* sum)
{
    for (int r = 0; r < N; ++r)
        for (int k = 0; k < S; ++k)
        {
            const T diagonal = r == k ? twoRate : T(0);
            scaled[r * S + k] = diagonal;
            inverse[r * S + k] = diagonal - a[r * S + k];
            sum[r * S + k] = diagonal + a[r * S + k];
        }
    return invertMatrix<N, S>(inverse);
}

} // namespace QN::ZRB::TK
