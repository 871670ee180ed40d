/*
 * Runs a two-path tube preamp and a push-pull power stage block by block. The input passes one
 * shared stage, then the main path and, when switched on, a parallel overdrive path, which are
 * summed before a last common stage; tone stack, master, presence and the power stage follow.
 * Setters store a knob value and redesign just the filters that depend on it, while designStages
 * redoes the whole set for a new sample rate. Tables must be built before audio runs, and
 * clearState returns the filters and the supply to their starting point.
 */
#include "dsp/amps/high-gain/salerno/SalernoSLO100Kernel.h"

#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/amps/framework/SalernoToneStack.h"
#include "dsp/amps/high-gain/salerno/SalernoSLO100Curves.h"
#include "dsp/amps/high-gain/salerno/SalernoSLO100Networks.h"
#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/DiodeCurrent.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionCopies.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
namespace Curves = SalernoSLO100Curves;
namespace Networks = SalernoSLO100Networks;

const float inputGain = TK::dbToGain(0.6896424f);
constexpr float powerInputScale = 0.033165753f;
// The power curve's top value of 35.021 leaves this scale at about 1.72.
constexpr float outputScale = 0.069459729f * 0.56f * 1.26f;
// This is one over log10(2), so a knob at 0.5 gives 0.1 when raised to it, as in an audio-taper
// pot.
constexpr float logTaper = 3.321928f;
constexpr int diodePoints = 2001;
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
enum Stage
{
    C1,
    C2,
    V1,
    V2,
    C3
};

// The supply: two filter capacitors and the choke's current; the source and the two tube currents in,
// the rectifier's two diodes in series from the source through 50 ohm as the port.
constexpr DiodeSupplyPowerStage::Entry supplyA[] = {{0, 0, -0.011363636f}, {0, 2, 0.011363636f},
                                                    {1, 2, 10000.0f},      {2, 0, 0.16666667f},
                                                    {2, 1, -0.16666667f},  {2, 2, -16.666666f}};
constexpr DiodeSupplyPowerStage::Entry supplyB[] = {{0, 1, -5000.0f}, {1, 2, -10000.0f}};
constexpr DiodeSupplyPowerStage::Numbers supply{.a = supplyA,
                                                .b = supplyB,
                                                .e = {5000.0f, 0.0f, 0.0f},
                                                .f = {-1.0f, 0.0f, 0.0f},
                                                .g = {1.0f, 0.0f, 0.0f},
                                                .h = -50.0f,
                                                .supplyVoltage = 505.5486f,
                                                .currentScale1 = -1.5517241f,
                                                .currentScale2 = -1.5517241f};
// The choke's current equals the second tube current, 0.004099010, so the 10000 and -10000 terms
// cancel in the second capacitor's row and its voltage holds at rest.
constexpr DiodeSupplyPowerStage::RestState supplyRest{
    {497.0f, 495.0f, 0.004099010f}, {505.5486f, 0.108752f, 0.004099010f}, 0.0f};

float angular(float hz, float fs)
{
    // The bilinear transform squeezes high frequencies, so the corner is moved up first to land on
    // hz afterwards: at 48 kHz, 12.7 kHz is designed as about 16.7 kHz.
    return twoPi * TK::prewarpFrequency(hz, fs);
}

// g (s + zero)/(s + pole), corners in rad/s.
void setShelf(TK::FirstOrderSection& f, float g, float zero, float pole, float fs)
{
    float b[2], a[1];
    // Coefficients go in with the constant before the s term, for the numerator and then the
    // denominator. The gain is g zero/pole at DC and g far above both corners.
    TK::bilinearFirstOrder(b, a, g * zero, g, pole, 1.0f, fs);
    f.setCoefficients(b, a);
}

// g s/(s + w).
void setHighpass(TK::FirstOrderSection& f, float g, float w, float fs)
{
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, 0.0f, g, w, 1.0f, fs);
    f.setCoefficients(b, a);
}

// w/(s + w) at the prewarped hz.
void setLowpass(TK::FirstOrderSection& f, float hz, float fs)
{
    const float w = angular(hz, fs);
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, w, 0.0f, w, 1.0f, fs);
    f.setCoefficients(b, a);
}

void setSection(TK::BiquadSection& f, const Networks::AnalogSection<2>& s, float fs)
{
    float b[3], a[2];
    TK::bilinearSecondOrder(b, a, s.num[0], s.num[1], s.num[2], s.den[0], s.den[1], s.den[2], fs);
    f.setCoefficients(b, a);
}

} // namespace

