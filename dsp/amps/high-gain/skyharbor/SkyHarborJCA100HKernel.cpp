/*
 * Runs the 100-watt head block by block: filters and waveshaping curves alternate through the
 * preamp, and the result goes to the power amp on its modelled supply. The drive path branches off
 * after the first curve, works in a scratch buffer and is summed back in ahead of the third curve.
 * Knob setters store their value and redesign just the filter concerned, or leave that to
 * designStages when the kernel is not yet prepared. Both masters feed one level, which the channel
 * switch selects.
 */
#include "dsp/amps/high-gain/skyharbor/SkyHarborJCA100HKernel.h"

#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/amps/framework/SalernoToneStack.h"
#include "dsp/amps/high-gain/skyharbor/SkyHarborCurves.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float logTaper = 3.321928f;
// The taper sends 0.5 to 0.1, 0 to 0 and 1 to 1. The filter designs use it in double precision,
// the master level in float.
constexpr double logTaperD = 3.3219281;
constexpr float couplingRadians = 94.24778f; // 15 Hz
const float inputGain = TK::dbToGain(8.275848f);
constexpr float supplyVoltage = 524.2457f;
// Turns a tube current from the table into a draw on the supply. The rest currents below are the
// draws divided by it, 0.08293 / -1.5517 = -0.05345, so that multiplying back gives the draw
// again.
constexpr float currentScale = -1.5517241f;
constexpr float restDraw1 = 0.08293266f, restDraw2 = 0.0030187711f;

// The supply: the 110 uF reservoir with its 440 kohm bleeder feeds the 50 uF node through a 3 H choke
// of 2300 ohm (the third state is its current); the diode pair charges the reservoir from the supply
// voltage through 50.084 ohm.
constexpr DiodeSupplyPowerStage::Entry supplyA[] = {{0, 0, -0.020661157f}, {0, 2, -9090.9092f},
                                                    {1, 2, 20000.0f},      {2, 0, 0.33333334f},
                                                    {2, 1, -0.33333334f},  {2, 2, -766.6667f}};
// The draws discharge the two capacitors: column 1 the reservoir at 1/110 uF = 9090.9, column 2
// the node at 1/50 uF = 20000.
constexpr DiodeSupplyPowerStage::Entry supplyB[] = {{0, 1, -9090.9092f}, {1, 2, -20000.0f}};
// The rest state puts the two supply voltages on the middle values of axis1 and axis2, 480 and
// 475, with no current in the choke. The vector e charges the reservoir at 1/110 uF, and h is the
// 50.084 ohm in series with the diodes. A change to a supply part therefore has to be carried
// through supplyA, supplyB and these vectors together.
constexpr SkyHarborPowerAmp::Numbers powerNumbers{
    .presence = {.baseHz = 2000.0f,
                 .hzPerUnit = 0.0f,
                 .peakDb = 10.0f,
                 .peakPower = 2.0f,
                 .q0 = 0.45f,
                 .qPerUnit = 0.0f},
    .stage = {.table = {.points = 1001,
                        .driveLo = -2.0f,
                        .driveHi = 2.0f,
                        .axis1 = {400.0f, 480.0f, 550.0f},
                        .axis2 = {395.0f, 475.0f, 545.0f},
                        .outputAtLo = -24.591f,
                        .outputAtHi = 24.589f,
                        .restCurrent1 = restDraw1 / currentScale,
                        .restCurrent2 = restDraw2 / currentScale},
              .supply = {.a = supplyA,
                         .b = supplyB,
                         .e = {9090.9092f, 0.0f, 0.0f},
                         .f = {-1.0f, 0.0f, 0.0f},
                         .g = {1.0f, 0.0f, 0.0f},
                         .h = -50.084f,
                         .supplyVoltage = supplyVoltage,
                         .currentScale1 = currentScale,
                         .currentScale2 = currentScale},
              .restState = {480.0f, 475.0f, 0.0f},
              .restDraws = {restDraw1, restDraw2},
              .diodeLo = -2.0f,
              .diodeHi = 2.0f}};
const float powerInputGain = TK::dbToGain(-29.586203f);
const float outputGain = TK::dbToGain(8.875861f);
} // namespace

// Gives the sections a defined state and sets the two gains around the power stage. Coefficients
// and tables come later, from designStages and buildTables.
SkyHarborJCA100HKernel::SkyHarborJCA100HKernel() : power(powerNumbers)
{
    for (TK::FirstOrderSection* s :
         {&s1, &s2, &s3, &s4, &s5, &s6, &s7, &s8, &d1, &d2, &d3, &d4, &d5, &d6, &d7})
        s->init();
    for (TK::ThirdOrderSection* s : {&gainSection, &driveVoicing, &driveSection})
        s->init();
    normalVoicing.init();
    power.setInputGain(powerInputGain);
    power.setOutputGain(outputGain);
}

