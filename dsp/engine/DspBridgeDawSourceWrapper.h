/*
 * Forwards the callback's calls straight to one engine, adding no locking, so that engine itself
 * must cope with `render` on the audio thread while `setTempo` runs on the main thread.
 */
#pragma once

#include "dsp/engine/DspBridgeAdapterLinks.h"
#include "dsp/engine/DspBridgeDawSource.h"

#include <cstdint>

// Lets the rig engine's callback render through the multitrack engine.
class DspBridgeDawSourceWrapper final : public DspBridgeDawSource
{
public:
    explicit DspBridgeDawSourceWrapper(DawEngineLink& engine) : daw(engine) {}

    bool isAvailable() override { return daw.hasProject(); }
    void render(float* const* inputs, int inputCount, float* const* outputs, int outputCount, int frames) override
    {
        // Does not check `hasProject()` first; that is left to the caller through `isAvailable()`.
        daw.processBlock(inputs, inputCount, outputs, outputCount, frames, -1);
    }
    bool isPlaying() override { return daw.isPlaying(); }
    void setTempo(float bpm) override { daw.setBpm(bpm); }
    bool isLive() override { return !daw.isFreezing(); }
    int64_t position() override { return daw.position(); }
    int64_t preRollElapsed() override { return daw.preRollElapsed(); }
    int64_t currentBeat() override;

private:
    // Not owned; must outlive this wrapper.
    DawEngineLink& daw;
};
