#pragma once

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <numbers>

namespace QN::ZRB::TK
{

// Every designer writes the numerator b[0..N] and the denominator a[0..N-1] = a1..aN (a0 = 1), the
// layout the filter sections take. A `gain` argument is a plain linear factor on every numerator
// coefficient. Frequencies and sample rates are in Hz. Nothing is checked: callers keep frequencies in
// (0, fs/2) and Q, shelf slope and bandwidth positive. Designers with a D suffix compute in double
// precision and write double arrays.

// Second-order audio-EQ cookbook designs: b[3], a[2].
void designBiquadLowpass(float* b, float* a, float gain, float f, float q, float fs);
void designBiquadHighpass(float* b, float* a, float gain, float f, float q, float fs);
void designBiquadNotch(float* b, float* a, float gain, float f, float q, float fs);
void designBiquadPeak(float* b, float* a, float gain, float dB, float f, float q, float fs);
void designBiquadPeakBandwidth(float* b, float* a, float gain, float dB, float f, float octaves, float fs);
void designBiquadLowShelf(float* b, float* a, float gain, float dB, float f, float slope, float fs);
void designBiquadHighShelf(float* b, float* a, float gain, float dB, float f, float slope, float fs);
void designBiquadPeakD(double* b, double* a, float gain, float dB, float f, float q, float fs);
void designBiquadLowShelfD(double* b, double* a, float gain, float dB, float f, float slope, float fs);
void designBiquadHighShelfD(double* b, double* a, float gain, float dB, float f, float slope, float fs);

// First-order designs: b[2], a[1].
// The one-pole low-pass in T's precision; inline, for the kernels that move its corner every sample.
template <typename T> void onePoleLowpass(T* b, T* a, T gain, T fc, T fs)
{
    const T c = std::numbers::pi_v<T> * fc;
    b[0] = b[1] = gain * c / (c + fs);
    a[0] = (c - fs) / (c + fs);
}
inline void designOnePoleLowpass(float* b, float* a, float gain, float fc, float fs)
{
    onePoleLowpass(b, a, gain, fc, fs);
}
void designOnePoleLowpassD(double* b, double* a, float gain, float fc, float fs);
// The unit-gain one-pole low-pass at fc loaded into a section; its state is kept.
void setOnePoleLowpass(FirstOrderSection& section, float fc, float fs);
void designOnePoleHighpass(float* b, float* a, float gain, float fc, float fs);
void designOnePoleLowShelf(float* b, float* a, float gain, float dB, float f, float fs);
void designOnePoleHighShelf(float* b, float* a, float gain, float dB, float f, float fs);
// Gain at DC, gain·10^(dB/20) at high frequencies, with f the geometric midpoint of the shelf.
void designOnePoleHighShelfMidpoint(float* b, float* a, float gain, float dB, float f, float fs);

// Bilinear maps (s = 2fs·(1 - z^-1)/(1 + z^-1), no prewarp) of analog prototypes given in ascending
// powers of s: p0 + p1·s + ... over q0 + q1·s + ...
void bilinearFirstOrder(float* b, float* a, float p0, float p1, float q0, float q1, float fs);
// The first-order map as values: b0, b1 and a1, on floats or on lanes of floats (the same arithmetic).
template <typename T> struct FirstOrderDesign
{
    T b0, b1, a1;
};
template <typename T> inline FirstOrderDesign<T> bilinearFirstOrderOf(T p0, T p1, T q0, T q1, float fs)
{
    const float k = 2.0f * fs;
    const T pk = p1 * k, qk = q1 * k, den = q0 + qk;
    return {(p0 + pk) / den, (p0 - pk) / den, (q0 - qk) / den};
}
void bilinearFirstOrderD(double* b, double* a, double p0, double p1, double q0, double q1, float fs);
void bilinearSecondOrder(float* b, float* a, float p0, float p1, float p2, float q0, float q1, float q2,
                         float fs);
void bilinearSecondOrderD(double* b, double* a, double p0, double p1, double p2, double q0, double q1,
                          double q2, float fs);
void bilinearThirdOrder(float* b, float* a, float p0, float p1, float p2, float p3, float q0, float q1,
                        float q2, float q3, float fs);
void bilinearThirdOrderD(double* b, double* a, double p0, double p1, double p2, double p3, double q0,
                         double q1, double q2, double q3, float fs);
void bilinearFourthOrder(float* b, float* a, float p0, float p1, float p2, float p3, float p4, float q0,
                         float q1, float q2, float q3, float q4, float fs);
void bilinearFourthOrderD(double* b, double* a, double p0, double p1, double p2, double p3, double p4,
                          double q0, double q1, double q2, double q3, double q4, float fs);
// The fifth-order map written straight into a section (c is the sample rate); its state is unchanged.
void bilinearFifthOrderD(FifthOrderSectionD& section, double p0, double p1, double p2, double p3, double p4,
                         double p5, double q0, double q1, double q2, double q3, double q4, double q5,
                         double c);
// The seventh-order map of n[0..7] over d[0..7] written straight into a section; its state is unchanged.
void bilinearSeventhOrderD(SeventhOrderSectionD& section, const double (&n)[8], const double (&d)[8],
                           float fs);

// Real zeros and poles given as frequencies: gain·∏(s + ωz)/∏(s + ωp) with ω = 2π·f, bilinear-mapped.
void designPoleZeroFirstOrder(float* b, float* a, float fz, float fp, float gain, float fs);
void designPoleZeroSecondOrder(float* b, float* a, float fz1, float fz2, float fp1, float fp2, float gain,
                               float fs);
void designPoleZeroThirdOrder(float* b, float* a, float fz1, float fz2, float fz3, float fp1, float fp2,
                              float fp3, float gain, float fs);
void designPoleZeroFourthOrder(float* b, float* a, float fz1, float fz2, float fz3, float fz4, float fp1,
                               float fp2, float fp3, float fp4, float gain, float fs);

// Butterworth prototypes with the cut-off prewarped so that the response lands on fc.
void designButterworthLowpass2(float* b, float* a, float gain, float fc, float fs);
void designPrewarpedLowpass1D(double* b, double* a, float gain, float fc, float fs);
void designPrewarpedHighpass1D(double* b, double* a, float gain, float fc, float fs);
void designPrewarpedAllpass1D(double* b, double* a, float gain, float fc, float fs);
void designButterworthLowpass2D(double* b, double* a, float gain, float fc, float fs);
void designButterworthHighpass2D(double* b, double* a, float gain, float fc, float fs);
void designButterworthAllpass2D(double* b, double* a, float gain, float fc, float fs);
void designButterworthLowpass4D(double* b, double* a, float gain, float fc, float fs);
void designButterworthHighpass4D(double* b, double* a, float gain, float fc, float fs);
void designButterworthAllpass4D(double* b, double* a, float gain, float fc, float fs);

} // namespace QN::ZRB::TK