void SkyHarborJCA100HKernel::buildTables()
{
    using namespace SkyHarborCurves;
    // The order has to match the Curve enum, since curveStage picks a curve by its index.
    stages.load({&jca100hFirst, &jca100hSecond, &jca100hThird, &jca100hDriveFirst, &jca100hDriveSecond});
    toneStack.allocate();
    power.prepare();
}

void SkyHarborJCA100HKernel::freeTables()
{
    stages.release();
    toneStack.release();
    power.release();
}

void SkyHarborJCA100HKernel::designStages()
{
    // The sections without a knob come first here, then those that follow one. The knob designs
    // read the stored values, so settings made before preparation take effect now.
    designFixedSections();
    designGainFilter();
    designDriveFilter();
    designToneStack();
    power.designPresence(presence, sampleRate());
    designPowerAmp();
}

void SkyHarborJCA100HKernel::designPowerAmp()
{
    // Needs the base rate as well as the power stage's own rate, which differs from it with
    // oversampling.
    power.design(sampleRate(), powerAmpRate());
}

void SkyHarborJCA100HKernel::designFixedSections()
{
    using namespace SkyHarborSections;
    const float fs = sampleRate();
    // The two corners of a shelf stand in the ratio of its gain: 891.42 / 575.55 = 1.549, which is
    // 3.8 dB. For a cut the larger corner comes first. Change the dB figure and the corners
    // together.
    shelf(s1, 3.8f, 575.55225f, 891.42487f, fs);
    lowpass(s2, 14000.0f, fs);
    shelf(s3, -3.3f, 88.13286f, 60.275097f, fs);
    for (TK::FirstOrderSection* s : {&s4, &s7, &d1, &d3})
        highpass(*s, couplingRadians, fs);
    // Both voicings attenuate, by 1289/9883 = 0.130 at DC for the normal channel and 0.115 for the
    // drive channel. Their highest numerator term is 0, so they also roll off at the top.
    analog<2>(normalVoicing, {1289.0625, 0.3403125, 0.0}, {9882.8125, 0.94153124, 8.98425e-6}, fs);
    analog<3>(driveVoicing, {5.0457e9, 4305035.0, 784.8641, 0.0},
              {4.37294e10, 251595120.0, 14375.275, 0.18516812}, fs);
    shelf(d2, 6.0f, 609.39716f, 1215.9072f, fs);
    shelf(d4, -3.0f, 141.88402f, 100.44619f, fs);
    lowpass(d5, 1800.0f, fs);
    // In rad/s like couplingRadians, so this is 31 Hz.
    highpass(d6, 194.77875f, fs);
    lowpass(d7, 5900.0f, fs);
    shelf(s5, 4.0f, 578.94574f, 917.5672f, fs);
    lowpass(s6, 10000.0f, fs);
    lowpass(s8, 19500.0f, fs);
}

// 800 k s + 0.2 k s^2 over 80000 + (1615 + 4k - k^2) s + (0.2 + 0.08075 k - 0.04025 k^2) s^2
// + 1e-5 (k - k^2) s^3, k the tapered Gain: silent at 0.
void SkyHarborJCA100HKernel::designGainFilter()
{
    if (!designable()) return;
    // At Gain 0.5 k is 0.1, so the numerator is 80 s + 0.02 s^2 over 80000 + 1615.39 s + 0.20767
    // s^2 + 9e-7 s^3. At full Gain the cubic term is 0.
    const double k = std::pow(double(gain), logTaperD), k2 = k * k;
    SkyHarborSections::analog<3>(
        gainSection, {0.0, 800.0 * k, 0.2 * k, 0.0},
        {80000.0, 1615.0 + 4.0 * k - k2, 0.2 + 0.08075 * k - 0.04025 * k2, 1e-5 * (k - k2)}, sampleRate());
}

void SkyHarborJCA100HKernel::designDriveFilter()
{
    if (!designable()) return;
    // This network passes DC, unlike the Gain filter: 2.5e6 k / 5e6 is 0.05 at half Drive Gain and
    // 0.5 at full. The high-pass d1 ahead of it removes the DC.
    const double k = std::pow(double(driveGain), logTaperD), k2 = k * k;
    SkyHarborSections::analog<3>(
        driveSection, {2.5e6 * k, k * (3675.0 - 1175.0 * k), 1.175 * (k - k2), 0.0},
        {5e6, 3891.2 + 460.0 * k - 1405.0 * k2, 0.158907 + 1.5131 * k - 1.563907 * k2, 5.0807e-5 * (k - k2)},
        sampleRate());
}

void SkyHarborJCA100HKernel::designToneStack()
{
    // The clamp is written back, so storedBass reports the limited value, and it happens even
    // before the kernel is prepared. It keeps the tapered bass above 0, at about 2.3e-7 for the
    // lowest setting.
    bass = std::clamp(bass, 0.01f, 1.0f);
    if (!designable()) return;
    discretizeInto(toneStack, salernoToneStack(std::pow(double(bass), logTaperD), middle, treble),
                   sampleRate());
}

