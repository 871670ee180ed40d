#pragma once

#include "dsp/effects/reverb/hv4/AutomatedEffect.h"
#include "dsp/effects/reverb/hv4/SpringTankModel.h"

#include <cstdint>
#include <optional>

namespace QN::ZRB::FX::HV4::Effects
{

// An algorithmic spring reverb: the summed input through the spring tank, added to the dry signal (always
// at unity; Dry/Wet scales only the wet signal). The outputs must not alias the inputs.
class VNSpringReverb : public AutomatedEffect<VNSpringReverb>
{
public:
    enum Parameter : int32_t
    {
        time,
        dryWet
    };
    static const EffectDescriptor descriptor;

    // The tank at 44.1 kHz and 2.6 s; the descriptor's defaults apply at the first rate or reset.
    VNSpringReverb();

    void setSampleRate(float rate);
    void setMaxBlockSize(int frames);
    // Applies the parameters that changed, then clears the tank.
    void reset();

    // Read by the tests.
    float decayTime() const { return decaySeconds; }
    const SpringTankModel& springTank() const { return tank; }

private:
    friend AutomatedEffect<VNSpringReverb>;

    std::optional<float> shownValue(int index, float v) const;
    void updateParameters();
    void processBlock(const float* inL, const float* inR, float* outL, float* outR, int n);

    SpringTankModel tank;
    float decaySeconds = 2.6f;
    float mix = 0.5f;
    static constexpr float inputGain = 0.4f;
};

} // namespace QN::ZRB::FX::HV4::Effects
