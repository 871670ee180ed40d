/*
 * Runs a guitar preamp as a chain of linear sections around two table-driven triodes, then passes
 * the block to a circuit-solved power stage. Knob setters store their value and redesign one
 * section. The design methods return early while there is no sample rate, so a knob set before
 * then takes effect when designStages runs. That method designs everything from the stored knobs
 * and finishes by clearing the signal state.
 */
#include "dsp/amps/american/calder/DrKZWreckKernel.h"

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
// About 0.119 as a factor; it sets how hard the first triode is driven.
const float inputGain = TK::dbToGain(-18.5172253f);

// The rows rise in grid voltage and start and end exactly at the table ranges given below. Both
// curves pass through 0 at grid 0 and fall as the grid rises, so each stage inverts.
constexpr CurveAnchor firstRows[] = {{-5.0, 173.55},  {-1.0, 46.9458}, {0.0, 0.0},
                                     {1.0, -47.4134}, {3.0, -117.861}, {8.0, -133.759}};
constexpr CurveAnchor secondRows[] = {{-4.0, 81.9848}, {-1.0, 28.7471}, {0.0, 0.0},
                                      {1.0, -29.9379}, {4.0, -120.876}, {8.0, -153.741}};
// 1301 points over 13 V and 1201 over 12 V give both tables a spacing of 0.01 V. lookahead keeps
// its default of false, so oversampling takes the plain half-band path.
constexpr TriodeCurveData firstTriode{1301, -5.0, 8.0, -0.270074397, firstRows};
constexpr TriodeCurveData secondTriode{1201, -4.0, 8.0, -0.430288017, secondRows};

} // namespace

DrKZWreckKernel::DrKZWreckKernel() : stages(CalderHeadPowers::drKZWreck) {}

void DrKZWreckKernel::buildTables()
{
    stages.prepare(firstTriode, secondTriode);
}

// Every section at the rate, then the kernel cleared.
void DrKZWreckKernel::designStages()
{
    const float fs = sampleRate();
    // The shelf is unity at DC only if p = g z: 6.5 dB is a gain of 2.1135, and 2.1135 * 64.829
    // gives 137.016. Changing the gain or one corner alone breaks this; the second coupling
    // follows the same rule.
    designUnityShelf(inputCoupling, 6.5f, 64.8292694f, 137.015945f, fs);
    designPrewarpedLowPass(lowPass, 11000.0f, fs);
    designUnityShelf(secondCoupling, 5.3f, 69.4658127f, 127.870728f, fs);
    // 94.2477798 rad/s is 15 Hz.
    designHighPass(highPass, 94.2477798f, fs);
    designVolume();
    designToneStack();
    designCut();
    stages.power.setSampleRate(fs);
    // Comes last because states left from the old rate or coefficients do not fit the new sections
    // and could sound as a transient.
    clearState();
}

void DrKZWreckKernel::clearState()
{
    for (TK::FirstOrderSection* f : {&inputCoupling, &lowPass, &secondCoupling, &highPass, &cut})
        f->clearState();
    volumeSection.clearState();
    stages.reset();
}

void DrKZWreckKernel::setVolume(float x)
{
    if (x == volume) return;
    volume = x;
    designVolume();
}

void DrKZWreckKernel::setBass(float x)
{
    if (x == bass) return;
    // The floor keeps the tone stack's equations solvable, since one of their denominators is
    // proportional to the tapered bass.
    bass = std::max(x, 0.01f);
    designToneStack();
}

void DrKZWreckKernel::setTreble(float x)
{
    if (x == treble) return;
    treble = x;
    designToneStack();
}

void DrKZWreckKernel::setCut(float x)
{
    if (x == cutValue) return;
    cutValue = x;
    designCut();
}

// The Volume pot (log taper) between the first triode's coupling and the second's grid.
void DrKZWreckKernel::designVolume()
{
    if (sampleRate() <= 0.0f) return;
    // Half rotation gives x = 0.1. At 0 the whole numerator below vanishes and the section passes
    // nothing.
    const float x = std::pow(volume, 3.321928f);
    float b[4], a[3];
    TK::bilinearThirdOrder(b, a, 0.0f, 20000.0f * x, x * (1.0f - x), 0.0f, 8e7f, 27984.0f - 400.0f * x,
                           0.64272f + 1.9888f * x - 2.08f * x * x,
                           2.376e-6f + 2.2824e-5f * x - 2.52e-5f * x * x, sampleRate());
    volumeSection.setCoefficients(b, a);
}

// A shelf of -26 c^4 dB above 100 + 2700 c^4 Hz, unity at DC.
void DrKZWreckKernel::designCut()
{
    if (sampleRate() <= 0.0f) return;
    // The fourth power keeps the lower half of the knob gentle: 0.5 gives 0.0625, a shelf of only
    // -1.6 dB around 269 Hz, against -26 dB around 2800 Hz at full.
    const float c4 = cutValue * cutValue * cutValue * cutValue;
    const float w = twoPi * (100.0f + 2700.0f * c4);
    const float dB = -26.0f * c4;
    // The corners lie half the shelf's gain above and below w, which makes g z equal p and so
    // holds DC at unity. With the knob at 0 they coincide and the section is flat.
    designUnityShelf(cut, dB, TK::dbToGain(-dB / 2.0f) * w, TK::dbToGain(dB / 2.0f) * w, sampleRate());
}

