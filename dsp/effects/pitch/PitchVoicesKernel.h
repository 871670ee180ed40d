#pragma once

#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/pitch/PitchEngineKernel.h"
#include "dsp/effects/pitch/PitchFxKernel.h"

#include <cstdint>

// The kernel of the three-voice effects, doubling (engine type 3) and choir (type 4): it forwards its
// knobs to the shared engine and plays one input to one output, or to two through the engine's panned
// mix. Setters take the engine value; whole numbers are truncated.
struct PitchVoicesKernel : PitchEngineKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{
        .channelCounts = true, .channelLists = true, .pitchEngine = true};

    using PitchEngineKernel::PitchEngineKernel;

    int32_t numInputChannels = 0;
    int32_t numOutputChannels = 0;

    void prepare(int inputs, int outputs)
    {
        numInputChannels = inputs;
        numOutputChannels = outputs;
        markPrepared();
    }
    // One input only; any other channel counts leave the output untouched.
    void process(const float* const* in, float* const* out, int n);

    void setVolume(float x);
    void setPan(float x);
    void setDelay(float ms);
    // 0 all three voices, 1 the lower, 2 the unison, 3 the higher; other values change nothing.
    void setMode(float value);
    void setMix(float x) { engine->setMix(x); }
    // 0..11; other keys change nothing.
    void setKey(float value);
    // 0..8 as the pitch correction's scales; other values change nothing.
    void setScale(float value);
    template <int voice> void setVoiceLevel(float x) { engine->setVoiceLevel(voice, x); }
    template <int voice> void setVoicePan(float x) { engine->setVoicePan(voice, x); }
    template <int voice> void setVoiceEnabled(float value) { engine->setVoiceEnabled(voice, int(value) > 0); }
    template <int voice> void setVoiceInterval(float steps) { engine->setVoiceInterval(voice, int(steps)); }
};
