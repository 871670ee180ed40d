/*
 * Applies a three-band equaliser to a stereo track, with one ramped filter per band and channel.
 * Gain changes redesign a band and hand the coefficients to its filters, while atomic flags tell
 * process which bands to run or reset.
 */
#include "daw/studio/TrackEq.h"

#include "daw/DawIdentifiers.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>

namespace
{
constexpr float bandFrequency[] = {300.0f, 800.0f, 3000.0f};
constexpr float shelfSlope = 0.7f;
constexpr float peakQ = 0.6f;
// A knob spans -15 to +15 dB, 0 dB at its centre.
constexpr float knobRangeDb = 15.0f;
} // namespace

// The coefficients depend on the rate, so every band is redesigned.
void TrackEq::setSampleRate(float rate)
{
    sampleRate = rate;
    for (int band = 0; band < 3; ++band)
        design(band);
}

void TrackEq::setGain(Band band, float dB)
{
    const auto b = size_t(band);
    if (gains[b] == dB) return;
    gains[b] = dB;
    design(band);
    // The design comes first because the reset adopts the latest coefficients. A band at 0 dB is
    // then skipped, and its filters stay cleared at the flat setting, from which a later gain
    // glides in.
    if (dB == 0.0f) resetPending[b] = true;
    running[b] = dB != 0.0f;
}

bool TrackEq::setKnob(const juce::Identifier& key, float position)
{
    namespace IDs = QN::DAW::IDs;
    const std::pair<const juce::Identifier*, Band> knobs[] = {
        {&IDs::eqLowKnob, low}, {&IDs::eqMidKnob, mid}, {&IDs::eqHiKnob, high}};
    for (const auto& [knob, band] : knobs)
        if (*knob == key)
        {
            // Position 0.75 gives 15 * (1.5 - 1) = 7.5 dB.
            setGain(band, knobRangeDb * (2.0f * position - 1.0f));
            return true;
        }
    return false;
}

void TrackEq::design(int band)
{
    namespace TK = QN::ZRB::TK;
    const auto b = size_t(band);
    float num[3] = {}, den[2] = {};
    const float f = bandFrequency[b];
    if (band == low) TK::designBiquadLowShelf(num, den, 1.0f, gains[b], f, shelfSlope, sampleRate);
    if (band == mid) TK::designBiquadPeak(num, den, 1.0f, gains[b], f, peakQ, sampleRate);
    if (band == high) TK::designBiquadHighShelf(num, den, 1.0f, gains[b], f, shelfSlope, sampleRate);
    // Left and right share coefficients but need separate filters, since each keeps its own signal
    // history.
    for (auto& section : sections[b])
        section.setTarget({num[0], num[1], num[2], den[0], den[1]});
}

void TrackEq::process(const float* leftIn, const float* rightIn, float* leftOut, float* rightOut, int n)
{
    // The input is copied to the output first, so that the bands can run in series in place; with
    // all bands at 0 dB the copy is the result.
    if (leftIn != leftOut) std::copy_n(leftIn, n, leftOut);
    if (rightIn != rightOut) std::copy_n(rightIn, n, rightOut);
    for (size_t b = 0; b < sections.size(); ++b)
    {
        if (resetPending[b].exchange(false))
            for (auto& section : sections[b])
                section.reset(0.0f);
        if (!running[b]) continue;
        sections[b][0].process(leftOut, leftOut, n);
        sections[b][1].process(rightOut, rightOut, n);
    }
}
