/*
 * Turns one block of samples into amplifier sound: four table-driven tube stages with filter
 * sections between them and a diode pair after the third, then reverb, volume, a tone network, a
 * mid filter and an equaliser. A separate pass applies the power amplifier's hard clipping. Tables
 * and circuits have to be allocated before the stages are designed for a sample rate, since the
 * diode and tone designs are skipped while their storage is not ready. Tone, mid and equaliser
 * controls store their value and redesign just the part that depends on it. Filter memory, the
 * diode capacitor and the reverb carry over from block to block until the state is cleared.
 */
#include "dsp/amps/high-gain/radley/RadleyWarheadKernel.h"

#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/amps/framework/SpringReverbSend.h"
#include "dsp/amps/high-gain/radley/RadleyWarheadCurves.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/DiodeCurrent.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionCopies.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
namespace Networks = RadleyWarheadNetworks;

const float inputLevel = TK::dbToGain(-33.1044807f);
const float outputLevel = TK::dbToGain(0.9195423f);
const float powerDrive = TK::dbToGain(-23.908043f);
const float clipLevel = TK::dbToGain(-2.0f);
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
constexpr int diodePoints = 2001;
constexpr int diodeType = 2;

float angular(float hz, float fs)
{
    // The bilinear rule bends the frequency axis, so the corner is shifted beforehand to land on
    // hz after discretisation.
    return twoPi * TK::prewarpFrequency(hz, fs);
}

// g (s + zero w)/(s + pole w) at w = 2 pi prewarp(hz).
void setShelf(TK::FirstOrderSection& f, float g, float zero, float pole, float hz, float fs)
{
    // The gain is g far above the corner and g * zero / pole at DC. With zero 0.4216965 and pole
    // 2.3713737 that ratio is 0.178, or -15 dB.
    const float w = angular(hz, fs);
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, g * zero * w, g, pole * w, 1.0f, fs);
    f.setCoefficients(b, a);
}

// g (s + 2 pi fz)/(s + 2 pi fp), not prewarped.
void setPoleZero(TK::FirstOrderSection& f, float fz, float fp, float g, float fs)
{
    float b[2], a[1];
    TK::designPoleZeroFirstOrder(b, a, fz, fp, g, fs);
    f.setCoefficients(b, a);
}

// w / (s + w).
void setLowpass(TK::FirstOrderSection& f, float w, float fs)
{
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, w, 0.0f, w, 1.0f, fs);
    f.setCoefficients(b, a);
}

// The 16 Hz shelf (-15 dB below) and the 17 kHz low-pass around the diode stage.
void setCouplingPair(std::array<TK::FirstOrderSection, 2>& pair, float fs)
{
    setShelf(pair[0], 1.0f, 0.4216965f, 2.3713737f, 16.0f, fs);
    setLowpass(pair[1], angular(17000.0f, fs), fs);
}

} // namespace

RadleyWarheadKernel::RadleyWarheadKernel()
{
    inputBandpass.init();
    mid.init();
    for (TK::BiquadSection& s : eq)
        s.init();
    for (TK::FirstOrderSection* s : {&inputShelf, &afterStage2, &afterStage4, &eqHighpass, &eqLowpass})
        s->init();
    for (auto* group : {&beforeDiode, &afterDiode})
        for (TK::FirstOrderSection& s : *group)
            s.init();
    for (TK::FirstOrderSection& s : afterStage1)
        s.init();
}

void RadleyWarheadKernel::buildTables()
{
    // Curves are matched to stages by index alone, so both arrays have to keep the same signal
    // order. The loaded table is a temporary from which each stage builds its own curve.
    for (size_t i = 0; i < stages.size(); ++i)
    {
        TK::TransferCurveTable table;
        RadleyWarheadCurves::loadStageCurve(table, RadleyWarheadCurves::stages[i]);
        stages[i].curve.build(table);
    }
    spring.init(springResponse);
    toneNetwork.allocate();
    // A 2200 ohm resistor and a 1 uF capacitor from the input to the diode pair: the state is the
    // capacitor's voltage, the port the pair's current, the output the pair's voltage.
    diode.release();
    diode.circuit.allocate();
    // With state vc, input u and pair current i, these entries say dvc/dt = 1e6 i (1 / 1 uF) and v
    // = u - vc - 2200 i.
    diode.circuit.Bi[0] = 1e6f;
    diode.circuit.Cp[0] = -1.0f;
    diode.circuit.Du[0] = 1.0f;
    diode.circuit.E[0] = -2200.0f;
    // 2001 points from -1 to 1 are 0.001 apart, which puts a grid point exactly at 0.
    diode.table.allocateUniform(diodePoints, -1.0f, 1.0f);
    TK::fillAntiparallelDiodeCurve(diode.table, diodeType, 0.0f, 0.0f);
}

void RadleyWarheadKernel::freeTables()
{
    for (OversampledRestCurve& s : stages)
        s.curve.release();
    spring.release();
    toneNetwork.release();
    diode.release();
}

