#include "dsp/effects/drive/TyranMudhoneyKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/effects/drive/ChunkPipeline.h"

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
    if (sampleRate > 0.0f) rebuildCircuit();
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
    if (!opAmp.circuit.isReady()) return;
    opAmp.resetState();
    amplifierRun.load(opAmp);
}

void TyranMudhoneyKernel::setSampleRate(float fs)
{
    sampleRate = fs;
    TK::bilinearFirstOrder(inputHighpass.b, inputHighpass.a, 0.0f, 1.0f, 125.66371f, 1.0f, fs);
    rebuildCircuit();
    designPreFilters();
    TK::bilinearFirstOrder(postHighpass.b, postHighpass.a, 0.0f, 1.0f, 62.831856f, 1.0f, fs);
    designTone();
    TK::bilinearSecondOrder(outputHighpass.b, outputHighpass.a, 0.0f, 0.0f, TK::dbToGain(-3.5f), 3947.842f,
                            125.66371f, 1.0f, fs);
}

void TyranMudhoneyKernel::setGain(float knob)
{
    if (!storeIfChanged(gain, knob)) return;
    rebuildCircuit();
    designPreFilters();
}

void TyranMudhoneyKernel::setTone(float knob)
{
    if (storeIfChanged(tone, knob)) designTone();
}

void TyranMudhoneyKernel::setBoost(float on)
{
    const bool value = on != 0.0f;
    if (value == boost) return;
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
}

bool TyranMudhoneyKernel::stateFinite() const
{
    return TK::sectionStatesFinite(inputHighpass, boostLowpass, boostPeak, gainLowpass, postHighpass,
                                   toneFilter, outputHighpass) &&
           opAmp.stateFinite();
}

// The filters in front of the amplifier (with the amplifier's input states), the amplifier's port and the
// stages after it run as a three-stage pipeline over chunks of the block (see runChunkPipeline), so that
// their recursions overlap.
VANTOR_LATENCY_BOUND void TyranMudhoneyKernel::process(const float* in, float* out, int n)
{
    if (n <= 0) return;
    TK::GainStep gainIn{inputGain};
    RailedAmplifierRun amplifier = amplifierRun;
    TK::ScaledCurveStep diodes{stageGain, &diodeCurve};
    TK::GainStep gainOut{level * outputTrim};
    const auto run = [&](auto&... front)
    {
        TK::onSectionCopies(
            [&](TK::FirstOrderSection& post, TK::FirstOrderSection& toneSection, TK::BiquadSection& output,
                auto&... filter)
            {
                runChunkPipeline<3, 8>(
                    n,
                    [&](auto s, int i)
                    {
                        if constexpr (s == 0)
                        {
                            float x = in[i];
                            ((x = filter.tick(x)), ...);
                            out[i] = amplifier.drive(x);
                        }
                        else if constexpr (s == 1)
                            out[i] = amplifier.port(out[i]);
                        else
                            out[i] =
                                gainOut.tick(output.tick(toneSection.tick(diodes.tick(post.tick(out[i])))));
                    },
                    [](auto, int, int) {});
            },
            postHighpass, toneFilter, outputHighpass, gainIn, front...);
    };
    if (boost)
        run(inputHighpass, boostLowpass, boostPeak);
    else
        run(inputHighpass, gainLowpass);
    amplifierRun = amplifier;
    amplifier.keepIn(opAmp);
    if (!stateFinite()) reset();
}

} // namespace QN::ZRB::FX::VN3
