#include "dsp/amps/american/calder65/Calder65OrielVibrato.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/SectionCopies.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr int wavePoints = 400;
constexpr float slowestRate = 3.34f, fastestRate = 12.21f;

// A wave shape over one cycle, completed from its known points by the monotone cubic.
std::array<float, wavePoints> wave(std::span<const CurveAnchor> anchors)
{
    return toFloatTable<wavePoints>(monotoneCubic(anchors, uniformGrid(0.0, 1.0, wavePoints)));
}

// Smooth: its peak 1 at phase 0.376 and its trough 0.2 at 0.877.
const std::array<float, wavePoints>& smoothShape()
{
    static const auto values = []
    {
        constexpr CurveAnchor anchors[] = {{0.0, 0.3985}, {0.1, 0.6432}, {0.2, 0.8455}, {0.3, 0.9706},
                                           {0.376, 1.0},  {0.4, 0.9967}, {0.5, 0.9194}, {0.6, 0.7521},
                                           {0.7, 0.5236}, {0.8, 0.2818}, {0.877, 0.2},  {0.9, 0.2097},
                                           {1.0, 0.3923}};
        return wave(anchors);
    }();
    return values;
}

// Steep: up from 0.2 to 1 within the first tenth, held at 1 to 0.75, back to 0.2.
const std::array<float, wavePoints>& steepShape()
{
    static const auto values = []
    {
        constexpr CurveAnchor anchors[] = {{0.0, 0.2},  {0.1, 0.8991}, {0.2, 0.9989}, {0.3, 1.0},
                                           {0.4, 1.0},  {0.5, 1.0},    {0.6, 1.0},    {0.7, 1.0},
                                           {0.75, 1.0}, {0.8, 0.5244}, {0.9, 0.2193}, {1.0, 0.2}};
        return wave(anchors);
    }();
    return values;
}

template <typename V> V polynomial4(V l, float c0, float c1, float c2, float c3, float c4)
{
    return c0 + l * (c1 + l * (c2 + l * (c3 + l * c4)));
}
} // namespace

Calder65OrielVibrato::Calder65OrielVibrato()
{
    lowLight.init();
    highLight.init();
}

void Calder65OrielVibrato::prepare()
{
    smoothWave.release();
    steepWave.release();
    smoothWave.setTable(smoothShape().data(), wavePoints, 0.0f, 1.0f, 0.0f, 0.0f);
    steepWave.setTable(steepShape().data(), wavePoints, 0.0f, 1.0f, 0.0f, 0.0f);
    intensity = 0.0f;
}

void Calder65OrielVibrato::release()
{
    smoothWave.release();
    steepWave.release();
}

void Calder65OrielVibrato::setSampleRate(float fs)
{
    sampleRate = fs;
    increment = rateHz / fs;
}

void Calder65OrielVibrato::reset()
{
    cyclePhase = 0.0f;
    lowLight.clearState();
    highLight.clearState();
}

void Calder65OrielVibrato::setSpeed(float s)
{
    speed = s;
    rateHz = slowestRate + s * (fastestRate - slowestRate);
    increment = sampleRate > 0.0f ? rateHz / sampleRate : 0.0f;
}

float Calder65OrielVibrato::level(float phase) const
{
    return levels(TK::Float4{phase, phase, phase, phase})[0];
}

template <typename V> V Calder65OrielVibrato::levels(V phase) const
{
    const V w = (1.0f - speed) * smoothWave.lookup(phase) + speed * steepWave.lookup(phase);
    return intensity * w + 1.0f - intensity;
}

// The lamp level's photoresistors: a shelf o (s + w1) / (s + P1 w1) at w1 = 20 Hz and a shelf
// (s + w2) / (s + P2 w2) at w2 = 10 kHz, their gain o and pole factors polynomials in L; on several levels
// at once, lane for lane the same arithmetic as one. Each is gain (1 + c s) / (P + c s) with c = 1 / w,
// whose bilinear map takes one division: with K = 2 fs and D = P + c K, b0 = gain (1 + c K) / D,
// b1 = gain (1 - c K) / D, a1 = (P - c K) / D.
template <typename V> Calder65OrielVibrato::Designs<V> Calder65OrielVibrato::designs(V l) const
{
    const V o = polynomial4(l, 0.10909774f, 1.9419795f, -2.2565491f, 1.6665002f, -0.53242785f);
    const V p1 = polynomial4(l, 2.4019775f, -3.182889f, 4.004807f, -3.1808147f, 1.0755051f);
    const V p2 = polynomial4(l, 4.0449767f, -14.066342f, 32.318874f, -34.256886f, 13.270983f);
    return {shelf(o, p1, 0.0079577472f), shelf(V{} + 1.0f, p2, 1.5915493e-5f)};
}

