/*
 * Runs the head's signal path and redesigns its filters when a control moves. The tables have to
 * be built before the stages are designed, because the tone stack is discretised only once it is
 * allocated. processPreamp scales the input into out, lets the playing channels read it into one
 * scratch buffer each, and sums those back into out; processPowerAmp works in place on the samples
 * it is given. Most setters return early on an unchanged value and otherwise redesign just what
 * depends on it.
 */
#include "dsp/amps/british-chime/copper/BritishCopper30TBKernel.h"

#include "dsp/amps/british-chime/copper/BritishCopper30TBCurves.h"
#include "dsp/amps/framework/ChildLangmuir.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
namespace Curves = BritishCopper30TBCurves;

// This is log2(10), so a pot raised to it falls by a factor of ten per halving: 0.5 gives 0.1 and
// 0.25 gives 0.01.
constexpr float logTaper = 3.321928f;
constexpr int diodePoints = 777;
constexpr double logTaperD = 3.3219281;
const float inputGain = TK::dbToGain(-30.724136f);
const float halfGain = TK::dbToGain(-6.0f);
const float channelLevel = TK::dbToGain(10.0f);
const float tbLevel = TK::dbToGain(-14.0f);
const float vibLevel = TK::dbToGain(15.0f);
const float sumGain = TK::dbToGain(2.2758672f);
const float driveGain = TK::dbToGain(12.517235f);
const float outputLevel = TK::dbToGain(11.379301f) * 0.011494253f;

// The supply: the reservoir, the screen node and the choke's current; the source and both tube currents
// in, the rectifier as the port.
constexpr DiodeSupplyPowerStage::Entry supplyA[] = {
    {0, 2, -62.499996f}, {1, 2, 62.499996f}, {2, 0, 0.05263158f}, {2, 1, -0.05263158f}, {2, 2, -6.3157897f}};
constexpr DiodeSupplyPowerStage::Entry supplyB[] = {{0, 1, -62.499996f}, {1, 2, -62.499996f}};
constexpr DiodeSupplyPowerStage::Numbers supply{.a = supplyA,
                                                .b = supplyB,
                                                .e = {62.499996f, 0.0f, 0.0f},
                                                .f = {-1.0f, 0.0f, 0.0f},
                                                .g = {1.0f, 0.0f, 0.0f},
                                                .h = -50.0f,
                                                .supplyVoltage = 467.67245f,
                                                .currentScale1 = -6.954022f,
                                                .currentScale2 = -7.643678f};
// The 360 and 350 V are the middle entries of powerAxis1 and powerAxis2, and the two currents are
// the ones the power curves are fitted to at rest. These figures have to move together, or the
// stage would start away from its resting point.
constexpr DiodeSupplyPowerStage::RestState supplyRest{
    {360.0f, 350.0f, 0.0184124f}, {467.67245f, 0.218882f, 0.0184124f}, 0.0f};

// The vibrato's phase-shift network, one input, and its two read-outs (rows of C).
constexpr double vibratoA[6][6] = {
    {-23662.44597275097, 5749.318733131378, 19406.580583200703, -4255.865389550267, -5749.318733131378, 0},
    {1306.66334843895, -5377.828630170676, -2273.905482427647, -967.2421339886972, 5377.828630170676, 0},
    {29459.122169906288, -117599.7013595055, -10000891801.269503, -10000832039.117031, 10000117599.701359, 1e10},
    {-44426.55384692429, -44426.55384692429, -5000382232.668143, -5000476659.22199, 5000044426.553846, 5e9},
    {-5749.318733131378, 23662.44597275097, 2000010005.1841226, 2000004255.8653893, -2000029723.0520334,
     -1999999999.9999998},
    {0, 0, 1333333333.3333333, 1333333333.3333333, -1333333333.3333333, -1333346666.6666665}};
constexpr double vibratoB[6] = {-13514.756149219449, -3071.535488458966, 286438.19396130694,
                                109432.20660760484,  13514.75614921945,  0};
