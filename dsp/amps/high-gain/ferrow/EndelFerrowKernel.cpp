/*
 * Runs the amp in two halves: processPreamp takes the input through the chosen channel's tube
 * stages and the tone stack, and processPowerAmp applies presence, master gain and the
 * supply-driven power stage. buildTables fills the curves that both halves read, and designStages
 * computes the filters for the current sample rate. A setter stores its value and redesigns only
 * what depends on it; plain gains are picked up at the next block. The filters, oversampling slots
 * and power stage carry history from block to block, which clearState wipes whenever the voicing
 * changes.
 */
#include "dsp/amps/high-gain/ferrow/EndelFerrowKernel.h"

#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/amps/framework/CurveBlockRead.h"
#include "dsp/amps/high-gain/ferrow/EndelFerrowCurves.h"
#include "dsp/amps/high-gain/ferrow/EndelFerrowToneStack.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
// Equals log2(10), so a control at half travel gives a tenth: 0.5 ^ 3.321928 = 0.1, while 0 and 1
// map to themselves.
constexpr float logTaper = 3.321928f;
const float inputGain = TK::dbToGain(-13.79f);
const float powerTrim = TK::dbToGain(-15.93f) * TK::dbToGain(5.0f);
const float outputTrim = TK::dbToGain(-2.27f) * 0.033955857f * 1.25f;
constexpr float leadScale = -2.18f, screenScale = -1.0f;
constexpr float restDraw1 = 0.3601303f, restDraw2 = 0.028934341f;

// The supply: the reservoir (state 0) charged through the diode pair and 50 ohm, both tube currents
// drawn; the second state integrates the first and has no term of its own.
constexpr DiodeSupplyPowerStage::Entry supplyA[] = {{0, 0, -81.30081f}, {1, 0, 81.30081f}};
constexpr DiodeSupplyPowerStage::Entry supplyB[] = {{0, 1, -12195.122f}, {1, 2, -12195.122f}};
// These numbers depend on each other. The rest diode current is the sum of both rest draws
// (0.3601303 + 0.0289343 = 0.3890646), the middle entries of axis1 and axis2 repeat the first two
// rest states, and the output at either drive end repeats the end points of the middle curve. The
// table's rest currents are the draws divided by the current scales, so scaling them again gives
// the draws back: -0.1652 * -2.18 = 0.3601.
const SolvedSupplyStage::Numbers powerNumbers{.table = {.points = 1001,
                                                        .driveLo = -3.0f,
                                                        .driveHi = 3.0f,
                                                        .axis1 = {300.0f, 392.0f, 400.0f},
                                                        .axis2 = {300.0f, 385.0f, 400.0f},
                                                        .outputAtLo = -28.765f,
                                                        .outputAtHi = 28.765f,
                                                        .restCurrent1 = restDraw1 / leadScale,
                                                        .restCurrent2 = restDraw2 / screenScale,
                                                        .middleShape = EndelFerrowCurves::powerMiddleCurve()},
                                              .supply = {.a = supplyA,
                                                         .b = supplyB,
                                                         .e = {12195.122f, 0.0f, 0.0f},
                                                         .f = {-1.0f, 0.0f, 0.0f},
                                                         .g = {1.0f, 0.0f, 0.0f},
                                                         .h = -50.0f,
                                                         .supplyVoltage = 496.30889f,
                                                         .currentScale1 = leadScale,
                                                         .currentScale2 = screenScale},
                                              .restState = {392.0f, 385.0f, 0.0f},
                                              .restDraws = {restDraw1, restDraw2},
                                              .restDiodeCurrent = 0.38906464f,
                                              .diodeLo = 0.0f,
                                              .diodeHi = 2.0f};

// The biased stages of both channels (output level, bias, input level).
using Stage = EndelFerrowKernel::TubeStage;
// The third number cancels out for small signals and only sets how hard the curve is driven:
// -13.35 in leadSecond multiplies the input by 4.65 ahead of the curve and divides by the same
// factor after it.
constexpr Stage cleanFirst{33.0f, -0.55f, 13.25f}, hiMiddle{35.05f, -0.8f, 0.0f},
    cleanHiLast{34.1f, -0.1f, 6.1f}, cleanLoLast{34.1f, -0.2f, 3.95f}, leadFirst{33.6f, 0.15f, -6.95f},
    leadSecond{33.6f, 0.1f, -13.35f}, leadLast{30.75f, 0.35f, 12.95f};

