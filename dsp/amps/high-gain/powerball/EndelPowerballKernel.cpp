/*
 * Models a two-channel guitar amplifier as filters around stored tube curves. processPreamp runs
 * the sounding channel's stages, tone stack and volume and then a last stage common to both;
 * processPowerAmp follows with master, presence, depth and the power stage on its sagging supply.
 * Control setters store a value and redesign only what depends on it, so a block finds its
 * coefficients ready. The tables have to be built and the stages designed before the first block.
 * Sections that a switch brings in are cleared by its setter, because a section left out of the
 * chain keeps its old state.
 */
#include "dsp/amps/high-gain/powerball/EndelPowerballKernel.h"

#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/amps/high-gain/powerball/EndelPowerballCurves.h"
#include "dsp/amps/high-gain/powerball/EndelPowerballToneStacks.h"
#include "dsp/amps/high-gain/powerball/PowerballSectionShapes.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/DiodeCurrent.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/blocks/filters/SeriesTick.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// This is log2(10), so a knob at half gives 0.5^3.321928 = 0.1, or -20 dB.
constexpr float logTaper = 3.321928f;
constexpr float inputGainDb = -11.034485f, outputTrimDb = -4.965523f;
const float driveGain = TK::dbToGain(21.0f);
constexpr float supplyVoltage = 500.87927f;

// The supply: the reservoir node (50 Ohm behind the diodes, 47 uF, 330 kOhm bleeder) and the screen
// node (1 kOhm on, 220 uF); the supply source and the two drawn currents in, the diode pair the port.
// A third state, decoupled and at rest, fills the three-state network the stage runs.
constexpr DiodeSupplyPowerStage::Entry supplyA[] = {
    {0, 0, -21.341070f}, {0, 1, 21.276596f}, {1, 0, 4.5454545f}, {1, 1, -4.5454545f}, {2, 2, -1.0f}};
// A drawn current discharges its own node, hence the minus signs: 1 / 47 uF = 21276.6 for the
// reservoir and 1 / 220 uF = 4545.45 for the screen.
constexpr DiodeSupplyPowerStage::Entry supplyB[] = {{0, 1, -21276.596f}, {1, 2, -4545.4546f}};
constexpr DiodeSupplyPowerStage::Numbers supply{.a = supplyA,
                                                .b = supplyB,
                                                .e = {21276.596f, 0.0f, 0.0f},
                                                .f = {-1.0f, 0.0f, 0.0f},
                                                .g = {1.0f, 0.0f, 0.0f},
                                                .h = -50.0f,
                                                .supplyVoltage = supplyVoltage,
                                                .currentScale1 = -1.0f,
                                                .currentScale2 = -1.0f};
// The nodes start charged at 410 V and 405 V, the middle values of the table's two axes, so the
// first block does not hear the supply rise from zero.
constexpr DiodeSupplyPowerStage::RestState supplyRest{{410.0f, 405.0f, 0.0f}, {supplyVoltage, 0.096336f, 0.00372059f}, 0.0f};
constexpr DiodeSupplyPowerStage::Reading supplyReading{};

constexpr int supplyDiodePoints = 2001;
constexpr float supplyDiodeLo = -2.0f, supplyDiodeHi = 2.0f;

