#pragma once

#include "platform/services/AudioIOUnit.h"
#include "platform/services/AudioSession.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Platform
{

// The audio devices one backend offers.
struct AudioDeviceList
{
    std::string backend; // "ALSA" or "JACK"
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
};

// Every backend with the devices it finds now.
std::vector<AudioDeviceList> listAudioDevices();

// The audio session and input/output unit over one JUCE audio device (ALSA or
// JACK). Activating the session opens the device with the preferred rate and
// buffer size; a later change of either opens it again when that could change
// what it runs at. Starting the unit attaches the render callback. The device
// callback drives the renderer in slices of at most 4096 frames. `poll`, on
// the main thread, turns device-list changes into route changes and a device
// that stopped on its own into an interruption.
class JuceAudioDevice : public AudioSession, public AudioIOUnit
{
public:
    struct Options
    {
        std::string backend = "ALSA";
        std::string device; // empty: the backend's default device
    };

    struct Statistics
    {
        uint64_t callbacks = 0;
        uint64_t slowCallbacks = 0; // took longer than the buffer they rendered
        int deviceOverruns = 0;     // as the device reports them
        double worstCallbackSeconds = 0.0;
    };

    explicit JuceAudioDevice(Options options);
    ~JuceAudioDevice() override;
    JuceAudioDevice(const JuceAudioDevice&) = delete;
    JuceAudioDevice& operator=(const JuceAudioDevice&) = delete;

    // The last error of opening the device; empty when it is open.
    std::string lastError() const;
    std::string deviceName() const;
    Statistics statistics() const;
    // Whether the device stopped on its own (its server went away, it was
    // unplugged) and has not been opened again since; `poll` notices both.
    bool isInterrupted() const;
    // Main thread: delivers route changes and interruptions found since the last call.
    void poll();
    // What the device callback does with one hardware buffer: renders it in slices of at most
    // 4096 frames. Public so that the slicing can run without a device.
    void renderDeviceBuffer(const float* const* inputs, int inputCount, float* const* outputs,
                            int outputCount, int frames);

    // AudioSession
    void setCategory(Category category, unsigned options) override;
    void setMeasurementMode(bool) override {}
    void setPreferredSampleRate(double hz) override;
    void setPreferredIOBufferDuration(double seconds) override;
    bool setActive(bool active) override;
    double sampleRate() const override;
    double ioBufferDuration() const override;
    int inputChannelCount() const override;
    AudioRoute currentRoute() const override;
    void requestRecordPermission(std::function<void(bool)> granted) override { granted(true); }
    void setObserver(AudioSessionObserver* observer) override;

    // AudioIOUnit
    void enableIO(Bus bus, bool enabled) override;
    void setInputSideFormat(const StreamFormat& format) override;
    void setOutputSideFormat(const StreamFormat& format) override;
    StreamFormat inputSideFormat() const override;
    StreamFormat outputSideFormat() const override;
    StreamFormat hardwareOutputFormat() const override;
    void setMaximumFramesPerSlice(int) override {}
    void setRenderer(AudioRenderer* renderer) override;
    void setListener(AudioIOUnitListener*) override {}
    bool initialize() override;
    bool isInitialized() const override;
    void uninitialize() override;
    bool start() override;
    bool stop() override;
    bool renderInput(const RenderTimeStamp& timeStamp, int frames, AudioBufferList& input) override;
    void setInputChannelMap(const int32_t* map, int count) override;
    bool cpuLoad(float& load) const override;
    bool maxCpuLoad(float& load) const override;
    bool isInterAppConnected() const override { return false; }

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace Platform
