#pragma once

#include "dsp/blocks/units/LevelMeter.h"
#include "dsp/engine/DspBridgeDawSource.h"
#include "dsp/engine/DspBridgeDelegate.h"
#include "dsp/engine/ModelBase.h"
#include "dsp/engine/ModelFactorySet.h"
#include "dsp/engine/PresetImage.h"
#include "dsp/engine/PresetSource.h"
#include "dsp/engine/RigParts.h"
#include "dsp/engine/RigSection.h"
#include "dsp/engine/SectionSource.h"
#include "dsp/engine/io/AudioIOBase.h"
#include "platform/base/EngineLock.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the device classification says about the device the rig runs on.
struct DeviceCapabilities
{
    bool lowPower = false;
    bool highPerformance = true;
};

// The rig engine: owns the eight sections' models and the engine parts, and
// runs them from the audio callback of the audio input/output layer.
//
// Threads: `process` and the chain entry points run on the audio thread,
// everything else on the main thread. A new model reaches the audio thread
// through its section's swap flag, or through an exchange made under the
// engine lock; parameter values through each model's changed-parameter queue.
// The audio thread only tries the lock and outputs silence for a block when
// the lock is held.
class DspBridge final : public AudioIOBaseDelegate, public PresetSource, public SectionSource
{
public:
    static constexpr int startupMuteFrames = 176400;
    static constexpr int pitchEngineBlockSize = 128;
    // Pitch-engine slots the bridge hands out (0..2).
    static constexpr int pitchEngineSlots = 3;

    // Takes the audio layer it runs on, the engine parts it owns and the
    // factories it builds models with.
    DspBridge(std::unique_ptr<AudioIOBase> audioLayer, RigParts::Set engineParts, ModelFactorySet factories);
    ~DspBridge() override;
    DspBridge(const DspBridge&) = delete;
    DspBridge& operator=(const DspBridge&) = delete;

    // Audio layer callbacks.
    void process(float* const* inputs, float* const* outputs, int inputCount, int outputCount, int frames,
                 const AudioTimeStamp* timeStamp) override;
    void bufferSizeChanged(AudioIOBase& audioLayer) override;
    void routeChanged(AudioIOBase& audioLayer) override;
    void interAppConnectionChanged(bool connected) override;
    void audiobusConnectionChanged() override;

    void setDelegate(DspBridgeDelegate* newDelegate);
    void setDawSource(DspBridgeDawSource* source);
    void start();
    // Offline renders start without the start-up silence.
    void endStartupMute() { startupMuteSamples = 0; }
    void setSampleRate(float hz);
    void setMaxBlockSize(int frames);
    void setOutputMuted(bool muted);
    // Every model of the chain back at rest, as after its preparation, so that an offline render does not
    // carry what was played live before it.
    void resetChain();
    void setTempo(float bpm);
    void setInputLevel(float level);
    void setOutputLevel(float level);
    float inputMeterLevel() const;
    float outputMeterLevelLeft() const { return outputMeters[0].peak; }
    float outputMeterLevelRight() const { return outputMeters[1].peak; }
    void setUltraLowBufferSize(bool on);
    void setInputFilterEnabled(bool on);

    // Input samples the chain replaced with 0 because they were not finite, and
    // sections silenced and reset for a block because their output was not
    // finite; counted by the audio thread since construction.
    uint64_t replacedInputSamples() const { return replacedInput.load(std::memory_order_relaxed); }
    uint64_t sectionRecoveries() const { return recoveredSections.load(std::memory_order_relaxed); }

    float currentSampleRate() const { return sampleRate; }
    int maxBlockSize() const { return blockSize.load(std::memory_order_relaxed); }
    float currentTempo() const { return tempo; }
    bool isOutputMuted() const { return outputMuted.load(std::memory_order_relaxed); }