SalernoSLO100Kernel::SalernoSLO100Kernel() : power(supply)
{
    for (TK::FirstOrderSection* f :
         {&s1, &s2, &s3, &s4, &s5, &s6, &s7, &s8, &d1, &d2, &d3, &d4, &d5, &outputHighpass})
        f->init();
    for (TK::BiquadSection* f : {&gainFilter, &peak5k, &dip225, &presenceFilter})
        f->init();
    driveFilter.init();
    // This hands over the operating point; clearState loads it into the running supply once the
    // kernel is prepared.
    power.setRestState(supplyRest);
}

void SalernoSLO100Kernel::buildTables()
{
    // The order must match the Stage enum, because processPreamp picks its curves by those
    // indices.
    const StoredCurve* curves[] = {&Curves::c1, &Curves::c2, &Curves::v1, &Curves::v2, &Curves::c3};
    for (size_t i = 0; i < stages.size(); ++i)
    {
        TK::TransferCurveTable table;
        loadStoredCurve(table, *curves[i]);
        stages[i].curve.build(table);
    }
    buildSolvedTable(currents, Curves::power(), Curves::powerAxis1, Curves::powerAxis2, Curves::driveLo,
                     Curves::driveHi);
    // Without the full model the stage is its output curve at the rest supply.
    restCurve.release();
    // The supply breakpoints form a three by three grid, whose centre, index 4, is 497 with 495,
    // the two capacitor voltages in supplyRest.
    restCurve.setTable(Curves::power().curve(0, 4), Curves::powerPoints, Curves::driveLo, Curves::driveHi,
                       0.0f, 0.0f);
    toneStack.allocate();
    power.allocate();
    // 2001 points from 0 to 2 give a step of 0.001.
    power.diodeTable().allocateUniform(diodePoints, 0.0f, 2.0f);
    TK::fillHalfVoltageDiodeCurve(power.diodeTable(), 0.0f, 0.0f);
}

void SalernoSLO100Kernel::freeTables()
{
    for (OversampledRestCurve& s : stages)
        s.curve.release();
    currents.release();
    restCurve.release();
    toneStack.release();
    power.release();
}

// The knob-driven filters are designed through the same methods the setters call. Those methods
// return early while there is no sample rate, so a knob set too soon is only stored and takes
// effect here.
void SalernoSLO100Kernel::designStages()
{
    const float fs = sampleRate();
    // The zero to pole ratio cancels the gain at DC, so this shelf leaves the lows at unity and
    // lifts the highs by 3.8 dB. The shelves s5, d1 and s7 are balanced the same way; a gain
    // changed without its corners would shift the level of the lows.
    setShelf(s1, TK::dbToGain(3.8f), 626.03925f, 969.62f, fs);
    setLowpass(s2, 4600.0f, fs);
    // The fixed high-pass corners are plain rad/s, 94.24778 being 15 Hz and 62.831856 being 10 Hz.
    // They skip the prewarping, which hardly moves corners this low.
    setHighpass(s3, 1.0f, 94.24778f, fs);
    designGainFilter();
    designDrive();
    const float f = TK::prewarpFrequency(12700.0f, fs);
    // The two factors are 2 pi multiplied and divided by 10^(4.46/40), which centres the 4.46 dB
    // treble cut on 12.7 kHz.
    setShelf(s5, TK::dbToGain(-4.46f), 8.122316f * f, 4.860488f * f, fs);
    setHighpass(s6, TK::dbToGain(-18.0f), 62.831856f, fs);
    setSection(peak5k, Networks::bell(1.6595869f, 0.60255957f, 0.227f, angular(5000.0f, fs)), fs);
    setSection(dip225, Networks::bell(0.86099374f, 1.1614486f, 0.08f, angular(225.0f, fs)), fs);
    setShelf(d1, TK::dbToGain(6.3f), 572.7316f, 1182.9086f, fs);
    setHighpass(d2, TK::dbToGain(-3.5f), 62.831856f, fs);
    setLowpass(d3, 1800.0f, fs);
    setHighpass(d4, 1.0f, 188.49556f, fs);
    setLowpass(d5, 6000.0f, fs);
    setShelf(s7, TK::dbToGain(3.9f), 542.13025f, 849.3832f, fs);
    setHighpass(s8, TK::dbToGain(32.0f), 62.831856f, fs);
    designToneStack();
    designPresence();
    designPowerAmp();
    setHighpass(outputHighpass, 1.0f, angular(7.0f, fs), fs);
}