// The first row reads state 3 alone; the second reads state 2 + state 3 - state 4. processVibrato
// takes them as a and b in this order.
constexpr double vibratoOutputs[2][6] = {{0, 0, 0, 1, 0, 0}, {0, 0, 1, 1, -1, 0}};

// The Top Boost stack: treble and bass pots around 22 nF and 56 pF.
ContinuousSystem<3> topBoostStack(double bass, double treble)
{
    // d1 has b as a factor, so the lower bound keeps the divisions below away from zero. The taper
    // reaches 0.001 at a rotation of 0.125, so bass settings under that all give the same stack.
    // Treble needs no clamp: t appears only in the output rows c and d, never in a divisor.
    const double b = std::clamp(std::pow(bass, logTaperD), 0.001, 0.999);
    const double t = std::pow(treble, logTaperD);
    const double d1 = b * (1.12e23 - 1.11e23 * b), d2 = 1.12e17 - 1.11e17 * b;
    const double ca = 45454545.45454546, cb = 17857142857.142857;
    ContinuousSystem<3> s;
    s.a[0] = {-ca * (1.12e17 + 1e18 * b - 1.1e18 * b * b) / d1, -ca * (1.01e17 * b - 1e17 * b * b) / d1,
              ca * (1.12e17 - 1e16 * b - 1e17 * b * b) / d1};
    s.a[1] = {-cb * (1.01e11 - 1e11 * b) / d2, -cb * (1.11e11 - 1.1e11 * b) / d2, cb * (1.11e11 - 1.1e11 * b) / d2};
    s.a[2] = {s.a[0][2], ca * (1.11e17 * b - 1.1e17 * b * b) / d1, -ca * (1.12e17 - 1.1e17 * b * b) / d1};
    // The last entry is read back from row 0 of a, as is the first entry of row 2, so row 0 has to
    // be filled before either.
    s.b = {ca * (1.111e18 * b - 1.1e18 * b * b) / d1, cb * (1.01e11 - 1e11 * b) / d2, s.a[0][1]};
    s.c = {(1.01e17 - 1e17 * b - 1.01e17 * t + 1e17 * t * b) / d2,
           -(1e15 - 1e15 * b + 1.11e17 * t - 1.1e17 * t * b) / d2,
           -(1.11e17 - 1.1e17 * b - 1.11e17 * t + 1.1e17 * t * b) / d2};
    s.d = (1.1e16 - 1.1e16 * b + 1.01e17 * t - 1e17 * t * b) / d2;
    return s;
}

float angular(float hz, float fs)
{
    return 2.0f * std::numbers::pi_v<float> * TK::prewarpFrequency(hz, fs);
}

// g (s + zero)/(s + pole).
void setShelf(TK::FirstOrderSection& f, float g, float zero, float pole, float fs)
{
    // The coefficients go in as rising powers of s, numerator before denominator. The gain is g at
    // high frequencies and g * zero / pole at DC.
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, g * zero, g, pole, 1.0f, fs);
    f.setCoefficients(b, a);
}

void setHighpass(TK::FirstOrderSection& f, float hz, float fs)
{
    float b[2], a[1];
    // With no constant term in the numerator this is s / (s + w): DC is blocked and the gain tends
    // to 1 well above the corner.
    TK::bilinearFirstOrder(b, a, 0.0f, 1.0f, angular(hz, fs), 1.0f, fs);
    f.setCoefficients(b, a);
}

void buildPowerTable(SolvedNonlinearityTable& table)
{
    const PowerTubeCurves& curves = Curves::power();
    const float* out[3][SolvedNonlinearityTable::curveCount];
    for (int o = 0; o < 3; ++o)
        for (int c = 0; c < SolvedNonlinearityTable::curveCount; ++c)
            out[o][c] = curves.curve(o, c);
    // The axes and the drive range have to be the same constants the curves were fitted with in
    // Curves::power(), otherwise a lookup would land on the wrong operating point.
    table.build(curves.points, out[0], out[1], out[2], Curves::powerAxis1.data(), Curves::powerAxis2.data(),
                Curves::driveLo, Curves::driveHi);
}
} // namespace