// The gain networks, H(s) = (b0 + b1 s + b2 s^2) / (a0 + a1 s + a2 s^2) at x = knob^3.321928.
SectionShape plainNetwork(double x)
{
    // At x = 0 the numerator vanishes and the output is silent, while the denominator keeps 1e6
    // and 16500 and stays solvable. A knob at half gives x = 0.1, hence b1 = 1500 and a = 1.1e6,
    // 18009, 0.135.
    return {{0.0, 15000.0 * x, 0.0}, {1e6 * (1.0 + x), -15000.0 * x * x + 16590.0 * x + 16500.0, -1.35 * x * x + 1.485 * x}};
}
SectionShape brightNetwork(double x)
{
    // The s^2 terms keep the ratio 0.003 / 0.005718 for any x above 0, so the highest frequencies
    // pass at about 0.525 however low the knob is; the plain network has no such term and loses
    // them.
    return {{0.0, 30.0 * x, -0.003 * x * x + 0.0033 * x},
            {2000.0 * (1.0 + x), -30.2 * x * x + 33.2 * x + 33.22, -0.005718 * x * x + 0.0062898 * x}};
}
SectionShape bottomNetwork(double x)
{
    // Numerator and denominator are both negative, so the gain is positive. There is no zero at DC
    // here, and the lows pass at 1000 / 1200 = 0.83 for x = 1 and 100 / 1200 = 0.083 for x = 0.1.
    return {{-1000.0 * x, 0.0, 0.0}, {1000.0 * x * x - 1100.0 * x - 1100.0, 0.09 * x * x - 0.099 * x, 0.0}};
}
SectionShape bottomBrightNetwork(double x)
{
    // The lows pass as in the bottom network, 100 / 120 = 0.83 at x = 1, and the s terms hold the
    // highs at 0.01 / 0.019 = 0.53 for any x above 0.
    return {{-100.0 * x, 0.01 * x * x - 0.011 * x, 0.0}, {100.0 * x * x - 110.0 * x - 110.0, 0.019 * x * x - 0.0209 * x, 0.0}};
}
SectionShape leadNetwork(double x)
{
    // With b0 = 0 the network blocks DC, and its highs settle at 0.2209 / 0.3993872 = 0.55 for any
    // x above 0.
    return {{0.0, 2209.0 * x, -0.2209 * x * x + 0.24299 * x},
            {-1.47e6 * x * x + 2.3079e6 * x + 737900.0, -7062.69 * x * x + 7764.541 * x + 2721.488,
             -0.3993872 * x * x + 0.43932593 * x}};
}

double logKnob(float knob)
{
    return std::pow(double(knob), double(logTaper));
}

template <typename... Sections> void clearStates(Sections&... sections)
{
    (sections.clearState(), ...);
}
} // namespace

EndelPowerballKernel::EndelPowerballKernel() : power(supply)
{
    power.setRestState(supplyRest);
    // These are Channel II's values; setChannel replaces both for the channel chosen.
    inputGain = TK::dbToGain(inputGainDb);
    outputGain = TK::dbToGain(outputTrimDb) * 0.025f;
}

void EndelPowerballKernel::buildTables()
{
    for (size_t k = 0; k < stageCurves.size(); ++k)
    {
        loadStoredCurve(stageCurves[k], EndelPowerballCurves::stages[k]);
        stageReads[k].build(stageCurves[k]);
    }
    // This curve is needed even when the full model runs, since processPowerAmp takes the idle
    // offset from it.
    loadStoredCurve(powerCurve, EndelPowerballCurves::powerStage);
    powerReads.build(powerCurve);
    toneStackI.allocate();
    toneStackII.allocate();
    // The first call to powerTable() in a process solves the whole grid and later ones reuse it,
    // so this belongs outside the audio path.
    buildSolvedTable(powerTable, EndelPowerballCurves::powerTable(), EndelPowerballCurves::reservoirAxis,
                     EndelPowerballCurves::screenAxis, EndelPowerballCurves::driveLo, EndelPowerballCurves::driveHi);
    power.allocate();
    // 2001 points from -2 to 2 lie 0.002 apart, with one exactly at 0.
    power.diodeTable().allocateUniform(supplyDiodePoints, supplyDiodeLo, supplyDiodeHi);
    TK::fillHalfVoltageDiodeCurve(power.diodeTable(), 0.0f, 0.0f);
}

// The stages read these tables for every sample, so buildTables has to run again before another
// block is processed.
void EndelPowerballKernel::freeTables()
{
    for (size_t k = 0; k < stageCurves.size(); ++k)
    {
        stageCurves[k].release();
        stageReads[k].release();
    }
    powerCurve.release();
    powerReads.release();
    toneStackI.release();
    toneStackII.release();
    powerTable.release();
    power.release();
}

// Redesigns from the control values held, so the knob positions survive a change of sample rate.
// clearState is not called here; a caller who wants silence calls it as well.
void EndelPowerballKernel::designStages()
{
    designPrototypes();
    designChannelShelves();
    designPowerSections();
    designCleanGainNetwork();
    designLeadGainNetwork();
    designToneStackI();
    designToneStackII();
    designPowerAmp();
}

