/*
 * Turns knob positions into filter coefficients and runs audio through them in place: first a
 * circuit held as a state-space system, then a second filter section and a fixed gain. A setter
 * converts its knob value, stores it and redesigns only the part that depends on it. Designs wait
 * for a sample rate, and the circuit also for allocation; until then setters just store. Preparing
 * builds nothing, so the sample rate should be set after it, which designs both parts from the
 * stored values.
 */
#include "dsp/amps/framework/FlexiToneStacks.h"

#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/amps/framework/FlexiPreAmpStage.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float logTaper = 3.321928f; // a pot at 10 % of its value at mid rotation

// Maps 0 to 0, 0.25 to 0.01, 0.5 to 0.1 and 1 to 1. x must not be negative: a fractional power of
// it is NaN, which the callers' clamp and max let through.
float tapered(float x) { return std::pow(x, logTaper); }
} // namespace

template <typename PresenceSection, int States>
void FlexiToneStackStage<PresenceSection, States>::prepare()
{
    circuit.allocate();
    ready = true;
}

template <typename PresenceSection, int States>
void FlexiToneStackStage<PresenceSection, States>::release()
{
    circuit.release();
    ready = false;
}

template <typename PresenceSection, int States>
void FlexiToneStackStage<PresenceSection, States>::setSampleRate(float fs)
{
    // Stored first because both designs below read it.
    sampleRate = fs;
    rebuildCircuit();
    designPresence();
}

template <typename PresenceSection, int States>
void FlexiToneStackStage<PresenceSection, States>::reset()
{
    // Clears signal memory only; the coefficients and stored knob values stay. The section's state
    // exists without allocation, so it needs no check.
    if (circuit.isReady())
        circuit.resetState();
    presenceSection.clearState();
}

template <typename PresenceSection, int States>
void FlexiToneStackStage<PresenceSection, States>::rebuildCircuit()
{
    if (!circuit.isReady() || sampleRate <= 0.0f)
        return;
    discretizeInto(circuit, circuitSystem(), sampleRate);
    // Counts finished builds only; the early return above leaves it unchanged.
    ++builds;
}

// The member definitions live in this source file, so each combination of section type and state
// count in use needs its instantiation here, or linking fails.
template class FlexiToneStackStage<TK::BiquadSection>;
template class FlexiToneStackStage<TK::FirstOrderSection>;
template class FlexiToneStackStage<NoPresenceSection, 4>;

namespace ThreeKnobVoicings
{
using V = ThreeKnobToneEq::Voicing;
using Law = ThreeKnobToneEq::BassLaw;
using Peak = ThreeKnobToneEq::Peak;
// constants, output factor, factor before the peak, bass law, mid and treble clamps, change detection,
// peak, defaults (bass, mid, treble, presence)
const V marlowJCM800{ThreeKnobToneStacks::marlowJCM800, 0.42169651f /* -7.5 dB */, false, Law::logClamped, 1.0f,
                     1.0f, false, Peak::presence2800, 0.1f, 0.5f, 0.5f, 0.5f};
// The bass default is a raw position here: 0.484375 becomes about 0.09 when the circuit is built.
const V pelhamZMT5150{ThreeKnobToneStacks::pelhamZMT5150, 0.63095734f /* -4 dB */, true, Law::taperWhenBuilt, 1.0f,
                      1.0f, true, Peak::low110, 0.484375f, 0.34375f, 0.5078125f, 0.4375f};
// Defaults are stored values, not positions: bass 0.5 is what a knob at about 0.707 gives after
// squaring.
const V calderOrielReverb{ThreeKnobToneStacks::calderOrielReverb, 1.0f, false, Law::clampThenSquare, 0.999f, 0.999f,
                          false, Peak::presence2800, 0.5f, 0.5f, 0.5f, 0.5f};
const V calderVardenReverb65{ThreeKnobToneStacks::calderVardenReverb65, 1.0f, false, Law::squareThenClamp, 0.999f,
                             0.999f, true, Peak::presence2800, 0.5f, 0.5f, 0.5f, 0.5f};
} // namespace ThreeKnobVoicings

// The voicing is kept by reference and must outlive the stage. Its defaults go straight into the
// fields, bypassing the setters' laws and clamps.
ThreeKnobToneEq::ThreeKnobToneEq(const Voicing& v)
    : FlexiToneStackStage(v.bass, v.mid, v.treble, v.presence), voicing(v)
{
}

