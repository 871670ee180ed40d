/*
 * Runs a block through a fixed input network, a biased gain stage and a diode clipper at the
 * processing rate, then through two shelves at the sample rate. Knob setters rewrite the
 * continuous matrices of the gain stage and clipper and discretise them again, while a change of
 * rate or oversampling also redoes the input network and shelves. The two biased circuits start
 * from a stored DC rest, and their constants have to agree with each other. A block that leaves a
 * circuit state non-finite ends in a reset.
 */
#include "dsp/effects/circuit/WendoDistKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/DiodeCurrent.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/units/NonFinite.h"

using namespace QN::ZRB::TK;

namespace
{
// About 0.708 in and 1.778 out, 2 dB up in total.
const float inputGain = dbToGain(-3.0f);
const float outputGain = dbToGain(5.0f);
// Half the supply, so the gain stage can swing 4.5 V either way before clampToRails holds it.
constexpr double bias = 4.5;
constexpr double supply = 9.0;
} // namespace

void WendoDistKernel::prepare()
{
    distStage.allocate();
    clippingCircuit.allocate();
    // An odd point count puts a sample exactly on 0 V: index 999 of 0 to 1998.
    diodeTable.allocateUniform(1999, -1.0f, 1.0f);
    fillAntiparallelDiodeCurve(diodeTable, 3, 0.0f, 0.0f);
    inputStage.allocate();
    markPrepared();
}

void WendoDistKernel::release()
{
    distStage.release();
    inputStage.release();
    diodeTable.release();
    clippingCircuit.release();
    releaseBuffer();
    markReleased();
}

// The input network's rest is zero: it is cleared too, so that a reset kernel plays as a fresh one.
void WendoDistKernel::reset()
{
    clearConverters();
    inputStage.resetState();
    lowShelf.clearState();
    highShelf.clearState();
    // The biased circuits restart from their DC rest, as zeroed states would make the 4.5 V bias
    // sound as a thump.
    loadOperatingPoint();
}

void WendoDistKernel::loadOperatingPoint()
{
    // The lists are the six states, the three inputs and the diode current. The first input is the
    // gain stage's own resting output, 4.5 * 0.99999 = 4.499955, so the two circuits must be
    // changed together. State 0 is the bias less that input, and state 5 is -0.95 * 4.5 = -4.275.
    clippingCircuit.load({0.00004482269287402819, -2.8675267049098688e-15, -2.3828467762548736e-15,
                          -2.172653882797604e-15, -6.42703652841933e-16, -4.275000000013034},
                         {4.499955177307129, bias, supply}, {0.0});
    const double rest[] = {4.499999999997239, 4.499955000450297, -6.258071128363921e-12};
    std::copy(std::begin(rest), std::end(rest), distStage.x);
}

void WendoDistKernel::setSampleRate(float hz)
{
    setSampleRateValue(hz);
    updateAll();
}

void WendoDistKernel::setOversampling(bool on)
{
    // The processing rate changes with this flag, so every discretised system has to be rebuilt.
    oversampling = on ? 1 : 0;
    updateAll();
}

void WendoDistKernel::setTone(float value)
{
    tone = value;
    updateCircuits();
}

void WendoDistKernel::setDist(float value)
{
    dist = value;
    updateCircuits();
}

void WendoDistKernel::setLevel(float value)
{
    level = value;
    updateCircuits();
}

void WendoDistKernel::updateAll()
{
    updateCircuits();
    updateInputStage();
    updateShelves();
}

// Dist enters the first circuit, Tone and Level the second; the input network depends on no knob
// and is left out.
void WendoDistKernel::updateCircuits()
{
    updateGainStage();
    updateClippingCircuit();
}

void WendoDistKernel::updateInputStage()
{
    StateSpaceFilter3d& f = inputStage;
    f.clearSystem();
    const double a[3][3] = {{-2733191834.7595797, -2733191813.482984, -21276808.510638297},
                            {-27331918134.82984, -27331918134.82984, -212768085.10638297},
                            {-4282000333333.3335, -4282000333333.3335, -33333673758.86525}};
    // Each entry equals the first column of a, so the input acts as if added to state 0.
    const double b[3] = {-2733191834.7595797, -27331918134.82984, -4282000333333.3335};
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
            f.a(r, c) = a[r][c];
        f.b(r) = b[r];
        f.c(r) = 1.0;
    }
    f.d() = 1.0;
    f.discretize(processingRate());
}

