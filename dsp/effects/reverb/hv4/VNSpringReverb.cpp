/*
 * Mixes both inputs to mono, runs them through the spring tank and adds the same wet signal to
 * each channel. The output buffers double as workspace, and parameter changes reach the tank
 * through updateParameters.
 */
#include "dsp/effects/reverb/hv4/VNSpringReverb.h"

namespace QN::ZRB::FX::HV4::Effects
{
namespace
{
constexpr EffectParameterEntry entries[] = {
    {0, "Time", 0.625f, "s", 1, 0, continuousParameter, nullptr, libraryRampStep, 0},
    {1, "Dry/Wet", 0.3203125f, "%", 1, 0, continuousParameter, nullptr, libraryRampStep, 0},
};

float decayFor(float v)
{
    // Linear from 0.2 s at 0 to 4.9625 s at 1; the default 0.625 gives about 3.18 s.
    return 0.2f + 0.0375f * (127.0f * v);
}
} // namespace

const EffectDescriptor VNSpringReverb::descriptor{1254, "Spring Reverb", "SPRING R", 2, entries};

VNSpringReverb::VNSpringReverb() : AutomatedEffect(descriptor)
{
    tank.setSampleRate(sampleRate);
    tank.setBlockSize(subBlockSize);
    tank.setDecayTime(decaySeconds);
}

void VNSpringReverb::setSampleRate(float rate)
{
    AutomatedEffect::setSampleRate(rate);
    tank.setSampleRate(rate);
    markAllParametersChanged();
}

void VNSpringReverb::setMaxBlockSize(int frames)
{
    AutomatedEffect::setMaxBlockSize(frames);
    // The tank is sized by the sub-block, not by frames, since that is the length its block buffer
    // has to hold.
    tank.setBlockSize(subBlockSize);
}

void VNSpringReverb::reset()
{
    updateParameters();
    tank.reset();
}

std::optional<float> VNSpringReverb::shownValue(int index, float v) const
{
    if (index == time) return decayFor(v);
    if (index == dryWet) return 100.0f * v * v;
    return std::nullopt;
}

void VNSpringReverb::updateParameters()
{
    if (changed(time))
    {
        decaySeconds = decayFor(value(time));
        tank.setDecayTime(decaySeconds);
    }
    if (changed(dryWet)) mix = value(dryWet);
}

void VNSpringReverb::processBlock(const float* inL, const float* inR, float* outL, float* outR, int n)
{
    // outL carries the mono sum, each input scaled by 0.2, and the tank writes its result to outR.
    for (int i = 0; i < n; ++i)
        outL[i] = inputGain * 0.5f * (inL[i] + inR[i]);
    tank.process(outL, outR, n);
    const float wetGain = 0.5f * mix;
    for (int i = 0; i < n; ++i)
    {
        // Kept in a local because outR is both the wet source and a destination.
        const float w = outR[i];
        outL[i] = inL[i] + wetGain * w;
        outR[i] = inR[i] + wetGain * w;
    }
}

} // namespace QN::ZRB::FX::HV4::Effects
