#pragma once

#include <cstdint>
#include <string>

// The boundary between the audio input/output layer and the rig engine: the
// layer calls its delegate once per processing call on the audio thread and
// reports route, interruption and connection events on the main thread.

// The time stamp of one render callback, passed through to the delegate.
struct AudioTimeStamp
{
    double sampleTime = 0.0;
    uint64_t hostTime = 0;
};

class AudioIOBase;

class AudioIOBaseDelegate
{
public:
    virtual ~AudioIOBaseDelegate() = default;

    // Audio thread. `frames` is a multiple of 4 and at most 4096.
    virtual void process(float* const* inputs, float* const* outputs, int inputCount, int outputCount,
                         int frames, const AudioTimeStamp* timeStamp) = 0;
    // An Inter-App Audio host sends MIDI.
    virtual void midiEvent(uint32_t /*status*/, uint32_t /*data1*/, uint32_t /*data2*/,
                           uint32_t /*sampleOffset*/)
    {
    }
    virtual void bufferSizeChanged(AudioIOBase& /*audio*/) {}
    // The route changed; the delegate reads the new route names from `audio`.
    virtual void routeChanged(AudioIOBase& /*audio*/) {}
    // A forced route refresh found nothing changed.
    virtual void routeConfirmed() {}
    virtual void interruptionBegan() {}
    virtual void interAppConnectionChanged(bool /*connected*/) {}
    virtual void audiobusConnectionChanged() {}
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
};

// The audio input/output layer as the rig engine and the application core see it.
class AudioIOBase
{
public:
    static constexpr int maxInputs = 8;
    static constexpr int maxOutputs = 2;
    static constexpr int maxFramesPerCall = 4096;

    virtual ~AudioIOBase() = default;

    void setDelegate(AudioIOBaseDelegate* d) { delegate = d; }
    AudioIOBaseDelegate* currentDelegate() const { return delegate; }

    virtual void setSampleRate(float hz) = 0;
    virtual int sampleRate() const = 0;
    virtual void setBufferSize(int frames) = 0;
    virtual int bufferSize() const = 0;
    // The largest frame count of one delegate call.
    virtual int blockSize() const = 0;
    virtual void setProcessingBlockSize(int frames) = 0;
    // True only when this call started the device.
    virtual bool start() = 0;
    virtual bool stop() = 0;
    virtual bool isRunning() const = 0;
    virtual bool isIdleInBackground() const = 0;
    virtual void unmuteInput() = 0;
    virtual void setBackgroundAudio(bool enabled) = 0;
    // The current route's first input or output port type, or "NoAudioRouteDetected".
    virtual std::string inputRouteName() const = 0;
    virtual std::string outputRouteName() const = 0;
    virtual int inputChannelCount() const = 0;
    virtual void selectInputChannel(int channel) = 0;
    virtual const int* inputChannelMap() const = 0;
    virtual void setInputChannelMap(const int* map) = 0;
    virtual void setInputGainDb(int channel, float dB) = 0;
    virtual float inputLevel(int channel) const = 0;
    virtual void setInputFilterEnabled(bool enabled) = 0;
    virtual bool isInterAppConnected() const = 0;
    virtual bool isAudiobusConnected() const = 0;
    virtual bool isInBackground() const = 0;
    virtual float cpuLoad() const = 0;
    virtual float maxCpuLoad() const = 0;
    virtual std::string logText() const = 0;

protected:
    AudioIOBaseDelegate* delegate = nullptr;
};