ContinuousSystem<3> ThreeKnobToneEq::circuitSystem() const
{
    const double b = voicing.bassLaw == BassLaw::taperWhenBuilt ? std::pow(double(bass), 3.3219281) : double(bass);
    return threeKnobToneStack(voicing.constants, b, mid, treble);
}

void ThreeKnobToneEq::store(float& field, float value)
{
    // Compares converted values, so positions that clamp alike also skip the rebuild: with a
    // maximum of 0.999, treble 0.9995 and then 1 build once.
    if (voicing.ignoresUnchanged && value == field)
        return;
    field = value;
    rebuildCircuit();
}

void ThreeKnobToneEq::setBass(float x)
{
    float b = x;
    switch (voicing.bassLaw)
    {
    // Positions up to 0.125 all end at the 0.001 floor.
    case BassLaw::logClamped: b = std::clamp(tapered(x), 0.001f, 1.0f); break;
    case BassLaw::taperWhenBuilt: break;
    // Clamping first puts the floor at 0.001 squared, 0.000001; squaring first, as below, keeps it
    // at 0.001.
    case BassLaw::clampThenSquare: b = std::clamp(x, 0.001f, 1.0f) * std::clamp(x, 0.001f, 1.0f); break;
    case BassLaw::squareThenClamp: b = std::clamp(x * x, 0.001f, 1.0f); break;
    }
    store(bass, b);
}

void ThreeKnobToneEq::setPresence(float x)
{
    if (voicing.ignoresUnchanged && x == presence)
        return;
    presence = x;
    designPresence();
}

void ThreeKnobToneEq::designPresence()
{
    if (sampleRate <= 0.0f)
        return;
    float b[3], a[2];
    // The second form is flat at presence 0, where both middle terms are about 58643. The power of
    // ten raises only the numerator's, by 5 dB at 0.5 and 10 dB at 1. The centre is the root of
    // 309510816, 17593 rad/s or 2.8 kHz.
    if (voicing.peak == Peak::low110)
        TK::designBiquadPeak(b, a, 1.0f, 9.0f * presence, 110.0f, 1.6f, sampleRate);
    else
        TK::bilinearSecondOrder(b, a, 309510816.0f, 17592.9199f * 3.33333325f * std::pow(10.0f, presence / 2.0f),
                                1.0f, 309510816.0f, 58643.0664f, 1.0f, sampleRate);
    presenceSection.setCoefficients(b, a);
}

void ThreeKnobToneEq::process(float* buffer, int frames)
{
    circuit.process(buffer, buffer, frames);
    TK::GainStep factor{voicing.outputFactor};
    // A constant factor commutes with a linear filter, so the order changes only rounding.
    if (voicing.factorBeforePresence)
        TK::processInSeries(buffer, buffer, frames, factor, presenceSection);
    else
        TK::processInSeries(buffer, buffer, frames, presenceSection, factor);
}