template <typename V> TK::FirstOrderDesign<V> Calder65OrielVibrato::shelf(V gain, V pole, float c) const
{
    const float ck = 2.0f * sampleRate * c;
    const V r = 1.0f / (pole + ck);
    return {gain * (1.0f + ck) * r, gain * (1.0f - ck) * r, (pole - ck) * r};
}

// The filters are redesigned every sample: the lamp levels and designs of a stretch of samples are worked
// out eight at a time first, each coefficient into an array of its own, then the two sections (after
// `before`) run through the stretch on them, and beside them the phases of the next stretch step on, so
// that their chain overlaps the sections' recursions. The callers are AVX2 clones without fused
// multiply-adds, so that the eight lanes share each operation and every value rounds as in the plain build.
template <typename Before> void Calder65OrielVibrato::run(float* samples, int n, Before&& before)
{
    constexpr int stretch = 32, lanes = 8;
    // The phase in a local, which the stores to the samples cannot reach.
    float phase = cyclePhase;
    const float step = increment;
    const auto next = [&phase, step]
    {
        phase += step;
        if (phase > 1.0f) phase -= 1.0f;
        return phase;
    };
    alignas(32) float phases[stretch];
    for (int i = 0; i < std::min(stretch, n); ++i)
        phases[i] = next();
    for (int start = 0; start < n; start += stretch)
    {
        const int m = std::min(stretch, n - start), following = std::clamp(n - start - stretch, 0, stretch);
        std::fill(phases + m, phases + stretch, phase);
        alignas(32) float lowB0[stretch], lowB1[stretch], lowA1[stretch];
        alignas(32) float highB0[stretch], highB1[stretch], highA1[stretch];
        for (int i = 0; i < m; i += lanes)
        {
            const Designs<TK::Simd::Float8> d = designs(levels(TK::Simd::load(phases + i)));
            TK::Simd::store(lowB0 + i, d.low.b0);
            TK::Simd::store(lowB1 + i, d.low.b1);
            TK::Simd::store(lowA1 + i, d.low.a1);
            TK::Simd::store(highB0 + i, d.high.b0);
            TK::Simd::store(highB1 + i, d.high.b1);
            TK::Simd::store(highA1 + i, d.high.a1);
        }
        float* x = samples + start;
        TK::onSectionCopies(
            [&](TK::FirstOrderSection& low, TK::FirstOrderSection& high)
            {
                for (int i = 0; i < m; ++i)
                {
                    low.setCoefficientValues(lowB0[i], lowB1[i], lowA1[i]);
                    high.setCoefficientValues(highB0[i], highB1[i], highA1[i]);
                    x[i] = high.tick(low.tick(before(x[i])));
                    if (i < following) phases[i] = next();
                }
            },
            lowLight, highLight);
    }
    cyclePhase = phase;
}

VANTOR_UNFUSED_SIMD_KERNEL void Calder65OrielVibrato::process(float* samples, int n)
{
    run(samples, n, [](float x) { return x; });
}

// The section on a local copy, so that its state stays in registers through the loop.
VANTOR_UNFUSED_SIMD_KERNEL void Calder65OrielVibrato::process(float* samples, int n,
                                                              TK::BiquadSection& before)
{
    TK::onSectionCopies([&](TK::BiquadSection& section)
                        { run(samples, n, [&](float x) { return section.tick(x); }); },
                        before);
}

void Calder65OrielVibrato::advance(int n)
{
    const float moved = cyclePhase + float(n) * increment;
    cyclePhase = moved - std::floor(moved);
}

} // namespace QN::ZRB::FX::VN3
