/*
 * The preamp half writes into its own output buffer and borrows scratch buffer 0 for the reverb,
 * which is tapped after the triode and mixed back in after the tone stack. Knob values are kept as
 * plain numbers, and the Volume, tone stack and MidBoost filters are recomputed from them by
 * design methods that do nothing until the kernel is prepared and has a sample rate. designStages
 * runs those same methods, so knobs set early take effect there. The tremolo is driven by `phase`
 * and `period`, counted in samples, which setRate and designStages keep in step with the rate.
 */
#include "dsp/amps/bass-acoustic/qv1200/QV1200Kernel.h"

#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The levels the model sets at creation: the input, and the power curve's drive and output.
const float inputGain = TK::dbToGain(-24.3792915f);
const float powerInputGain = TK::dbToGain(9.10345745f);
const float powerOutputGain = TK::dbToGain(-23.5862141f);
const float reverbScale = TK::dbToGain(-40.0f);
constexpr int lfoPoints = 102;

// The triode: inverting, held at cut-off from about -3.3 down.
constexpr CurveAnchor stagePoints[] = {{-4, 88.42},   {-3.3, 88.42}, {-2, 58.07},   {-1, 29.78},
                                       {-0.5, 15.03}, {0, 0},        {0.5, -15.26}, {1, -30.7},
                                       {2, -61.96},   {4, -123.5},   {6, -154},     {8, -156.5}};
// The power stage: odd and saturating.
constexpr CurveAnchor powerPoints[] = {{-10, -49.67}, {-5, -39.81}, {-2, -14.98}, {-1, -7.33}, {0, 0},
                                       {1, 7.33},     {2, 14.98},   {5, 39.81},   {10, 49.67}};
} // namespace

const StoredCurve QV1200Kernel::stageCurve{1201, -4.0f, 8.0f, 0.0f, 0.0f, stagePoints};
const StoredCurve QV1200Kernel::powerCurve{1001, -10.0f, 10.0f, 0.21094793f, 0.21056648f, powerPoints};

QV1200Kernel::QV1200Kernel()
{
    for (TK::FirstOrderSection* s : {&inputShelf, &secondShelf, &midBoostLowPass, &outputHighPass})
        s->init();
    volumeFilter.init();
    midBoostBell.init();
    spring.setLowPowerMode(false);
}

void QV1200Kernel::buildTables()
{
    loadStoredCurve(stage.table, stageCurve);
    loadStoredCurve(power.table, powerCurve);
    std::array<float, lfoPoints> sine;
    // Dividing by lfoPoints - 1 makes the first and last entries the same point of the sine, so
    // the wave closes on itself when the phase wraps from the end of a period to 0.
    for (int i = 0; i < lfoPoints; ++i)
        sine[size_t(i)] = float(std::sin(2.0 * std::numbers::pi * i / (lfoPoints - 1)));
    lfoWave.setTable(sine.data(), lfoPoints, 0.0f, 1.0f, 0.0f, 0.0f);
    spring.init(springResponse);
    toneStack.allocate();
}

void QV1200Kernel::freeTables()
{
    stage.table.release();
    power.table.release();
    lfoWave.release();
    toneStack.release();
    spring.release();
}

void QV1200Kernel::designStages()
{
    const float fs = sampleRate();
    // The tremolo restarts with each design, and its period is counted again at the new rate:
    // 48000 / 1.4 is cut down to 34285 samples.
    phase = 0;
    period = int(fs / rate);
    spring.setSampleRate(fs);
    float b[4], a[3];
    // Each lift multiplies both numerator terms, and the corner pairs are chosen so that the
    // shelves are unity at low frequencies: 2.3714 * 3688.4875 / 8746.782 is 1. Only the top is
    // raised, by 7.5 dB and 5.3 dB.
    const float inputLift = TK::dbToGain(7.5f), secondLift = TK::dbToGain(5.3f);
    TK::bilinearFirstOrder(b, a, inputLift * 3688.4875f, inputLift, 8746.782f, 1.0f, fs);
    inputShelf.setCoefficients(b, a);
    TK::bilinearFirstOrder(b, a, secondLift * 92.621086f, secondLift, 170.49431f, 1.0f, fs);
    secondShelf.setCoefficients(b, a);
    TK::bilinearFirstOrder(b, a, 0.0f, 1.0f, 94.24778f, 1.0f, fs);
    outputHighPass.setCoefficients(b, a);
    designVolume();
    designToneStack();
    designMidBoost();
}