void EndelPowerballKernel::designPrototypes()
{
    // The rate has to be known by now, as it is used directly. No knob or switch moves the
    // sections below, so no setter calls this method.
    const float fs = sampleRate();
    const auto w = [fs](float f) { return angularOf(f, fs, false); };
    const auto warped = [fs](float f) { return angularOf(f, fs, true); };
    loadShape(inShelfA, shelfShape(w(10), 4, 4), fs);
    loadShape(inShelfB, shelfShape(w(725), -1.2, -1.2), fs);
    loadShape(leadPeakMid, peakShape(warped(1500), 10.5, 0.3), fs);
    loadShape(leadPeakTreble, peakShape(warped(6000), -4, 0.5), fs);
    for (TK::FirstOrderSection* hp : {&hp1, &leadHp3, &hp5})
        loadShape(*hp, highpassShape(w(15)), fs);
    loadShape(crunchTrebleCut, peakShape(warped(18000), -7, 0.2), fs);
    loadShape(bottomPeak, peakShape(warped(70), 4.5, 0.5), fs);
    loadShape(shelf2A, shelfShape(w(10), 5.6, 5.6), fs);
    loadShape(shelf2B, shelfShape(warped(2000), -2, -2), fs);
    loadShape(hp2, highpassShape(w(19)), fs);
    // A band-pass of this form peaks at b1 / a1, where the squared angular frequency is a0 / a2:
    // 0.258 near 1.1 kHz for Gain Low, and 0.434 near 770 Hz for Gain High in the next line.
    loadShape(leadBandLow, {{0.0, 1.03823, 0.0}, {9400.0, 4.02038, 0.00020006692}}, fs);
    loadShape(leadBandHigh, {{0.0, 0.6627, 0.0}, {1880.0, 1.52609, 0.0000801867}}, fs);
    // Both shelves leave DC at 1. At the top, this one reaches 3.8109214 / 2 = 1.905, or +5.6 dB,
    // and the next 0.362218 / 0.5 = 0.724, or -2.8 dB.
    loadShape(leadShelfA, {{1422.4065, 3.8109214, 0.0}, {1422.4065, 2.0, 0.0}}, fs);
    loadShape(leadShelfB, {{17.380539, 0.362218, 0.0}, {17.380539, 0.5, 0.0}}, fs);
    loadShape(leadLp3A, lowpassShape(warped(3000), 0), fs);
    loadShape(leadLp3B, lowpassShape(warped(14000), -1.8), fs);
    loadShape(leadToneCut, peakShape(warped(300), -4.5, 1), fs);
    // -9 dB low and +4.5 dB high about 260 Hz.
    const double a = 1.678804, q = 0.3, tilt = warped(260);
    loadShape(cleanTilt,
              {{1.0 / a, std::sqrt(a) / (q * tilt), a / (tilt * tilt)}, {a, std::sqrt(a) / (q * tilt), 1.0 / (tilt * tilt)}},
              fs);
    loadShape(cleanLowCut, peakShape(warped(32), -3, 0.7), fs);
    loadShape(crunchLp, lowpassShape(warped(4000), 0), fs);
    loadShape(outShelfA, shelfShape(w(220), 4.5, -7.5), fs);
    loadShape(outShelfB, shelfShape(w(15), 4.7, -7.3), fs);
}

void EndelPowerballKernel::designChannelShelves()
{
    // A setter may come before the sample rate is known; its value is then only stored, and
    // designStages uses it later.
    if (sampleRate() <= 0.0f) return;
    const float fs = sampleRate();
    if (channelII)
    {
        // Both channels play these two sections around the fourth stage but with different corners
        // and gains, so setChannel has to design them again.
        loadShape(shelf4A, shelfShape(angularOf(10, fs, false), 4, 4), fs);
        loadShape(shelf4B, shelfShape(angularOf(1000, fs, false), -2, -2), fs);
    }
    else
    {
        loadShape(shelf4A, shelfShape(angularOf(10, fs, false), 3, 3), fs);
        loadShape(shelf4B, shelfShape(angularOf(1500, fs, false), -1, -1), fs);
    }
}