// The gain stage: an op-amp stage whose gain Dist sets, biased at 4.5 V.
void WendoDistKernel::updateGainStage()
{
    StateSpaceFilter3dThreeInput& f = distStage;
    const double b = dist;
    // For b from 0 to 1, c runs from -1 to about -0.045 and never reaches zero. The entry a(2, 2)
    // also divides by b, so Dist has to stay above 0.
    const double c = 0.955109837540105 * b - 1.0;
    f.clearSystem();
    f.a(0, 0) = -21.27659574468085;
    f.a(1, 0) = -9.551002865372396 / c;
    f.a(1, 1) = 9.55109837540105 / c;
    f.a(1, 2) = 0.00009551002865372396 / c;
    f.a(2, 0) = -38204.01146148959 / c;
    f.a(2, 1) = 38204.3935016042 / c;
    f.a(2, 2) = (1.0 - 0.9551002865372397 * b) * 40000.0 / (c * b);
    f.b(0, 0) = -21.27659574468085;
    f.b(0, 1) = 21.27659574468085;
    f.b(1, 0) = -9.551002865372396 / c;
    f.b(2, 0) = -38204.01146148959 / c;
    f.c(0) = (0.9551098376313276 * b - 1.0) * 0.9999900000044899 / c;
    f.c(1) = -9.551002865372397e-11 / c;
    f.c(2) = (0.9551098375401041 * b - 1.0) * 0.9999900000999999 / c;
    // Same factor as c(0): the output sees state 0 plus the signal. At rest that is 4.5 + 0, which
    // carries the bias on to the clipper.
    f.d(0) = (0.9551098376313276 * b - 1.0) * 0.9999900000044899 / c;
    f.discretize(processingRate());
}

// The diode clipper with the tone and level pots.
void WendoDistKernel::updateClippingCircuit()
{
    auto& k = clippingCircuit;
    const double m = tone;
    const double l = level;
    const double v = m * l;
    const double j = (0.9232663110381617 * m - 1.0) * l;
    const double p = 1.0 + 0.2 * m - 0.18465326220763234 * m * m;
    const double s = 1.0 + 0.09900990099009901 * l - 0.09900990099009901 * l * l;
    // With m and l in 0 to 1, each positive term is outweighed by a negative one, so den is at
    // most -1 and the divisions below hold.
    const double den = -1.0 - 0.2 * m + 0.18465326220763234 * m * m + 0.018282501208676468 * m * m * l -
                       0.09900990099009901 * l + 0.09900990099009901 * l * l - 0.019801980198019802 * m * l;
    // Mirrored entries share a polynomial and differ by a fixed factor: a(1, 2) is 2.2 times a(2,
    // 1) through q2, and a(1, 3) is 10 times a(3, 1) through q3. Change both of a pair together.
    const double q1 = 0.2 * m + 0.019801980198019802 * v + s;
    const double q2 = 0.14925373134328357 * m * m + 0.014777597162701345 * m * m * l - 1.0 - 0.2 * m -
                      0.09900990099009901 * l + 0.09900990099009901 * l * l - 0.019801980198019802 * v;
    const double q3 = 0.09900990099009901 * l * l - 0.016005779682445858 * v + 0.14925373134328357 * m * m +
                      0.014777597162701345 * m * m * l - 0.16165837479270315 * m - 0.09900990099009901 * l -
                      1.0;
    k.clearSystem();
    k.a(0, 0) = k.a(0, 1) = -967.1179883945841;
    k.a(1, 0) = -45454.545454545456;
    k.a(1, 1) =
        (q1 - 0.17806907506513364 * m * m - 0.01763060149159739 * m * m * l) * 73906.83732738814 / den;
    k.a(1, 2) = q2 * 13746.40951990152 / den;
    k.a(1, 3) = q3 * 18193.77730575201 / den;
    k.a(1, 4) = -69.06722678833333 * v / den;
    k.a(2, 1) = q2 * 6248.3679635916 / den;
    k.a(2, 2) = (q1 - 0.14925373134328357 * m * m - 0.014777597162701345 * m * m * l) * 6248.3679635916 / den;
    k.a(2, 3) = s * 1585.4067967321969 / den;
    k.a(2, 4) = 31.394193994696966 * v / den;
    k.a(3, 1) = q3 * 1819.377730575201 / den;
    k.a(3, 2) = s * 348.7894952810833 / den;
    k.a(3, 3) = (1.0 + 0.09900990099009901 * l - 0.0941378973079372 * l * l + 0.009831265727599688 * v -
                 0.013229873138217283 * m * m * l + 0.09929578384875684 * m - 0.13362171869599457 * m * m) *
                2032.2213908131985 / den;
    k.a(3, 4) = 9.900990099009901 * j / den;
    k.a(4, 1) = -14.695154635815602 * v / den;
    k.a(4, 2) = 14.695154635815602 * v / den;
    k.a(4, 3) = 21.06593638087213 * j / den;
    k.a(4, 4) = 21.06593638087213 * p / den;
    k.a(5, 1) = -5.964896858992423 * v / den;
    k.a(5, 2) = 5.964896858992423 * v / den;
    k.a(5, 3) = 8.550855085508552 * j / den;
    k.a(5, 4) = 8.550855085508552 * p / den;
    k.a(5, 5) = -9.090909090909092;
    k.b(0, 0) = -967.1179883945841;
    k.b(0, 1) = 967.1179883945841;
    k.b(1, 0) = -45454.545454545456;
    k.b(1, 1) = 45454.545454545456;
    k.b(5, 1) = -8.636363636363637;
    // The diode current drives state 1 alone, and the port voltage is state 1 itself.
    k.c(1, 0) = -100000000.0;
    k.d(0, 1) = 1.0;
    // At Level 0 both v and j vanish, so states 1 to 3 reach neither the output nor states 4 and
    // 5.
    k.Co[1] = 0.5964896858992423 * v / den;
    k.Co[2] = -0.5964896858992423 * v / den;
    k.Co[3] = -0.8550855085508551 * j / den;
    k.Co[4] = -0.8550855085508551 * p / den;
    k.Co[5] = 0.9090909090909091;
    // Cancels the bias at rest: 0.90909 * -4.275 + 0.863636 * 4.5 = 0.
    k.Do[1] = 0.8636363636363636;
    // The self-coupling exists only after discretisation and moves with the rate and the knobs, so
    // the table is sheared again here each time.
    if (k.discretize(processingRate())) diodeTable.applySeriesResistance(float(k.k(0, 0)));
}