namespace CordaAC30
{
// Stored forms of bass and treble knobs at mid rotation: 0.1, and 1 - 0.1 = 0.9. Mid is not read
// by this circuit.
ToneEq::ToneEq() : FlexiToneStackStage(0.1f, 1.0f, 0.9f, 0.5f) {}

ContinuousSystem<3> ToneEq::circuitSystem() const
{
    const double b = bass, t = treble;
    const double e1 = 1.4920454545454545e31, e2 = 2.3087554545454544e31;
    // f1 is f2 times -2e23, so both vanish together, which does not happen for b and t in 0 to 1.
    // They shrink a lot, though: f2 goes from -2539631 at b = t = 0 to -21411 at b = t = 1, a
    // difference of large terms that needs double precision.
    const double f1 = 5.079262e29 - 5.03354e29 * b + 3.2825e29 * t - 3.2532e29 * b * t + 3.54e29 * b * t * t -
                      3.5722e29 * t * t;
    const double f2 = -2539631 + 2516770 * b - 1641250 * t + 1626600 * b * t + 1786100 * t * t - 1770000 * b * t * t;
    const double common = e2 + e1 * t - 1.6237272727272728e31 * t * t;
    ContinuousSystem<3> s;
    // Four entries of the matrix also divide by b, so bass must stay above zero; setBass keeps a
    // floor for this.
    s.a[0][0] = -(common + 1.8891727272727272e32 * b + 1.335909090909091e32 * b * t - 1.3081818181818182e32 * b * t * t -
                  2.097e32 * b * b - 1.4690909090909091e32 * b * b * t + 1.4545454545454545e32 * b * b * t * t) /
                (b * f1);
    s.a[0][1] = (common - 1.9756072727272727e31 * b - 4.5454545454545456e27 * b * t + 1.6090909090909092e31 * b * t * t -
                 3.092727272727273e30 * b * b - 1.4636363636363635e31 * b * b * t) /
                (b * f1);
    s.a[0][2] = (1.1521345454545454e31 - 1.1407272727272727e31 * b - 1.3313636363636364e31 * t +
                 1.318181818181818e31 * b * t) /
                f1;
    s.a[1][0] = (common - 3.6254545454545454e30 * b - 4.5454545454545456e27 * b * t + 1.6090909090909092e31 * b * t * t -
                 1.9063636363636364e31 * b * b - 1.4636363636363635e31 * b * b * t) /
                (b * f1);
    s.a[1][1] = (-common + 1.6070727272727273e30 * b - 1.45e30 * b * t - 1.6090909090909092e31 * b * t * t +
                 1.6090909090909092e31 * b * b * t + 2.108090909090909e31 * b * b) /
                (b * f1);
    s.a[1][2] = (1.994129090909091e31 - 1.9762727272727272e31 * b) / f1;
    s.a[2][0] = (3.92284e10 + 2.02e8 * t - 3.884e10 * b - 2e8 * b * t) / f2;
    s.a[2][1] = (4.319e10 * b - 4.358284e10) / f2;
    s.a[2][2] = (7.962484e10 - 7.891e10 * b - 3.5722e10 * t + 3.54e10 * b * t) / f2;
    s.b[0] = (1.97152e32 + 1.4690909090909091e32 * t - 1.4690909090909091e32 * t * t - 1.952e32 * b -
              1.4545454545454545e32 * b * t + 1.4545454545454545e32 * b * t * t) /
             f1;
    s.b[1] = (1.7745454545454545e31 * b - 1.792290909090909e31 + 1.4545454545454547e30 * t -
              1.4545454545454547e30 * b * t) /
             f1;
    s.b[2] = (-7.52704e10 + 7.456e10 * b + 3.552e10 * t - 3.52e10 * b * t) / f2;
    s.c[0] = (-156550 + 155000 * b - 1616000 * t + 1600000 * b * t) / f2;
    s.c[1] = (160850 - 159400 * b + 1786100 * t - 1770000 * b * t) / f2;
    s.c[2] = (1787700 - 1771600 * b - 1786100 * t + 1770000 * b * t) / f2;
    s.d = (-1792000 + 1776000 * b + 1616000 * t - 1600000 * b * t) / f2;
    return s;
}

void ToneEq::designPresence()
{
    if (sampleRate <= 0.0f)
        return;
    // At presence 0, r removes the numerator's s term and leaves a low-pass near 289 Hz. Raising
    // it brings the highs back, to a gain of about 1 at full presence, while the gain at DC stays
    // 1.32e11 / 9.0e10, about 1.47.
    const float r = presence * 250000.0f;
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, 1.32e11f, r * (454.96f + 2.0f * 80000.0f * 0.001034f), 9.0e10f,
                           2.0f * 18198400.0f + 2.0f * 6617599.5f +
                               r * (227.48f + 2.0f * 80000.0f * 0.001034f + 80000.0f * 80000.0f * 4.7e-9f),
                           sampleRate);
    presenceSection.setCoefficients(b, a);
}

void ToneEq::process(float* buffer, int frames)
{
    circuit.process(buffer, buffer, frames);
    TK::GainStep plus8Db{2.5118864f};
    TK::processInSeries(buffer, buffer, frames, presenceSection, plus8Db);
}

void ToneEq::setBass(float x)
{
    // The floor takes over at positions up to 0.0625 and keeps the circuit's divisions by bass
    // finite.
    bass = std::max(tapered(x), 0.0001f);
    rebuildCircuit();
}

void ToneEq::setTreble(float x)
{
    // Stored reversed: knob 0 gives 1, 0.5 gives 0.9 and 1 gives 0.
    treble = 1.0f - tapered(x);
    rebuildCircuit();
}

void ToneEq::setPresence(float x)
{
    presence = x;
    designPresence();
}
} // namespace CordaAC30

} // namespace QN::ZRB::FX::VN3
