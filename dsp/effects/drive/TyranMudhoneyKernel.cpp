#include "dsp/effects/drive/TyranMudhoneyKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/SectionCopies.h"
#include "dsp/blocks/filters/SectionSeriesSystem.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;

// The amplifier: open-loop gain 100000, output held within the rails -3 and +4.
constexpr float openLoopOutputs[] = {-3, -2, -1, 0, 1, 2, 3, 4};

// The diode curve's positive half at its telling points (x, value); the curve is odd.
constexpr CurveAnchor diodeAnchors[] = {
    {0.0, 0.0},         {0.1, 0.099976629}, {0.2, 0.199785903}, {0.4, 0.386749715}, {0.6, 0.484799296},
    {0.9, 0.536948025}, {1.4, 0.57442981},  {1.8, 0.591893077}, {2.7, 0.617058277}, {3.6, 0.63356632},
    {4.5, 0.645916224}, {5.4, 0.655821085}, {7.2, 0.67127037},  {9.0, 0.683221877},
};

std::array<float, TyranMudhoneyKernel::diodeCurveSize> buildDiodeCurve()
{
    std::vector<CurveAnchor> anchors;
    for (auto it = std::rbegin(diodeAnchors); it != std::rend(diodeAnchors) - 1; ++it)
        anchors.push_back({-it->x, -it->y});
    anchors.insert(anchors.end(), std::begin(diodeAnchors), std::end(diodeAnchors));
    const std::vector<double> grid = uniformGrid(-9.0, 9.0, TyranMudhoneyKernel::diodeCurveSize);
    return toFloatTable<TyranMudhoneyKernel::diodeCurveSize>(monotoneCubic(anchors, grid));
}
using Matrix2 = std::array<std::array<double, 2>, 2>;

Matrix2 product(const Matrix2& p, const Matrix2& q)
{
    return {{{p[0][0] * q[0][0] + p[0][1] * q[1][0], p[0][0] * q[0][1] + p[0][1] * q[1][1]},
             {p[1][0] * q[0][0] + p[1][1] * q[1][0], p[1][0] * q[0][1] + p[1][1] * q[1][1]}}};
}

Matrix2 inverse(const Matrix2& m)
{
    const double det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    return {{{m[1][1] / det, -m[0][1] / det}, {-m[1][0] / det, m[0][0] / det}}};
}

// The back's system: the tone's word, then the output high-pass's two.
using BackSystem = TK::ChunkedSystem<3>::System;

// The output high-pass's words in the basis where the section's matrix is I + [[0, w], [-w, -c]]
// (w^2 = 1 + a1 + a2, c = 2 + a1) and its input enters the second state alone. The words' own matrix,
// [[-a1, 1], [-a2, 0]], has powers that grow across a chunk for poles near 1, so that the chunk's rounding
// swamps the slow modes; this one's stay near the identity. Words = toWords times the states.
Matrix2 slowSectionBasis(const TK::BiquadSection& f)
{
    const double a1 = f.a[0], a2 = f.a[1], b0 = f.b[0];
    const double c0 = 1.0 + a1 + a2, c1 = 2.0 + a1;
    if (!(c0 > 0.0)) return {{{1.0, 0.0}, {0.0, 1.0}}};
    const double w = std::sqrt(c0);
    // toWords takes the states' pair (input column, matrix times it) to the words' pair, which makes
    // toWords^-1 A toWords the states' matrix.
    const double u0 = f.b[1] - a1 * b0, u1 = f.b[2] - a2 * b0;
    const Matrix2 words = {{{u0, -a1 * u0 + u1}, {u1, -a2 * u0}}};
    const Matrix2 states = {{{0.0, w}, {1.0, 1.0 - c1}}};
    return product(words, inverse(states));
}

// s with the high-pass's words taken to states by toWords: A' = T^-1 A T, b' = T^-1 b, c' = c T.
BackSystem inBasis(BackSystem s, const Matrix2& toWords)
{
    const Matrix2 fromWords = inverse(toWords);
    const Matrix2 a = {{{s.a[1][1], s.a[1][2]}, {s.a[2][1], s.a[2][2]}}};
    const Matrix2 next = product(fromWords, product(a, toWords));
    const double toneIn[2] = {s.a[1][0], s.a[2][0]}, input[2] = {s.b[1], s.b[2]};
    const double out[2] = {s.c[1], s.c[2]}, toneOut[2] = {s.a[0][1], s.a[0][2]};
    for (size_t i = 0; i < 2; ++i)
    {
        for (size_t j = 0; j < 2; ++j)
            s.a[i + 1][j + 1] = next[i][j];
        s.a[i + 1][0] = fromWords[i][0] * toneIn[0] + fromWords[i][1] * toneIn[1];
        s.b[i + 1] = fromWords[i][0] * input[0] + fromWords[i][1] * input[1];
        s.c[i + 1] = out[0] * toWords[0][i] + out[1] * toWords[1][i];
        s.a[0][i + 1] = toneOut[0] * toWords[0][i] + toneOut[1] * toWords[1][i];
    }
    return s;
}
} // namespace

