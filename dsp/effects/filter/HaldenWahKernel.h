#pragma once

#include "dsp/blocks/filters/AnalogPrototype.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/effects/filter/PedalWahKernel.h"
#include "dsp/effects/filter/WahResonance.h"

#include <array>

// The inductor wah: one resonant biquad whose analog section is given at 128 pedal positions by a table
// of (frequency, Q, gain), so that a pedal position picks one of 128 coefficient sets. Fixed filters
// around it voice each pedal; a pedal moved between blocks sweeps the sets across the next block, and
// in auto mode the block's peak envelope pushes the position up from the pedal setting.
struct HaldenWahKernel : PedalWahKernel
{
    static constexpr int positions = wahPositions;
    using Resonance = WahResonance;
    struct Numbers
    {
        WahResonanceTable (*resonances)(); // builds the pedal's resonance table
        double numerator0, numerator1;     // the resonance's zeros: s^2 + numerator1 s + numerator0
        QN::ZRB::TK::AnalogPrototype<1> input;
        QN::ZRB::TK::AnalogPrototype<1> output = {{1, 0}, {1, 0}};
        float rumbleHz = 0; // a high-pass (Q 0.4) before everything; 0 for none
        float toneHz = 0;   // a low-pass (Q 0.1) after the wah, on the block; 0 for none
        float outputGainDb = 0;
    };
    explicit HaldenWahKernel(const Numbers& numbers);

    // Clears every filter state; the picked coefficient set stays.
    void reset();
    void setSampleRate(float hz);
    void process(const float* in, float* out, int n);

    // Row i of the resonance table.
    const Resonance& resonance(int row) const { return resonances[size_t(row)]; }
    // The set a position picks: int(127 p) with p clamped to [0, 1].
    static int rowOf(float position);
    // The position auto mode plays for a block whose envelope ends at e.
    float autoPosition(float envelope) const;
    const QN::ZRB::TK::BiquadSection& wah() const { return wahFilter; }

private:
    void pick(float position);
    void filterBlock(const float* in, float* out, int n);
    void sweep(const float* in, float* out, int n);
    void finish(float* out, int n);

    Numbers numbers;
    float outputGain = 1.0f;
    QN::ZRB::TK::BiquadSection rumbleFilter;
    QN::ZRB::TK::FirstOrderSection inputFilter;
    QN::ZRB::TK::BiquadSection wahFilter;
    QN::ZRB::TK::FirstOrderSection outputFilter;
    QN::ZRB::TK::BiquadSection toneFilter;
    WahResonanceTable resonances{};
    std::array<CoefficientSet, positions> wahTable{};
};
