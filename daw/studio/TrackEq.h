#pragma once

#include "daw/studio/RampedBiquad.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

// The three-band equaliser of a studio track: a low shelf at 300 Hz, a peak at 800 Hz and a high shelf at
// 3 kHz, each +-15 dB, on two channels. Gains change from the message thread and glide in over 512 samples;
// a band at 0 dB is skipped, and restarts from a quiet state when it is switched on again.
class TrackEq
{
public:
    enum Band
    {
        low,
        mid,
        high
    };

    // Redesigns every band at the rate.
    void setSampleRate(float rate);
    // Message thread: a new gain in dB; nothing when unchanged.
    void setGain(Band band, float dB);
    // Message thread: the band a track's EQ knob ("eqLowKnob", "eqMidKnob", "eqHiKnob") names gets the gain
    // of the knob's position, 0 to 1 for -15 to +15 dB; false, changing nothing, for any other key.
    bool setKnob(const juce::Identifier& key, float position);
    // Audio thread; in place allowed.
    void process(const float* leftIn, const float* rightIn, float* leftOut, float* rightOut, int n);

private:
    void design(int band);

    float sampleRate = 44100.0f;
    std::array<float, 3> gains{};
    std::array<std::atomic<bool>, 3> running{};
    std::array<std::atomic<bool>, 3> resetPending{};
    std::array<std::array<RampedBiquad, 2>, 3> sections;
};
