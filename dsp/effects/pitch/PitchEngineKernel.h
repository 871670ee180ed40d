#pragma once

#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/common/EffectKernel.h"
#include "dsp/effects/pitch/PitchEngine.h"

// The head of the kernels that run on the shared pitch engine: the engine (not owned), the slot the rig
// gave the model and the effect type it runs there. The life cycle goes to the engine, which ignores
// repeated rates and block sizes; a reset resets the whole engine.
struct PitchEngineKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.pitchEngine = true};

    struct Numbers
    {
        int type = PitchEngine::none;
    };

    explicit PitchEngineKernel(const Numbers& numbers) : type(numbers.type) {}

    void setEngine(PitchEngine* shared) { engine = shared; }
    void setSlot(int s) { slot = s; }
    void reset() { engine->reset(); }
    void setSampleRate(float hz)
    {
        sampleRate = hz;
        engine->setSampleRate(hz);
    }
    // The engine always works in blocks of 128 frames.
    void setMaxBlockSize(int32_t frames)
    {
        maxBlockSize = frames;
        engine->setBlockSize(PitchEngine::pieceFrames);
    }
    // The slot's effect over the block; in may equal out.
    void process(const float* in, float* out, int n) { engine->processMono(slot, type, in, out, n); }

    PitchEngine* engine = nullptr;
    int slot = 0;
    int type;
};
