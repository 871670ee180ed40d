#include "dsp/effects/drive/BoltHM2Kernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/AnalogPrototype.h"
#include "dsp/blocks/filters/BiquadWavefront.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <cmath>
#include <type_traits>

using namespace QN::ZRB::TK;

namespace
{
constexpr AnalogPrototype<2> inputBandpassPrototype{{0.0f, -1.6976874f, 1.5357677e-9f},
                                                    {92.900345f, 0.112109445f, 3.8003037e-7f}};
constexpr AnalogPrototype<2> stageFilterPrototype{{0.0f, -6.0911036f, -15.236896f},
                                                  {346.39835f, 853.27747f, 1.0391436f}};
constexpr float bias = 0.1f;
constexpr float distRangeDb = 24.0f;
constexpr float distShelfHz = 25.0f;
constexpr double colorLowEnds = 2.5;             // s^0 terms of the low peak
constexpr double colorLowSquare = 8.38723e-6;    // s^2 terms: the centre at sqrt(2.5 / 8.38723e-6) rad/s
constexpr float colorHighCentre = 6911.504f;     // 2 pi 1100 rad/s
constexpr float colorHighSquare = 2.0934129e-8f; // 1 / centre^2
constexpr float colorHighRangeDb = 23.0f;

// The clipping curve at x = -4.5 + 0.045 i, nearly odd, held flat beyond both ends.
constexpr int curveSize = 201;
constexpr float curveMin = -4.5f, curveMax = 4.5f;
constexpr float curveTable[curveSize] = {
    -0.501613796f,  -0.501000226f,  -0.500370324f,   -0.499735892f,   -0.499092907f,   -0.498441011f,
    -0.497779906f,  -0.497109413f,  -0.496429086f,   -0.495739013f,   -0.495038509f,   -0.494327486f,
    -0.493605614f,  -0.492872506f,  -0.492127895f,   -0.491371304f,   -0.490602404f,   -0.489820689f,
    -0.48902601f,   -0.488217711f,  -0.487395406f,   -0.486558497f,   -0.485706687f,   -0.484839201f,
    -0.483955711f,  -0.483055413f,  -0.48213771f,    -0.481202096f,   -0.480247706f,   -0.479273796f,
    -0.47827971f,   -0.477264404f,  -0.476227194f,   -0.475167006f,   -0.474082887f,   -0.472973794f,
    -0.471838415f,  -0.470675707f,  -0.469484299f,   -0.468262702f,   -0.467009515f,   -0.465723097f,
    -0.464401692f,  -0.463043302f,  -0.461645991f,   -0.460207611f,   -0.458725601f,   -0.457197487f,
    -0.455620497f,  -0.453991294f,  -0.452306598f,   -0.450562805f,   -0.448755711f,   -0.446880698f,
    -0.444932997f,  -0.442906886f,  -0.440796286f,   -0.438594192f,   -0.436293006f,   -0.433883995f,
    -0.431357294f,  -0.428701788f,  -0.42590481f,    -0.422951788f,   -0.41982621f,    -0.416508794f,
    -0.412977099f,  -0.409205198f,  -0.405162603f,   -0.400813401f,   -0.396115392f,   -0.391018212f,
    -0.385462612f,  -0.379377991f,  -0.372681409f,   -0.365276098f,   -0.357051611f,   -0.347886503f,
    -0.337655514f,  -0.326242089f,  -0.313559711f,   -0.29957521f,    -0.28432849f,    -0.267935693f,
    -0.250570595f,  -0.232432306f,  -0.213713303f,   -0.194578007f,   -0.175156295f,   -0.155547202f,
    -0.135828495f,  -0.1160748f,    -0.0963865593f,  -0.0769481212f,  -0.0581391715f,  -0.0407016017f,
    -0.0258051399f, -0.0145917404f, -0.00729377707f, -0.00292037101f, 4.87199827e-07f, 0.00292231701f,
    0.00729446299f, 0.0145963598f,  0.0257984493f,   0.0406988598f,   0.0581386499f,   0.0769514963f,
    0.0963872299f,  0.116074897f,   0.135828495f,    0.155547097f,    0.175156295f,    0.194577903f,
    0.213713095f,   0.232431993f,   0.250569791f,    0.267934412f,    0.284327f,       0.299573988f,
    0.313559592f,   0.326243401f,   0.337657899f,    0.347889513f,    0.357054502f,    0.365278691f,
    0.372683614f,   0.37937969f,    0.385463893f,    0.391019315f,    0.396116108f,    0.400813997f,
    0.40516299f,    0.409205496f,   0.412977308f,    0.416508913f,    0.419826388f,    0.422951907f,
    0.4259049f,     0.428701788f,   0.431357294f,    0.433883995f,    0.436293006f,    0.438594192f,
    0.440796286f,   0.442906886f,   0.444932997f,    0.446880698f,    0.448755711f,    0.450562805f,
    0.452306688f,   0.453991294f,   0.455620497f,    0.457197487f,    0.458725691f,    0.460207611f,
    0.461645991f,   0.463043302f,   0.464401692f,    0.465723097f,    0.467009515f,    0.468262702f,
    0.469484299f,   0.470675707f,   0.471838415f,    0.472973794f,    0.474082887f,    0.475167006f,
    0.476227194f,   0.477264404f,   0.47827971f,     0.479273796f,    0.480247706f,    0.481202096f,
    0.48213771f,    0.483055413f,   0.483955711f,    0.484839201f,    0.485706687f,    0.486558497f,
    0.487395406f,   0.488217711f,   0.48902601f,     0.489820689f,    0.490602404f,    0.491371304f,
    0.492127895f,   0.492872506f,   0.493605614f,    0.494327486f,    0.495038509f,    0.495739013f,
    0.496429086f,   0.497109413f,   0.497779906f,    0.498441011f,    0.499092907f,    0.499735892f,
    0.500370324f,   0.500996172f,   0.501613796f,
};
} // namespace