void QV1200Kernel::designVolume()
{
    // A knob moved before preparation is only stored; the coefficients follow when designStages
    // calls this with a valid rate.
    if (!isPrepared() || sampleRate() <= 0.0f) return;
    const float x = std::pow(volume, 3.321928f), x2 = x * x;
    float b[4], a[3];
    // Numerator terms come first, then denominator terms, each in rising powers of s. At volume 0
    // the whole numerator is 0 and the network is silent, while the denominator keeps its constant
    // and stays usable. The numerator's constant is 0 at every setting, so DC is blocked.
    TK::bilinearThirdOrder(b, a, 0.0f, -8000.0f * x, 1.88f * x2 - 1.88f * x, 0.0f, -1600000.0f,
                           328.0f * x - 9176.0f, 2.13128f * x2 - 1.96728f * x - 0.188f, 5.64e-6f * (x2 - x),
                           sampleRate());
    volumeFilter.setCoefficients(b, a);
}

void QV1200Kernel::designToneStack()
{
    if (isPrepared() && sampleRate() > 0.0f) discretizeInto(toneStack, toneStackSystem(), sampleRate());
}

void QV1200Kernel::designMidBoost()
{
    if (!isPrepared() || sampleRate() <= 0.0f) return;
    const float fs = sampleRate();
    // The centre is prewarped so that the bilinear transform, which squeezes high frequencies,
    // puts it back at 800 Hz.
    const float w = 2.0f * std::numbers::pi_v<float> * TK::prewarpFrequency(800.0f, fs);
    const float q = 0.067f * w, w2 = w * w;
    float b[3], a[2];
    // At the centre the constant and the squared term cancel, leaving 1.5848932 / 0.6309573, about
    // 2.51 or 8 dB. Far below and far above it both polynomials agree and the gain is 1.
    TK::bilinearSecondOrder(b, a, 1.0f, 1.5848932f / q, 1.0f / w2, 1.0f, 0.6309573f / q, 1.0f / w2, fs);
    midBoostBell.setCoefficients(b, a);
    const float top = 2.0f * std::numbers::pi_v<float> * TK::prewarpFrequency(5000.0f, fs);
    TK::bilinearFirstOrder(b, a, top, 0.0f, top, 1.0f, fs);
    midBoostLowPass.setCoefficients(b, a);
}