    // The owned parts, null while absent.
    AudioIOBase& audioIO() { return *audio; }
    RigParts::AudioPlayerPart* songPlayer() { return parts.songPlayer.get(); }
    RigParts::AudioPlayerPart* demoPlayer() { return parts.demoPlayer.get(); }
    RigParts::AudioPlayerPart* validatorPlayer() { return parts.validatorPlayer.get(); }
    RigParts::MetronomePart* toolMetronome() { return parts.toolMetronome.get(); }
    RigParts::MetronomePart* studioMetronome() { return parts.studioMetronome.get(); }
    RigParts::LooperPart* looper() { return parts.looper.get(); }
    RigParts::TunerPart* tunerUnit() { return parts.tunerUnit.get(); }
    RigParts::TunerPart* precisionTuner() { return parts.precisionTuner.get(); }
    RigParts::BlockProcessorPart* calibration() { return calibrationPart.get(); }
    RigParts::BlockProcessorPart* feedbackKiller() { return feedbackKillerPart.get(); }
    RigParts::MonitoringPart* monitoringControl() { return parts.monitoring.get(); }
    void createCalibration();
    void createFeedbackKiller();

    // The chain and the engine parts as the multitrack engine runs them (audio thread).
    void processChain(const float* input, float* const* outputs, int frames);
    bool processDemoPlayer(float* buffer, int frames);
    void processLooper(float* const* buffers, int frames, bool inputMuted, bool trackFlag);
    void processTuner(float* buffer, int frames);

    // Model selection and swap.
    std::unique_ptr<Models::ModelBase> buildAmpModel(int index, bool keepBypass, bool matchCab);
    std::unique_ptr<Models::ModelBase> buildEffectModel(int index, int section, bool keepBypass);
    // An index the amp factory gives no model for leaves the current amplifier in place.
    void selectAmpModel(int index, bool keepBypass, bool matchCab, bool immediate);
    // Sections 0..3, 6 and 7; an unknown index empties the section.
    void selectModelInSection(int index, int section, bool keepBypass, bool immediate);
    // Swaps every flagged section's pending model in, as the audio thread does at the start of a block;
    // for a caller that drives the audio itself. Nothing while another exchange holds the swap lock.
    void swapInFlaggedModels();
    void matchCabToAmp(Models::ModelBase& ampModel);
    void matchCabToCurrentAmp();
    void swapSections(int a, int b);
    void setupCabModel();
    void applyDefaultModels(const std::map<int, int>& sectionModels, bool setUpCab);
    // The general edition's rig: empty effects, amplifier 2, the cabinet.
    static std::map<int, int> defaultModels();
    void setOversampling(bool on, bool takeLock);
    bool oversamplingEnabled() const { return oversampling; }
    void setRetainSettings(bool on) { retainSettings = on; }
    void detectDeviceCapabilities(DeviceCapabilities capabilities);
    bool deviceSupportsHighQuality() const { return highPerformanceDevice; }
    void assignPitchEngineSlots();

    // Parameter routing: the model in the section takes the value, and the delegate hears of the change
    // (and of the amplifier's cabinet link, which follows the cabinet's choice).
    void setParameter(ParameterRef parameter, float value);
    void setBypass(Section section, bool bypassed);

    // The section's model now (an atomic load); null for an unknown section, so its view reads empty.
    const Models::ModelBase* currentModel(Section section) const override;
    Models::ModelBase* modelInSection(int section) const override;
    int modelIndexInSection(int section) const override;

    // Preset source and apply.
    int sectionCount() const override { return RigSection::count; }
    std::string modelCode(int modelIndex, int section) const override;
    void applyPreset(const PresetImage& image, bool deferred);
    // The model index a preset's gear code names: the delegate's index, else the code's leading decimal
    // (0 when it has none).
    int modelIndexForCode(const std::string& code, int section) const;

    // The model waiting to be swapped in, or the one last swapped out (tests, diagnostics).
    Models::ModelBase* pendingModelInSection(int section) const;
    bool isSwapFlagged(int section) const;

private:
    enum SwapState : int32_t
    {
        swapIdle = 0,
        swapFlagged = 1,
        swapRunning = 2,
    };