void SkyHarborJCA100HKernel::selectMaster()
{
    // A master at 0.5 gives a level of 0.1. Has to run after any change to either master or to the
    // channel, as processPreamp reads just masterLevel.
    masterLevel = std::pow(drive ? driveMaster : master, logTaper);
}

void SkyHarborJCA100HKernel::setGain(float x)
{
    // An unchanged value returns early, which spares the power function and the redesign when a
    // host repeats its parameters.
    if (x == gain) return;
    gain = x;
    designGainFilter();
}

void SkyHarborJCA100HKernel::setDriveGain(float x)
{
    if (x == driveGain) return;
    driveGain = x;
    designDriveFilter();
}

void SkyHarborJCA100HKernel::setBass(float x)
{
    if (x == bass) return;
    bass = x;
    designToneStack();
}

void SkyHarborJCA100HKernel::setMiddle(float x)
{
    if (x == middle) return;
    middle = x;
    designToneStack();
}

void SkyHarborJCA100HKernel::setTreble(float x)
{
    if (x == treble) return;
    treble = x;
    designToneStack();
}

void SkyHarborJCA100HKernel::setMaster(float x)
{
    // The value is kept even while the drive channel is active, and then takes effect when the
    // channel changes.
    master = x;
    selectMaster();
}

void SkyHarborJCA100HKernel::setDriveMaster(float x)
{
    driveMaster = x;
    selectMaster();
}

void SkyHarborJCA100HKernel::setPresence(float x)
{
    if (x == presence) return;
    presence = x;
    // Before preparation there is no valid sample rate, so the value waits for designStages.
    if (designable()) power.designPresence(presence, sampleRate());
}

void SkyHarborJCA100HKernel::setChannel(float x)
{
    drive = x != 0.0f;
    selectMaster();
}

void SkyHarborJCA100HKernel::clearState()
{
    // Resets the filter memories and leaves the coefficients and knob values as they are.
    for (TK::FirstOrderSection* s :
         {&s1, &s2, &s3, &s4, &s5, &s6, &s7, &s8, &d1, &d2, &d3, &d4, &d5, &d6, &d7})
        s->clearState();
    for (TK::ThirdOrderSection* s : {&gainSection, &driveVoicing, &driveSection})
        s->clearState();
    normalVoicing.clearState();
    toneStack.resetState();
    stages.clear();
    power.clear();
}

// The drive path on its own buffer, its end added into the main path's block.
void SkyHarborJCA100HKernel::processDrivePath(float* samples, float* mainPath, int n)
{
    TK::processInSeries(samples, samples, n, d1, driveSection, d2);
    curveStage(driveFirst, samples, n);
    TK::processInSeries(samples, samples, n, d3, d4);
    curveStage(driveSecond, samples, n);
    struct AddMainPath
    {
        // The pointer moves on one sample per tick, so a new mixer is needed for each block. It
        // goes last in the chain so that the drive filters do not touch the main signal. Since the
        // output overwrites mainPath, a sample has to be read before its sum is stored, which
        // rules out running the chain section by section over the block.
        const float* main;
        float tick(float x) { return x + *main++; }
    } mix{mainPath};
    TK::processInSeries(samples, mainPath, n, d5, d6, d7, mix);
}

void SkyHarborJCA100HKernel::processPreamp(const float* in, float* out, int n)
{
    // The gains are taken once per block, so a new master level applies from the next block on.
    TK::GainStep input{inputGain}, level{masterLevel};
    TK::processInSeries(in, out, n, input, s1);
    curveStage(first, out, n);
    s2.process(out, out, n);
    float* driven = scratchBuffer(0);
    // The copy has to be taken here, before the Gain filter overwrites out in place.
    if (drive) std::copy(out, out + n, driven);
    TK::processInSeries(out, out, n, gainSection, s3);
    curveStage(second, out, n);
    if (drive)
        TK::processInSeries(out, out, n, s4, driveVoicing);
    else
        TK::processInSeries(out, out, n, s4, normalVoicing);
    // Runs after the voicing, because it adds to the finished main path, and before s5, so that
    // the third curve distorts the sum of both paths.
    if (drive) processDrivePath(driven, out, n);
    TK::processInSeries(out, out, n, s5);
    curveStage(third, out, n);
    s6.process(out, out, n);
    toneStack.process(out, out, n);
    // The master sits after the tone stack and its coupling high-pass, so it sets how hard the
    // power amp is driven without changing the preamp's distortion.
    TK::processInSeries(out, out, n, s7, level, s8);
}

void SkyHarborJCA100HKernel::processPowerAmp(float* samples, int n)
{
    power.process(samples, samples, n, powerAmpOversampling(), workBuffer());
}

} // namespace QN::ZRB::FX::VN3
