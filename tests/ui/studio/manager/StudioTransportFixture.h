#pragma once

#include "app/core/AudiobusTriggersDelegate.h"
#include "tests/ui/studio/manager/StudioTracksFixture.h"
#include "ui/studio/manager/CurrentProject.h"

#include <algorithm>
#include <string>
#include <vector>

// The core's settings as the transport asks them: only the pre-roll is switched.
struct PreRollSetting final : SettingsDelegate
{
    bool preRoll = false;
    bool getIsMultiInputMode() const override { return false; }
    void setIsMultiInputMode(bool) override {}
    bool getPrerollEnabled() const override { return preRoll; }
    bool getMonitorDuringPlayback() const override { return false; }
    bool isNoFeedbackModeRunning() const override { return false; }
    bool isBuiltinMonitoringRunning() const override { return false; }
    Platform::AudioPort getCurrentInputRoutePortDescription() const override { return {}; }
    Platform::AudioPort getPreviousInputRoutePortDescription() const override { return {}; }
    bool isAudiobusConnected() const override { return false; }
    bool isInterAppAudioConnected() const override { return false; }
    int getInputChannelCount() const override { return 1; }
};

// The host's trigger lights, as "record play" pairs of 0 and 1.
struct TriggerLights final : AudiobusTriggersDelegate
{
    std::vector<std::string> shown;
    bool record = false;
    void updateRecordTrigger(bool on) override { record = on; }
    void updatePlaybackTrigger(bool on) override
    {
        shown.push_back(std::to_string(record) + std::to_string(on));
    }
};

// The project "Song" at 120 bpm and 44,100 Hz (a beat of 22,050 samples), loaded with its settings into the
// engine's transport, which the test advances by hand.
class StudioTransportTest : public StudioTracksTest
{
protected:
    PreRollSetting preRollSetting;
    TriggerLights lights;
    QN::DAW::Transport* transport = nullptr;

    StudioConnections connections() override
    {
        auto parts = StudioTracksTest::connections();
        parts.settings = &preRollSetting;
        parts.triggers = &lights;
        return parts;
    }
    void SetUp() override
    {
        StudioTracksTest::SetUp();
        transport = QN::DAW::Engine::getInstance()->getTransport();
    }
    void TearDown() override
    {
        manager->stop();
        StudioTracksTest::TearDown();
    }

    // One block, as the audio thread advances the transport after rendering it.
    void advance(int samples)
    {
        juce::AudioBuffer<float> scratch(1, std::max(samples, 1));
        transport->advance(scratch, samples);
    }
    // Whether a playing transport holds its position for exactly this many samples before moving.
    bool countsIn(int samples)
    {
        if (samples == 0) return !transport->isPreRolling();
        advance(samples - 1);
        const bool held = transport->isPreRolling() && transport->getSamplePosition() == 0;
        advance(1);
        return held && !transport->isPreRolling();
    }
    static juce::var playlist(const juce::Identifier& key) { return currentPlaylist().getProperty(key); }
};