ContinuousSystem<4> QV1200Kernel::toneStackSystem() const
{
    // Bass enters through a alone, and a occurs only in the middle four entries of the matrix
    // (rows and columns 1 and 2). Contour and treble reach the rest.
    const double a = std::pow(double(bass), 3.3219281);
    // The limit below 1 keeps the divisor u away from zero. With bass 0, contour 1 and treble 0, u
    // would be 0.31996 - 0.12257 - 0.19739, which is 0; at contour 0.99 it is still about 0.005.
    const double d = std::clamp(double(contour), 0.0, 0.99);
    const double e = std::clamp(double(treble), 0.01, 0.99);
    const double e2 = e * e, d2 = d * d;
    const double g = 2.023596121 + 1.248397677 * d + 1.426469397 * e - 1.426469397 * e2 +
                     0.4941697553 * d * e - 0.636816695 * d * e2;
    const double h = 1.496662955 + 0.6681531048 * d;
    const double o = -(3.16227766 * e + 0.316227766 * d + 1.411731098 * d * e);
    const double w = 1.496662955 * (e - 1.0) + 0.6681531048 * d * (e - 1.0);
    const double u = 0.3199586403 + 12.79834561 * a - 0.1225696361 * d + 0.2255446153 * e +
                     7.895560172 * a * d + 9.021784613 * a * e - 0.1474095164 * d * e - 0.1973890043 * d2 -
                     0.2255446153 * e2 - 9.021784613 * a * e2 + 0.1248550549 * d * e2 -
                     0.07813509888 * d2 * e + 0.1006895604 * d2 * e2 + 3.125403955 * a * d * e -
                     4.027582416 * a * d * e2;
    // Used for both a[1][2] and a[2][1]; the two have to stay equal when the formula is changed.
    const double v =
        852.2327158 *
        (0.7989899706 + 4.655179661 * a + 0.304736821 * d + 0.4330659925 * e - 1.924737744 * a * e -
         0.4811844361 * e2 + 0.2148144804 * d * e - 0.2148144804 * d * e2) /
        u;
    ContinuousSystem<4> s;
    s.a[0] = {16817.65219 * (-1.78260327 - 0.9214639504 * d - 1.25658919 * e - 0.5609773171 * d * e) / g,
              20030.69676 * h / g, -29979.20179 / g, 4740.128005 * o / g};
    s.a[1] = {245.8312784 * h / g,
              269.4996478 *
                  (-2.526628135 - 14.72097065 * a - 1.127958989 * d - 1.369474913 * e + 1.521638793 * e2 +
                   0.1642965474 * d2 - 0.6113727292 * d * e + 6.086555171 * a * e - 6.571861895 * a * d -
                   0.06793030325 * d2 * e + 0.6793030325 * d * e2 + 2.71721213 * a * d * e) /
                  u,
              v, 122.9156392 * w / g};
    s.a[2] = {-367.9265675 / g, v,
              2815.377758 *
                  (-0.3341051049 - 5.09898322 * a - 0.196117531 * e - 2.018397932 * a * e +
                   2.601028263 * a * e2 + 0.2106832893 * e2) /
                  u,
              183.9632837 * (1.0 - e) / g};
    s.a[3] = {2559.669123 * o / g, 5408.288124 * w / g, 8094.384484 * (1.0 - e) / g,
              2156.655464 *
                  (-3.753211683 - 2.127772174 * d - 0.7691007547 * e + 0.7691007547 * e2 -
                   0.2664384757 * d * e + 0.3433485512 * d * e2) /
                  g};
    s.b = {7959.565771 * (3.766436846 + 0.2655029252 * d + 2.655029252 * e + 1.185280916 * d * e) / g,
           206.3984587 * (-1.78260327 + 0.5609773172 * d * (1.0 - e)) / g,
           1525.714064 * (1.317714724 + 0.7588896003 * (e - e2)) / g,
           5983.434336 * (0.7392080705 * d + 1.352799083 * e) / g};
    s.c = {0.6399172807 * o / g, 1.352072031 * w / g, 2.023596121 * (1.0 - e) / g,
           0.3199586403 *
               (3.16227766 * e + 0.316227766 * d + 1.095503332 * d * e - 3.16227766 * e2 -
                1.411731098 * d * e2) /
               g};
    // The direct path from input to output, which bypasses the four states. It falls to 0 as
    // contour and treble both near 0.
    s.d = 1.495858584 * (0.7392080705 * d + 1.352799083 * e) / g;
    return s;
}

void QV1200Kernel::setVolume(float x)
{
    if (x == volume) return;
    volume = x;
    designVolume();
}

void QV1200Kernel::setTreble(float x)
{
    if (x == treble) return;
    treble = x;
    designToneStack();
}

void QV1200Kernel::setBass(float x)
{
    if (x == bass) return;
    bass = x;
    designToneStack();
}

void QV1200Kernel::setContour(float x)
{
    if (x == contour) return;
    contour = x;
    designToneStack();
}

