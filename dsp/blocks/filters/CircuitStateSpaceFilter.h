#pragma once

#include "dsp/blocks/filters/StateSpaceBlocks.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace QN::ZRB::TK
{

// A single-precision circuit system of N = 1 to 4 states with a port matrix, through which the owner feeds
// the values of nonlinear elements it solves itself per sample. Every row and vector is 4 floats.
//
// Continuous blocks: A (N×4), P (ports: N rows of up to four port columns in the multi-input layout, or
// one column of 4 floats in the single-input layout), B (main input column), C (output row), Dp (a row
// the owner uses unchanged) and D (direct term; for N = 1 one element per output). discretize keeps them
// and writes the discrete Ad, Bd (twice), Pd and Dd; the per-sample loop belongs to the owner, which also
// keeps its per-sample values in the four work vectors.
template <int N> class CircuitStateSpaceFilter : public StateSpaceBlocks<CircuitStateSpaceFilter<N>>
{
    static_assert(N >= 1 && N <= 4);

public:
    static constexpr int order = N;
    static constexpr int rowStride = 4;
    static constexpr int matrixSize = N * rowStride;

    ~CircuitStateSpaceFilter() { this->release(); }

    // Multi-input layout (for N = 1 the one layout serves both): every block zero-filled, ready set.
    void allocate() { this->allocateBlocks(); }

    // Single-input layout: P and Pd are one column each (the first 4 floats of their blocks).
    void allocateSingleInput() requires(N >= 2) { allocate(); }

    static bool invertMatrix(float* matrix) { return TK::invertMatrix<N, rowStride>(matrix); }

    // Discrete matrices for the multi-input layout (N = 1: also the single-input one) at sampleRate:
    // Minv = (2 fs I - A)^-1, Ad = Minv (2 fs I + A), Bd = Minv B, Pd = Minv P, Dd = D + (C·Bd, 0, 0, 0)
    // (for N = 1: Dd_j = D_j + C_j·Bd per output). When the inversion fails or gives a non-finite result
    // the previous discrete matrices stay and false is returned.
    bool discretize(float sampleRate) { return discretizeLayout(sampleRate, true); }

    bool discretizeMultiInput(float sampleRate) requires(N == 1)
    {
        return discretizeLayout(sampleRate, true);
    }

    bool discretizeSingleInput(float sampleRate) requires(N >= 2)
    {
        return discretizeLayout(sampleRate, false);
    }

    float& a(int row, int col) { return A[row * rowStride + col]; }

    float* A = nullptr;
    float* P = nullptr;
    float* B = nullptr;
    float* C = nullptr;
    float* Dp = nullptr;
    float* D = nullptr;
    float* Bd = nullptr;
    float* BdCopy = nullptr;
    float* Ad = nullptr;
    float* Pd = nullptr;
    float* Dd = nullptr;
    std::array<float*, 4> work{};

private:
    friend class StateSpaceBlocks<CircuitStateSpaceFilter<N>>;

    bool discretizeLayout(float sampleRate, bool portMatrix)
    {
        const float twoFs = 2.0f * sampleRate;
        const bool inverted = trapezoidalInverse<N, rowStride>(A, twoFs, scaledIdentity, inverse, sum);

        std::array<float, matrixSize> newAd{};
        std::array<float, matrixSize> newPd{};
        std::array<float, rowStride> newBd{};
        std::array<float, rowStride> newDd{};
        multiplyMatrices<N, rowStride>(inverse, sum, newAd.data());
        for (int r = 0; r < N; ++r)
        {
            const float* m = inverse + r * rowStride;
            for (int j = 0; j < N; ++j)
                newBd[r] = multiplyAdd(m[j], B[j], newBd[r]);
            if (portMatrix)
                for (int port = 0; port < rowStride; ++port)
                    for (int j = 0; j < N; ++j)
                        newPd[r * rowStride + port] =
                            multiplyAdd(m[j], P[j * rowStride + port], newPd[r * rowStride + port]);
            else
                for (int j = 0; j < N; ++j)
                    newPd[r] = multiplyAdd(m[j], P[j], newPd[r]);
        }
        if constexpr (N == 1)
        {
            for (int j = 0; j < rowStride; ++j)
                newDd[j] = multiplyAdd(C[j], newBd[0], D[j]);
        }
        else
        {
            for (int j = 0; j < N; ++j)
                newDd[0] = multiplyAdd(C[j], newBd[j], newDd[0]);
            for (int j = 0; j < rowStride; ++j)
                newDd[j] += D[j];
        }

        if (!inverted || !allFinite(newAd.data(), matrixSize) || !allFinite(newPd.data(), matrixSize) ||
            !allFinite(newBd.data(), rowStride) || !allFinite(newDd.data(), rowStride))
            return false;
        std::copy(newAd.begin(), newAd.end(), Ad);
        std::copy(newPd.begin(), newPd.end(), Pd);
        std::copy(newBd.begin(), newBd.end(), Bd);
        std::copy(newBd.begin(), newBd.end(), BdCopy);
        std::copy(newDd.begin(), newDd.end(), Dd);
        return true;
    }

    template <typename F> void forEachBlock(F f)
    {
        for (float** block : {&A, &P, &Ad, &Pd, &scaledIdentity, &inverse, &sum})
            f(*block, matrixSize);
        for (float** block : {&B, &C, &Dp, &D, &Bd, &BdCopy, &Dd, &work[0], &work[1], &work[2], &work[3]})
            f(*block, rowStride);
    }

    float* scaledIdentity = nullptr;
    float* inverse = nullptr;
    float* sum = nullptr;
};

using StateSpaceFilter1f = CircuitStateSpaceFilter<1>;
using StateSpaceFilter2f = CircuitStateSpaceFilter<2>;
using StateSpaceFilter3f = CircuitStateSpaceFilter<3>;
using StateSpaceFilter4f = CircuitStateSpaceFilter<4>;

} // namespace QN::ZRB::TK
