#pragma once

#include "platform/services/AudioIOUnit.h"

#include <functional>
#include <vector>

namespace Platform
{

// An input/output unit driven by the test: `pump` runs one hardware cycle
// through the renderer, the hardware input comes from `inputSignal`, and
// render failures, short renders and property changes are injected.
class SimulatedAudioIOUnit : public AudioIOUnit
{
public:
    // Sample of hardware input channel `channel` at hardware frame `frame`.
    std::function<float(int channel, int64_t frame)> inputSignal = [](int channel, int64_t frame)
    { return float(channel + 1) + float(frame % 1000) * 0.001f; };
    int hardwareInputChannels = 2;
    double hardwareSampleRate = 48000.0;
    float load = 0.25f;
    float maxLoad = 0.5f;
    bool loadReadable = true;
    bool refuseStart = false;

    // Recorded state.
    bool inputEnabled = false;
    bool outputEnabled = false;
    int maximumFramesPerSlice = 0;
    bool initialized = false;
    bool running = false;
    int starts = 0;
    int stops = 0;
    std::vector<int32_t> channelMap;

    // Injected faults for the following `renderInput` calls.
    int failingRenders = 0;
    int shortRenderFrames = 0; // renders only this many frames when above 0

    // One hardware cycle of `frames` frames: calls the renderer when the unit
    // runs and returns the output channels it wrote; empty when not running.
    std::vector<std::vector<float>> pump(int frames);
    // The same into buffers of the caller's (one per output channel, `frames` each); false when
    // the unit does not run.
    bool pump(int frames, AudioBufferList& output);
    int lastRenderStatus = 0;
    int64_t hardwareFrame = 0;

    // Changes the inter-app connection and tells the listener.
    void setInterAppConnected(bool connected);
    void notify(AudioIOUnitListener::Property property);

    void enableIO(Bus bus, bool enabled) override;
    void setInputSideFormat(const StreamFormat& format) override { inputFormat = format; }
    void setOutputSideFormat(const StreamFormat& format) override { outputFormat = format; }
    StreamFormat inputSideFormat() const override { return inputFormat; }
    StreamFormat outputSideFormat() const override { return outputFormat; }
    StreamFormat hardwareOutputFormat() const override;
    void setMaximumFramesPerSlice(int frames) override { maximumFramesPerSlice = frames; }
    void setRenderer(AudioRenderer* r) override { renderer = r; }
    void setListener(AudioIOUnitListener* l) override { listener = l; }
    bool initialize() override;
    bool isInitialized() const override { return initialized; }
    void uninitialize() override { initialized = false; }
    bool start() override;
    bool stop() override;
    bool renderInput(const RenderTimeStamp& timeStamp, int frames, AudioBufferList& input) override;
    void setInputChannelMap(const int32_t* map, int count) override { channelMap.assign(map, map + count); }
    bool cpuLoad(float& value) const override;
    bool maxCpuLoad(float& value) const override;
    bool isInterAppConnected() const override { return interApp; }

private:
    AudioRenderer* renderer = nullptr;
    AudioIOUnitListener* listener = nullptr;
    StreamFormat inputFormat;
    StreamFormat outputFormat;
    bool interApp = false;
};

} // namespace Platform