bool isOn(float x)
{
    return x != 0.0f;
}

using Designer1 = void (*)(float*, float*, float, float, float);
// The designers receive only the coefficient arrays, so a redesign leaves the section's history
// alone.
void onePole(TK::FirstOrderSection& s, Designer1 design, float gain, float hz, float fs)
{
    design(s.b, s.a, gain, hz, fs);
}
void shelf1(TK::FirstOrderSection& s, void (*design)(float*, float*, float, float, float, float), float dB,
            float hz, float fs)
{
    design(s.b, s.a, 1.0f, dB, hz, fs);
}
void biquad(TK::BiquadSection& s, void (*design)(float*, float*, float, float, float, float, float),
            float gain, float dB, float hz, float shape, float fs)
{
    design(s.b, s.a, gain, dB, hz, shape, fs);
}
} // namespace

// A section added to the class belongs both in these lists and in the matching ones in clearState;
// left out there, it would carry its old sound into a new voicing.
EndelFerrowKernel::EndelFerrowKernel() : power(powerNumbers)
{
    for (TK::FirstOrderSection* s :
         {&loLowpass, &loHighpass, &loOutShelf, &loOutHighpass, &hiLowpass, &hiHighpass, &hiLowCut,
          &hiHighpass20, &hiOutHighpass, &hiOutLowShelf, &brightFilter, &leadHighpass, &leadLowpass, &lo41,
          &lo20, &hiLowpassA, &hiLowpassB, &hi20})
        s->init();
    for (TK::BiquadSection* s :
         {&cleanShelf, &loLowShelf, &loHighShelf, &hiAir, &hiShelfDown, &hiShelfUp, &hiDip, &leadLowShelf,
          &leadHighShelf, &loBottom, &loTop, &loAir, &hiBottom, &hiLowMid, &hiMid, &hiTop})
        s->init();
    for (TK::BiquadSection& s : presenceShelves)
        s.init();
}

// The order matters: power.prepare() has to run before the loop below, which reads the solved
// table to build standIn.
void EndelFerrowKernel::buildTables()
{
    loadStoredCurve(tableA, EndelFerrowCurves::curveA);
    loadStoredCurve(tableB, EndelFerrowCurves::curveB);
    toneStack.allocate();
    power.prepare();
    // The stand-in: the solved table's output on its middle curve, on the table's own drive grid.
    const SolvedSupplyStage::TableNumbers& t = powerNumbers.table;
    std::vector<float> middle(size_t(t.points));
    float o[3];
    for (int i = 0; i < t.points; ++i)
    {
        // With 1001 points from -3 to 3 the drive moves in steps of 0.006, and i = 500 lands on 0.
        // The two supply voltages stay at their middle entries, 392 and 385, so standIn has the
        // stage's curve without any sag.
        power.table().lookup(t.driveLo + (t.driveHi - t.driveLo) * float(i) / float(t.points - 1), t.axis1[1],
                             t.axis2[1], o);
        middle[size_t(i)] = o[0];
    }
    standIn.release();
    standIn.setTable(middle.data(), t.points, t.driveLo, t.driveHi, 0.0f, 0.0f);
}

void EndelFerrowKernel::freeTables()
{
    for (TK::TransferCurveTable* t : {&tableA, &tableB, &standIn})
        t->release();
    toneStack.release();
    power.release();
}

// Run this once the kernel is prepared and its rate is known. The bright filter, tone stack and
// presence designers return early until then, so a control set beforehand is only stored, and this
// call is what brings it into the filters.
void EndelFerrowKernel::designStages()
{
    designCleanChannel();
    designLeadChannel();
    designBrightFilter();
    designToneStack();
    designPresence();
    updateChannelLevel();
    designPowerAmp();
}

