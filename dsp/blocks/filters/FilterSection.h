#pragma once

#include <cstddef>

namespace QN::ZRB::TK
{

// One recursive filter of order N in direct form II transposed:
//   H(z) = (b0 + b1 z^-1 + ... + bN z^-N) / (1 + a1 z^-1 + ... + aN z^-N).
// The record holds b0..bN, a1..aN and the state words s1..sN, in this order and nothing else:
// b[k] is bk, a[k] is a(k+1), s[k] is s(k+1). Samples are always 32-bit floats; T is the type of the
// coefficients, the state and the arithmetic.
template <int N, typename T> struct FilterSection
{
    static_assert(N >= 1, "a section has at least one pole");
    static constexpr int order = N;
    using Value = T;

    // A section starts as a pass-through.
    T b[N + 1] = {T(1)};
    T a[N] = {};
    T s[N] = {};

    // Pass-through: b0 = 1, every other coefficient and state word 0.
    void init()
    {
        for (auto& v : b)
            v = T(0);
        for (auto& v : a)
            v = T(0);
        clearState();
        b[0] = T(1);
    }

    // b0..bN then a1..aN as scalars; the state is unchanged.
    template <typename... Values> void setCoefficientValues(Values... values)
    {
        static_assert(sizeof...(Values) == 2 * N + 1, "b0..bN and a1..aN");
        const T v[] = {T(values)...};
        setCoefficients(v, v + N + 1);
    }

    // Copies N + 1 numerator values from bIn and a1..aN from aIn; the state is unchanged.
    void setCoefficients(const T* bIn, const T* aIn)
    {
        for (int k = 0; k <= N; ++k)
            b[k] = bIn[k];
        for (int k = 0; k < N; ++k)
            a[k] = aIn[k];
    }

    void getCoefficients(T* bOut, T* aOut) const
    {
        for (int k = 0; k <= N; ++k)
            bOut[k] = b[k];
        for (int k = 0; k < N; ++k)
            aOut[k] = a[k];
    }

    void clearState()
    {
        for (auto& v : s)
            v = T(0);
    }

    // Fills the state with the steady state of a constant input x, so that the next outputs for x are
    // at once the settled output x * (sum of b) / (1 + sum of a). Returns the new s1.
    T settle(T x)
    {
        T bSum = T(0), aSum = T(1);
        for (int k = 0; k <= N; ++k)
            bSum += b[k];
        for (int k = 0; k < N; ++k)
            aSum += a[k];
        const T y = x * bSum / aSum;
        T next = T(0);
        for (int k = N - 1; k >= 0; --k)
        {
            next = b[k + 1] * x - a[k] * y + next;
            s[k] = next;
        }
        return s[0];
    }

    // One sample through the section, for loops that run several sections sample by sample (on local
    // copies: see SectionCopies.h).
    T tick(T x)
    {
        return step(x, [](T product) { return product; });
    }

    // tick with each product rounded before it is summed, as a build without fused multiply-adds rounds
    // tick: for a loop compiled with them that must give the values of one compiled without.
    T tickRoundingProducts(T x) { return step(x, rounded); }

    // Filters n samples from in to out (in may equal out); nothing happens for n <= 0. Coefficients
    // and state are copied to locals for the loop and the state is written back once.
    void process(const float* in, float* out, int n)
    {
        FilterSection local = *this;
        for (int i = 0; i < n; ++i)
            out[i] = float(local.tick(T(in[i])));
        for (int k = 0; k < N; ++k)
            s[k] = local.s[k];
    }

private:
    // tick, each product passed through `held` before it is summed.
    template <typename Held> [[gnu::always_inline]] T step(T x, Held held)
    {
        const T y = held(b[0] * x) + s[0];
        for (int k = 0; k < N - 1; ++k)
            s[k] = held(b[k + 1] * x) - held(a[k] * y) + s[k + 1];
        s[N - 1] = held(b[N] * x) - held(a[N - 1] * y);
        return y;
    }

    // v as it stands: the compiler cannot fuse the product it holds into the sum that takes it.
    static T rounded(T v)
    {
#if defined(__GNUC__) && defined(__x86_64__)
        asm("" : "+x"(v));
#endif
        return v;
    }
};

using FirstOrderSection = FilterSection<1, float>;
using FirstOrderSectionD = FilterSection<1, double>;
using BiquadSection = FilterSection<2, float>;
using BiquadSectionD = FilterSection<2, double>;
using ThirdOrderSection = FilterSection<3, float>;
using ThirdOrderSectionD = FilterSection<3, double>;
using FourthOrderSection = FilterSection<4, float>;
using FourthOrderSectionD = FilterSection<4, double>;
using FifthOrderSectionD = FilterSection<5, double>;
// One seventh-order prototype mapped in one piece (coefficients and state in double).
using SeventhOrderSectionD = FilterSection<7, double>;

static_assert(sizeof(BiquadSection) == 7 * sizeof(float));
static_assert(sizeof(FourthOrderSectionD) == 13 * sizeof(double));
static_assert(offsetof(BiquadSection, s) == 5 * sizeof(float));

extern template struct FilterSection<1, float>;
extern template struct FilterSection<1, double>;
extern template struct FilterSection<2, float>;
extern template struct FilterSection<2, double>;
extern template struct FilterSection<3, float>;
extern template struct FilterSection<3, double>;
extern template struct FilterSection<4, float>;
extern template struct FilterSection<4, double>;
extern template struct FilterSection<5, double>;
extern template struct FilterSection<7, double>;

} // namespace QN::ZRB::TK