void DrKZWreckKernel::designToneStack()
{
    if (sampleRate() <= 0.0f || !stages.toneStack.isReady()) return;
    // Each redesign starts again from the continuous system, because discretize needs analog
    // entries and not the result of its last run.
    stages.toneStack.clearSystem();
    writeToneStack(stages.toneStack, bass, treble);
    stages.toneStack.discretize(sampleRate());
}

void DrKZWreckKernel::writeToneStack(TK::StateSpaceFilter4d& s, float bassKnob, float trebleKnob)
{
    // The tapered bass is halved, so a stays within 0.5. At the 0.01 floor it is about 1.1e-7,
    // tiny but not zero.
    const double a = 0.5 * std::pow(double(std::max(bassKnob, 0.01f)), 3.3219281);
    const double b = std::pow(double(trebleKnob), 3.3219281), c = b * b, m = a * a;
    const double f = 1.56019999 * c + 1.532088278 * a * b - 1.546144134 * a * c + 0.6409434729 * a -
                     1.546144134 * b - 0.6465911091;
    // o equals -a f, so it would be 0 at zero bass, and t and two diagonal entries of A divide by
    // it. At bass and treble 0.5, a is 0.05, b is 0.1, f is about -0.747 and o about 0.037.
    const double o = 0.6465911091 * a + 1.546144134 * a * b - 1.56019999 * a * c - 0.6409434729 * m +
                     1.546144134 * m * c - 1.532088278 * m * b;
    const double g = 0.9954853043 * a - 1.004535171, h = 1.004987562 - 0.9950371902 * a;
    const double l = 0.09491579958 - 0.09491579958 * a + 10.53565375 * b - 10.44073795 * a * b;
    // u and v are -g and -h times (1 - b). At full treble both vanish, which uncouples the fourth
    // state from the second and third.
    const double u = 1.004535171 - 0.9954853043 * a + 0.9954853043 * a * b - 1.004535171 * b;
    const double v = 0.9950371902 * a - 0.9950371902 * a * b + 1.004987562 * b - 1.004987562;
    const double w = 0.675996991 - 0.6700813451 * a + 1.478911476 * b + 1.478911476 * a * c -
                     1.465466826 * a * b - 1.492356126 * c;
    const double t = (0.468033103 + 1.119171957 * b - 1.129346247 * c + 0.9765488006 * a -
                      2.136601009 * a * b + 1.119171957 * a * c + 1.017429052 * m * b - 1.426231563 * m) *
                     62.79578254 / o;
    const double q = 3.000150011 * a * b + 0.3300165012 * a - 3.030151511 * b - 0.3300165012;
    const double A[4][4] = {
        {(0.6437860905 + 1.567119558 * b - 0.6381134068 * a - 1.553001364 * a * b) * 21182.64959 / f,
         g * 13277.81724 / f, h * 12076.17899 / f, l * 547.1003459 / f},
        {g * 28.36624592 / f,
         (-0.4572722829 - 1.093440426 * b + 1.103380794 * c - 1.093440426 * a + 2.186880853 * a * b -
          1.093440426 * a * c - 1.093440426 * m * b + 1.532784272 * m) *
             64.27353255 / o,
         t, u * 12.25853324 / f},
        {h * 25.79910967 / f, t,
         (-0.2144797122 - 0.5128690208 * b + 0.5175314665 * c - 2.339613016 * a - 3.729956515 * a * b +
          4.196201079 * a * c + 2.526949861 * m - 4.662445644 * m * c + 4.196201079 * m * b) *
             137.0316318 / o,
         v * 11.14913987 / f},
        {l * 0.5471003459 / f, u * 5.738036837 / f, v * 5.218746324 / f, w * 17.55631342 / f}};
    const double B[4] = {
        (1.627002703 * a * b + 0.6090899477 * a - 1.641793636 * b - 0.6150329378) * 20219.19426 / f,
        (1.748763911 + 0.5718324776 * b - 1.725787709 * a - 0.5718324776 * a * b) * 11.17289696 / f,
        (0.6681311801 + 1.511679188 * b - 0.6615160199 * a - 1.496712068 * a * b + 1.496712068 * a * c -
         1.511679188 * c) *
            426.8707046 / (-f),
        q * 1.730862343 / f};
    const double C[4] = {l * 0.02692226092 / f, u * 0.2823630547 / f, v * 0.2568092878 / f,
                         w * 0.8639286271 / f};
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
            s.a(i, j) = A[i][j];
        s.b(i) = B[i];
        s.c(i) = C[i];
    }
    // q and f are both negative, so the direct gain is positive: at bass 0.5 it is about 0.069
    // with treble at 0.5 and 0.45 at full.
    s.d() = q * 0.08517400504 / f;
}

void DrKZWreckKernel::processPreamp(const float* in, float* out, int n)
{
    // This copy moves the signal into out, and each later step works there in place. Their order
    // matters around the triodes: the volume sets the drive into the second one, while the tone
    // stack and cut shape what it has already distorted.
    for (int t = 0; t < n; ++t)
        out[t] = in[t] * inputGain;
    inputCoupling.process(out, out, n);
    stages.first.process(out, n, preampOversampling());
    lowPass.process(out, out, n);
    volumeSection.process(out, out, n);
    secondCoupling.process(out, out, n);
    stages.second.process(out, n, preampOversampling());
    stages.toneStack.process(out, out, n);
    highPass.process(out, out, n);
    cut.process(out, out, n);
}

} // namespace QN::ZRB::FX::VN3
