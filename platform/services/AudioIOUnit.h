#pragma once

#include "platform/services/AudioBufferList.h"
#include "platform/services/StreamFormat.h"

#include <cstdint>

namespace Platform
{

struct RenderTimeStamp
{
    double sampleTime = 0.0;
    uint64_t hostTime = 0;
};

// Called on the audio thread once per hardware cycle to fill `output`
// (one buffer per output channel, `frames` frames each). The result is a status, 0 for success.
class AudioRenderer
{
public:
    virtual ~AudioRenderer() = default;
    virtual int render(uint32_t& actionFlags, const RenderTimeStamp& timeStamp, int frames,
                       AudioBufferList& output) = 0;
};

class AudioIOUnitListener
{
public:
    enum Property
    {
        interAppConnected,
        hostTransportState,
        maximumFramesPerSlice,
    };
    virtual ~AudioIOUnitListener() = default;
    virtual void unitPropertyChanged(Property property) = 0;
};

// One input/output unit in its processing graph: bus 1 brings the hardware
// input, bus 0 takes the output. The input side is the format the app reads
// from bus 1, the output side the format it writes to bus 0.
class AudioIOUnit
{
public:
    enum Bus
    {
        outputBus = 0,
        inputBus = 1,
    };

    virtual ~AudioIOUnit() = default;

    virtual void enableIO(Bus bus, bool enabled) = 0;
    virtual void setInputSideFormat(const StreamFormat& format) = 0;
    virtual void setOutputSideFormat(const StreamFormat& format) = 0;
    virtual StreamFormat inputSideFormat() const = 0;
    virtual StreamFormat outputSideFormat() const = 0;
    // The hardware side of the output bus.
    virtual StreamFormat hardwareOutputFormat() const = 0;
    virtual void setMaximumFramesPerSlice(int frames) = 0;
    virtual void setRenderer(AudioRenderer* renderer) = 0;
    virtual void setListener(AudioIOUnitListener* listener) = 0;

    virtual bool initialize() = 0;
    virtual bool isInitialized() const = 0;
    virtual void uninitialize() = 0;
    virtual bool start() = 0;
    virtual bool stop() = 0;

    // Audio thread, inside `render`: the hardware input of this cycle into `input`;
    // may shorten the buffers' byte sizes. False when nothing was rendered.
    virtual bool renderInput(const RenderTimeStamp& timeStamp, int frames, AudioBufferList& input) = 0;
    // Which hardware input feeds each input-side channel.
    virtual void setInputChannelMap(const int32_t* map, int count) = 0;

    // False when the value cannot be read.
    virtual bool cpuLoad(float& load) const = 0;
    virtual bool maxCpuLoad(float& load) const = 0;
    virtual bool isInterAppConnected() const = 0;
};

} // namespace Platform