// Designs the sections of both modes whichever is selected, so a mode change needs no new filters
// from here. cleanShelf serves both modes; the lo sections belong to Gain Lo and the hi ones to
// Gain Hi. Some corners go through prewarpFrequency and others are given as they are, so adding or
// dropping that call moves the filter.
void EndelFerrowKernel::designCleanChannel()
{
    using namespace TK;
    const float fs = sampleRate();
    biquad(cleanShelf, designBiquadLowShelf, 1.0f, 2.4f, 548.0f, 0.44f, fs);
    onePole(loLowpass, designOnePoleLowpass, dbToGain(-8.4f), 2813.0f, fs);
    onePole(loHighpass, designOnePoleHighpass, 1.0f, 646.0f, fs);
    biquad(loLowShelf, designBiquadLowShelf, 1.0f, 1.2f, 130.0f, 1.0f, fs);
    biquad(loHighShelf, designBiquadHighShelf, 1.0f, 2.1f, 4170.0f, 0.25f, fs);
    shelf1(loOutShelf, designOnePoleHighShelf, 3.1f, 6262.0f, fs);
    onePole(loOutHighpass, designOnePoleHighpass, 1.0f, 20.0f, fs);
    onePole(hiLowpass, designOnePoleLowpass, dbToGain(-9.5f), 4218.0f, fs);
    onePole(hiHighpass, designOnePoleHighpass, 1.0f, 500.0f, fs);
    onePole(hiLowCut, designOnePoleHighpass, dbToGain(-14.0f), 197.0f, fs);
    biquad(hiAir, designBiquadHighShelf, 1.0f, 12.2f, 8950.0f, 0.66f, fs);
    onePole(hiHighpass20, designOnePoleHighpass, 1.0f, 20.0f, fs);
    biquad(hiShelfDown, designBiquadHighShelf, dbToGain(-2.2f), -10.6f, prewarpFrequency(5560.0f, fs), 0.92f,
           fs);
    biquad(hiShelfUp, designBiquadHighShelf, 1.0f, 2.1f, prewarpFrequency(4170.0f, fs), 0.25f, fs);
    biquad(hiDip, designBiquadPeak, 1.0f, -6.4f, 14100.0f, 0.57f, fs);
    onePole(hiOutHighpass, designOnePoleHighpass, 1.0f, 20.0f, fs);
    shelf1(hiOutLowShelf, designOnePoleLowShelf, 3.1f, 109.85f, fs);
}

// The four sections named lead come before the mode split and serve both modes. The rest are used
// by one mode each, but all are designed here for the same reason as in the clean channel.
void EndelFerrowKernel::designLeadChannel()
{
    using namespace TK;
    const float fs = sampleRate();
    biquad(leadLowShelf, designBiquadLowShelf, 1.0f, 3.9f, 783.0f, 0.48f, fs);
    onePole(leadHighpass, designOnePoleHighpass, dbToGain(-2.75f), 1058.0f, fs);
    onePole(leadLowpass, designOnePoleLowpass, 1.0f, prewarpFrequency(14935.0f, fs), fs);
    biquad(leadHighShelf, designBiquadHighShelf, 1.0f, 3.7f, prewarpFrequency(3000.0f, fs), 0.25f, fs);
    onePole(lo41, designOnePoleHighpass, dbToGain(8.0f), 41.0f, fs);
    onePole(lo20, designOnePoleHighpass, dbToGain(-2.75f), 20.0f, fs);
    biquad(loBottom, designBiquadLowShelf, 1.0f, -5.4f, 35.0f, 3.0f, fs);
    biquad(loTop, designBiquadHighShelf, 1.0f, -11.1f, prewarpFrequency(4650.0f, fs), 0.67f, fs);
    biquad(loAir, designBiquadHighShelf, 1.0f, -13.2f, prewarpFrequency(8200.0f, fs), 0.2f, fs);
    onePole(hiLowpassA, designOnePoleLowpass, 1.0f, prewarpFrequency(2955.55f, fs), fs);
    onePole(hiLowpassB, designOnePoleLowpass, dbToGain(-6.5f), prewarpFrequency(10995.44f, fs), fs);
    onePole(hi20, designOnePoleHighpass, dbToGain(-2.75f), 20.0f, fs);
    biquad(hiBottom, designBiquadLowShelf, dbToGain(-1.0f), -15.0f, 33.0f, 1.25f, fs);
    biquad(hiLowMid, designBiquadLowShelf, 1.0f, 2.5f, 380.0f, 0.7f, fs);
    biquad(hiMid, designBiquadPeak, 1.0f, -0.6f, prewarpFrequency(3000.0f, fs), 0.29f, fs);
    biquad(hiTop, designBiquadHighShelf, 1.0f, -7.5f, prewarpFrequency(2600.0f, fs), 0.2f, fs);
}