void RadleyWarheadKernel::designStages()
{
    const float fs = sampleRate();
    spring.setSampleRate(fs);
    float b[3], a[2];
    const float wa = angular(15.0f, fs), wb = angular(2800.0f, fs);
    // This is wb s / ((s + wa)(s + wb)): a band-pass from 15 Hz to 2.8 kHz with a gain close to 1
    // between the corners.
    TK::bilinearSecondOrder(b, a, 0.0f, wb, 0.0f, wa * wb, wa + wb, 1.0f, fs);
    inputBandpass.setCoefficients(b, a);
    setShelf(inputShelf, 1.0f, 1.2589254f, 0.7943282f, 550.0f, fs);
    // A zero at 0 Hz makes a high-pass, which removes the DC offset that an asymmetric tube curve
    // adds to the signal.
    setPoleZero(afterStage1[0], 0.0f, 260.0f, TK::dbToGain(-3.0f), fs);
    // The shelf's ratio of 1.884 (+5.5 dB) cancels the -5.5 dB factor at DC, so lows pass at unity
    // and highs drop by 5.5 dB. The 7485 Hz shelf below does the same with 17 dB.
    setShelf(afterStage1[1], TK::dbToGain(-5.5f), 1.372461f, 0.72861814f, 11600.0f, fs);
    setPoleZero(afterStage1[2], 0.0f, 10.0f, 1.0f, fs);
    setShelf(afterStage1[3], 1.0f, 0.4216965f, 2.3713737f, 180.0f, fs);
    setShelf(afterStage1[4], TK::dbToGain(-17.0f), 2.660725f, 0.3758374f, 7485.0f, fs);
    setPoleZero(afterStage2, 0.0f, 60.0f, TK::dbToGain(-1.0f), fs);
    setCouplingPair(beforeDiode, fs);
    setCouplingPair(afterDiode, fs);
    designDiodeStage();
    setPoleZero(afterStage4, 0.0f, 1.5f, 1.0f, fs);
    designToneNetwork();
    designMidSection();
    for (int k = 0; k < Networks::eqBands; ++k)
        designEqBand(k);
}

// Trapezoidal at the rate; the table is sheared by the stage's self-coupling -1e6 / (2 fs) - 2200.
void RadleyWarheadKernel::designDiodeStage()
{
    // At 48 kHz the self-coupling is -10.4 - 2200 = -2210.4. It depends on the rate, so a new rate
    // needs a new shear.
    if (diode.circuit.isReady()) diode.discretize(sampleRate());
}

void RadleyWarheadKernel::designToneNetwork()
{
    // A knob may move before the storage or the rate exists. Its value is already stored by then,
    // and designStages applies it later.
    if (!toneNetwork.isReady() || sampleRate() <= 0.0f) return;
    discretizeInto(toneNetwork, Networks::toneNetwork(treble, bass), sampleRate());
}

void RadleyWarheadKernel::designMidSection()
{
    if (sampleRate() <= 0.0f) return;
    const Networks::AnalogBiquad s = Networks::midSection(midLevel, midFrequency);
    float b[3], a[2];
    TK::bilinearSecondOrder(b, a, s.num[0], s.num[1], s.num[2], s.den[0], s.den[1], s.den[2], sampleRate());
    mid.setCoefficients(b, a);
}

// One band, and the fixed 260 Hz high-pass and 5 kHz low-pass around the equaliser.
void RadleyWarheadKernel::designEqBand(int band)
{
    const float fs = sampleRate();
    if (fs <= 0.0f) return;
    const Networks::EqBandDesign d = Networks::eqBand(band, eqValues[size_t(band)]);
    float b[3], a[2];
    TK::designBiquadPeakBandwidth(b, a, 1.0f, d.gainDb, d.hz, d.octaves, fs);
    eq[size_t(band)].setCoefficients(b, a);
    setPoleZero(eqHighpass, 0.0f, 260.0f, 1.0f, fs);
    // This is 2 pi 5000 without prewarping, unlike the 17 kHz low-pass, so the corner falls
    // slightly low: about 4.83 kHz at a 48 kHz rate.
    setLowpass(eqLowpass, 31415.928f, fs);
}

void RadleyWarheadKernel::clearPreampOversampling()
{
    for (OversampledRestCurve& s : stages)
        s.clear();
}

// The diode stage's capacitor is cleared too, so that a reset plays as the first time.
void RadleyWarheadKernel::clearState()
{
    // The same sections are initialised in the constructor; a section added there needs clearing
    // here too, or its old signal leaks past a reset.
    inputBandpass.clearState();
    mid.clearState();
    for (TK::BiquadSection& s : eq)
        s.clearState();
    for (TK::FirstOrderSection* s : {&inputShelf, &afterStage2, &afterStage4, &eqHighpass, &eqLowpass})
        s->clearState();
    for (auto* group : {&beforeDiode, &afterDiode})
        for (TK::FirstOrderSection& s : *group)
            s.clearState();
    for (TK::FirstOrderSection& s : afterStage1)
        s.clearState();
    if (toneNetwork.isReady()) toneNetwork.resetState();
    if (diode.circuit.isReady()) diode.resetState();
    spring.clear();
    clearPreampOversampling();
}