BritishCopper30TBKernel::BritishCopper30TBKernel() : power(supply)
{
    for (TK::FirstOrderSection* f : {&normalInput, &normalCoupling, &brilliantInput, &tbHighpass, &tbLowpass,
                                     &tbVolume, &tbShelf, &brightHighpass, &outputHighpass})
        f->init();
    normalNetwork.init();
    vibFilter.init();
    toneCut.init();
    // This only hands over the resting values; clearState is what loads them into the running
    // stage.
    power.setRestState(supplyRest);
}

void BritishCopper30TBKernel::buildTables()
{
    loadStoredCurve(normalCurve.table, Curves::channelStage);
    loadStoredCurve(brilliantCurve.table, Curves::channelStage);
    loadStoredCurve(tbCurve.table, Curves::topBoostStage);
    loadStoredCurve(vibCurve.table, Curves::vibratoStage);
    lfoShape.release();
    lfoShape.setTable(Curves::sinePeriod().data(), Curves::sinePoints, 0.0f, 1.0f, 0.0f, 0.0f);
    toneStack.allocate();
    buildPowerTable(currents);
    power.allocate();
    // The rectifier: the three-halves law over [-4, 4] V, shut below 0.
    std::vector<float> values(diodePoints);
    // The 777 points lie 8/776 V apart, about 0.0103 V. The odd count puts point 388 exactly on 0
    // V, where conduction starts, so the corner of the law falls on a table point and not between
    // two.
    for (int i = 0; i < diodePoints; ++i)
        values[size_t(i)] = childLangmuirCurrent(1, -4.0f + 8.0f * float(i) / float(diodePoints - 1));
    power.diodeTable().setUniformValues(values.data(), diodePoints, -4.0f, 4.0f, 0.0f, 0.0f);
    // The volume setters return early when the value is unchanged, so a default that is never
    // moved would not get its gain from them. The Brilliant gain is missing here because
    // designBrilliantVolume sets it.
    normalGain = std::pow(normalVol, logTaper);
    vibGain = std::pow(vibVol, logTaper);
}

void BritishCopper30TBKernel::freeTables()
{
    for (OversampledStageCurve* c : {&normalCurve, &brilliantCurve, &tbCurve, &vibCurve})
        c->table.release();
    lfoShape.release();
    toneStack.release();
    currents.release();
    power.release();
}

void BritishCopper30TBKernel::designStages()
{
    lfoAt = 0;
    // The period is in whole samples: 48000 / 6.1 gives 7868. The floor of 1 matters because
    // processVibrato both divides by the period and takes a remainder by it.
    period = std::max(1, int(sampleRate() / vibRate));
    designNormalChannel();
    designBrilliantChannel();
    designVibratoNetwork();
    const float g = TK::dbToGain(5.0f);
    // The 5 dB is folded into the three feed-forward coefficients, which raises the level and
    // leaves the poles where they are.
    const float vb[3] = {0.967194676f * g, -1.93735886f * g, 0.970168889f * g}, va[2] = {-1.93717742f, 0.937544882f};
    vibFilter.setCoefficients(vb, va);
    designToneCut();
    designPowerAmp();
    setHighpass(outputHighpass, 7.0f, sampleRate());
}

void BritishCopper30TBKernel::designNormalChannel()
{
    const float fs = sampleRate();
    // The zero-to-pole ratio is 0.776, or -2.2 dB, which cancels the gain at DC: lows pass at
    // unity and highs rise by 2.2 dB. The two shelves of the Brilliant channel are paired the same
    // way at 3.2 and 5.5 dB, the latter also inverting, so a new gain needs a new ratio.
    setShelf(normalInput, TK::dbToGain(2.2f), 35.98266f, 46.354645f, fs);
    setHighpass(normalCoupling, 3.4f, fs);
    float b[5], a[4];
    // Five numerator and then five denominator terms, from s^0 up to s^4. The s^4 terms are zero
    // or negligible, so this is in effect a third-order network; at DC it passes 1.442 / 1.684,
    // about 0.856.
    TK::bilinearFourthOrder(b, a, 1.442e12f, 1.6626259e11f, 1.6005462e9f, 19510.365f, -1.7347235e-18f, 1.684e12f,
                            2.2596862e11f, 2.2138693e9f, 39942.008f, 0.0f, fs);
    normalNetwork.setCoefficients(b, a);
}