void WendoDistKernel::updateShelves()
{
    double b[3], a[2];
    // Designed at sampleRate, not the processing rate, because process runs the shelves after the
    // oversampled part.
    designBiquadLowShelfD(b, a, 1.0f, 3.5f, 200.0f, 0.5f, sampleRate);
    lowShelf.setCoefficientValues(b[0], b[1], b[2], a[0], a[1]);
    designBiquadHighShelfD(b, a, 1.0f, -4.0f, 15000.0f, 0.35f, sampleRate);
    highShelf.setCoefficientValues(b[0], b[1], b[2], a[0], a[1]);
}

void WendoDistKernel::runChain(float* samples, int n)
{
    inputStage.process(samples, samples, n);
    // The stepper carries the gain stage's state through the run; keep stores it back, without
    // which the next block would start from old state.
    auto gainStage = distStage.stepper();
    clippingCircuit.run<0b110>(
        samples, n,
        [&gainStage](float s)
        {
            // The clamp acts on the output alone, so the stage's states run on linearly past the
            // rails.
            const float gained = clampToRails(float(gainStage.step({double(s), bias, supply})));
            return std::array<double, 3>{double(gained), bias, supply};
        },
        [this](double p) { return double(diodeTable.lookupNear(float(p), diodeCell)); }, {0.0, bias, supply});
    distStage.keep(gainStage);
}

VANTOR_LATENCY_BOUND void WendoDistKernel::process(const float* in, float* out, int n)
{
    for (int t = 0; t < n; ++t)
        out[t] = in[t] * inputGain;
    runOversampled(out, n, [this](float* samples, int count) { runChain(samples, count); });
    lowShelf.process(out, out, n);
    highShelf.process(out, out, n);
    for (int t = 0; t < n; ++t)
        out[t] *= outputGain;
    // All three are checked because clampToRails turns NaN into 0, which hides a failed input or
    // gain stage from the clipper. A non-finite state would otherwise persist into later blocks.
    if (!clippingCircuit.stateIsFinite() || !distStage.stateIsFinite() || !inputStage.stateIsFinite())
    {
        reset();
        replaceNonFinite(out, size_t(n));
    }
}
