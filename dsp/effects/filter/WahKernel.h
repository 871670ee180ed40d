#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/effects/filter/PedalWahKernel.h"

#include <array>

// The basic wah: a resonant low-pass (Q 4) and a gentle high-pass (Q 1) at 0.95 times its frequency,
// swept together over 64 positions from 300 Hz to 1500 Hz on a square law, and +5 dB after them. A
// pedal moved between blocks is swept across the next block; in auto mode the envelope at the block's
// first sample lifts the position from the pedal towards the top, once a block.
struct WahKernel : PedalWahKernel
{
    static constexpr int positions = 64;

    // Clears both filter states; the picked sets stay.
    void reset();
    void setSampleRate(float hz);
    void process(const float* in, float* out, int n);

    // The frequency of position i: 300 + 1200 (i/63)^2 Hz.
    static float frequencyOf(int i);
    // The set a position picks: int(63 p) with p clamped to [0, 1].
    static int indexOf(float position);
    // The position auto mode plays for an envelope e: from the pedal to 1 as e rises from 0.05 to 0.5.
    float autoPosition(float envelope) const;
    const QN::ZRB::TK::BiquadSection& lowpassSection() const { return lowpass; }
    const QN::ZRB::TK::BiquadSection& highpassSection() const { return highpass; }

private:
    void pick(float position);
    float followEnvelope(const float* in, int n);

    QN::ZRB::TK::BiquadSection lowpass;
    QN::ZRB::TK::BiquadSection highpass;
    std::array<CoefficientSet, positions> lowpassTable{};
    std::array<CoefficientSet, positions> highpassTable{};
};