// (k s - 4000 g) / (k s - 5600), g the clean gain, k = g (0.22 g - 0.308): 0.714 g low, 1 high.
void EndelFerrowKernel::designBrightFilter()
{
    if (!designable()) return;
    // k is below 0 for any g between 0 and 1, which keeps the pole 5600 / k in the stable left
    // half plane. At g = 1, k = -0.088 and the pole lies at -63636 rad/s; a g above 1.4 would turn
    // its sign.
    const float g = cleanGain, k = g * (0.22f * g - 0.308f);
    TK::bilinearFirstOrder(brightFilter.b, brightFilter.a, -4000.0f * g, k, -5600.0f, k, sampleRate());
}

double EndelFerrowKernel::toneStackLoad() const
{
    if (channel == 1)
    {
        // The volume control is 250 k split at v, its lower part in parallel with 320 k, all
        // behind 470 k. The load is 720000 at v = 0 and 470000 + 140351 = 610351 at v = 1, so
        // turning the volume also shifts the tone.
        const double v = volumeLead;
        return 470000.0 + 250000.0 * (1.0 - v) + 250000.0 * v * 320000.0 / (250000.0 * v + 320000.0);
    }
    return mode == 1 ? 191549.36 : 308571.43;
}

void EndelFerrowKernel::designToneStack()
{
    if (!designable()) return;
    discretizeInto(toneStack, ferrowToneStack(bass, middle, treble, toneStackLoad(), contour), sampleRate());
}

// Gain in dB follows the control directly, so 0 leaves all three shelves flat and 1 gives 11.8,
// 2.3 and 6.7 dB. They are designed in every voicing, though only Lead runs them, so a channel or
// mode change finds them ready.
void EndelFerrowKernel::designPresence()
{
    if (!designable()) return;
    const float fs = sampleRate(), p = presence;
    biquad(presenceShelves[0], TK::designBiquadHighShelf, 1.0f, 11.8f * p, 3000.0f, 0.54f, fs);
    biquad(presenceShelves[1], TK::designBiquadHighShelf, 1.0f, 2.3f * p, 558.0f, 1.9f, fs);
    biquad(presenceShelves[2], TK::designBiquadHighShelf, 1.0f, 6.7f * p, 5920.0f, 1.29f, fs);
}

void EndelFerrowKernel::updateChannelLevel()
{
    if (channel != 1)
    {
        level = mode == 1 ? 0.049070787f : 0.18518518f;
        return;
    }
    // The same network as in toneStackLoad, now as a divider: d is the lower part of the control
    // with its parallel 320 k, and 0.3125 is 100 k of that 320 k. At v = 1 the level is 0.3125 *
    // 140351 / 610351 = 0.0719, and at v = 0 it is 0. A change to a resistor here has to be made
    // there too.
    const double v = volumeLead, d = 250000.0 * v * 320000.0 / (250000.0 * v + 220000.0 + 100000.0);
    level = float(0.3125 * d / ((1.0 - v) * 250000.0 + d + 470000.0));
}

// x must not be negative, as std::pow gives NaN for a negative base with this exponent. While
// Bright is off the filter is left with its old design; setBright and switchVoicing bring it up to
// date.
void EndelFerrowKernel::setGainClean(float x)
{
    cleanGain = std::pow(x, logTaper);
    if (bright) designBrightFilter();
}

void EndelFerrowKernel::setGainLead(float x)
{
    leadGain = std::pow(x, logTaper);
}

void EndelFerrowKernel::setMasterA(float x)
{
    masterA = x;
}

void EndelFerrowKernel::setMasterB(float x)
{
    masterB = x;
}

void EndelFerrowKernel::setVolumeLead(float x)
{
    // Stored first because both calls below read it. In Clean neither result depends on it.
    volumeLead = x;
    designToneStack();
    updateChannelLevel();
}

void EndelFerrowKernel::setBass(float x)
{
    bass = x;
    designToneStack();
}

void EndelFerrowKernel::setMiddle(float x)
{
    middle = x;
    designToneStack();
}