void QV1200Kernel::setRate(float x)
{
    // Spans 1.4 Hz at 0 to 10 Hz at 1, so the division below cannot meet a zero rate while x stays
    // in that range. The phase is left running: if it stands at 30000 when the period drops to
    // 4800, the next step folds it to 30001 % 4800 = 1201.
    rate = 1.4f + 8.6f * x;
    period = int(sampleRate() / rate);
}

// Reverb at 0 stops the send and clears the spring, so that a later level starts from silence.
void QV1200Kernel::setReverb(float x)
{
    if (x == 0.0f) spring.clear();
    // Full travel gives 0.01 and half travel 0.001. A result of 0 makes processPreamp skip the
    // spring altogether, which would otherwise hold its old tail until the knob came up again.
    reverbGain = std::pow(x, 3.321928f) * reverbScale;
}

// Either way the MidBoost filters start again from silence.
void QV1200Kernel::setMidBoost(float on)
{
    midBoost = on != 0.0f;
    midBoostBell.clearState();
    midBoostLowPass.clearState();
    designMidBoost();
}

void QV1200Kernel::clearPreampOversampling()
{
    stage.clear();
    power.clear();
}

void QV1200Kernel::clearState()
{
    // The tremolo phase is not touched here; designStages is what sets it back to 0.
    for (TK::FirstOrderSection* s : {&inputShelf, &secondShelf, &midBoostLowPass, &outputHighPass})
        s->clearState();
    volumeFilter.clearState();
    midBoostBell.clearState();
    spring.clear();
    toneStack.resetState();
    clearPreampOversampling();
}

// The gain 1 + depth k (L - 1) / 2 over one period of the sine L, its swing lessened at fast rates.
void QV1200Kernel::tremolo(float* samples, int n)
{
    // At 1.4 Hz k is about 0.97 and at 10 Hz about 0.39. With depth 1 the gain therefore dips to
    // about 0.03 on the slow setting but only to 0.61 on the fast one, and peaks at 1 on both.
    const float k = 64.0f / (rate * rate + 64.0f);
    for (int i = 0; i < n; ++i)
    {
        const float l = lfoWave.lookup(float(phase) / float(period));
        samples[i] *= 1.0f + 0.5f * depth * k * (l - 1.0f);
        // An integer remainder by 0 is undefined, so a period of 0 just counts on; a remainder by
        // -1 is 0 wherever it is defined, and is given directly.
        phase = period == 0 ? phase + 1 : period == -1 ? 0 : (phase + 1) % period;
    }
}

void QV1200Kernel::processPreamp(const float* in, float* out, int n)
{
    applyBlockGain(in, out, n, inputGain);
    inputShelf.process(out, out, n);
    tremolo(out, n);
    volumeFilter.process(out, out, n);
    secondShelf.process(out, out, n);
    stage.process(out, n, preampOversampling());
    float* send = scratchBuffer(0);
    // Decided once for the block, so that the mix further down adds the send buffer only when this
    // block has filled it.
    const bool reverb = reverbGain > 0.0f && spring.isReady();
    if (reverb)
    {
        // Has to run before the tone stack overwrites `out`: the spring is fed the triode's
        // output, and its return is not shaped by the tone knobs.
        spring.process(out, send, n);
        applyBlockGain(send, n, reverbGain);
    }
    toneStack.process(out, out, n);
    if (reverb) TK::addTo(out, send, n);
    if (midBoost)
    {
        midBoostBell.process(out, out, n);
        midBoostLowPass.process(out, out, n);
    }
}

void QV1200Kernel::processPowerAmp(const float* in, float* out, int n)
{
    applyBlockGain(in, out, n, powerInputGain);
    power.process(out, n, powerAmpOversampling());
    outputHighPass.process(out, out, n);
    applyBlockGain(out, n, powerOutputGain);
}

} // namespace QN::ZRB::FX::VN3