void EndelPowerballKernel::designPowerSections()
{
    if (sampleRate() <= 0.0f) return;
    const float fs = sampleRate();
    // The knob is squared, so half of it gives a quarter of the decibels: 4 of 16 dB for Presence,
    // and about 1.8 of 7.1 dB for Depth below.
    loadShape(presenceFilter, peakShape(angularOf(12000, fs, true), 16.0 * presence * presence, 0.1), fs);
    loadShape(depthFilter, peakShape(angularOf(100, fs, true), 7.105 * depth * depth, 0.25), fs);
    loadShape(powerHp, highpassShape(angularOf(15, fs, false)), fs);
    loadShape(leadPowerLp, lowpassShape(angularOf(8000, fs, true), 0), fs);
    loadShape(leadPowerPeak, peakShape(angularOf(200, fs, true), 2, 1), fs);
}

void EndelPowerballKernel::designCleanGainNetwork()
{
    if (sampleRate() <= 0.0f) return;
    const float fs = sampleRate();
    // One knob value feeds four networks, of which a block plays one; preampChannelI picks it from
    // Bright and Bottom.
    const double x = logKnob(gainClean);
    loadShape(netPlain, plainNetwork(x), fs);
    loadShape(netBright, brightNetwork(x), fs);
    loadShape(netBottom, bottomNetwork(x), fs);
    loadShape(netBottomBright, bottomBrightNetwork(x), fs);
}

void EndelPowerballKernel::designLeadGainNetwork()
{
    if (sampleRate() <= 0.0f) return;
    loadShape(leadNet, leadNetwork(logKnob(gainLead)), sampleRate());
}

void EndelPowerballKernel::designToneStackI()
{
    bassClean = std::max(bassClean, powerballBassFloor);
    if (!designable()) return;
    // Clean and crunch share bass and middle but keep separate treble knobs, so a change of
    // gainHigh also has to come through here.
    discretizeInto(toneStackI,
                   endelPowerballStackI({.bass = bassClean,
                                         .middle = middle,
                                         .treble = gainHigh ? trebleCrunch : trebleClean,
                                         .focused = focused}),
                   sampleRate());
    // The audio runs through this second form, so without this step a new knob position would be
    // designed but not heard.
    toneStackIRun.design(toneStackIRun.systemOf(toneStackI));
}

void EndelPowerballKernel::designToneStackII()
{
    bassLead = std::max(bassLead, powerballBassFloor);
    if (!designable()) return;
    // The first Bottom input takes the switch of the mode that sounds and the second takes the
    // other: with Gain High they are bottomHigh and bottomLow. The middle knob likewise follows
    // Open or Focused.
    discretizeInto(toneStackII,
                   endelPowerballStackII({.bass = bassLead,
                                          .middle = focused ? middleFocused : middleOpen,
                                          .treble = trebleLead,
                                          .focused = focused,
                                          .bottom1 = gainHigh ? bottomHigh : bottomLow,
                                          .bottom2 = gainHigh ? bottomLow : bottomHigh}),
                   sampleRate());
    toneStackIIRun.design(toneStackIIRun.systemOf(toneStackII));
}

void EndelPowerballKernel::designPowerAmp()
{
    // The stage runs inside powerRate's callback, so its supply network is designed for the power
    // amp's rate instead of sampleRate().
    power.design(powerAmpRate());
}

void EndelPowerballKernel::clearPreampOversampling()
{
    for (TK::LookaheadOversampler4x& rate : stageRates)
        rate.clear();
}

void EndelPowerballKernel::clearState()
{
    clearStates(inShelfA, inShelfB, hp1, shelf2A, shelf2B, hp2, leadShelfA, leadShelfB, leadHp3, leadLp3A, leadLp3B,
                shelf4A, shelf4B, crunchLp, outShelfA, outShelfB, hp5, powerHp, leadPowerLp, netBottom,
                netBottomBright);
    clearStates(leadPeakMid, leadPeakTreble, netPlain, netBright, leadNet, bottomPeak, leadBandLow, leadBandHigh,
                leadToneCut, cleanTilt, cleanLowCut, crunchTrebleCut, presenceFilter, depthFilter, leadPowerPeak);
    toneStackIRun.reset();
    toneStackIIRun.reset();
    clearPreampOversampling();
    powerRate.clear();
    // Zeros here would mean a discharged supply; the rest state brings the nodes back to 410 V and
    // 405 V.
    power.loadRestState();
}

