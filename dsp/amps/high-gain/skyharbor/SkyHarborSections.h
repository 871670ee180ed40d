#pragma once

#include "dsp/amps/framework/CurveBlockRead.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/amps/framework/StoredCurve.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <array>
#include <initializer_list>
#include <numbers>

namespace QN::ZRB::FX::VN3::SkyHarborSections
{

// s / (s + w), w in rad/s.
inline void highpass(TK::FirstOrderSection& s, float w, float fs)
{
    TK::bilinearFirstOrder(s.b, s.a, 0.0f, 1.0f, w, 1.0f, fs);
}

// w / (s + w), w = 2 pi prewarp(hz).
inline void lowpass(TK::FirstOrderSection& s, float hz, float fs)
{
    const float w = 2.0f * std::numbers::pi_v<float> * TK::prewarpFrequency(hz, fs);
    TK::bilinearFirstOrder(s.b, s.a, w, 0.0f, w, 1.0f, fs);
}

// g (s + zero) / (s + pole), g = dbToGain(dB), both corners in rad/s.
inline void shelf(TK::FirstOrderSection& s, float dB, float zero, float pole, float fs)
{
    const float g = TK::dbToGain(dB);
    TK::bilinearFirstOrder(s.b, s.a, g * zero, g, pole, 1.0f, fs);
}

// The analog filter num(s) / den(s) (ascending powers of s) mapped in double precision by the bilinear
// rule and kept in a float section; its state stays.
template <int N>
void analog(TK::FilterSection<N, float>& section, const std::array<double, N + 1>& num,
            const std::array<double, N + 1>& den, float fs)
{
    static_assert(N == 2 || N == 3);
    double b[N + 1], a[N];
    if constexpr (N == 2)
        TK::bilinearSecondOrderD(b, a, num[0], num[1], num[2], den[0], den[1], den[2], fs);
    else
        TK::bilinearThirdOrderD(b, a, num[0], num[1], num[2], num[3], den[0], den[1], den[2], den[3], fs);
    float bf[N + 1], af[N];
    for (int k = 0; k <= N; ++k)
        bf[k] = float(b[k]);
    for (int k = 0; k < N; ++k)
        af[k] = float(a[k]);
    section.setCoefficients(bf, af);
}

// A head's triode curves, each run at the base rate or oversampled (code 1: 2x, code 2: 4x) with
// half-band states of its own; `work` holds 2n or 4n samples.
template <int N> struct CurveStages
{
    std::array<TK::TransferCurveTable, N> curves;
    std::array<OversampledBlock, N> rates;

    const TK::TransferCurveTable& curve(int i) const { return curves[size_t(i)]; }
    void load(std::initializer_list<const StoredCurve*> stored)
    {
        int i = 0;
        for (const StoredCurve* curve : stored)
            loadStoredCurve(curves[size_t(i++)], *curve);
    }
    void release()
    {
        for (TK::TransferCurveTable& c : curves)
            c.release();
    }
    void clear()
    {
        for (OversampledBlock& rate : rates)
            rate.clear();
    }
    void run(int i, float* samples, int n, int code, float* work)
    {
        const TK::TransferCurveTable& curve = curves[size_t(i)];
        rates[size_t(i)].process(samples, work, n, code,
                                 [&curve](float* s, int count) { readCurveBlock(curve, s, count); });
    }
};

} // namespace QN::ZRB::FX::VN3::SkyHarborSections