const std::array<float, TyranMudhoneyKernel::diodeCurveSize>& TyranMudhoneyKernel::diodeCurveValues()
{
    static const std::array<float, diodeCurveSize> values = buildDiodeCurve();
    return values;
}

void TyranMudhoneyKernel::prepare()
{
    opAmp.circuit.allocate();
    opAmp.table.setUniformValues(openLoopOutputs, 8, -3e-5f, 4e-5f, 0.0f, 0.0f);
    diodeCurve.setTable(diodeCurveValues().data(), diodeCurveSize, -9.0f, 9.0f, 0.0f, 0.0f);
    markPrepared();
    if (sampleRate <= 0.0f) return;
    rebuildCircuit();
    designFront();
}

void TyranMudhoneyKernel::release()
{
    diodeCurve.release();
    opAmp.release();
    markReleased();
}

void TyranMudhoneyKernel::reset()
{
    for (TK::FirstOrderSection* f : {&inputHighpass, &boostLowpass, &gainLowpass, &postHighpass, &toneFilter})
        f->clearState();
    boostPeak.clearState();
    outputHighpass.clearState();
    front.reset();
    back.reset();
    if (!opAmp.circuit.isReady()) return;
    opAmp.resetState();
    amplifierRun.load(opAmp);
}

void TyranMudhoneyKernel::setSampleRate(float fs)
{
    settleFront();
    sampleRate = fs;
    TK::bilinearFirstOrder(inputHighpass.b, inputHighpass.a, 0.0f, 1.0f, 125.66371f, 1.0f, fs);
    rebuildCircuit();
    designPreFilters();
    designFront();
    TK::bilinearFirstOrder(postHighpass.b, postHighpass.a, 0.0f, 1.0f, 62.831856f, 1.0f, fs);
    TK::bilinearSecondOrder(outputHighpass.b, outputHighpass.a, 0.0f, 0.0f, TK::dbToGain(-3.5f), 3947.842f,
                            125.66371f, 1.0f, fs);
    designTone();
}

void TyranMudhoneyKernel::setGain(float knob)
{
    if (!storeIfChanged(gain, knob)) return;
    settleFront();
    rebuildCircuit();
    designPreFilters();
    designFront();
}

void TyranMudhoneyKernel::setTone(float knob)
{
    if (storeIfChanged(tone, knob)) designTone();
}

void TyranMudhoneyKernel::setBoost(float on)
{
    const bool value = on != 0.0f;
    if (value == boost) return;
    settleFront();
    boost = value;
    if (boost)
    {
        boostLowpass.clearState();
        boostPeak.clearState();
    }
    else
    {
        gainLowpass.clearState();
    }
    rebuildCircuit();
    designPreFilters();
    designFront();
}

