#pragma once

#include "dsp/engine/DspBridgeAdapterLinks.h"
#include "dsp/engine/DspBridgeDelegate.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NotificationCenter.h"

#include <cstdint>
#include <functional>

// Turns the rig engine's reports into named notifications. Reports that may
// come from the audio thread are re-posted on the main queue as plain events,
// so the audio thread never allocates, locks or posts a notification itself,
// and the notifications keep the order of the reports.
class DspBridgeDelegateWrapper final : public DspBridgeDelegate
{
public:
    // `sessionRate` gives the audio session's sample rate (0 when unknown).
    DspBridgeDelegateWrapper(AppManagerLink* app, DawEngineLink* daw, std::function<double()> sessionRate,
                             Platform::MainQueue& queue = Platform::MainQueue::main(),
                             Platform::NotificationCenter& centre = Platform::NotificationCenter::shared());

    void setMidiBinding(MidiBindingLink* binding) { midiBinding = binding; }

    void bufferSizeChanged(AudioIOBase& audio) override;
    void routeChanged(AudioIOBase& audio) override;
    void interAppChanged() override;
    void accelerometerStatusChanged(bool on) override;
    void monitorSettingChanged() override;
    void noFeedbackSettingChanged() override;
    void blockStarted(float* const* inputs, float* const* outputs, int inputCount, int outputCount,
                      int frames, const AudioTimeStamp* timeStamp) override;
    std::string codeForModel(int modelIndex, int section) override;
    int modelIdForCode(const std::string& code, int section) override;
    void modelLoaded(int section) override;
    void parameterChanged(ParameterRef parameter) override;
    void presetApplied() override;
    double sessionSampleRate() override;

private:
    enum class Report : int32_t
    {
        route,
        interApp,
        modelLoaded,
        parameterChanged,
        presetApplied,
    };
    void postLater(Report report, int32_t section = 0, int32_t parameter = 0);
    static void deliver(const Platform::MainEvent& event);

    MidiBindingLink* midiBinding = nullptr;
    AppManagerLink* appManager;
    DawEngineLink* dawEngine;
    std::function<double()> sessionRate;
    Platform::MainQueue& mainQueue;
    Platform::NotificationCenter& notifications;
    uint32_t inputChannelCount = 8;
    uint32_t outputChannelCount = 2;
};