void EndelPowerballKernel::setVolumeGain(float value, float dB)
{
    // At value 0.5 and -10 dB the result is 0.1 * 0.316 = 0.032, or -30 dB; at 0 the channel is
    // mute.
    volumeGain = std::pow(value, logTaper) * TK::dbToGain(dB);
}

// The volume law of the channel and mode that sound.
void EndelPowerballKernel::applyChannelVolume()
{
    if (channelII)
        setVolumeGain(gainHigh ? volumeHigh : volumeLow, -10.0f);
    else if (gainHigh)
        setVolumeGain(volumeCrunch, -8.0f);
    else
        setVolumeGain(volumeClean, -11.0f);
}

void EndelPowerballKernel::setGainClean(float x)
{
    gainClean = x;
    designCleanGainNetwork();
}

void EndelPowerballKernel::setGainLead(float x)
{
    gainLead = x;
    designLeadGainNetwork();
}

void EndelPowerballKernel::setVolumeClean(float x)
{
    // The knob of a mode that is not sounding is only stored: applyChannelVolume computes the gain
    // again from the active mode's knob, and the same goes for the three setters below.
    volumeClean = x;
    applyChannelVolume();
}

void EndelPowerballKernel::setVolumeCrunch(float x)
{
    volumeCrunch = x;
    applyChannelVolume();
}

void EndelPowerballKernel::setVolumeLow(float x)
{
    volumeLow = x;
    applyChannelVolume();
}

void EndelPowerballKernel::setVolumeHigh(float x)
{
    volumeHigh = x;
    applyChannelVolume();
}

void EndelPowerballKernel::setBassClean(float x)
{
    bassClean = x;
    designToneStackI();
}

void EndelPowerballKernel::setBassLead(float x)
{
    bassLead = x;
    designToneStackII();
}

void EndelPowerballKernel::setMiddle(float x)
{
    middle = x;
    designToneStackI();
}

void EndelPowerballKernel::setMiddleOpen(float x)
{
    middleOpen = x;
    designToneStackII();
}

void EndelPowerballKernel::setMiddleFocused(float x)
{
    middleFocused = x;
    designToneStackII();
}

void EndelPowerballKernel::setTrebleClean(float x)
{
    trebleClean = x;
    designToneStackI();
}

void EndelPowerballKernel::setTrebleCrunch(float x)
{
    trebleCrunch = x;
    designToneStackI();
}

void EndelPowerballKernel::setTrebleLead(float x)
{
    trebleLead = x;
    designToneStackII();
}

void EndelPowerballKernel::setPresence(float x)
{
    presence = x;
    designPowerSections();
}

void EndelPowerballKernel::setDepth(float x)
{
    depth = x;
    designPowerSections();
}

void EndelPowerballKernel::setMaster(float x)
{
    // The master comes before the power stage, so it sets how hard the stage is driven as well as
    // the loudness: at half, a tenth of the signal reaches it.
    masterGain = std::pow(x, logTaper);
}

// A change of channel starts the sections the new channel begins to use from silence.
void EndelPowerballKernel::setChannel(float on)
{
    // The comparison needs the old channelII and so has to come before the assignment; a repeated
    // call with the same channel clears nothing.
    const bool ii = on != 0.0f, changed = ii != channelII;
    channelII = ii;
    inputGain = TK::dbToGain(ii ? inputGainDb : inputGainDb - 12.0f);
    outputGain = TK::dbToGain(ii ? outputTrimDb : outputTrimDb + 6.0f) * 0.025f;
    channelIGain = TK::dbToGain(gainHigh ? -13.0f : -18.0f);
    if (changed && ii)
    {
        clearStates(leadNet, leadShelfA, leadShelfB, leadToneCut);
        toneStackIIRun.reset();
    }
    if (changed && !ii)
    {
        clearStates(netBottomBright, netBottom, netBright, netPlain, bottomPeak);
        toneStackIRun.reset();
        if (gainHigh) clearStates(crunchLp, crunchTrebleCut);
    }
    // This call and designChannelShelves read channelII, so they have to follow its assignment.
    applyChannelVolume();
    designLeadGainNetwork();
    designCleanGainNetwork();
    designChannelShelves();
}