// The supply at the rate the stage runs at, from its operating point.
void SalernoSLO100Kernel::designPowerAmp()
{
    // The supply needs the power stage's own rate, not the base rate, since it is stepped inside
    // the powerRate callback.
    if (isPrepared()) power.design(powerAmpRate());
}

void SalernoSLO100Kernel::designGainFilter()
{
    if (sampleRate() > 0.0f) setSection(gainFilter, Networks::gainFilter(gain, crunch, bright), sampleRate());
}

// The overdrive path's input network and the main path's treble shelf, both from Drive Gain.
void SalernoSLO100Kernel::designDrive()
{
    const float fs = sampleRate();
    if (fs <= 0.0f) return;
    const float k = std::pow(driveGain, logTaper);
    const Networks::AnalogSection<3> d = Networks::driveFilter(k);
    float b[4], a[3];
    TK::bilinearThirdOrder(b, a, d.num[0], d.num[1], d.num[2], d.num[3], d.den[0], d.den[1], d.den[2],
                           d.den[3], fs);
    driveFilter.setCoefficients(b, a);
    // The corners sit at equal ratios either side of 11 kHz and are spread so that DC stays at
    // unity while the top rises by 14 k dB. At Drive Gain 0.5, k is 0.1 and the lift 1.4 dB; at 1
    // it is the full 14 dB.
    const float w = angular(11000.0f, fs), lift = 14.0f * k / 40.0f;
    setShelf(s4, TK::dbToGain(14.0f * k), w * std::pow(10.0f, -lift), w * std::pow(10.0f, lift), fs);
}

void SalernoSLO100Kernel::designToneStack()
{
    // A tone knob can be set before buildTables has allocated the stack, so the value is just kept
    // until a later design call.
    if (!toneStack.isReady() || sampleRate() <= 0.0f) return;
    discretizeInto(
        toneStack,
        salernoToneStack(std::pow(double(bass), 3.3219281), std::clamp(double(middle), 0.0, 0.99), treble),
        sampleRate());
}

void SalernoSLO100Kernel::designPresence()
{
    const float fs = sampleRate();
    if (fs > 0.0f)
        setSection(presenceFilter, Networks::presence(presence, angular(11000.0f, fs), angular(1000.0f, fs)),
                   fs);
}

void SalernoSLO100Kernel::clearPreampOversampling()
{
    for (OversampledRestCurve& s : stages)
        s.clear();
}

void SalernoSLO100Kernel::clearDrivePath()
{
    // Shared by a full reset and by switching the overdrive on. While that path is off its filters
    // do not run, so they would otherwise resume with the state of an old signal.
    driveFilter.clearState();
    for (TK::FirstOrderSection* f : {&d1, &d2, &d3, &d4, &d5})
        f->clearState();
}

// The supply returns to its operating point and the output high-pass is cleared too, so that a reset
// plays as the first time.
void SalernoSLO100Kernel::clearState()
{
    for (TK::FirstOrderSection* f : {&s1, &s2, &s3, &s4, &s5, &s6, &s7, &s8, &outputHighpass})
        f->clearState();
    for (TK::BiquadSection* f : {&gainFilter, &peak5k, &dip225, &presenceFilter})
        f->clearState();
    clearDrivePath();
    if (toneStack.isReady()) toneStack.resetState();
    clearPreampOversampling();
    powerRate.clear();
    if (isPrepared()) power.loadRestState();
}

void SalernoSLO100Kernel::setGain(float x)
{
    gain = x;
    designGainFilter();
}

void SalernoSLO100Kernel::setCrunch(float x)
{
    crunch = x != 0.0f;
    designGainFilter();
}

void SalernoSLO100Kernel::setBright(float x)
{
    bright = x != 0.0f;
    designGainFilter();
}

// Switched on, the overdrive path starts from silence (its curves' half-band states stay); the master
// follows the channel that plays.
void SalernoSLO100Kernel::setDriveSwitch(float x)
{
    const bool on = x != 0.0f;
    // Only the change from off to on clears the path. The master setters call this method with the
    // current switch state, and clearing then would interrupt a sounding note.
    if (on && !drive) clearDrivePath();
    drive = on;
    master = drive ? driveMaster : normalMaster;
}

void SalernoSLO100Kernel::setDriveGain(float x)
{
    driveGain = x;
    designDrive();
}