void EndelFerrowKernel::setTreble(float x)
{
    treble = x;
    designToneStack();
}

void EndelFerrowKernel::setPresence(float x)
{
    presence = x;
    designPresence();
}

void EndelFerrowKernel::setContour(float on)
{
    contour = isOn(on);
    designToneStack();
}

void EndelFerrowKernel::setChannel(float x)
{
    // The cast drops the fraction, so 0.9 still selects Clean. Any whole number other than 1 also
    // acts as Clean, and as Gain Lo in setChannelMode.
    channel = int(x);
    switchVoicing();
}

void EndelFerrowKernel::setChannelMode(float x)
{
    mode = int(x);
    switchVoicing();
}

void EndelFerrowKernel::setBright(float on)
{
    bright = isOn(on);
    if (bright) designBrightFilter();
    clearState();
}

// The channel's stack load and level follow the new voicing, which starts from silence.
void EndelFerrowKernel::switchVoicing()
{
    // Only the clean channel runs the bright filter, so Lead skips its design.
    if (channel != 1 && bright) designBrightFilter();
    designToneStack();
    updateChannelLevel();
    clearState();
}

void EndelFerrowKernel::clearPreampOversampling()
{
    for (OversampledBlock& slot : slots)
        slot.clear();
}

// Wipes history only: controls, coefficients and tables stay as they are, so processing can go on
// at once. It also empties the slots that both channels share, which keeps one channel's tail out
// of the other.
void EndelFerrowKernel::clearState()
{
    for (TK::FirstOrderSection* s :
         {&loLowpass, &loHighpass, &loOutShelf, &loOutHighpass, &hiLowpass, &hiHighpass, &hiLowCut,
          &hiHighpass20, &hiOutHighpass, &hiOutLowShelf, &brightFilter, &leadHighpass, &leadLowpass, &lo41,
          &lo20, &hiLowpassA, &hiLowpassB, &hi20})
        s->clearState();
    for (TK::BiquadSection* s :
         {&cleanShelf, &loLowShelf, &loHighShelf, &hiAir, &hiShelfDown, &hiShelfUp, &hiDip, &leadLowShelf,
          &leadHighShelf, &loBottom, &loTop, &loAir, &hiBottom, &hiLowMid, &hiMid, &hiTop})
        s->clearState();
    for (TK::BiquadSection& s : presenceShelves)
        s.clearState();
    toneStack.resetState();
    clearPreampOversampling();
    power.clearConverters();
    power.restart();
}

// A slot keeps its converters' history between blocks, so within one voicing each stage needs a
// slot of its own. Clean uses 0 and 3, plus 2 in Gain Hi; Lead uses 0, 1 and 3, plus 2 in Gain Hi.
void EndelFerrowKernel::tubeStage(const TK::TransferCurveTable& curve, int slot, const TubeStage& stage,
                                  float* samples, int n)
{
    // For cleanFirst, inDb 13.25 divides the input by 4.6 and the output is multiplied by 46.25
    // dB, about 205; a small signal therefore sees 33 dB times the curve's slope.
    const float inScale = 1.0f / TK::dbToGain(stage.inDb), outScale = TK::dbToGain(stage.outDb + stage.inDb);
    const float bias = stage.bias, atBias = curve.lookup(bias);
    applyBlockGain(samples, n, inScale);
    // The 2 counts doublings of the rate, giving the 4x; 0 runs the curve at the plain rate.
    slots[size_t(slot)].process(samples, workBuffer(), n, preampOversampling() ? 2 : 0,
                                [&](float* s, int count) { readCurveBlock(curve, s, count, bias, atBias); });
    applyBlockGain(samples, n, outScale);
}

// The clean gain reaches the middle stages through the bright filter when Bright is on.
void EndelFerrowKernel::gainIntoStage(float* samples, int n)
{
    // Both branches give nearly the same gain at low frequencies, 0.714 g through the filter and
    // 0.708 g (-3 dB) without it, so Bright mainly lifts the highs.
    if (bright)
        brightFilter.process(samples, samples, n);
    else
        applyBlockGain(samples, n, cleanGain * TK::dbToGain(-3.0f));
}