void EndelPowerballKernel::setOpenFocused(float on)
{
    focused = on != 0.0f;
    // Both stacks take the switch, and Channel II's also changes to its other middle knob, so both
    // are designed whichever channel sounds.
    designToneStackI();
    designToneStackII();
}

void EndelPowerballKernel::setGainLowHigh(float on)
{
    const bool high = on != 0.0f, changed = high != gainHigh;
    // The two designs and the volume below choose their knobs by gainHigh, so it has to be set
    // first.
    gainHigh = high;
    designToneStackI();
    designToneStackII();
    channelIGain = TK::dbToGain(high ? -13.0f : -18.0f);
    if (changed && high && !channelII) clearStates(crunchLp, crunchTrebleCut);
    applyChannelVolume();
}

// Bright and Bottom each start the two networks they can switch to from silence.
template <typename Clear> void EndelPowerballKernel::setCleanSwitch(bool& flag, float on, Clear clearFor)
{
    const bool b = on != 0.0f;
    // Clearing only on a real change keeps a repeated value from cutting into the network that is
    // sounding.
    if (b != flag) clearFor(b);
    flag = b;
    designCleanGainNetwork();
}

void EndelPowerballKernel::setBright(float on)
{
    // With Bright on, Bottom decides between netBottomBright and netBright; clearing both spares
    // the function from looking at that switch.
    setCleanSwitch(bright, on,
                   [this](bool b) { b ? clearStates(netBottomBright, netBright) : clearStates(netBottom, netPlain); });
}

void EndelPowerballKernel::setBottom(float on)
{
    setCleanSwitch(bottom, on,
                   [this](bool b) { b ? clearStates(netBottomBright, netBottom) : clearStates(netBright, netPlain); });
}

void EndelPowerballKernel::setBottomLow(float on)
{
    bottomLow = on != 0.0f;
    designToneStackII();
}

void EndelPowerballKernel::setBottomHigh(float on)
{
    bottomHigh = on != 0.0f;
    designToneStackII();
}

// Runs samples through before, curve k and after. The two filter groups are designed for
// sampleRate(), so they are handed to the oversampler apart from the curve. Stage k owns one
// oversampler with its own history, so a block may use each k only once.
template <typename Before, typename After>
void EndelPowerballKernel::runStage(int k, float* samples, int n, Before&& before, After&& after)
{
    const TK::FlatEndCurve& curve = stageReads[size_t(k)];
    if (preampOversampling())
        stageRates[size_t(k)].process(samples, n, curve, before, after);
    else
        for (int i = 0; i < n; ++i)
            samples[i] = after(curve(before(samples[i])));
}

template <typename Before> void EndelPowerballKernel::runStage(int k, float* samples, int n, Before&& before)
{
    runStage(k, samples, n, before, [](float y) { return y; });
}

void EndelPowerballKernel::preampChannelII(float* s, int n)
{
    using TK::SeriesTick;
    runStage(0, s, n, SeriesTick(leadPeakMid, leadPeakTreble, inShelfA, inShelfB));
    runStage(1, s, n, SeriesTick(hp1, leadNet, shelf2A, shelf2B));
    runStage(2, s, n, SeriesTick(hp2, gainHigh ? leadBandHigh : leadBandLow, leadShelfA, leadShelfB));
    runStage(3, s, n, SeriesTick(leadHp3, leadLp3A, leadLp3B, shelf4A), SeriesTick(shelf4B, leadToneCut));
    // The stack and the volume come after the fourth curve, so they shape what the last stage
    // receives and not the distortion before them.
    toneStackIIRun.process(s, s, n);
    applyBlockGain(s, n, volumeGain);
}