void SalernoSLO100Kernel::setBass(float x)
{
    bass = x;
    designToneStack();
}

void SalernoSLO100Kernel::setMiddle(float x)
{
    middle = x;
    designToneStack();
}

void SalernoSLO100Kernel::setTreble(float x)
{
    treble = x;
    designToneStack();
}

void SalernoSLO100Kernel::setMaster(float x)
{
    normalMaster = x;
    // Reapplying the switch picks the master again. While the overdrive plays, the new normal
    // value just waits in normalMaster until the channel changes.
    setDriveSwitch(drive ? 1.0f : 0.0f);
}

void SalernoSLO100Kernel::setDriveMaster(float x)
{
    driveMaster = x;
    setDriveSwitch(drive ? 1.0f : 0.0f);
}

void SalernoSLO100Kernel::setPresence(float x)
{
    presence = x;
    designPresence();
}

// Each stage runs with the sections around it (on local copies) beside its half-band filters.
void SalernoSLO100Kernel::processPreamp(const float* in, float* out, int n)
{
    const bool fast = preampOversampling();
    // This writes the scaled input to out, and the main path then works in place there.
    applyBlockGain(in, out, n, inputGain);
    TK::onSectionCopies(
        [&](auto& before, auto& a, auto& b)
        {
            stages[C1].processContinued(
                out, n, fast, [&](float x) { return before.tick(x); },
                [&](float x) { return b.tick(a.tick(x)); });
        },
        s1, s2, s3);
    float* overdrive = scratchBuffer(0);
    if (drive)
    {
        // The overdrive path branches off after C1 and its filters. The copy must come before C2
        // runs, as C2 overwrites out.
        std::copy(out, out + n, overdrive);
        TK::onSectionCopies(
            [&](auto& input, auto& first, auto& a, auto& b, auto& c, auto& d)
            {
                // The lambda's parameters bind by position to the list at the end of the call:
                // driveFilter and d1 feed V1, d2 and d3 follow it, and d4 and d5 follow V2.
                // Reordering one list without the other would misplace the filters.
                stages[V1].processContinued(
                    overdrive, n, fast, [&](float x) { return first.tick(input.tick(x)); },
                    [&](float x) { return b.tick(a.tick(x)); });
                stages[V2].processContinued(
                    overdrive, n, fast, [](float x) { return x; },
                    [&](float x) { return d.tick(c.tick(x)); });
            },
            driveFilter, d1, d2, d3, d4, d5);
    }
    // With the overdrive path on, the main path ends in the 225 Hz dip before the paths join.
    const bool joins = drive;
    TK::onSectionCopies(
        [&](auto& filter, auto& shelf, auto& before, auto& a, auto& b, auto& dip)
        {
            stages[C2].processContinued(
                out, n, fast, [&](float x) { return before.tick(shelf.tick(filter.tick(x))); },
                [&](float x)
                {
                    const float y = b.tick(a.tick(x));
                    return joins ? dip.tick(y) : y;
                });
        },
        gainFilter, s4, s5, s6, peak5k, dip225);
    // The scratch buffer is filled in this block only when the overdrive ran, so it is added under
    // the same condition.
    if (joins) TK::addTo(out, overdrive, n);
    TK::onSectionCopies(
        [&](auto& before, auto& after)
        {
            stages[C3].processContinued(
                out, n, fast, [&](float x) { return before.tick(x); },
                [&](float x) { return after.tick(x); });
        },
        s7, s8);
}

void SalernoSLO100Kernel::processPowerAmp(float* samples, int n)
{
    toneStack.process(samples, samples, n);
    // At master 1, a tone stack output of about 241 comes to the drive limit of 8, before the
    // presence filter acts.
    TK::GainStep masterStep{master * powerInputScale};
    TK::processInSeries(samples, samples, n, masterStep, presenceFilter);
    // Read once, so a whole block uses one model: either the stage with its moving supply or the
    // single curve at rest voltages.
    const bool full = fullPowerAmpModel();
    powerRate.process(samples, workBuffer(), n, powerAmpOversampling() ? 1 : 0,
                      [this, full](float* s, int count)
                      {
                          if (full)
                              power.process(currents, {}, s, count);
                          else
                              restCurve.process(s, s, count);
                      });
    // The high-pass runs back at the base rate, where designStages designed it, and removes any DC
    // the power stage leaves.
    outputHighpass.process(samples, samples, n);
    applyBlockGain(samples, n, outputScale);
}

} // namespace QN::ZRB::FX::VN3