void RadleyWarheadKernel::setGain(float x)
{
    // The exponent is log2(10), so half travel gives a gain of 0.1 (-20 dB), a quarter 0.01, and
    // full travel 1.
    gain = std::pow(x, 3.321928f);
}

void RadleyWarheadKernel::setBass(float x)
{
    // The control is reversed and kept off both ends. Knob values 0 and 0.005 both give 0.99, so
    // moving between them costs no redesign.
    const float b = std::clamp(1.0f - x, 0.01f, 0.99f);
    if (b == bass) return;
    bass = b;
    designToneNetwork();
}

void RadleyWarheadKernel::setTreble(float x)
{
    if (1.0f - x == treble) return;
    treble = 1.0f - x;
    designToneNetwork();
}

void RadleyWarheadKernel::setMidLevel(float x)
{
    midLevel = x;
    designMidSection();
}

void RadleyWarheadKernel::setFrequency(float x)
{
    midFrequency = Networks::midFrequencyOfKnob(x);
    designMidSection();
}

void RadleyWarheadKernel::setEqBand(int band, float x)
{
    if (band < 0 || band >= Networks::eqBands) return;
    const float d = Networks::eqBandValueOfKnob(x);
    if (d == eqValues[size_t(band)]) return;
    eqValues[size_t(band)] = d;
    designEqBand(band);
}

// Each stage runs with the sections around it (on local copies) beside its half-band filters.
void RadleyWarheadKernel::processPreamp(const float* in, float* out, int n)
{
    // Read once, so that all four stages treat the whole block in the same mode.
    const bool fast = preampOversampling();
    applyBlockGain(in, out, n, inputLevel);
    TK::onSectionCopies(
        [&](auto& band, auto& shelf, auto& a, auto& b, auto& c, auto& d, auto& e)
        {
            // The first function runs before the tube curve and the second after it. Nested ticks
            // run from the inside out, so the signal passes a, b, c, d, e in that order.
            stages[0].process(
                out, n, fast, [&](float x) { return shelf.tick(band.tick(x)); },
                [&](float x) { return e.tick(d.tick(c.tick(b.tick(a.tick(x))))); });
        },
        inputBandpass, inputShelf, afterStage1[0], afterStage1[1], afterStage1[2], afterStage1[3],
        afterStage1[4]);
    const float g = gain;
    TK::onSectionCopies(
        [&](auto& highpass, auto& shelf, auto& lowpass)
        {
            // The gain control sits after the high-pass, so DC from the second stage is blocked
            // before it can be amplified into the third.
            stages[1].process(
                out, n, fast, [](float x) { return x; },
                [&](float x) { return lowpass.tick(shelf.tick(g * highpass.tick(x))); });
        },
        afterStage2, beforeDiode[0], beforeDiode[1]);
    // The diode pair after the third stage, at the base rate.
    TK::TablePortCircuit<1>::Stepper pair = diode.stepper();
    stages[2].process(
        out, n, fast, [](float x) { return x; },
        [&pair](float u)
        {
            pair.step({u});
            return pair.circuit.v[0];
        });
    // The stepper carries the capacitor's voltage through the block; handing it back lets the next
    // block continue from there without a jump.
    diode.keep(pair);
    TK::onSectionCopies(
        [&](auto& shelf, auto& lowpass, auto& highpass)
        {
            stages[3].process(
                out, n, fast, [&](float x) { return lowpass.tick(shelf.tick(x)); },
                [&](float x) { return highpass.tick(x); });
        },
        afterDiode[0], afterDiode[1], afterStage4);
    // The reverb joins ahead of the volume, which therefore scales the dry signal and the tail
    // alike. Scratch buffer 0 is taken for the send.
    addReverbSend(spring, out, scratchBuffer(0), n, reverb);
    applyBlockGain(out, n, volume);
    toneNetwork.process(out, out, n);
    // The nine bands are written out by hand, so a change to Networks::eqBands has to be matched
    // in this call.
    TK::processInSeries(out, out, n, mid, eqHighpass, eq[0], eq[1], eq[2], eq[3], eq[4], eq[5], eq[6], eq[7],
                        eq[8], eqLowpass);
}

void RadleyWarheadKernel::processPowerAmp(float* samples, int n)
{
    // Drive is about 0.0638 and the clip level about 0.794, so clipping starts at a sample
    // magnitude near 12.5, and the output peaks at about 0.883.
    const float drive = powerDrive;
    for (int i = 0; i < n; ++i)
        samples[i] = outputLevel * std::clamp(drive * samples[i], -clipLevel, clipLevel);
}

} // namespace QN::ZRB::FX::VN3