void BritishCopper30TBKernel::designBrilliantChannel()
{
    const float fs = sampleRate();
    designToneStack();
    setHighpass(tbHighpass, 253.0f, fs);
    const float w = angular(18000.0f, fs);
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, w, 0.0f, w, 1.0f, fs);
    tbLowpass.setCoefficients(b, a);
    designBrilliantVolume();
    setShelf(brilliantInput, TK::dbToGain(3.2f), 28.743694f, 41.54728f, fs);
    setShelf(tbShelf, -TK::dbToGain(5.5f), 26.094845f, 49.15353f, fs);
}

void BritishCopper30TBKernel::designToneStack()
{
    // A knob may be set before there is an allocated filter or a sample rate. The new value is
    // already stored by then, and designBrilliantChannel picks it up later.
    if (!toneStack.isReady() || sampleRate() <= 0.0f) return;
    discretizeInto(toneStack, topBoostStack(tbBass, tbTreble), sampleRate());
}

// The Brilliant volume pot: the Top Boost's volume network and the plain channel's coupling corner.
void BritishCopper30TBKernel::designBrilliantVolume()
{
    // This gain serves only the plain path; with Top Boost on, the volume acts through tbVolume
    // instead. It needs no sample rate, so it is set before the early return.
    brilliantGain = std::pow(brilliantVol, logTaper) * halfGain;
    const float fs = sampleRate();
    if (fs <= 0.0f) return;
    // The section passes v at DC and tends to one half at high frequencies whatever v is, so low
    // settings sound brighter: at half rotation v is 0.1 against 0.5 for the top. Holding the pot
    // at 0.999 keeps v (1 - v) above zero at full volume, where both s terms would otherwise
    // vanish and leave a pole at the Nyquist frequency.
    const float v = std::pow(std::clamp(brilliantVol, 0.0f, 0.999f), logTaper);
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, v, 0.0001f * v * (1.0f - v), 1.0f, 0.0002f * v * (1.0f - v), fs);
    tbVolume.setCoefficients(b, a);
    // The corner climbs from 289 Hz to 935 Hz with the tapered pot; half rotation gives about 354
    // Hz.
    setHighpass(brightHighpass, 289.0f + 646.0f * std::pow(brilliantVol, logTaper), fs);
}

void BritishCopper30TBKernel::designVibratoNetwork()
{
    vibNetwork.clearSystem();
    for (size_t r = 0; r < 6; ++r)
    {
        for (size_t k = 0; k < 6; ++k)
            vibNetwork.A[r][k] = vibratoA[r][k];
        vibNetwork.B[r][0] = vibratoB[r];
        vibNetwork.C[0][r] = vibratoOutputs[0][r];
        vibNetwork.C[1][r] = vibratoOutputs[1][r];
    }
    // No control feeds this network, so it is discretised only from designStages and not from a
    // setter.
    vibNetwork.discretize(sampleRate());
}

// A broad cut of 27 a^4 dB at 5250 + 10750 a^3 Hz; flat at 0.
void BritishCopper30TBKernel::designToneCut()
{
    const float fs = sampleRate();
    if (fs <= 0.0f) return;
    // The exponent is divided by 40 and not 20 because g acts twice, once in the numerator and
    // once inverted in the denominator, making the gain at the centre g squared. For a tone of 0.5
    // the cut is 27/16, about 1.7 dB, at roughly 6594 Hz. At 0, g is 1 and both polynomials are
    // equal.
    const float g = std::pow(10.0f, -27.0f * std::pow(tone, 4.0f) / 40.0f);
    const float w = angular(5250.0f + 10750.0f * tone * tone * tone, fs);
    float b[3], a[2];
    TK::bilinearSecondOrder(b, a, 1.0f, g / (0.05f * w), 1.0f / (w * w), 1.0f, 1.0f / (0.05f * g * w), 1.0f / (w * w),
                            fs);
    toneCut.setCoefficients(b, a);
}

