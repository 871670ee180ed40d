/*
 * Audio flows in through render on the audio thread, passes the adapter and reaches the delegate
 * from a block-sized step, while control arrives through the public setters and the private
 * platform observers. Fields held in atomics can be written on one thread and read on another
 * without a lock, and the log text has a mutex of its own. The plain fields have neither, so two
 * threads must not touch one of them at the same time when either writes. The flag graphCreated
 * decides whether the unit is handed to others at all.
 */
#pragma once

#include "dsp/blocks/units/LevelMeter.h"
#include "dsp/engine/io/AudioIOBase.h"
#include "dsp/engine/io/BlockSizeAdapter.h"
#include "dsp/engine/io/InputFilterBank.h"
#include "platform/services/AppLifecycle.h"
#include "platform/services/AudioIOUnit.h"
#include "platform/services/AudioSession.h"
#include "platform/services/InterAppHostCallbacks.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// A forward declaration is enough because this header only stores and passes pointers to the glue.
class AudiobusIOBase;

// The connection to the audio hardware: sets up the audio session and one
// input/output unit, turns every hardware render into one call of its delegate
// (through the block-size adapter, so the delegate always gets whole 4-frame
// blocks), runs the input filters and gain stages, follows route changes,
// interruptions and the app's background state, and keeps a text log of what
// it did. The platform objects are not owned and must outlive it.
class AudioIO : public AudioIOBase,
                private Platform::AudioRenderer,
                private Platform::AudioSessionObserver,
                private Platform::AudioIOUnitListener,
                private Platform::AppLifecycleObserver
{
public:
    // The counts are fixed for the object's lifetime and must stay within maxInputs (8) and
    // maxOutputs (2), since the per-channel arrays below have exactly those sizes.
    AudioIO(int inputs, int outputs, bool mixWithOthers, Platform::AudioSession& session,
            Platform::AudioIOUnit& unit, Platform::AppLifecycle& app);
    ~AudioIO() override;
    AudioIO(const AudioIO&) = delete;
    AudioIO& operator=(const AudioIO&) = delete;

    void setSampleRate(float hz) override;
    // The rate is kept as a double and cut to whole hertz here, so 44100.5 would be reported as
    // 44100.
    int sampleRate() const override { return int(rate); }
    void setBufferSize(int frames) override;
    int bufferSize() const override { return currentBufferFrames; }
    // Reports the adapter's capacity, not its small block B: with B = 4 and a maximum of 1023
    // frames this is 1024. It is 0 until the adapter has been given its maximum frame count.
    int blockSize() const override { return adapter.maxFrames(); }
    void setProcessingBlockSize(int frames) override;
    bool start() override;
    bool stop() override;
    bool isRunning() const override { return running; }
    // True only when both conditions hold: the app is in the background and background audio is
    // off. AudiobusIO asks this after a disconnect to decide whether the device may stop.
    bool isIdleInBackground() const override { return !backgroundAudio && !inForeground; }
    void unmuteInput() override;
    // Only stores the choice; it neither starts nor stops the device by itself.
    void setBackgroundAudio(bool enabled) override { backgroundAudio = enabled; }
    std::string inputRouteName() const override;
    std::string outputRouteName() const override;
    // Asks the session on each call, so the answer can differ from the count stored in
    // sessionInputChannels.
    int inputChannelCount() const override { return session.inputChannelCount(); }
    void selectInputChannel(int channel) override;
    // The pointer leads into the vector's own storage, so callers must not keep it across a change
    // of the map's size; for an empty map it may be null.
    const int* inputChannelMap() const override { return channelMap.data(); }
    void setInputChannelMap(const int* map) override;
    void setInputGainDb(int channel, float dB) override;
    float inputLevel(int channel) const override;
    void setInputFilterEnabled(bool enabled) override { inputFilterEnabled = enabled; }
    bool isInterAppConnected() const override;
    bool isAudiobusConnected() const override;
    bool isInBackground() const override { return !inForeground; }
    float cpuLoad() const override;
    float maxCpuLoad() const override;
    std::string logText() const override;

    void notifyRouteChanged();
    void notifyAudiobusChanged();
    int reservedQuery() const { return 0; }
    void reservedHook() {}
    // The current route's first input port, kept; and the one before the last route change.
    std::optional<Platform::AudioPort> currentInputPort();
    std::optional<Platform::AudioPort> previousInputPort() const { return previousPort; }
    float actualSampleRate() const;
    // Null until the graph exists. Audiobus filter and sender ports take the unit when they are
    // created, so the graph has to come first.
    Platform::AudioIOUnit* remoteIOUnit() { return graphCreated ? &unit : nullptr; }

    // Host transport state of an Inter-App Audio host; the Inter-App glue refreshes it.
    bool hostCanRecord() const { return graphCreated && !hostPlaying; }
    bool isHostPlaying() const { return hostPlaying; }
    bool isHostRecording() const { return hostRecording; }
    float hostCurrentSample() const { return float(hostSample); }
    float hostCurrentTime() const;
    bool isHostCycling() const { return hostCycling; }
    double hostCycleStartBeat() const { return hostCycleStart; }
    double hostCycleEndBeat() const { return hostCycleEnd; }
    void fetchHostCallbacks() {}
    void refreshHostTransportState() {}

    // Stores the Audiobus glue (not owned) and the output-side format it is to be given.
    void setAudiobus(AudiobusIOBase* object);
    const Platform::StreamFormat& audiobusStreamFormat() const { return audiobusFormat; }
    AudiobusIOBase* audiobusObject() const { return audiobus; }
    bool isInputUnmuted() const { return inputUnmuted; }

private:
    // Keeps a buffer list and the vectors that own sample memory together, so both are freed at
    // once. Resizing one of the vectors invalidates any pointer taken to its samples.
    struct InputBufferList
    {
        Platform::AudioBufferList list;
        std::vector<std::vector<float>> storage;
    };

    // Platform::AudioRenderer, on the audio thread.
    int render(uint32_t& actionFlags, const Platform::RenderTimeStamp& timeStamp, int frames,
               Platform::AudioBufferList& output) override;
    // The frame count is passed by reference, so the caller must go on with the value it holds
    // after the call.
    void renderInputChannels(const Platform::RenderTimeStamp& timeStamp, int& frames);
    // Has the signature BlockSizeAdapter::process expects of its step. Such a step gets a multiple
    // of the block size, is skipped when no block is full, and runs with flush-to-zero on.
    void processStep(float* const* inputs, float* const* outputs, int n);
    void copyOutputs(Platform::AudioBufferList& output, int frames) const;

    // Platform::AudioSessionObserver, Platform::AudioIOUnitListener, Platform::AppLifecycleObserver.
    void sessionRouteChanged(int reason, const Platform::AudioRoute& previous) override;
    void sessionInterrupted(int type) override;
    void unitPropertyChanged(Platform::AudioIOUnitListener::Property property) override;
    void appDidEnterBackground() override;
    void appWillEnterForeground() override;

    void setupSession();
    void deactivateSession();
    bool setupGraph();
    void applyStreamFormats();
    void rebuildInputBufferList(const Platform::StreamFormat& format);
    void checkBufferSize();
    bool refreshRoute(bool forced);
    void handleRouteChange(const Platform::AudioRoute& previous);
    void updateRunState();
    void requestRecordPermission();
    // Takes a plain function pointer, so a lambda passed here cannot capture anything; the work
    // reaches the object through its argument.
    void onMainThread(void (*work)(AudioIO&));
    // The attribute lets the compiler check the arguments against the format. The hidden this
    // pointer counts as argument 1, which makes the format 2 and the first value 3.
    void log(const char* format, ...) __attribute__((format(printf, 2, 3)));

    Platform::AudioSession& session;
    Platform::AudioIOUnit& unit;
    Platform::AppLifecycle& app;
    // Work posted to the main thread runs only while this object lives.
    std::shared_ptr<AudioIO*> self;

    bool graphCreated = false;
    std::unique_ptr<Platform::InterAppHostCallbacks> hostCallbacks;
    AudiobusIOBase* audiobus = nullptr;
    Platform::StreamFormat audiobusFormat;
    std::unique_ptr<InputBufferList> inputList;
    // The delegate and the Audiobus receiver take this type by pointer, whereas render is given a
    // Platform::RenderTimeStamp.
    AudioTimeStamp timeStamp;
    std::optional<Platform::AudioPort> previousPort;
    std::optional<Platform::AudioPort> currentPort;
    std::vector<int32_t> channelMap;
    // Starts with two inputs and two outputs and no block; until it is prepared and sized, its
    // process call only writes silence.
    QN::ZRB::TK::BlockSizeAdapter adapter;
    bool running = false;
    bool sessionActive = false;
    const bool mixWithOthers;
    double rate = 44100.0;
    // bufferSize() reports this value and not the desired one, which is kept apart so that the two
    // can differ.
    int currentBufferFrames = 1024;
    int desiredBufferFrames = 1024;
    const int inputCount;
    const int outputCount;
    std::string inputRoute;
    std::string outputRoute;
    bool backgroundAudio = false;
    // Each of these atomics is consistent only by itself; reading two of them gives no guarantee
    // that they belong to the same change.
    std::atomic<bool> inputUnmuted{false};
    std::atomic<bool> wiredMicrophone{false};
    std::atomic<bool> inputFilterEnabled{false};
    std::atomic<int> sessionInputChannels{0};
    bool interAppConnected = false;
    bool inForeground = true;
    bool hostPlaying = false;
    bool hostRecording = false;
    double hostSample = 0.0;
    bool hostCycling = false;
    double hostCycleStart = 0.0;
    double hostCycleEnd = 0.0;
    // Mutable so that a const method such as logText() can lock it.
    mutable std::mutex logMutex;
    std::string logStream;
    std::array<std::vector<float>, maxInputs> inputChannels;
    std::array<std::vector<float>, maxOutputs> outputChannels;
    // The braces start every pointer as null. Pointers into a channel's vector must be set again
    // whenever that vector is resized.
    std::array<float*, maxInputs> inputPointers{};
    std::array<float*, maxOutputs> outputPointers{};
    std::array<QN::ZRB::TK::LevelMeter, maxInputs> gainStages;
    std::array<QN::ZRB::TK::InputFilterBank, maxInputs> inputFilters;
};
