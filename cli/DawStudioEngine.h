#pragma once

#include "app/core/StudioEngine.h"

// The multitrack engine (the shared one) as the application core runs it: the rig engine's callback renders
// the project through it while it has one.
class DawStudioEngine final : public StudioEngine
{
public:
    void setup() override;
    void prepare(double sampleRate, int blockSize, int inputCount, int outputCount) override;
    bool hasProject() override;
    void processBlock(float* const* inputs, int inputCount, float* const* outputs, int outputCount, int frames,
                      int track) override;
    bool isPlaying() override;
    void setBpm(float bpm) override;
    bool isFreezing() override;
    int64_t position() override;
    int64_t preRollElapsed() override;
    bool hasPreRollCountdown() override;
    double preRollElapsedBeats() override;
    double positionInBeats() override;
};
