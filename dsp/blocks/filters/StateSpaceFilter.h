#pragma once

#include "dsp/blocks/filters/StateSpaceBlocks.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace QN::ZRB::TK
{

// A continuous linear state-space system dx/dt = A·x + B·u, y = C·x + D·u of N states and Inputs inputs
// (one output), discretised in place by the bilinear rule and run on float buffers. T is the element
// precision (double for the circuit networks; float for owners that write discrete matrices themselves).
//
// Layout: A holds N rows of rowStride elements; B holds N rows of inputStride elements (one column
// padded to rowStride for a single input); C and x hold rowStride elements; D holds one element per
// input, padded. The owner writes A, B, C, D through the accessors (or the pointers), then calls
// discretize, which overwrites them with the discrete matrices.
template <int N, typename T, int Inputs = 1>
class LinearStateSpaceFilter : public StateSpaceBlocks<LinearStateSpaceFilter<N, T, Inputs>>
{
    static_assert(N >= 1 && Inputs >= 1);

public:
    static constexpr int order = N;
    static constexpr int inputs = Inputs;
    static constexpr int rowStride = paddedLength<T>(N);
    static constexpr int inputStride = Inputs == 1 ? 1 : paddedLength<T>(Inputs);
    static constexpr int matrixSize = N * rowStride;
    static constexpr int inputBlockSize = Inputs == 1 ? rowStride : N * inputStride;
    static constexpr int directSize = paddedLength<T>(Inputs);

    ~LinearStateSpaceFilter() { this->release(); }

    // Allocates every block zero-filled, writes the identity and sets the ready flag.
    void allocate()
    {
        this->allocateBlocks();
        for (int i = 0; i < N; ++i)
            identity[i * rowStride + i] = 1;
    }

    T& a(int row, int col) { return A[row * rowStride + col]; }
    T& b(int row, int input = 0) { return B[row * inputStride + input]; }
    T& c(int col) { return C[col]; }
    T& d(int input = 0) { return D[input]; }
    T& state(int i) { return x[i]; }

    // Zeroes A, B, C and D before the owner writes a new continuous system.
    void clearSystem()
    {
        std::fill(A, A + matrixSize, T(0));
        std::fill(B, B + inputBlockSize, T(0));
        std::fill(C, C + rowStride, T(0));
        std::fill(D, D + directSize, T(0));
    }

    void resetState() { std::fill(x, x + rowStride, T(0)); }

    static bool invertMatrix(T* matrix) { return TK::invertMatrix<N, rowStride>(matrix); }

    // Replaces the continuous A, B, C, D by the bilinear-rule matrices at sampleRate; the state is kept.
    // With k = 1/(2 fs) and M = (I - kA)^-1: Ad = (I + kA)·M, Bd = 2k·M·B, Cd = C·M, Dd = D + k·C·M·B.
    // When I - kA is singular or the result is not finite, the filter becomes a pass-through of input 0
    // (Ad, Bd, Cd zero, Dd = 1) and false is returned.
    bool discretize(double sampleRate)
    {
        const T k = static_cast<T>(0.5 / sampleRate);
        for (int i = 0; i < matrixSize; ++i)
        {
            work[i] = k * A[i];
            inverse[i] = identity[i] - work[i];
        }
        for (int i = 0; i < inputBlockSize; ++i)
            scaledB[i] = k * B[i];
        const bool inverted = invertMatrix(inverse);
        rowTimesMatrix(C, inverse, outputRow);
        for (int i = 0; i < matrixSize; ++i)
            work[i] += identity[i];
        multiplyMatrices<N, rowStride>(work, inverse, A);
        for (int i = 0; i < matrixSize; ++i)
            inverse[i] *= T(2);
        matrixTimesInputs(inverse, scaledB, B);
        std::copy(outputRow, outputRow + rowStride, C);
        addDirectCorrection(outputRow, scaledB);
        return finish(inverted);
    }

    // The same transfer function with the state scaled by 2 fs: with K = 2 fs and M = (KI - A)^-1,
    // Ad = M·(KI + A), Bd = M·B, Cd = C·(I + Ad), Dd = D + C·M·B. Failure as for discretize.
    bool discretizeCompact(double sampleRate)
    {
        const auto twoRate = static_cast<T>(2.0 * sampleRate);
        for (int i = 0; i < matrixSize; ++i)
        {
            work[i] = twoRate * identity[i] + A[i];
            inverse[i] = twoRate * identity[i] - A[i];
        }
        const bool inverted = invertMatrix(inverse);
        multiplyMatrices<N, rowStride>(inverse, work, A);
        matrixTimesInputs(inverse, B, scaledB);
        for (int i = 0; i < matrixSize; ++i)
            work[i] = identity[i] + A[i];
        rowTimesMatrix(C, work, outputRow);
        addDirectCorrection(C, scaledB);
        std::copy(scaledB, scaledB + inputBlockSize, B);
        std::copy(outputRow, outputRow + rowStride, C);
        return finish(inverted);
    }

    // Runs n samples from in to out (may be the same buffer): y = C·x + D·u, then x = A·x + B·u.
    void process(const float* in, float* out, int n) requires(Inputs == 1)
    {
        run([in](int i) { return std::array<T, 1>{static_cast<T>(in[i])}; }, out, n);
    }

    // The same with one input buffer per input; out may be one of them.
    void process(const std::array<const float*, Inputs>& in, float* out, int n)
    {
        run(
            [&in](int i)
            {
                std::array<T, Inputs> u;
                for (int input = 0; input < Inputs; ++input)
                    u[input] = static_cast<T>(in[input][i]);
                return u;
            },
            out, n);
    }

    // The discrete matrices and the state copied out for a run of samples: in a local record the
    // compiler keeps them in registers, as the output and state stores cannot alias them.
    struct Stepper
    {
        std::array<T, N * N> a;
        std::array<T, N * Inputs> bIn;
        std::array<T, N> cOut;
        std::array<T, Inputs> dIn;
        std::array<T, N> s;

        // One sample: y = C·x + D·u, then x = A·x + B·u.
        T step(const std::array<T, Inputs>& u)
        {
            T y = dIn[0] * u[0];
            for (int input = 1; input < Inputs; ++input)
                y = multiplyAdd(dIn[input], u[input], y);
#pragma GCC unroll 16
            for (int j = 0; j < N; ++j)
                y = multiplyAdd(cOut[j], s[j], y);
            std::array<T, N> next;
#pragma GCC unroll 16
            for (int r = 0; r < N; ++r)
            {
                T sum = bIn[r * Inputs] * u[0];
                for (int input = 1; input < Inputs; ++input)
                    sum = multiplyAdd(bIn[r * Inputs + input], u[input], sum);
#pragma GCC unroll 16
                for (int j = 0; j < N; ++j)
                    sum = multiplyAdd(a[r * N + j], s[j], sum);
                next[r] = sum;
            }
            s = next;
            return y;
        }

        // The single-input step as one step of processInSeries (SectionsInSeries.h).
        T tick(T u) requires(Inputs == 1) { return step({u}); }
    };

    Stepper stepper() const
    {
        Stepper st;
        for (int r = 0; r < N; ++r)
        {
            for (int j = 0; j < N; ++j)
                st.a[r * N + j] = A[r * rowStride + j];
            for (int input = 0; input < Inputs; ++input)
                st.bIn[r * Inputs + input] = B[r * inputStride + input];
        }
        std::copy(C, C + N, st.cOut.begin());
        std::copy(D, D + Inputs, st.dIn.begin());
        std::copy(x, x + N, st.s.begin());
        return st;
    }

    // Stores a stepper's state back.
    void keep(const Stepper& st) { std::copy(st.s.begin(), st.s.end(), x); }

    bool stateIsFinite() const { return allFinite(x, N); }

    T* A = nullptr;
    T* B = nullptr;
    T* C = nullptr;
    T* D = nullptr;
    T* x = nullptr;

private:
    friend class StateSpaceBlocks<LinearStateSpaceFilter<N, T, Inputs>>;

    template <typename InputAt> void run(InputAt inputAt, float* out, int n)
    {
        Stepper st = stepper();
        for (int i = 0; i < n; ++i)
            out[i] = static_cast<float>(st.step(inputAt(i)));
        keep(st);
    }

    // out = row · m (row vectors of N).
    static void rowTimesMatrix(const T* row, const T* m, T* out)
    {
        for (int j = 0; j < N; ++j)
        {
            T sum = 0;
            for (int i = 0; i < N; ++i)
                sum = multiplyAdd(row[i], m[i * rowStride + j], sum);
            out[j] = sum;
        }
    }

    // out = m · in for every input column.
    static void matrixTimesInputs(const T* m, const T* in, T* out)
    {
        for (int r = 0; r < N; ++r)
            for (int input = 0; input < Inputs; ++input)
            {
                T sum = 0;
                for (int j = 0; j < N; ++j)
                    sum = multiplyAdd(m[r * rowStride + j], in[j * inputStride + input], sum);
                out[r * inputStride + input] = sum;
            }
    }

    // D += row · column for every input column.
    void addDirectCorrection(const T* row, const T* columns)
    {
        for (int input = 0; input < Inputs; ++input)
        {
            T sum = 0;
            for (int j = 0; j < N; ++j)
                sum = multiplyAdd(row[j], columns[j * inputStride + input], sum);
            directCorrection[input] = sum;
            D[input] += sum;
        }
    }

    bool finish(bool inverted)
    {
        const bool usable = inverted && allFinite(A, matrixSize) && allFinite(B, inputBlockSize) &&
                            allFinite(C, rowStride) && allFinite(D, directSize);
        if (!usable) makePassThrough();
        return usable;
    }

    void makePassThrough()
    {
        std::fill(A, A + matrixSize, T(0));
        std::fill(B, B + inputBlockSize, T(0));
        std::fill(C, C + rowStride, T(0));
        std::fill(D, D + directSize, T(0));
        D[0] = 1;
    }

    template <typename F> void forEachBlock(F f)
    {
        for (T** block : {&A, &identity, &inverse, &work})
            f(*block, matrixSize);
        for (T** block : {&B, &scaledB})
            f(*block, inputBlockSize);
        for (T** block : {&C, &x, &outputRow})
            f(*block, rowStride);
        for (T** block : {&D, &directCorrection})
            f(*block, directSize);
    }

    T* identity = nullptr;
    T* inverse = nullptr;
    T* work = nullptr;
    T* scaledB = nullptr;
    T* outputRow = nullptr;
    T* directCorrection = nullptr;
};

// Single-input networks in double precision.
using StateSpaceFilter1d = LinearStateSpaceFilter<1, double>;
using StateSpaceFilter2d = LinearStateSpaceFilter<2, double>;
using StateSpaceFilter3d = LinearStateSpaceFilter<3, double>;
using StateSpaceFilter4d = LinearStateSpaceFilter<4, double>;
using StateSpaceFilter5d = LinearStateSpaceFilter<5, double>;
using StateSpaceFilter6d = LinearStateSpaceFilter<6, double>;
using StateSpaceFilter7d = LinearStateSpaceFilter<7, double>;
using StateSpaceFilter8d = LinearStateSpaceFilter<8, double>;
using StateSpaceFilter9d = LinearStateSpaceFilter<9, double>;
using StateSpaceFilter10d = LinearStateSpaceFilter<10, double>;

// Networks with two or three inputs (B holds one column per input, D one term per input).
using StateSpaceFilter2dTwoInput = LinearStateSpaceFilter<2, double, 2>;
using StateSpaceFilter5dTwoInput = LinearStateSpaceFilter<5, double, 2>;
using StateSpaceFilter6dTwoInput = LinearStateSpaceFilter<6, double, 2>;
using StateSpaceFilter7dTwoInput = LinearStateSpaceFilter<7, double, 2>;
using StateSpaceFilter3dThreeInput = LinearStateSpaceFilter<3, double, 3>;
using StateSpaceFilter6dThreeInput = LinearStateSpaceFilter<6, double, 3>;

// Single-precision records whose owners write the discrete matrices in closed form.
using StateSpaceFilter4fLinear = LinearStateSpaceFilter<4, float>;
using StateSpaceFilter5fLinear = LinearStateSpaceFilter<5, float>;
using StateSpaceFilter6fLinear = LinearStateSpaceFilter<6, float>;
using StateSpaceFilter7fLinear = LinearStateSpaceFilter<7, float>;

} // namespace QN::ZRB::TK