// The gain network (its resistance R set by the gain pot, shunted by 2200 ohms without boost) and the
// amplifier's two-pole response, with the amplifier output as the port.
void TyranMudhoneyKernel::rebuildCircuit()
{
    if (!opAmp.circuit.isReady() || sampleRate <= 0.0f) return;
    const float g = std::pow(gain, 3.321928f);
    float r = 150.0f + 47000.0f * g;
    if (!boost) r = r * 2200.0f / (r + 2200.0f);
    const float b = 47.0f * r + 560.0f * r + 26320.0f;
    const float k = 212765.96875f;
    auto& c = opAmp.circuit;
    const float rows[4][4] = {{-(r + 47.0f) * k / b, r * k / b, 0.0f, 0.0f},
                              {r * k / b, -(r + 560.0f) * k / b, 0.0f, 0.0f},
                              {0.0f, 0.0f, -1000.0f, -1000.0f},
                              {0.0f, 0.0f, -1000000.0f, -1001000.0f}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            c.a(i, j) = rows[i][j];
    const float input[4] = {0.0f, 0.0f, 1000.0f, 1000000.0f};
    const float port[4] = {10000001.0f / b, 119148944.0f / b, 0.0f, 0.0f};
    const float toPort[4] = {-47.0f * r / b, -560.0f * r / b, 0.0f, 1.0f};
    for (int i = 0; i < 4; ++i)
    {
        c.Bu[i] = input[i];
        c.Bi[i] = port[i];
        c.Cp[i] = toPort[i];
    }
    c.Du[0] = 0.0f;
    c.E[0] = -26320.0f / b;
    opAmp.discretize(sampleRate);
    amplifierRun.design(opAmp);
    amplifierRun.load(opAmp);
}

void TyranMudhoneyKernel::designPreFilters()
{
    if (sampleRate <= 0.0f) return;
    const float m = std::pow(gain - 1.0f, 4.0f);
    if (boost)
    {
        const float f = std::fmin(std::fmax(700.0f + 81300.0f * m, 100.0f), 20000.0f);
        const float w = twoPi * TK::prewarpFrequency(f, sampleRate);
        TK::bilinearFirstOrder(boostLowpass.b, boostLowpass.a, w, 0.0f, w, 1.0f, sampleRate);
        const float d = std::pow(10.0f, 3.4f * gain * gain / 40.0f);
        const float q = 0.86f * gain + 0.34f;
        TK::bilinearSecondOrder(boostPeak.b, boostPeak.a, 1.0f, d / (w * q), 1.0f / (w * w), 1.0f,
                                1.0f / (d * w * q), 1.0f / (w * w), sampleRate);
    }
    else
    {
        const float w = twoPi * (11000.0f + 74000.0f * m);
        TK::bilinearFirstOrder(gainLowpass.b, gainLowpass.a, w, 0.0f, w, 1.0f, sampleRate);
    }
}

// A low-pass with its corner at 200 / (0.06699 - 0.066 tone) rad/s.
void TyranMudhoneyKernel::designTone()
{
    if (sampleRate <= 0.0f) return;
    TK::bilinearFirstOrder(toneFilter.b, toneFilter.a, -200.0f, 0.0f, -200.0f, 0.066f * tone - 0.06699f,
                           sampleRate);
    designBack();
}

// The back's system in its basis; a new basis (a new rate) takes the state reached over into it.
void TyranMudhoneyKernel::designBack()
{
    const Matrix2 toWords = slowSectionBasis(outputHighpass);
    back.design(inBasis(TK::sectionSeriesSystem(toneFilter, outputHighpass), toWords));
    if (toWords == outputBasis) return;
    const Matrix2 change = product(inverse(toWords), outputBasis);
    std::array<float, 3> x = back.state();
    const double x1 = x[1], x2 = x[2];
    x[1] = float(change[0][0] * x1 + change[0][1] * x2);
    x[2] = float(change[1][0] * x1 + change[1][1] * x2);
    back.restart(x);
    outputBasis = toWords;
}

// visit(word, i) for each word that holds the front's state, i its place among the system's states.
template <typename Visit> void TyranMudhoneyKernel::forFrontStates(Visit&& visit)
{
    int i = 0;
    const auto at = [&](float& word) { visit(word, i++); };
    at(inputHighpass.s[0]);
    if (boost)
    {
        at(boostLowpass.s[0]);
        at(boostPeak.s[0]);
        at(boostPeak.s[1]);
    }
    else
    {
        at(gainLowpass.s[0]);
    }
}

// The front's state where its chunk under way began into its words.
void TyranMudhoneyKernel::keepFrontState()
{
    forFrontStates([&](float& word, int i) { word = front.state()[size_t(i)]; });
}

// The front stepped to now and kept, before a change of its sections.
void TyranMudhoneyKernel::settleFront()
{
    front.close();
    keepFrontState();
}

// The front's system from the sections in use, restarted from their words.
void TyranMudhoneyKernel::designFront()
{
    if (!opAmp.circuit.isReady() || sampleRate <= 0.0f) return;
    TK::SectionSeries<4> series(inputGain);
    series.append(inputHighpass);
    if (boost)
    {
        series.append(boostLowpass);
        series.append(boostPeak);
    }
    else
    {
        series.append(gainLowpass);
    }
    front.design(series.system());
    std::array<float, 4> state{};
    forFrontStates([&](float& word, int i) { state[size_t(i)] = word; });
    front.restart(state);
}

bool TyranMudhoneyKernel::stateFinite() const
{
    return front.isFinite() && back.isFinite() && TK::sectionStatesFinite(postHighpass) &&
           opAmp.stateFinite();
}

// The front runs in chunks over the block; the amplifier and the post high-pass step sample by sample on
// its outputs, the diodes read eight at a time, and the back runs in chunks on the diodes' outputs.
VANTOR_LATENCY_BOUND void TyranMudhoneyKernel::process(const float* in, float* out, int n)
{
    if (n <= 0) return;
    front.process(in, out, n);
    RailedAmplifierRun amplifier = amplifierRun;
    TK::onSectionCopies(
        [&](TK::FirstOrderSection& post)
        {
            for (int i = 0; i < n; ++i)
                out[i] = post.tick(amplifier.port(amplifier.drive(out[i])));
        },
        postHighpass);
    amplifierRun = amplifier;
    int i = 0;
    for (; i + 8 <= n; i += 8)
        TK::Simd::store(out + i, diodeCurve.lookup(TK::Simd::load(out + i) * stageGain));
    for (; i < n; ++i)
        out[i] = diodeCurve.lookup(out[i] * stageGain);
    back.process(out, out, n);
    const float gainOut = level * outputTrim;
    for (i = 0; i < n; ++i)
        out[i] *= gainOut;
    amplifierRun.keepIn(opAmp);
    keepFrontState();
    if (!stateFinite()) reset();
}

} // namespace QN::ZRB::FX::VN3
