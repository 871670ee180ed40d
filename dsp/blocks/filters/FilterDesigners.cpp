/*
 * Turns filter specifications into normalized digital coefficients by three routes: closed
 * cookbook formulas for second-order sections, closed one-pole formulas, and analog polynomials in
 * s sent through one bilinear template. The pole-zero designers first multiply their polynomials
 * out from real roots, and the Butterworth ones scale fixed polynomials by a prewarped time
 * constant. Results go to the caller's arrays and nothing is remembered between calls, so designs
 * can run in any order. The feedback coefficients keep the sign of the denominator, so a running
 * filter subtracts them.
 */
#include "dsp/blocks/filters/FilterDesigners.h"

#include <cmath>
#include <numbers>

namespace QN::ZRB::TK
{
namespace
{

constexpr float twoPiF = 6.2831855f;
constexpr double twoPiD = 6.283185307179586;

// Bilinear map of order N: every analog term p_k·s^k becomes p_k·K^k·(1 - z^-1)^k·(1 + z^-1)^(N-k);
// the z-polynomials are divided through by the denominator's constant term.
template <int N, typename T> void bilinear(T* b, T* a, const T* p, const T* q, T K)
{
    // The sums are kept in locals because every output needs den[0], which is complete only after
    // the last k.
    T num[N + 1] = {}, den[N + 1] = {};
    T power = T(1);
    for (int k = 0; k <= N; ++k)
    {
        // Coefficients of (1 - z^-1)^k·(1 + z^-1)^(N-k).
        T basis[N + 1] = {T(1)};
        // Each pass multiplies basis by one factor (1 ± z^-1), the k minus factors first. For N =
        // 2 and k = 1, {1, 0, 0} becomes {1, -1, 0} and then {1, 0, -1}, which is 1 - z^-2.
        for (int m = 0; m < N; ++m)
        {
            const T sign = m < k ? T(-1) : T(1);
            // Runs downward so that basis[j - 1] still holds its value from before this factor.
            for (int j = m + 1; j > 0; --j)
                basis[j] += sign * basis[j - 1];
        }
        for (int j = 0; j <= N; ++j)
        {
            num[j] += p[k] * power * basis[j];
            den[j] += q[k] * power * basis[j];
        }
        // power is K^k for the term being added, so it advances only after both sums have used it.
        power *= K;
    }
    // basis[0] is 1 for every k, so den[0] is q0 + q1·K + q2·K^2 + ...; it must not be zero.
    // Dividing by it makes a0 equal 1, which is why a starts at a1.
    for (int j = 0; j <= N; ++j)
        b[j] = num[j] / den[0];
    for (int j = 1; j <= N; ++j)
        a[j - 1] = den[j] / den[0];
}

// Works on either side of the map, because b is linear in p: poleZero scales the polynomial in s,
// prewarped the finished z numerator.
template <typename T> void scaleNumerator(T* b, int count, T gain)
{
    for (int j = 0; j < count; ++j)
        b[j] *= gain;
}

// sin and cos of w in [0, 2π] by quadrant reduction and the Taylor series to degree 11 and 10.
void polySinCos(float w, float& sinW, float& cosW)
{
    constexpr float pi = std::numbers::pi_v<float>;
    float r = w, sinSign = 1.0f, cosSign = 1.0f;
    // Folds w into r in [0, π/2] and keeps the signs apart. For example w = 2 gives r = 1.1416
    // with the sine unchanged and the cosine negated. Frequencies below fs/2 keep w below π, so
    // they need only the first two branches.
    if (w <= 0.5f * pi)
        r = w;
    else if (w <= pi)
    {
        r = pi - w;
        cosSign = -1.0f;
    }
    else if (w <= 1.5f * pi)
    {
        r = w - pi;
        sinSign = cosSign = -1.0f;
    }
    else
    {
        r = 2.0f * pi - w;
        sinSign = -1.0f;
    }
    // Horner evaluation in r^2 from the highest term down; the sine's odd factor r is multiplied
    // in at the end. The first dropped terms are largest at r = π/2, about 6e-8 for the sine and
    // 5e-7 for the cosine.
    const float r2 = r * r;
    float sp = std::fma(r2, -2.5052108e-8f, 2.7557319e-6f);
    sp = std::fma(sp, r2, -0.0001984127f);
    sp = std::fma(sp, r2, 0.008333334f);
    sp = std::fma(sp, r2, -0.16666667f);
    sp = std::fma(sp, r2, 1.0f);
    float cp = std::fma(r2, -2.755732e-7f, 2.4801588e-5f);
    cp = std::fma(cp, r2, -0.0013888889f);
    cp = std::fma(cp, r2, 0.041666668f);
    cp = std::fma(cp, r2, -0.5f);
    cp = std::fma(cp, r2, 1.0f);
    sinW = sinSign * r * sp;
    cosW = cosSign * cp;
}

struct Angle
{
    float sinW, cosW;
};

// polySinCos accepts w in [0, 2π] only, so f must lie in [0, fs].
Angle cookbookAngle(float f, float fs)
{
    Angle angle{};
    polySinCos(twoPiF * f / fs, angle.sinW, angle.cosW);
    return angle;
}

template <typename T> struct AngleT
{
    T w, sinW, cosW;
};

AngleT<double> cookbookAngleD(float f, float fs)
{
    // Both operands are widened before the division, so the quotient is not first rounded to
    // float.
    const double w = twoPiD * double(f) / double(fs);
    return {w, std::sin(w), std::cos(w)};
}

// A is the square root of the peak's linear gain: at the centre frequency the response is
// gain·(alpha·A)/(alpha/A) = gain·A^2. A 12 dB peak therefore comes with A = 1.995 and reaches
// 3.98. With A = 1 the numerator is gain times the denominator and the filter is flat.
template <typename T> void peak(T* b, T* a, T gain, T A, T alpha, T cosW)
{
    const T a0 = T(1) + alpha / A;
    b[0] = gain * (T(1) + alpha * A) / a0;
    b[1] = T(-2) * gain * cosW / a0;
    b[2] = gain * (T(1) - alpha * A) / a0;
    a[0] = T(-2) * cosW / a0;
    a[1] = (T(1) - alpha / A) / a0;
}

// Returns 2·sqrt(A)·alpha, the term both shelves add and subtract. At slope 1 the middle product
// vanishes and beta is sinW·sqrt(2A). The radicand must not go negative, which bounds the slope
// for a given A: at A = 2 it reaches zero at slope 5.
template <typename T> T shelfBeta(T A, T slope, T sinW)
{
    const T alpha = sinW / T(2) * std::sqrt((A + T(1) / A) * (T(1) / slope - T(1)) + T(2));
    return T(2) * std::sqrt(A) * alpha;
}

// At 0 Hz the numerator sums to 4·gain·A^2·(1 - cosW)/a0 and the denominator to 4·(1 - cosW)/a0,
// so the shelf sits at gain·A^2; at fs/2 the response is plain gain.
template <typename T> void lowShelf(T* b, T* a, T gain, T A, T slope, T sinW, T cosW)
{
    const T beta = shelfBeta(A, slope, sinW);
    const T a0 = (A + 1) + (A - 1) * cosW + beta;
    b[0] = gain * A * ((A + 1) - (A - 1) * cosW + beta) / a0;
    b[1] = T(2) * gain * A * ((A - 1) - (A + 1) * cosW) / a0;
    b[2] = gain * A * ((A + 1) - (A - 1) * cosW - beta) / a0;
    a[0] = T(-2) * ((A - 1) + (A + 1) * cosW) / a0;
    a[1] = ((A + 1) + (A - 1) * cosW - beta) / a0;
}

// This is lowShelf with z replaced by -z: cosW changes sign throughout, and so do b1 and a1. The
// shelf gain gain·A^2 therefore lies at fs/2 and plain gain at 0 Hz.
template <typename T> void highShelf(T* b, T* a, T gain, T A, T slope, T sinW, T cosW)
{
    const T beta = shelfBeta(A, slope, sinW);
    const T a0 = (A + 1) - (A - 1) * cosW + beta;
    b[0] = gain * A * ((A + 1) + (A - 1) * cosW + beta) / a0;
    b[1] = T(-2) * gain * A * ((A - 1) + (A + 1) * cosW) / a0;
    b[2] = gain * A * ((A + 1) + (A - 1) * cosW - beta) / a0;
    a[0] = T(2) * ((A - 1) - (A + 1) * cosW) / a0;
    a[1] = ((A + 1) - (A - 1) * cosW - beta) / a0;
}

// Low-pass, high-pass and notch share the denominator; `n0` and `n1` are b0 and b1 before the gain
// and the division by a0 (b2 = b0).
void cookbookSecondOrder(float* b, float* a, float gain, float q, const Angle& angle, float n0, float n1)
{
    // a2 becomes (1 - alpha)/(1 + alpha), the product of the two poles. It stays below 1 only
    // while alpha is positive, so q and sinW must both be positive for a stable filter.
    const float alpha = angle.sinW / (2.0f * q);
    const float a0 = 1.0f + alpha;
    b[0] = b[2] = gain * n0 / a0;
    b[1] = gain * n1 / a0;
    a[0] = -2.0f * angle.cosW / a0;
    a[1] = (1.0f - alpha) / a0;
}

// The highest power of s has coefficient 1 above and below, so gain is the response at fs/2, not
// at 0 Hz. One zero at 100 Hz over one pole at 1000 Hz with gain 1 gives 0.1 at 0 Hz.
template <int N>
void poleZero(float* b, float* a, const float* zeros, const float* poles, float gain, float fs)
{
    float p[N + 1] = {1.0f}, q[N + 1] = {1.0f};
    for (int i = 0; i < N; ++i)
    {
        const float wz = twoPiF * zeros[i], wp = twoPiF * poles[i];
        // Multiplies both polynomials by one factor (s + ω), downward so that p[k - 1] is still
        // the old value; p[0] and q[0] follow last for the same reason. Roots 2 and 3 take {1, 0,
        // 0} to {2, 1, 0} and then {6, 5, 1}.
        for (int k = i + 1; k > 0; --k)
        {
            p[k] = p[k - 1] + wz * p[k];
            q[k] = q[k - 1] + wp * q[k];
        }
        p[0] *= wz;
        q[0] *= wp;
    }
    scaleNumerator(p, N + 1, gain);
    bilinear<N>(b, a, p, q, 2.0f * fs);
}

// Does no warping itself: p and q must already be built from a prewarped time constant.
template <int N, typename T> void prewarped(T* b, T* a, const T* p, const T* q, float gain, float fs)
{
    bilinear<N>(b, a, p, q, T(2) * T(fs));
    scaleNumerator(b, N + 1, T(gain));
}

// Time constant of the warped cutoff. With K = 2fs, tau·K is 1/tan(π·fc/fs), so fc = fs/4 gives 1.
// Cutoffs above 0.45 fs are designed at 0.45 fs, and fc must be positive, since 0 makes tau
// infinite.
double prewarpedTau(float fc, float fs)
{
    return 1.0 / (twoPiD * double(prewarpFrequency(fc, fs)));
}

constexpr double sqrt2D = 1.4142135623731;
// The product (1 + 0.7654 s + s^2)·(1 + 1.8478 s + s^2) in ascending powers; the middle
// coefficient is 2 + 0.7654·1.8478 = 3.4142.
constexpr double butterworth4[] = {1.0, 2.6131259297528, 3.4142135623731, 2.6131259297528, 1.0};

// Substitutes tau·s for s, which moves the cutoff from 1 rad/s to 1/tau.
void butterworth4Denominator(double* q, double tau)
{
    double power = 1.0;
    for (int k = 0; k <= 4; ++k, power *= tau)
        q[k] = butterworth4[k] * power;
}

} // namespace

void designBiquadLowpass(float* b, float* a, float gain, float f, float q, float fs)
{
    const Angle angle = cookbookAngle(f, fs);
    // The numerator is in the ratio 1 : 2 : 1, a double zero at fs/2, and is scaled so that the
    // response at 0 Hz is exactly gain.
    cookbookSecondOrder(b, a, gain, q, angle, 0.5f * (1.0f - angle.cosW), 1.0f - angle.cosW);
}

void designBiquadHighpass(float* b, float* a, float gain, float f, float q, float fs)
{
    const Angle angle = cookbookAngle(f, fs);
    // The ratio 1 : -2 : 1 puts the double zero at 0 Hz and leaves gain at fs/2.
    cookbookSecondOrder(b, a, gain, q, angle, 0.5f * (1.0f + angle.cosW), -(1.0f + angle.cosW));
}

void designBiquadNotch(float* b, float* a, float gain, float f, float q, float fs)
{
    const Angle angle = cookbookAngle(f, fs);
    // These zeros lie on the unit circle at the angle of f, so the response there is zero, while 0
    // Hz and fs/2 keep gain.
    cookbookSecondOrder(b, a, gain, q, angle, 1.0f, -2.0f * angle.cosW);
}

void designBiquadPeak(float* b, float* a, float gain, float dB, float f, float q, float fs)
{
    const Angle angle = cookbookAngle(f, fs);
    // Half the decibels go in because peak squares A.
    peak(b, a, gain, dbToGain(0.5f * dB), angle.sinW / (2.0f * q), angle.cosW);
}

void designBiquadPeakBandwidth(float* b, float* a, float gain, float dB, float f, float octaves, float fs)
{
    const float w = twoPiF * f / fs;
    const Angle angle = cookbookAngle(f, fs);
    // The factor w/sinW offsets the bilinear map's narrowing of the band towards fs/2. f must not
    // be 0, where this ratio is 0/0.
    const float alpha = angle.sinW * std::sinh(0.3465736f * octaves * w / angle.sinW);
    peak(b, a, gain, dbToGain(0.5f * dB), alpha, angle.cosW);
}

void designBiquadLowShelf(float* b, float* a, float gain, float dB, float f, float slope, float fs)
{
    const Angle angle = cookbookAngle(f, fs);
    lowShelf(b, a, gain, dbToGain(0.5f * dB), slope, angle.sinW, angle.cosW);
}

void designBiquadHighShelf(float* b, float* a, float gain, float dB, float f, float slope, float fs)
{
    const Angle angle = cookbookAngle(f, fs);
    highShelf(b, a, gain, dbToGain(0.5f * dB), slope, angle.sinW, angle.cosW);
}

void designBiquadPeakD(double* b, double* a, float gain, float dB, float f, float q, float fs)
{
    const auto angle = cookbookAngleD(f, fs);
    // The explicit double is required here and in the two shelves below: gain is a float, so T
    // could not be deduced from the mixed arguments.
    peak<double>(b, a, gain, dbToGainD(0.5 * dB), angle.sinW / (2.0 * q), angle.cosW);
}

void designBiquadLowShelfD(double* b, double* a, float gain, float dB, float f, float slope, float fs)
{
    const auto angle = cookbookAngleD(f, fs);
    lowShelf<double>(b, a, gain, dbToGainD(0.5 * dB), slope, angle.sinW, angle.cosW);
}

void designBiquadHighShelfD(double* b, double* a, float gain, float dB, float f, float slope, float fs)
{
    const auto angle = cookbookAngleD(f, fs);
    highShelf<double>(b, a, gain, dbToGainD(0.5 * dB), slope, angle.sinW, angle.cosW);
}

namespace
{

struct ShelfTerms
{
    float k, G;
};

// k is the pole's position in z: near 1 for f near 0, about 0 at fs/4 and towards -1 at fs/2.
// Unlike the second-order shelves, these take the full dB, since G is used once and not squared.
ShelfTerms onePoleShelfTerms(float dB, float f, float fs)
{
    const float w = twoPiF * f / fs;
    return {(1.0f - std::sin(w)) / std::cos(w), dbToGain(dB)};
}

} // namespace

void designOnePoleLowpassD(double* b, double* a, float gain, float fc, float fs)
{
    onePoleLowpass<double>(b, a, gain, fc, fs);
}

void setOnePoleLowpass(FirstOrderSection& section, float fc, float fs)
{
    float b[2], a[1];
    onePoleLowpass(b, a, 1.0f, fc, fs);
    section.setCoefficients(b, a);
}

void designOnePoleHighpass(float* b, float* a, float gain, float fc, float fs)
{
    // This is half the angular cutoff, paired with fs as half of K; the common factor 2 cancels.
    // No prewarping is applied.
    const float c = std::numbers::pi_v<float> * fc;
    b[0] = gain * fs / (c + fs);
    b[1] = -b[0];
    a[0] = (c - fs) / (c + fs);
}

// Adds a one-pole low-pass weighted by G to the matching high-pass with weight 1, both over the
// pole k. The response is gain·G at 0 Hz and gain at fs/2.
void designOnePoleLowShelf(float* b, float* a, float gain, float dB, float f, float fs)
{
    const auto [k, G] = onePoleShelfTerms(dB, f, fs);
    b[0] = 0.5f * gain * (G * (1.0f - k) + 1.0f + k);
    b[1] = -0.5f * gain * ((1.0f + k) - G * (1.0f - k));
    a[0] = -k;
}

// The same split with G on the high-pass half, so 0 Hz keeps gain and fs/2 gets gain·G.
void designOnePoleHighShelf(float* b, float* a, float gain, float dB, float f, float fs)
{
    const auto [k, G] = onePoleShelfTerms(dB, f, fs);
    b[0] = 0.5f * gain * ((1.0f - k) + G * (1.0f + k));
    b[1] = 0.5f * gain * ((1.0f - k) - G * (1.0f + k));
    a[0] = -k;
}

void designOnePoleHighShelfMidpoint(float* b, float* a, float gain, float dB, float f, float fs)
{
    // e is the square root of the shelf's linear gain. The analog pole lies at f·e and the zero at
    // f/e, so f is their geometric mean. With 12 dB and f = 1000 Hz, e is about 2: zero near 500
    // Hz, pole near 2000 Hz, and e^2 about 4 at the top.
    const float e = std::pow(10.0f, dB / 40.0f);
    const float c = std::numbers::pi_v<float> * f * e;
    b[0] = gain * (e * e * fs + c) / (c + fs);
    b[1] = gain * (c - e * e * fs) / (c + fs);
    a[0] = (c - fs) / (c + fs);
}

// The first-order map written out (it runs per sample in modulated filters): bilinear<1>'s numbers,
// p0 + p1 K and p0 - p1 K over q0 + q1 K.
void bilinearFirstOrder(float* b, float* a, float p0, float p1, float q0, float q1, float fs)
{
    const FirstOrderDesign<float> d = bilinearFirstOrderOf(p0, p1, q0, q1, fs);
    b[0] = d.b0;
    b[1] = d.b1;
    a[0] = d.a1;
}

void bilinearFirstOrderD(double* b, double* a, double p0, double p1, double q0, double q1, float fs)
{
    const double p[] = {p0, p1}, q[] = {q0, q1};
    bilinear<1>(b, a, p, q, 2.0 * fs);
}

void bilinearSecondOrder(float* b, float* a, float p0, float p1, float p2, float q0, float q1, float q2,
                         float fs)
{
    // Only the k = 0 term survives at 0 Hz and only the highest at fs/2, so the gains there are
    // p0/q0 and p2/q2, a quick check for any order of this map.
    const float p[] = {p0, p1, p2}, q[] = {q0, q1, q2};
    bilinear<2>(b, a, p, q, 2.0f * fs);
}

void bilinearSecondOrderD(double* b, double* a, double p0, double p1, double p2, double q0, double q1,
                          double q2, float fs)
{
    const double p[] = {p0, p1, p2}, q[] = {q0, q1, q2};
    bilinear<2>(b, a, p, q, 2.0 * fs);
}

void bilinearThirdOrder(float* b, float* a, float p0, float p1, float p2, float p3, float q0, float q1,
                        float q2, float q3, float fs)
{
    const float p[] = {p0, p1, p2, p3}, q[] = {q0, q1, q2, q3};
    bilinear<3>(b, a, p, q, 2.0f * fs);
}

void bilinearThirdOrderD(double* b, double* a, double p0, double p1, double p2, double p3, double q0,
                         double q1, double q2, double q3, float fs)
{
    const double p[] = {p0, p1, p2, p3}, q[] = {q0, q1, q2, q3};
    bilinear<3>(b, a, p, q, 2.0 * fs);
}

void bilinearFourthOrder(float* b, float* a, float p0, float p1, float p2, float p3, float p4, float q0,
                         float q1, float q2, float q3, float q4, float fs)
{
    const float p[] = {p0, p1, p2, p3, p4}, q[] = {q0, q1, q2, q3, q4};
    bilinear<4>(b, a, p, q, 2.0f * fs);
}

void bilinearFourthOrderD(double* b, double* a, double p0, double p1, double p2, double p3, double p4,
                          double q0, double q1, double q2, double q3, double q4, float fs)
{
    const double p[] = {p0, p1, p2, p3, p4}, q[] = {q0, q1, q2, q3, q4};
    bilinear<4>(b, a, p, q, 2.0 * fs);
}

// At c = 48000, K^5 is about 8e24, so terms of very different size can meet in one sum; double
// arithmetic limits what cancellation loses.
void bilinearFifthOrderD(FifthOrderSectionD& section, double p0, double p1, double p2, double p3, double p4,
                         double p5, double q0, double q1, double q2, double q3, double q4, double q5,
                         double c)
{
    const double p[] = {p0, p1, p2, p3, p4, p5}, q[] = {q0, q1, q2, q3, q4, q5};
    bilinear<5>(section.b, section.a, p, q, 2.0 * c);
}

void bilinearSeventhOrderD(SeventhOrderSectionD& section, const double (&n)[8], const double (&d)[8],
                           float fs)
{
    bilinear<7>(section.b, section.a, n, d, 2.0 * double(fs));
}

void designPoleZeroFirstOrder(float* b, float* a, float fz, float fp, float gain, float fs)
{
    // The single zero and pole are passed by address as arrays of length 1.
    poleZero<1>(b, a, &fz, &fp, gain, fs);
}

void designPoleZeroSecondOrder(float* b, float* a, float fz1, float fz2, float fp1, float fp2, float gain,
                               float fs)
{
    // The order within the zeros or within the poles affects rounding only.
    const float zeros[] = {fz1, fz2}, poles[] = {fp1, fp2};
    poleZero<2>(b, a, zeros, poles, gain, fs);
}

void designPoleZeroThirdOrder(float* b, float* a, float fz1, float fz2, float fz3, float fp1, float fp2,
                              float fp3, float gain, float fs)
{
    const float zeros[] = {fz1, fz2, fz3}, poles[] = {fp1, fp2, fp3};
    poleZero<3>(b, a, zeros, poles, gain, fs);
}

void designPoleZeroFourthOrder(float* b, float* a, float fz1, float fz2, float fz3, float fz4, float fp1,
                               float fp2, float fp3, float fp4, float gain, float fs)
{
    const float zeros[] = {fz1, fz2, fz3, fz4}, poles[] = {fp1, fp2, fp3, fp4};
    poleZero<4>(b, a, zeros, poles, gain, fs);
}

void designButterworthLowpass2(float* b, float* a, float gain, float fc, float fs)
{
    const float tau = 1.0f / (twoPiF * prewarpFrequency(fc, fs));
    // At s = j/tau the denominator is j·√2, so the magnitude at fc is 0.7071 times gain.
    const float p[] = {1.0f, 0.0f, 0.0f}, q[] = {1.0f, 1.4142135f * tau, tau * tau};
    prewarped<2>(b, a, p, q, gain, fs);
}

void designPrewarpedLowpass1D(double* b, double* a, float gain, float fc, float fs)
{
    const double tau = prewarpedTau(fc, fs);
    const double p[] = {1.0, 0.0}, q[] = {1.0, tau};
    prewarped<1>(b, a, p, q, gain, fs);
}

void designPrewarpedHighpass1D(double* b, double* a, float gain, float fc, float fs)
{
    const double tau = prewarpedTau(fc, fs);
    const double p[] = {0.0, tau}, q[] = {1.0, tau};
    prewarped<1>(b, a, p, q, gain, fs);
}

void designPrewarpedAllpass1D(double* b, double* a, float gain, float fc, float fs)
{
    const double tau = prewarpedTau(fc, fs);
    // Flipping the sign of the odd term keeps the magnitude at gain for every frequency; the phase
    // passes -90 degrees at fc. With equal gains this is the low-pass minus the high-pass above.
    const double p[] = {1.0, -tau}, q[] = {1.0, tau};
    prewarped<1>(b, a, p, q, gain, fs);
}

void designButterworthLowpass2D(double* b, double* a, float gain, float fc, float fs)
{
    const double tau = prewarpedTau(fc, fs);
    const double p[] = {1.0, 0.0, 0.0}, q[] = {1.0, sqrt2D * tau, tau * tau};
    prewarped<2>(b, a, p, q, gain, fs);
}

void designButterworthHighpass2D(double* b, double* a, float gain, float fc, float fs)
{
    const double tau = prewarpedTau(fc, fs);
    const double p[] = {0.0, 0.0, tau * tau}, q[] = {1.0, sqrt2D * tau, tau * tau};
    prewarped<2>(b, a, p, q, gain, fs);
}

void designButterworthAllpass2D(double* b, double* a, float gain, float fc, float fs)
{
    const double tau = prewarpedTau(fc, fs);
    // At unit gain this equals the square of the low-pass plus the square of the high-pass above,
    // because 1 + (tau·s)^4 factors into this numerator times this denominator. Changing the
    // damping term in one of the three breaks that match.
    const double p[] = {1.0, -sqrt2D * tau, tau * tau}, q[] = {1.0, sqrt2D * tau, tau * tau};
    prewarped<2>(b, a, p, q, gain, fs);
}

void designButterworthLowpass4D(double* b, double* a, float gain, float fc, float fs)
{
    double q[5];
    butterworth4Denominator(q, prewarpedTau(fc, fs));
    const double p[] = {1.0, 0.0, 0.0, 0.0, 0.0};
    prewarped<4>(b, a, p, q, gain, fs);
}

void designButterworthHighpass4D(double* b, double* a, float gain, float fc, float fs)
{
    double q[5];
    butterworth4Denominator(q, prewarpedTau(fc, fs));
    // q[4] is tau^4, the denominator's own leading coefficient, so the response at fs/2 is exactly
    // gain.
    const double p[] = {0.0, 0.0, 0.0, 0.0, q[4]};
    prewarped<4>(b, a, p, q, gain, fs);
}

void designButterworthAllpass4D(double* b, double* a, float gain, float fc, float fs)
{
    double q[5];
    butterworth4Denominator(q, prewarpedTau(fc, fs));
    // The denominator with s negated. As in second order, it matches the sum of the squared
    // fourth-order low-pass and high-pass at unit gain.
    const double p[] = {q[0], -q[1], q[2], -q[3], q[4]};
    prewarped<4>(b, a, p, q, gain, fs);
}

} // namespace QN::ZRB::TK
