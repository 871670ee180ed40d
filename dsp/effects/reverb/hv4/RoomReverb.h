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

// A true-stereo room reverb. Each channel runs through four diffusers whose outputs are tapped into the
// early sound, then through a one-pole damping low-pass into its own line; the two lines feed back
// crosswise (each channel receives the other line minus its own) and one tap per line adds the late sound.
// A display-only parameter blinks with the decay time. The outputs must not alias the inputs.
// Until its rate is set (which builds its lines) it passes the inputs through.
class RoomReverb : public AutomatedEffect<RoomReverb>, public ReverbControls
{
public:
    static constexpr int32_t timeLed = 5; // display only
    static const EffectDescriptor descriptor;

    RoomReverb();

    // Sets the diffusers' lengths for the rate and applies every parameter (which resets once prepared).
    void setSampleRate(float rate);
    void setMaxBlockSize(int frames);
    // Clears the lines, the diffusers and the damping and puts the loop delays where the size wants them.
    void reset();

    // Read by the tests.
    float decayTime() const { return decaySeconds; }
    float dampingCorner() const { return cornerRadians; }
    float sizeFactor() const { return sizeScale; }
    int32_t ledPeriod() const { return ledPeriodSamples; }
    int32_t leftLoopDelay() const { return (writeLeft - readPosition) & int32_t(TankLine::mask); }
    int32_t rightLoopDelay() const { return (writeRight - readPosition) & int32_t(TankLine::mask); }
    const TK::FirstOrderSection& leftDamping() const { return dampingLeft; }
    const std::array<ReverbDiffuser, 4>& leftDiffusers() const { return diffusersLeft; }
    const std::array<ReverbDiffuser, 4>& rightDiffusers() const { return diffusersRight; }

private:
    friend AutomatedEffect<RoomReverb>;

    std::optional<float> shownValue(int index, float v) const;
    void updateParameters();
    void updateCoefficients();
    void processBlock(const float* inL, const float* inR, float* outL, float* outR, int n);
    // One channel's diffuser chain from `x` (also scratch) into out, tapped into the early sound, then
    // damped into its line at `write`.
    void runChannel(std::array<ReverbDiffuser, 4>& chain, TK::FirstOrderSection& damping, TankLine& line,
                    int32_t& write, float* x, float* out, int n);

    TK::SampleBuffer crossLeft, crossRight, chainScratch;
    TankLine lineLeft, lineRight;
    int32_t writeLeft = 0, writeRight = 0;
    // The cross-feed reads and the late taps of both lines move together.
    int32_t readPosition = 0;
    int32_t tapPosition = 0;
    TK::FirstOrderSection dampingLeft{}, dampingRight{};
    std::array<ReverbDiffuser, 4> diffusersLeft, diffusersRight;
    float mix = 0.0f;
    float decaySeconds = 0.0f;
    float densityValue = 0.0f;
    float cornerRadians = 0.0f;
    float sizeScale = 0.0f;
    float ledValue = 0.0f;
    int32_t ledPeriodSamples = 1;
    int32_t ledCount = 0;
};

} // namespace QN::ZRB::FX::HV4::Effects