    Models::ModelBase* current(int section) const
    {
        return models[size_t(section)].load(std::memory_order_acquire);
    }
    void configureNewModel(Models::ModelBase& model, int index, int section);
    // Prepares a model that plays other channel layouts for the section it goes to: two in and two out
    // after the cabinet, where the chain may be stereo, one and one before; true when it was prepared again.
    static bool fitChannels(Models::ModelBase& model, int section);
    void rememberSettings(int section, std::map<int, std::vector<Models::ModelParameter>>& retained,
                          float& bypassState) const;
    void restoreSettings(Models::ModelBase& model, int index,
                         const std::map<int, std::vector<Models::ModelParameter>>& retained, bool keepBypass,
                         float bypassState) const;
    // Takes `pendingModels` [section] back from the audio thread: retracts a
    // flagged swap it has not started, or waits for one it is running.
    void claimPendingSlot(int section);
    void releasePending(int section);
    // Installs a new model as the section's pending model and swaps it in at
    // once or at the next block.
    void installModel(int section, std::unique_ptr<Models::ModelBase> model, bool immediate);
    void exchangeNow(int section);
    // Applies a flagged swap when the audio thread has not started it; any thread.
    bool applyFlaggedSwap(int section);
    // A parameter set without reports, as a preset applies its values (its preset-applied report covers
    // them); returns the amplifier when its cabinet link followed.
    const Models::ModelBase* applyModelParameter(Models::ModelBase& model, int id, float value);
    void updateTiltStatus(Models::ModelBase& model, int id);
    void applyRecordValues(Models::ModelBase& model, const PresetRecord& record);
    // An amplifier record without a cabinet record sets the cabinet from the amplifier's cabinet parameter.
    void followAmpWithCab(const Models::ModelBase* ampModel, const PresetRecord& ampRecord);
    // A model whose block came out with a non-finite sample in any of its
    // channels: the channels are zeroed and the model reset to its rest state.
    void recoverIfNonFinite(Models::ModelBase& model, float* left, float* right, int frames);
    // left = (left + right) / 2: a stereo signal into a model that takes one input.
    static void averageInto(float* left, const float* right, int frames);
    void mixInto(float* const* outputs, int outputCount, const float* source, int frames) const;
    void zero(float* const* channels, int count, int frames) const;
    void runMetronome(RigParts::MetronomePart& metronome, float* const* outputs, int outputCount, int frames);
    void runSongPlayer(float* const* outputs, int frames);
    void reportRoute(AudioIOBase& audioLayer);
    // The players, metronomes and looper: the parts told the rate and the block size alike.
    template <typename Call> void forEachTimedPart(Call call);
    // Every model in a section and every model waiting to be swapped into one; under the engine lock.
    template <typename Call> void forEachSectionModel(Call call);

    std::unique_ptr<AudioIOBase> audio;
    DspBridgeDelegate* delegate = nullptr;
    DspBridgeDawSource* dawSource = nullptr;
    Platform::EngineLock engineLock;
    // Keeps the audio thread's swap step (which reads every stomp's model to
    // hand out pitch-engine slots) apart from the main thread's exchanges; the
    // audio thread only tries it and leaves its swaps for the next block when
    // an exchange is running.
    Platform::EngineLock swapLock;
    RigParts::Set parts;
    ModelFactorySet factories;
    std::unique_ptr<RigParts::BlockProcessorPart> calibrationPart;
    std::unique_ptr<RigParts::BlockProcessorPart> feedbackKillerPart;

    std::array<std::atomic<Models::ModelBase*>, RigSection::count> models{};
    std::array<std::atomic<Models::ModelBase*>, RigSection::count> pendingModels{};
    std::array<std::atomic<int32_t>, RigSection::count> swapFlags{};
    std::atomic<int32_t> presetAppliedFlag{0};
    std::atomic<uint64_t> replacedInput{0};
    std::atomic<uint64_t> recoveredSections{0};

    std::vector<float> chainBuffer;
    std::array<std::vector<float>, 2> rightBuffers; // the chain's right channel, once a model writes two
    std::array<std::vector<float>, 2> stereoBuffers;
    std::array<std::vector<float>, 2> songBuffers;
    std::vector<float> studioClickBuffer;
    std::vector<float> toolClickBuffer;

    std::map<int, std::vector<Models::ModelParameter>> retainedAmpParameters;
    std::map<int, std::vector<Models::ModelParameter>> retainedEffectParameters;
    std::array<QN::ZRB::TK::LevelMeter, 2> outputMeters;

    float sampleRate = 44100.0f;
    std::atomic<int> blockSize{256};
    int32_t startupMuteSamples = startupMuteFrames;
    std::atomic<bool> outputMuted{false};
    bool usbInputRoute = false;
    float inputGainDb = 0.0f;
    float tempo = 120.0f;
    bool retainSettings = true;
    bool oversampling = true;
    bool fullQuality = true;
    bool lowPower = false;
    bool highPerformanceDevice = true;
};
