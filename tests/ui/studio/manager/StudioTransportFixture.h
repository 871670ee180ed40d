#pragma once

#include "app/core/AudiobusTriggersDelegate.h"
#include "app/core/SettingsDelegate.h"
#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "daw/Project.h"
#include "platform/NotificationCenter.h"
#include "tests/ui/studio/StudioManagerFixture.h"
#include "ui/studio/manager/StudioNotifications.h"

#include <algorithm>
#include <string>
#include <vector>

// The core's settings as the transport asks them: only the pre-roll matters.
struct PreRollSetting final : SettingsDelegate
{
    bool preRoll = false;
    bool getIsMultiInputMode() const override { return false; }
    void setIsMultiInputMode(bool) override {}
    bool getPrerollEnabled() const override { return preRoll; }
    bool getMonitorDuringPlayback() const override { return false; }
    bool isNoFeedbackModeRunning() const override { return false; }
    bool isBuiltinMonitoringRunning() const override { return false; }
    platform::AudioPort getCurrentInputRoutePortDescription() const override { return {}; }
    platform::AudioPort getPreviousInputRoutePortDescription() const override { return {}; }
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
    void updatePlaybackTrigger(bool on) override { shown.push_back(std::to_string(record) + std::to_string(on)); }
};

// A loaded project at 120 bpm and 44,100 Hz (a beat of 22,050 samples) on the engine's transport.
class StudioTransportTest : public StudioManagerTest
{
protected:
    PreRollSetting settings;
    TriggerLights lights;
    QN::DAW::Transport* transport = nullptr;
    std::vector<std::string> posted;
    std::vector<int> tokens;

    void SetUp() override
    {
        StudioManagerTest::SetUp();
        QN::DAW::Engine::getInstance()->setup();
        transport = QN::DAW::Engine::getInstance()->getTransport();
        transport->setPunchEnabled(false);
        manager->setSettingsDelegate(&settings);
        manager->setAudiobusTriggersDelegate(&lights);
        ASSERT_TRUE(manager->newProject("Song"));
        manager->updateTransportSettings();
        for (const char* name : {StudioNotifications::transportStateDidChange, StudioNotifications::rewindTriggered,
                                 StudioNotifications::loopChanged})
            tokens.push_back(Platform::NotificationCenter::shared().addObserver(
                name, [this](const Platform::Notification& n) { posted.push_back(n.name); }));
    }
    void TearDown() override
    {
        for (const int token : tokens)
            Platform::NotificationCenter::shared().removeObserver(token);
        manager->stop();
        StudioManagerTest::TearDown();
        QN::DAW::Engine::deleteInstance();
    }

    // One block of the engine, as the audio thread advances the transport after rendering it.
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
    juce::var playlist(const juce::Identifier& key) const
    {
        auto* project = QN::DAW::Engine::getInstance()->getProject();
        return project->getMainGroup().findItemByName(QN::DAW::IDs::playlistName).getProperty(key);
    }
};
