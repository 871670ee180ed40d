#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/effects/reverb/hv4/AutomatedEffect.h"
#include "dsp/effects/reverb/hv4/ReverbControls.h"
#include "dsp/effects/reverb/hv4/ReverbDiffuser.h"
#include "dsp/effects/reverb/hv4/TankLine.h"

#include <array>
#include <cstdint>
#include <optional>

namespace QN::ZRB::FX::HV4::Effects
{

// A hall reverb with a stereo output: a 60 Hz high-pass and four series diffusers on the summed input feed
// a figure-of-eight tank of four lines. Each half holds an all-pass of coefficient 0.7 whose length slowly
// swings, a one-pole damping low-pass and an all-pass of coefficient 0.5; fourteen fixed taps (seven a
// side) form the wet output. The outputs must not alias the inputs.
// Until its rate is set (which builds its lines) it passes the inputs through.
class HallReverb : public AutomatedEffect<HallReverb>, public ReverbControls
{
public:
    // The tank positions: per line the all-pass write (W) and memory (P) positions, the read (R) and taps.
    // clang-format off
    enum Position : int32_t
    {
        W0, P0, R0, c0, c1, c2,     // L0
        W1, P1, R1, c3, d1, d0, d2, // L1
        W2, P2, R2, d3, e0, e1,     // L2
        W3, P3, R3, e2, f0, e3, f1, // L3
        positionCount
    };
    // clang-format on
    static const EffectDescriptor descriptor;

    HallReverb();

    // Designs the high-pass, allocates the tank and the diffusers for the rate, applies every parameter and
    // resets.
    void setSampleRate(float rate);
    void setMaxBlockSize(int frames);
    // Clears the tank and puts every position where the size's table has it at this rate.
    void reset();

    // Read by the tests.
    float decayTime() const { return decaySeconds; }
    float feedbackGain() const { return feedback; }
    float dampingA() const { return dampingCoefficientA; }
    float dampingB() const { return dampingCoefficientB; }
    int32_t sizeSelection() const { return selection; }
    int32_t position(Position p) const { return int32_t(at(p)); }

private:
    friend AutomatedEffect<HallReverb>;

    std::optional<float> shownValue(int index, float v) const;
    void updateParameters();
    void processBlock(const float* inL, const float* inR, float* outL, float* outR, int n);
    // The first all-pass stages of both halves, with the 0.7 all-pass lengths swinging one sample every
    // 1601 samples.
    void runFirstStages(float x, float* l0, float* l1, float* l2, float* l3);
    void stepModulation(float j, float f, float* l0, float* l2);
    uint32_t at(Position p) const { return (uint32_t(positions[size_t(p)]) + clock) & TankLine::mask; }

    TK::SampleBuffer blockBuffer;
    std::array<TankLine, 4> lines;
    std::array<ReverbDiffuser, 4> diffusers;
    // Positions as offsets from the clock, which advances by one per sample.
    std::array<int32_t, positionCount> positions{};
    uint32_t clock = 0;
    float dampingCoefficientA = 0.5f;
    float dampingCoefficientB = 0.5f;
    float s1 = 0.0f;
    float s2 = 0.0f;
    float mix = 0.0f;
    float decaySeconds = 0.0f;
    float feedback = 0.0f;
    int32_t direction = 0;
    int32_t stepCount = 0;
    int32_t sampleCounter = 0;
    int32_t selection = -1; // 1 Medium, 0 Large
    TK::FirstOrderSection highpass{};
};

} // namespace QN::ZRB::FX::HV4::Effects
