/*
 * Runs the 20-watt head, a single chain of three curves with filters between them, then the tone
 * stack, the master and the power amp. Trim, supply and power-stage levels come from the numbers
 * given to the constructor and can be changed afterwards through setters. Tables are loaded apart
 * from the filter design, and a knob setter redesigns its own filter once the sample rate is
 * known.
 */
#include "dsp/amps/high-gain/skyharbor/SkyHarborJCA20HKernel.h"

#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/amps/high-gain/skyharbor/JCA20HToneStack.h"
#include "dsp/amps/high-gain/skyharbor/SkyHarborCurves.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
// Under this taper a quarter turn gives 0.01 and a half turn 0.1.
constexpr float logTaper = 3.321928f;
constexpr double logTaperD = 3.3219281;
constexpr float couplingRadians = 94.24778f; // 15 Hz
// The voltage at a supply scale of 1.
constexpr float nominalSupply = 358.5f;

// The supply: the 47 uF reservoir with its 220 kohm bleeder and the 22 uF node behind 5 kohm, fed from
// the supply voltage through the diode pair and 50 ohm; the two tube currents draw from the two nodes.
constexpr DiodeSupplyPowerStage::Entry supplyA[] = {
    {0, 0, -4.3520308f}, {0, 1, 4.255319f}, {1, 0, 9.090909f}, {1, 1, -9.090909f}};
constexpr DiodeSupplyPowerStage::Entry supplyB[] = {{0, 1, -21276.596f}, {1, 2, -45454.547f}};
// This supply has two capacitor voltages and no choke, so the third entries of the vectors and of
// the rest state are 0. With a current scale of -1 the rest currents are the rest draws with their
// sign turned. The output falls as the drive rises, the opposite of the 100-watt stage.
constexpr SkyHarborPowerAmp::Numbers powerNumbers{.presence = {.baseHz = 3800.0f,
                                                               .hzPerUnit = 2600.0f,
                                                               .peakDb = 13.0f,
                                                               .peakPower = 4.0f,
                                                               .q0 = 0.01f,
                                                               .qPerUnit = 0.15f},
                                                  .stage = {.table = {.points = 801,
                                                                      .driveLo = -4.0f,
                                                                      .driveHi = 4.0f,
                                                                      .axis1 = {300.0f, 355.0f, 410.0f},
                                                                      .axis2 = {290.0f, 342.0f, 400.0f},
                                                                      .outputAtLo = 25.350f,
                                                                      .outputAtHi = -25.557f,
                                                                      .restCurrent1 = -0.03590165f,
                                                                      .restCurrent2 = -0.002950449f},
                                                            .supply = {.a = supplyA,
                                                                       .b = supplyB,
                                                                       .e = {21276.596f, 0.0f, 0.0f},
                                                                       .f = {-1.0f, 0.0f, 0.0f},
                                                                       .g = {1.0f, 0.0f, 0.0f},
                                                                       .h = -50.0f,
                                                                       .supplyVoltage = nominalSupply,
                                                                       .currentScale1 = -1.0f,
                                                                       .currentScale2 = -1.0f},
                                                            .restState = {355.0f, 342.0f, 0.0f},
                                                            .restDraws = {0.03590165f, 0.002950449f},
                                                            .diodeLo = -2.0f,
                                                            .diodeHi = 2.0f}};

} // namespace

// The power stage is built from the fixed numbers first, and the setters then put this instance's
// supply voltage and gains over them.
SkyHarborJCA20HKernel::SkyHarborJCA20HKernel(const Numbers& numbers) : power(powerNumbers)
{
    for (TK::FirstOrderSection* s : {&s1, &s2, &s3, &s4, &s5, &s6, &s7, &s8, &s9})
        s->init();
    gainSection.init();
    voicing.init();
    setTrimGainDb(numbers.trimDb);
    setSupplyScale(numbers.supplyScale);
    setPowerInputGainDb(numbers.powerInputDb);
    setOutputGainDb(numbers.outputDb);
}

float SkyHarborJCA20HKernel::setTrimGainDb(float dB)
{
    // The linear gain is also returned, so a caller can use the value without converting again: 6
    // dB gives about 1.995.
    trim = TK::dbToGain(dB);
    return trim;
}

void SkyHarborJCA20HKernel::setSupplyScale(float x)
{
    // Scales from the nominal voltage and not from the present one, so repeated calls do not add
    // up: 0.9 gives 322.65 V each time.
    power.setSupplyVoltage(nominalSupply * x);
}

void SkyHarborJCA20HKernel::setPowerInputGainDb(float dB)
{
    power.setInputGain(TK::dbToGain(dB));
}

void SkyHarborJCA20HKernel::setOutputGainDb(float dB)
{
    power.setOutputGain(TK::dbToGain(dB));
}

void SkyHarborJCA20HKernel::buildTables()
{
    // processPreamp asks for the curves by position, 0 to 2, so this order is the order of the
    // stages in the signal path.
    stages.load(
        {&SkyHarborCurves::jca20hFirst, &SkyHarborCurves::jca20hSecond, &SkyHarborCurves::jca20hThird});
    toneStack.allocate();
    power.prepare();
}

void SkyHarborJCA20HKernel::freeTables()
{
    // Gives back what buildTables set up; the tables have to be built again before any further
    // processing.
    stages.release();
    toneStack.release();
    power.release();
}

void SkyHarborJCA20HKernel::designStages()
{
    // The rate-dependent parts are redone together here, with the knobs at their stored values, so
    // a new sample rate leaves no section behind on old coefficients.
    designFixedSections();
    designGainFilter();
    designToneStack();
    power.designPresence(presence, sampleRate());
    designPowerAmp();
}