void BoltHM2Kernel::prepare()
{
    inputGain = dbToGain(11.034479f);
    curve.setTable(curveTable, curveSize, curveMin, curveMax, 0.0f, 0.0f);
    biasImage = curve.lookup(bias);
    level = 0.5f;
    outputTrim = dbToGain(-7.758622f);
    markPrepared();
}

void BoltHM2Kernel::release()
{
    curve.release();
    markReleased();
}

void BoltHM2Kernel::reset()
{
    for (BiquadSection* section :
         {&inputBandpass, &stageFilter, &distShelf, &colorLowFilter, &colorHighFilter})
        section->clearState();
}

void BoltHM2Kernel::setSampleRate(float hz)
{
    sampleRate = hz;
    inputBandpassPrototype.designInto(inputBandpass, hz);
    stageFilterPrototype.designInto(stageFilter, hz);
    designDistShelf();
    designColorLow();
    designColorHigh();
}

// A first-order low shelf that keeps DC and lowers everything above 25 Hz by 24 (1 - dist) dB.
void BoltHM2Kernel::designDistShelf()
{
    const float cut = distRangeDb * (1.0f - dist);
    float b[2], a[1];
    designOnePoleLowShelf(b, a, dbToGain(-cut), cut, distShelfHz, sampleRate);
    distShelf.setCoefficientValues(b[0], b[1], 0.0f, a[0], 0.0f);
}

// A peak at 86.9 Hz whose centre gain num1/den1 runs from about -20.8 dB to +20.8 dB.
void BoltHM2Kernel::designColorLow()
{
    const double x = colorLow;
    const float num1 = float(-0.0375 * x * x + 0.049875 * x + 0.0012375);
    const float den1 = float(-0.0375 * x * x + 0.025125 * x + 0.0136125);
    const AnalogPrototype<2> peak{{float(colorLowEnds), num1, float(colorLowSquare)},
                                  {float(colorLowEnds), den1, float(colorLowSquare)}};
    peak.designInto(colorLowFilter, sampleRate);
}

// A peak at 1100 Hz with centre gain g^2, from -23 dB to +23 dB along a cubic taper of the knob.
void BoltHM2Kernel::designColorHigh()
{
    const float h = 2.0f * colorHigh - 1.0f;
    const float m = std::fabs(h) * std::fabs(h) * std::fabs(h);
    const float g = dbToGain(std::copysign(colorHighRangeDb * m, h) / 2.0f);
    const float q = 0.6f * m + 0.01f;
    const AnalogPrototype<2> peak{{1.0f, g / (colorHighCentre * q), colorHighSquare},
                                  {1.0f, 1.0f / (g * colorHighCentre * q), colorHighSquare}};
    peak.designInto(colorHighFilter, sampleRate);
}

// The input sections and the tone sections each run as a wavefront, the curve between them: at step t the
// input sections work on samples t, t - 1 and t - 2, the tone sections on t - 2 and t - 3.
VANTOR_UNFUSED_SIMD_KERNEL void BoltHM2Kernel::process(const float* in, float* out, int n)
{
    using QN::ZRB::TK::BiquadWavefront;
    BiquadSection* const front[] = {&inputBandpass, &stageFilter, &distShelf};
    BiquadSection* const back[] = {&colorLowFilter, &colorHighFilter};
    BiquadWavefront driven(front, 3), tone(back, 2);
    const float gain = level * outputTrim, drive = inputGain, image = biasImage;
    constexpr int lag = 3;
    const Lanes4 frontLag{0, 1, 2, 3}, backLag{2, 3, 4, 5};
    // A step while the wavefronts fill or drain leaves the lanes without a sample as they are; inlined
    // into each of the block run's three loops, which a call would slow by a third.
    const auto step = [&](int t, auto filling) __attribute__((always_inline))
    {
        const float x = t < n ? in[t] * drive : 0.0f;
        driven.stepAt<decltype(filling)>(x, t, n, frontLag);
        const float clipped = curve.lookup(driven.y[2] + bias) - image;
        tone.stepAt<decltype(filling)>(clipped, t, n, backLag);
        if (t >= lag) out[t - lag] = tone.y[1] * gain;
    };
    BiquadWavefront::runBlock(n, lag, step);
    driven.store(front, 3);
    tone.store(back, 2);
}
