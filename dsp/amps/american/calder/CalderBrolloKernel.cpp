#include "dsp/amps/american/calder/CalderBrolloKernel.h"

#include "dsp/amps/american/calder/CalderHeadPowerMembers.h"
#include "dsp/amps/american/calder/FirstOrderPrototypes.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{

constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
const float inputTrim = TK::dbToGain(-31.1839f);

constexpr CurveAnchor firstRows[] = {{-3.34685, 126.68}, {-1.0, 43.3897}, {0.0, 0.0},
                                     {1.0, -45.3644},    {4.0, -177.086}, {9.00315, -248.371}};
constexpr CurveAnchor secondRows[] = {{-4.79975, 164.862}, {-1.0, 40.3733}, {0.0, 0.0},
                                      {1.0, -41.4413},     {6.0, -205.159}, {8.35025, -208.453}};
constexpr TriodeCurveData firstTriode{1001, -3.34685, 9.00315, -1.10597205, firstRows};
constexpr TriodeCurveData secondTriode{1001, -4.79975, 8.35025, -0.386795998, secondRows};

} // namespace

CalderBrolloKernel::CalderBrolloKernel() : stages(CalderHeadPowers::brollo) {}

void CalderBrolloKernel::buildTables()
{
    stages.prepare(firstTriode, secondTriode);
}

// Every section at the rate, then the kernel cleared.
void CalderBrolloKernel::designStages()
{
    const float fs = sampleRate();
    designHighPass(highPass, 94.2477798f, fs);
    designPrewarpedLowPass(lowPass, 13000.0f, fs);
    designVolume();
    designToneStack();
    designPresence();
    stages.power.setSampleRate(fs);
    clearState();
}

void CalderBrolloKernel::clearState()
{
    volumeSection.clearState();
    for (TK::FirstOrderSection* f : {&highPass, &coupling, &lowPass, &shelf})
        f->clearState();
    peak.clearState();
    stages.reset();
}

void CalderBrolloKernel::setVolume(float x)
{
    volume = std::clamp(x, 0.0f, 0.99f);
    designVolume();
}

void CalderBrolloKernel::setBass(float x)
{
    bass = std::clamp(x, 0.01f, 1.0f);
    designToneStack();
}

void CalderBrolloKernel::setMiddle(float x)
{
    middle = std::clamp(x, 0.01f, 1.0f);
    designToneStack();
}

void CalderBrolloKernel::setTreble(float x)
{
    treble = x;
    designToneStack();
}

void CalderBrolloKernel::setPresence(float x)
{
    presence = x;
    designPresence();
}

// The input network with the Volume pot (-32 dB of interface trim folded in) and the coupling between
// the triodes, whose load the same pot sets.
void CalderBrolloKernel::designVolume()
{
    if (sampleRate() <= 0.0f) return;
    const float v = volume, vv = v * v, k = 0.0251188632f;
    float b[4], a[3];
    TK::bilinearThirdOrder(b, a, k * (1.8967321e19f * vv - 1.8967321e19f * v - 1.02423532e19f),
                           k * (3.43194653e17f * v - 3.43194653e17f * vv + 1.84772019e17f),
                           k * (1.84768319e13f * vv - 1.84768319e13f * v + 199361264.0f),
                           k * (19936.125f * v - 19936.125f * vv),
                           2.72867089e17f + 5.05309431e17f * v - 4.77554012e17f * vv,
                           3.24043659e15f + 6.0250977e15f * v - 5.80942591e15f * vv,
                           2.27935785e10f + 3.42649668e11f * v - 3.54364359e11f * vv,
                           677.828308f + 1106535.5f * v - 1107213.38f * vv, sampleRate());
    volumeSection.setCoefficients(b, a);
    const float spread = v * (1.0f - v);
    float c[2], d[1];
    TK::bilinearFirstOrder(c, d, 270000.0f * v, 27.0f * spread, 540000.0f + 1e6f * spread, 54.0f * spread,
                           sampleRate());
    coupling.setCoefficients(c, d);
}

