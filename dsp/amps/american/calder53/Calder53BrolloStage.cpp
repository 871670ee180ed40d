/*
 * Runs the preamp half: an input gain, a tabulated inverting curve at the oversampled rate, then a
 * four-state linear network at the base rate. A change of rate, Tone or Volume redesigns the
 * network through rebuild, which waits until prepare has allocated it and a positive rate is set,
 * so these calls may come in any order. Audio needs both prepare and setMaxBlockSize first; until
 * then process gives silence.
 */
#include "dsp/amps/american/calder53/Calder53BrolloStage.h"

#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/units/NonFinite.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr int curvePoints = 1001;
// The end slopes, 0 below and slopeAbove above, go to the interpolation and to the table alike, so
// a change here reaches both.
constexpr float curveLow = -2.0f, curveHigh = 8.0f, slopeAbove = -1.6601563f;
} // namespace

const std::array<float, 1001>& brolloStageCurve()
{
    // Built on the first call and kept for the life of the program; a concurrent first call waits
    // for it to finish.
    static const auto values = []
    {
        // The curve passes through (0, 0), so silence stays silence, and it is lopsided: -1 gives
        // 11.209 but +1 gives -23.907.
        constexpr CurveAnchor anchors[] = {{-2.0, 12.958}, {-1.5, 12.621}, {-1.0, 11.209}, {-0.5, 7.2442},
                                           {0.0, 0.0},     {0.5, -10.287}, {1.0, -23.907}, {1.5, -40.052},
                                           {2.0, -56.993}, {3.0, -83.039}, {4.0, -93.902}, {5.0, -100.75},
                                           {6.0, -105.17}, {7.0, -108.1},  {8.0, -110.11}};
        return toFloatTable<curvePoints>(
            monotoneCubic(anchors, uniformGrid(curveLow, curveHigh, curvePoints), 0.0, slopeAbove));
    }();
    return values;
}

ContinuousSystem<4> brolloToneNetwork(float tone, float volume)
{
    // Half a turn gives 0.5^3.321928 = 0.1, the exponent being log2 of 10.
    const float a = std::pow(tone, 3.321928f);
    // The limits keep the divisors off zero: v = 0 makes q3 zero, and v = 1 with a = 0 makes all
    // three zero.
    const float v = std::clamp(volume, 1e-7f, 0.99f);
    const float q1 = -1.207163e22f * a * v + 1.252597e22f * a - 1.817365e21f * v + 1.817365e21f;
    const float q2 = -7.357689e16f * a * v + 7.634611e16f * a - 1.107689e16f * v + 1.107689e16f;
    // Equal to 1e6 v q2 up to rounding, so a change to q2 has to be made here too.
    const float q3 =
        -7.357689e22f * a * v * v + 7.634611e22f * a * v - 1.107689e22f * v * v + 1.107689e22f * v;
    ContinuousSystem<4> s;
    s.a[0] = {(3.008196e22f * a * v - 3.350074e22f * a + 1.367514e22f * v - 1.367514e22f) / q1,
              (1.076735e22f * v - 1.076735e22f) / q1, -2.691838e21f * a / q1, -2.691838e21f * a / q1};
    s.a[1] = {(2.5e18f * v - 2.5e18f) / q2, (2.943076e18f * v - 3.053845e18f) / q2, 1.107689e17f / q2,
              1.107689e17f / q2};
    s.a[2] = {-6.25e17f * a / q2, 1.107689e17f / q2, (-7.357689e17f * a - 1.107689e17f) / q2,
              (-7.357689e17f * a - 1.107689e17f) / q2};
    // The last entry has no v on top and grows as 1/v, so at low Volume state 3, the output,
    // decays faster and shrinks with v.
    s.a[3] = {-3.472222e26f * a * v / q3, 6.153827e25f * v / q3,
              (-4.087605e26f * a * v - 6.153827e25f * v) / q3, (-4.24145e26f * a - 6.153826e25f) / q3};
    s.b = {(2.691838e21f * a - 1.076735e22f * v + 1.076735e22f) / q1, (-2.943076e18f * v + 2.943076e18f) / q2,
           7.357689e17f * a / q2, 4.087605e26f * a * v / q3};
    s.c = {0.0, 0.0, 0.0, 1.0};
    return s;
}

Calder53BrolloStage::Calder53BrolloStage() : inputGain(TK::dbToGain(3.0f))
{
    reset();
}

void Calder53BrolloStage::prepare()
{
    curve.release();
    curve.setTable(brolloStageCurve().data(), curvePoints, curveLow, curveHigh, 0.0f, slopeAbove);
    toneNetwork.allocate();
    ready = true;
    // Has to follow allocate, as rebuild returns at once on a network that is not ready. Knob
    // values and a rate set earlier take effect here.
    rebuild();
}

void Calder53BrolloStage::release()
{
    work.init();
    curve.release();
    toneNetwork.release();
    ready = false;
}

void Calder53BrolloStage::setSampleRate(float fs)
{
    if (fs == sampleRate) return;
    sampleRate = fs;
    rebuild();
}

void Calder53BrolloStage::setMaxBlockSize(int n)
{
    maxBlockSize = n;
    TK::allocateSampleBuffer(work, 2 * n);
}

void Calder53BrolloStage::setTone(float x)
{
    // An unchanged value returns before the power function and the discretisation are paid for.
    if (x == tone) return;
    tone = x;
    rebuild();
}

void Calder53BrolloStage::setVolume(float x)
{
    if (x == volume) return;
    volume = x;
    rebuild();
}

void Calder53BrolloStage::reset()
{
    // The half-band states too: a reset then replays a block exactly.
    curveRate.clear();
    toneRun.reset();
}

void Calder53BrolloStage::rebuild()
{
    if (!toneNetwork.isReady() || sampleRate <= 0.0f) return;
    const ContinuousSystem<4> s = brolloToneNetwork(tone, volume);
    toneNetwork.clearSystem();
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
            toneNetwork.a(r, c) = s.a[size_t(r)][size_t(c)];
        toneNetwork.b(r) = s.b[size_t(r)];
        toneNetwork.c(r) = s.c[size_t(r)];
    }
    toneNetwork.discretize(double(sampleRate));
    // Takes its matrices from the discretised network, so it has to come after discretize.
    toneRun.design(TK::ChunkedStateSpace<4>::systemOf(toneNetwork));
}

void Calder53BrolloStage::process(float* out, int n)
{
    if (!ready || !work.data || n < 1 || n > maxBlockSize)
    {
        // A negative n is raised to 0 and writes nothing.
        std::fill(out, out + std::max(n, 0), 0.0f);
        return;
    }
    // 3 dB is a factor of about 1.41, so an input of 1 lands between the anchors at 1.0 and 1.5,
    // giving an output between -23.907 and -40.052.
    TK::multiplyBy(out, inputGain, n);
    curveRate.process(curve, out, n, oversampling, work.data.get());
    toneRun.process(out, out, n);
    if (!toneRun.isFinite() || !TK::allFinite(out, n))
    {
        // An infinite input sample left the numbers: the network back to rest, the block silent.
        toneRun.reset();
        std::fill(out, out + n, 0.0f);
    }
}

} // namespace QN::ZRB::FX::VN3