void BritishCopper30TBKernel::designPowerAmp()
{
    if (!isPrepared()) return;
    // The rate is the power amp's own, not sampleRate(), because the stage is processed inside the
    // oversampling block and has to be discretised for the rate it is stepped at.
    power.design(powerAmpRate());
}

void BritishCopper30TBKernel::clearPreampOversampling()
{
    for (OversampledStageCurve* c : {&normalCurve, &brilliantCurve, &tbCurve, &vibCurve})
        c->clear();
}

void BritishCopper30TBKernel::resetNormal()
{
    normalInput.clearState();
    normalCurve.clear();
    normalCoupling.clearState();
    normalNetwork.clearState();
}

void BritishCopper30TBKernel::resetBrilliant()
{
    for (TK::FirstOrderSection* f : {&brilliantInput, &tbHighpass, &tbLowpass, &tbVolume, &tbShelf, &brightHighpass})
        f->clearState();
    brilliantCurve.clear();
    tbCurve.clear();
    // setBrilliantVol can get here before buildTables has allocated the stack, hence the check.
    if (toneStack.isReady()) toneStack.resetState();
}

void BritishCopper30TBKernel::resetVibrato()
{
    vibCurve.clear();
    vibNetwork.x = {};
    lfoAt = 0;
    vibFilter.clearState();
}

void BritishCopper30TBKernel::clearState()
{
    resetNormal();
    resetBrilliant();
    resetVibrato();
    toneCut.clearState();
    outputHighpass.clearState();
    // The supply goes back to its resting voltages and currents and not to zero, so the stage does
    // not begin with its reservoir empty.
    power.loadRestState();
    powerRate.clear();
}

void BritishCopper30TBKernel::setTopBoost(float x)
{
    topBoost = x != 0.0f;
}

void BritishCopper30TBKernel::setTBBass(float x)
{
    if (x == tbBass) return;
    tbBass = x;
    designToneStack();
}

void BritishCopper30TBKernel::setTBTreble(float x)
{
    if (x == tbTreble) return;
    tbTreble = x;
    designToneStack();
}

// A channel raised from 0 starts from rest.
void BritishCopper30TBKernel::setNormalVol(float x)
{
    if (x == normalVol) return;
    // A channel at 0 is skipped by processPreamp, so its filters still hold the last sound they
    // played. The test needs the old volume and therefore comes before the assignment.
    if (normalVol == 0.0f) resetNormal();
    normalVol = x;
    normalGain = std::pow(x, logTaper);
}

void BritishCopper30TBKernel::setBrilliantVol(float x)
{
    if (x == brilliantVol) return;
    if (brilliantVol == 0.0f) resetBrilliant();
    brilliantVol = x;
    designBrilliantVolume();
}

void BritishCopper30TBKernel::setVibVol(float x)
{
    if (x == vibVol) return;
    if (vibVol == 0.0f) resetVibrato();
    vibVol = x;
    vibGain = std::pow(x, logTaper);
}

// The position is kept; it wraps at the new period on the next step.
void BritishCopper30TBKernel::setVibRate(float hz)
{
    if (hz == vibRate) return;
    vibRate = hz;
    if (sampleRate() > 0.0f) period = std::max(1, int(sampleRate() / hz));
}

void BritishCopper30TBKernel::setMode(float x)
{
    mode = x != 0.0f;
}

void BritishCopper30TBKernel::setTone(float x)
{
    if (x == tone) return;
    tone = x;
    designToneCut();
}

void BritishCopper30TBKernel::processNormal(const float* src, float* dst, int n)
{
    normalInput.process(src, dst, n);
    normalCurve.process(dst, n, preampOversampling());
    normalCoupling.process(dst, dst, n);
    // The volume comes after the stage curve, so it sets how loud the channel is and not how hard
    // the curve is driven.
    applyBlockGain(dst, n, normalGain);
    normalNetwork.process(dst, dst, n);
    applyBlockGain(dst, n, channelLevel);
}