void EndelPowerballKernel::preampChannelI(float* s, int n)
{
    using TK::SeriesTick;
    // This channel uses curves 0, 1 and 3 and passes over 2, leaving the fifth to processPreamp.
    runStage(0, s, n, SeriesTick(inShelfA, inShelfB));
    // Before the second stage: the high-pass, Gain High's treble cut, Bottom's peak, the network.
    auto& bottomNetwork = bright ? netBottomBright : netBottom;
    auto& network = bright ? netBright : netPlain;
    // Each branch fixes its chain for the whole block, so no switch is tested per sample and a
    // section that is off costs nothing.
    if (gainHigh && bottom)
        runStage(1, s, n, SeriesTick(hp1, crunchTrebleCut, bottomPeak, bottomNetwork, shelf2A, shelf2B));
    else if (gainHigh)
        runStage(1, s, n, SeriesTick(hp1, crunchTrebleCut, network, shelf2A, shelf2B));
    else if (bottom)
        runStage(1, s, n, SeriesTick(hp1, bottomPeak, bottomNetwork, shelf2A, shelf2B));
    else
        runStage(1, s, n, SeriesTick(hp1, network, shelf2A, shelf2B));
    // The cut lies ahead of the curve and so sets its drive: -13 dB with Gain High against -18 dB
    // without, 5 dB more.
    TK::GainStep attenuation{channelIGain};
    if (gainHigh)
        runStage(3, s, n, SeriesTick(hp2, attenuation, shelf4A), SeriesTick(shelf4B, cleanTilt, cleanLowCut, crunchLp));
    else
        runStage(3, s, n, SeriesTick(hp2, attenuation, shelf4A), SeriesTick(shelf4B, cleanTilt, cleanLowCut));
    toneStackIRun.process(s, s, n);
    applyBlockGain(s, n, volumeGain);
}

VANTOR_LATENCY_BOUND void EndelPowerballKernel::processPreamp(const float* in, float* out, int n)
{
    // This copies the input into out with its gain, and the later steps work in place there.
    applyBlockGain(in, out, n, inputGain);
    if (channelII)
        preampChannelII(out, n);
    else
        preampChannelI(out, n);
    // Both channels end in this stage, and the channel volume is applied before it, so turning the
    // volume up also drives this curve harder.
    runStage(4, out, n, TK::SeriesTick(outShelfA, outShelfB), TK::SeriesTick(hp5));
}

VANTOR_LATENCY_BOUND void EndelPowerballKernel::processPowerAmp(float* samples, int n)
{
    TK::GainStep master{masterGain}, drive{driveGain};
    // Presence and depth act before the stage, so their boosts also push it towards its limits.
    // The drive of 21 dB is a factor of 11.2: with the other steps at unity, a sample of 0.165
    // reaches the curve's end at 1.85.
    TK::processInSeries(samples, samples, n, master, presenceFilter, depthFilter, drive);
    powerRate.process(samples, workBuffer(), n, powerAmpOversampling() ? 1 : 0,
                      [this](float* s, int count)
                      {
                          // The full model moves the supply voltages with the current drawn; the
                          // other branch reads one curve at nominal supply and does not advance
                          // that state. The loops go by count, the length at the power amp's rate.
                          if (fullPowerAmpModel())
                              power.process(powerTable, supplyReading, s, count);
                          else
                              for (int i = 0; i < count; ++i)
                                  s[i] = powerReads(s[i]);
                          // The stage idles at a small offset whatever its supply; the output is taken from
                          // there, so that silence in is silence out (the high-pass after it would remove
                          // it, but only after its start).
                          const float idle = powerCurve.lookup(0.0f);
                          // The curve's point at zero drive is about -0.071, so this lifts the
                          // samples by that amount.
                          for (int i = 0; i < count; ++i)
                              s[i] -= idle;
                      });
    // The gain brings the stage's large swing down to signal level: a flat top of 33.6 leaves
    // Channel II at about 33.6 * 0.5646 * 0.025 * 1.12 = 0.53 before the filters' effect.
    TK::GainStep output{outputGain * 1.12f};
    if (channelII)
        TK::processInSeries(samples, samples, n, powerHp, leadPowerLp, leadPowerPeak, output);
    else
        TK::processInSeries(samples, samples, n, powerHp, output);
}

} // namespace QN::ZRB::FX::VN3
