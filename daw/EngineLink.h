/*
 * Passes the rig callback's calls on to one multitrack engine. Audio blocks go straight to the
 * engine, while play state, tempo and positions are asked of its transport anew on each call, so
 * nothing is cached here that could go stale.
 */
#pragma once

#include "daw/Engine.h"
#include "dsp/engine/DspBridgeAdapterLinks.h"

namespace QN::DAW
{

// The multitrack engine as the rig engine's callback reaches it.
class EngineLink final : public DawEngineLink
{
public:
    explicit EngineLink(Engine& multitrack) : engine(multitrack) {}

    void prepare(double sampleRate, int blockSize, int inputCount, int outputCount) override
    {
        // The engine takes the sample rate last, not first. Int and double convert silently, so
        // arguments in the wrong order would still compile.
        engine.prepare(blockSize, inputCount, outputCount, sampleRate);
    }
    bool hasProject() override { return engine.getProject() != nullptr; }
    void processBlock(float* const* inputs, int inputCount, float* const* outputs, int outputCount, int frames,
                      int advance) override
    {
        engine.processBlock(inputs, inputCount, outputs, outputCount, frames, advance);
    }
    bool isPlaying() override { return engine.getTransport()->isPlaying(); }
    void setBpm(float bpm) override { engine.getTransport()->setBpm(bpm); }
    bool isFreezing() override { return engine.getTransport()->isFreezing(); }
    int64_t position() override { return engine.getTransport()->getSamplePosition(); }
    int64_t preRollElapsed() override { return engine.getTransport()->getPreRollElapsed(); }
    bool hasPreRollCountdown() override { return engine.getTransport()->isPreRolling(); }
    double preRollElapsedBeats() override
    {
        return engine.getTransport()->samplesToBeats(double(engine.getTransport()->getPreRollElapsed()));
    }
    double positionInBeats() override { return engine.getTransport()->getPositionInBeats(); }

private:
    // Held by reference and not owned, so the engine must outlive this link.
    Engine& engine;
};

} // namespace QN::DAW