void BritishCopper30TBKernel::processBrilliant(const float* src, float* dst, int n)
{
    brilliantInput.process(src, dst, n);
    if (!topBoost)
    {
        // Without Top Boost the volume-dependent high-pass comes ahead of the single curve, and
        // the volume itself is a plain gain behind it. In the path below, the volume sits between
        // the two curves and so sets the drive of the second.
        brightHighpass.process(dst, dst, n);
        brilliantCurve.process(dst, n, preampOversampling());
        applyBlockGain(dst, n, brilliantGain * channelLevel);
        return;
    }
    tbHighpass.process(dst, dst, n);
    brilliantCurve.process(dst, n, preampOversampling());
    tbLowpass.process(dst, dst, n);
    tbVolume.process(dst, dst, n);
    tbShelf.process(dst, dst, n);
    tbCurve.process(dst, n, preampOversampling());
    toneStack.process(dst, dst, n);
    applyBlockGain(dst, n, tbLevel);
}

// e = (w k + 1)/2 with the sine w and the depth k = 64/(rate^2 + 64): with Mode on the output crossfades
// from the network's output B to A, with it off it is A scaled by e (a tremolo).
void BritishCopper30TBKernel::processVibrato(const float* src, float* dst, int n)
{
    // The curve works in place, and src is the input that the other channels share, so it is
    // copied first.
    std::copy(src, src + n, dst);
    vibCurve.process(dst, n, preampOversampling());
    // At 6.1 Hz the depth is 64 / 101.21, about 0.63, so e swings between about 0.18 and 0.82. A
    // rate of 8 Hz gives a depth of one half.
    const float depth = 64.0f / (vibRate * vibRate + 64.0f);
    auto network = vibNetwork.stepper<0>({});
    for (int i = 0; i < n; ++i)
    {
        const auto y = network.step({double(dst[i])});
        const float a = float(y[0]), b = float(y[1]);
        const float w = lfoShape.lookup(float(lfoAt) / float(period));
        const float e = (w * depth + 1.0f) * 0.5f;
        dst[i] = mode ? 10.0f * (a * e + b * (1.0f - e)) : 10.0f * a * e;
        lfoAt = (lfoAt + 1) % period;
    }
    // The stepper carried the network's state through the loop; this hands it back so that the
    // next block goes on from there.
    vibNetwork.keep(network);
    vibFilter.process(dst, dst, n);
    applyBlockGain(dst, n, vibGain * vibLevel);
}

// Every playing channel reads the scaled input; their outputs are summed once all have run.
void BritishCopper30TBKernel::processPreamp(const float* in, float* out, int n)
{
    applyBlockGain(in, out, n, inputGain);
    const bool on[3] = {normalVol > 0.0f, brilliantVol > 0.0f, vibVol > 0.0f};
    if (on[0]) processNormal(out, scratchBuffer(0), n);
    if (on[1]) processBrilliant(out, scratchBuffer(1), n);
    if (on[2]) processVibrato(out, scratchBuffer(2), n);
    // out holds the scaled input that the channels read, so it may be cleared for the sum only
    // after the last of them has run.
    std::fill(out, out + n, 0.0f);
    for (int c = 0; c < 3; ++c)
        if (on[c]) TK::addTo(out, scratchBuffer(c), n);
    applyBlockGain(out, n, sumGain);
}

void BritishCopper30TBKernel::processPowerAmp(float* samples, int n)
{
    applyBlockGain(samples, n, driveGain);
    toneCut.process(samples, samples, n);
    // 1 selects the 2x path and 0 the plain one. The callback has to use the count it is given,
    // since that is the length at the stage's rate and may differ from n.
    powerRate.process(samples, workBuffer(), n, powerAmpOversampling() ? 1 : 0,
                      [this](float* s, int count) { power.process(currents, {}, s, count); });
    // This runs after the return to the base rate, which is the rate designStages designs it for,
    // and takes out the DC offset that the power stage can leave.
    outputHighpass.process(samples, samples, n);
    applyBlockGain(samples, n, outputLevel);
}

} // namespace QN::ZRB::FX::VN3