void SkyHarborJCA20HKernel::designPowerAmp()
{
    power.design(sampleRate(), powerAmpRate());
}

void SkyHarborJCA20HKernel::designFixedSections()
{
    const float fs = sampleRate();
    using namespace SkyHarborSections;
    // These high-passes stand before the first curve, before the second voicing filter and after
    // the tone stack, and block DC, which the asymmetric curves create and which would shift the
    // working point of the next one.
    for (TK::FirstOrderSection* s : {&s1, &s5, &s7})
        highpass(*s, couplingRadians, fs);
    shelf(s2, 3.6f, 633.28845f, 958.5208f, fs);
    lowpass(s3, 19000.0f, fs);
    // A cut, so the higher corner is first: 45849 / 30998 = 1.479, or 3.4 dB. As with the other
    // shelves here, gain and corners have to be changed together.
    shelf(s4, -3.4f, 45849.133f, 30997.818f, fs);
    // At DC the voicing passes 16500/66500 = 0.248, about 12 dB down. Its s^2 numerator term is 0,
    // so it falls off again at the top.
    TK::bilinearSecondOrder(voicing.b, voicing.a, 16500.0f, 7.755f, 0.0f, 66500.0f, 10.868f, 1.7061e-4f, fs);
    shelf(s6, 6.0f, 44.481544f, 88.75236f, fs);
    lowpass(s8, 15500.0f, fs);
    // Both corners scale with the prewarped frequency, so they allow for the bilinear transform's
    // squeezing of high frequencies at the current rate. Their ratio, 12.5366 / 3.14905 = 3.981,
    // is the 12 dB of the shelf.
    const float a = std::numbers::pi_v<float> * TK::prewarpFrequency(10000.0f, fs);
    shelf(s9, 12.0f, 3.1490521f * a, 12.536604f * a, fs);
}

// 100 k s / (5000 + (200 + 0.15 k) s + k (0.006 - 0.003 k) s^2), k the tapered Gain: silent at 0.
void SkyHarborJCA20HKernel::designGainFilter()
{
    if (!designable()) return;
    // At Gain 0.5 k is 0.1, giving 10 s / (5000 + 200.015 s + 0.00057 s^2), about 0.05 in the
    // middle of the band; full Gain gives about 0.5 there.
    const double k = std::pow(double(gain), logTaperD);
    SkyHarborSections::analog<2>(gainSection, {0.0, 100.0 * k, 0.0},
                                 {5000.0, 200.0 + 0.15 * k, k * (0.006 - 0.003 * k)}, sampleRate());
}

void SkyHarborJCA20HKernel::designToneStack()
{
    // Stores the limited value back, so that the tapered bass never reaches 0 in the tone stack's
    // equations.
    bass = std::clamp(bass, 0.01f, 1.0f);
    if (!designable()) return;
    discretizeInto(toneStack, jca20hToneStack(std::pow(double(bass), logTaperD), middle, treble),
                   sampleRate());
}

void SkyHarborJCA20HKernel::setGain(float x)
{
    // Skips the redesign when a value is sent again unchanged.
    if (x == gain) return;
    gain = x;
    designGainFilter();
}

void SkyHarborJCA20HKernel::setBass(float x)
{
    if (x == bass) return;
    bass = x;
    designToneStack();
}

void SkyHarborJCA20HKernel::setMiddle(float x)
{
    if (x == middle) return;
    middle = x;
    designToneStack();
}

void SkyHarborJCA20HKernel::setTreble(float x)
{
    if (x == treble) return;
    treble = x;
    designToneStack();
}

void SkyHarborJCA20HKernel::setMaster(float x)
{
    // Plain gain with no filter behind it, so it needs no sample rate and applies to the next
    // block.
    master = std::pow(x, logTaper);
}

void SkyHarborJCA20HKernel::setPresence(float x)
{
    if (x == presence) return;
    presence = x;
    // When this is skipped, designStages passes the stored value on later.
    if (designable()) power.designPresence(presence, sampleRate());
}

void SkyHarborJCA20HKernel::clearState()
{
    // Silences what is left of earlier audio in the filters, curves and power stage, without a
    // redesign.
    for (TK::FirstOrderSection* s : {&s1, &s2, &s3, &s4, &s5, &s6, &s7, &s8, &s9})
        s->clearState();
    gainSection.clearState();
    voicing.clearState();
    toneStack.resetState();
    clearPreampOversampling();
    power.clear();
}

void SkyHarborJCA20HKernel::processPreamp(const float* in, float* out, int n)
{
    // Trim is applied ahead of the first curve, so it changes the amount of distortion as well as
    // the level. The master comes after the last curve of the preamp and changes just what reaches
    // the power amp.
    TK::GainStep trimStep{trim}, masterStep{master};
    TK::processInSeries(in, out, n, trimStep, s1, s2);
    curveStage(0, out, n);
    // The Gain filter lies between the first two curves, so turning it up drives the second and
    // third curves harder while the first stays as it was.
    TK::processInSeries(out, out, n, s3, gainSection, s4);
    curveStage(1, out, n);
    TK::processInSeries(out, out, n, s5, voicing, s6);
    curveStage(2, out, n);
    toneStack.process(out, out, n);
    TK::processInSeries(out, out, n, s7, masterStep, s8, s9);
}

void SkyHarborJCA20HKernel::processPowerAmp(const float* in, float* out, int n)
{
    // Takes separate input and output buffers, where the 100-watt head works in place.
    power.process(in, out, n, powerAmpOversampling(), workBuffer());
}

} // namespace QN::ZRB::FX::VN3