void EndelFerrowKernel::cleanPreamp(float* samples, int n)
{
    applyBlockGain(samples, n, 7.5f);
    tubeStage(tableA, 0, cleanFirst, samples, n);
    cleanShelf.process(samples, samples, n);
    // Gain Hi puts a third tube stage between the first and the last. Both modes end in slot 3,
    // which is possible because a mode change clears the slots.
    if (mode == 1)
    {
        TK::processInSeries(samples, samples, n, hiLowpass, hiHighpass, hiLowCut, hiAir);
        gainIntoStage(samples, n);
        tubeStage(tableA, 2, hiMiddle, samples, n);
        TK::processInSeries(samples, samples, n, hiHighpass20, hiShelfDown, hiShelfUp, hiDip);
        tubeStage(tableA, 3, cleanHiLast, samples, n);
        TK::processInSeries(samples, samples, n, hiOutHighpass, hiOutLowShelf);
        return;
    }
    TK::processInSeries(samples, samples, n, loLowpass, loHighpass, loLowShelf, loHighShelf);
    gainIntoStage(samples, n);
    tubeStage(tableA, 3, cleanLoLast, samples, n);
    TK::processInSeries(samples, samples, n, loOutShelf, loOutHighpass);
}

void EndelFerrowKernel::leadPreamp(float* samples, int n)
{
    applyBlockGain(samples, n, TK::dbToGain(mode == 1 ? 18.0f : 5.0f));
    tubeStage(tableA, 0, leadFirst, samples, n);
    // The gain rides as the last step of the series, after the shelves and ahead of the second
    // stage, so it sets how hard that stage clips.
    TK::GainStep gain{leadGain};
    TK::processInSeries(samples, samples, n, leadLowShelf, leadHighpass, leadLowpass, leadHighShelf, gain);
    tubeStage(tableB, 1, leadSecond, samples, n);
    if (mode == 1)
    {
        // Takes back level before the extra stage, whose own 35.05 dB would otherwise come on top.
        // Gain Lo has no stage here and makes up level with the 8 dB in lo41 instead.
        applyBlockGain(samples, n, TK::dbToGain(-19.0f));
        tubeStage(tableA, 2, hiMiddle, samples, n);
        TK::processInSeries(samples, samples, n, hiLowpassA, hiLowpassB);
    }
    else
        lo41.process(samples, samples, n);
    tubeStage(tableB, 3, leadLast, samples, n);
    if (mode == 1)
        TK::processInSeries(samples, samples, n, hi20, hiBottom, hiLowMid, hiMid, hiTop);
    else
        TK::processInSeries(samples, samples, n, lo20, loBottom, loTop, loAir);
}

void EndelFerrowKernel::processPreamp(const float* in, float* out, int n)
{
    // Moves the signal from in to out; everything after this works in place on out.
    applyBlockGain(in, out, n, inputGain);
    if (channel == 1)
        leadPreamp(out, n);
    else
        cleanPreamp(out, n);
    toneStack.process(out, out, n);
    applyBlockGain(out, n, level * TK::dbToGain(27.1f));
}

void EndelFerrowKernel::processPowerAmp(float* samples, int n)
{
    const bool lead = channel == 1, high = mode == 1;
    // Clean meets neither condition and passes with no presence shelf, so the Presence control has
    // no effect there.
    if (lead && high)
        TK::processInSeries(samples, samples, n, presenceShelves[1], presenceShelves[2]);
    else if (lead)
        presenceShelves[0].process(samples, samples, n);
    // Gain Hi reads Master B in both channels. Together with the trim on the next line, a full
    // master comes to 20 - 18 = +2 dB in Lead and 14 - 8 = +6 dB in Clean; Gain Lo adds nothing to
    // Master A.
    const float master = high ? masterB * TK::dbToGain(lead ? 20.0f : 14.0f) : masterA;
    const float trim = high ? TK::dbToGain(lead ? -18.0f : -8.0f) : 1.0f;
    applyBlockGain(samples, n, master * trim * powerTrim);
    // A null curve selects the solved stage on its supply; otherwise the fixed curve is used.
    power.process(samples, workBuffer(), n, powerAmpOversampling(), fullPowerAmpModel() ? nullptr : &standIn);
    applyBlockGain(samples, n, (lead ? 1.0f : TK::dbToGain(5.0f)) * outputTrim);
}

} // namespace QN::ZRB::FX::VN3
