/*
 * Stands in for a device by answering the audio layer's questions from plain members and
 * constants. Rate and buffer size are fixed at construction, while the processing block, input
 * gains, filter switch and route can be changed. Starting and stopping only flip a flag; no thread
 * or callback is created, and levels and loads read as zero.
 */
#pragma once

#include "dsp/engine/io/AudioIOBase.h"

#include <array>
#include <string>
#include <utility>

// An audio layer without a device: it keeps the settings it is given and
// reports a fixed route, so the rig engine can run offline (file renders,
// tests). The caller drives the engine's `process` itself.
class OfflineAudioIO final : public AudioIOBase
{
public:
    // `maxBlock` sets both the buffer size and the first processing block; only the latter can
    // change afterwards.
    explicit OfflineAudioIO(int sampleRateHz = 44100, int maxBlock = 256)
        : rate(sampleRateHz), bufferFrames(maxBlock), processingBlock(maxBlock)
    {
    }

    // Ignored, so sampleRate keeps returning the constructor's value whatever is asked for.
    void setSampleRate(float) override {}
    int sampleRate() const override { return rate; }
    void setBufferSize(int) override {}
    int bufferSize() const override { return bufferFrames; }
    int blockSize() const override { return processingBlock; }
    void setProcessingBlockSize(int frames) override { processingBlock = frames; }
    // Returns true only when the call changed the state: a second start in a row gives false, and
    // so does a stop while not running.
    bool start() override { return !std::exchange(running, true); }
    bool stop() override { return std::exchange(running, false); }
    bool isRunning() const override { return running; }
    bool isIdleInBackground() const override { return false; }
    void unmuteInput() override {}
    void setBackgroundAudio(bool) override {}
    std::string inputRouteName() const override { return inputRoute; }
    std::string outputRouteName() const override { return outputRoute; }
    int inputChannelCount() const override { return 1; }
    void selectInputChannel(int) override {}
    // Points into this object, so the pointer is valid only as long as the object is.
    const int* inputChannelMap() const override { return channelMap.data(); }
    void setInputChannelMap(const int*) override {}
    void setInputGainDb(int channel, float dB) override
    {
        // A channel out of range is ignored here and reads as 0 dB in inputGainDb, so callers need
        // not check the count. Note that inputChannelCount is 1, yet gains are kept for all
        // maxInputs channels.
        if (channel >= 0 && channel < maxInputs) inputGains[size_t(channel)] = dB;
    }
    float inputGainDb(int channel) const
    {
        return channel >= 0 && channel < maxInputs ? inputGains[size_t(channel)] : 0.0f;
    }
    float inputLevel(int) const override { return 0.0f; }
    void setInputFilterEnabled(bool enabled) override { inputFilter = enabled; }
    bool isInputFilterEnabled() const { return inputFilter; }
    bool isInterAppConnected() const override { return false; }
    bool isAudiobusConnected() const override { return false; }
    bool isInBackground() const override { return false; }
    float cpuLoad() const override { return 0.0f; }
    float maxCpuLoad() const override { return 0.0f; }
    std::string logText() const override { return {}; }

    // The route the next route-change report reads.
    void setRoute(std::string input, std::string output)
    {
        // The strings are taken by value and moved in. Nothing is notified: the caller has to
        // trigger the route-change report itself.
        inputRoute = std::move(input);
        outputRoute = std::move(output);
    }

private:
    int rate;
    int bufferFrames;
    int processingBlock;
    bool running = false;
    bool inputFilter = true; // as a device layer starts
    std::string inputRoute = "NoAudioRouteDetected";
    std::string outputRoute = "NoAudioRouteDetected";
    // Each input maps to the channel of the same number; setInputChannelMap leaves this as it is.
    std::array<int, maxInputs> channelMap{0, 1, 2, 3, 4, 5, 6, 7};
    std::array<float, maxInputs> inputGains{};
};