// A Q = 1 peak of 5p dB at 3300 Hz and a first-order high shelf of 4p dB at 600 Hz.
void CalderBrolloKernel::designPresence()
{
    if (sampleRate() <= 0.0f) return;
    const float w = twoPi * TK::prewarpFrequency(3300.0f, sampleRate());
    const float k = TK::dbToGain(5.0f * presence / 2.0f);
    float b[3], a[2];
    TK::bilinearSecondOrder(b, a, 1.0f, k / w, 1.0f / (w * w), 1.0f, 1.0f / (k * w), 1.0f / (w * w),
                            sampleRate());
    peak.setCoefficients(b, a);
    const float ws = twoPi * TK::prewarpFrequency(600.0f, sampleRate()) / sampleRate();
    const float t = (1.0f - std::sin(ws)) / std::cos(ws);
    const float g = TK::dbToGain(4.0f * presence);
    shelf.setCoefficientValues((g + 1.0f + t * g - t) / 2.0f, (1.0f - g - t * g - t) / 2.0f, -t);
}

void CalderBrolloKernel::designToneStack()
{
    if (sampleRate() <= 0.0f || !stages.toneStack.isReady()) return;
    stages.toneStack.clearSystem();
    writeToneStack(stages.toneStack, bass, middle, treble);
    stages.toneStack.discretize(sampleRate());
}

void CalderBrolloKernel::writeToneStack(TK::StateSpaceFilter3d& s, float bassKnob, float middleKnob,
                                        float trebleKnob)
{
    const float a = std::pow(bassKnob, 3.321928f), b = middleKnob, c = trebleKnob;
    const float d = 25000.0f * b + 100000.0f, e = 8.75e9f * b + 2.5e10f;
    const float f = 2.5e9f + 6.25e8f * b - 6.25e8f * b * b;
    const float g = 6.25e15f * a * b + 2.5e15f * a * b - 6.25e14f * b + 2.5e16f * a - 1.5625e14f * b * b -
                    6.25e13f * b * b + 6.25e13f * b + 1.5625e14f * b + 6.25e14f;
    const float h = 6.25e9f * b + 1e11f * a + 2.75e10f, l = 1e11f * a - 2.5e9f * b + 2.5e9f;
    const float r = 45454544.0f;
    const float A[3][3] = {{-4e9f * d / e, 4e9f * d / e, -4e14f / e},
                           {(2.5e10f * a * b - 2.5e9f * b + 1e11f * a + f) * 1e7f / g,
                            -(2.5e10f * a * b + 6.25e9f * b + 1e11f * a + f + 2.5e10f) * 1e7f / g,
                            h * 1e7f / g},
                           {-l * r / g, h * r / g, -(3.5e11f * a + 3.375e10f) * r / g}};
    const float B[3] = {4e14f / e, -l * 1e7f / g, (3.5e11f * a - 8.75e9f * b + 8.75e9f) * r / g};
    const float C[3] = {-(250000.0f * c * d + 2.5e9f * b) / e,
                        (250000.0f * c * d - 6.25e9f * b - 2.5e10f) / e, (2.5e10f - 2.5e10f * c) / e};
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
            s.a(i, j) = A[i][j];
        s.b(i) = B[i];
        s.c(i) = C[i];
    }
    s.d() = (8.75e9f * b + 2.5e10f * c) / e;
}

void CalderBrolloKernel::processPreamp(const float* in, float* out, int n)
{
    applyBlockGain(in, out, n, inputTrim);
    volumeSection.process(out, out, n);
    highPass.process(out, out, n);
    stages.first.process(out, n, preampOversampling());
    coupling.process(out, out, n);
    lowPass.process(out, out, n);
    stages.second.process(out, n, preampOversampling());
    stages.toneStack.process(out, out, n);
}

void CalderBrolloKernel::processPowerAmp(float* samples, int n)
{
    stages.power.process(samples, n);
    peak.process(samples, samples, n);
    shelf.process(samples, samples, n);
}

} // namespace QN::ZRB::FX::VN3
