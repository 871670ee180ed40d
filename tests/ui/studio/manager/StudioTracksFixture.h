#pragma once

#include "app/core/ChannelMappingDelegate.h"
#include "app/core/SettingsDelegate.h"
#include "app/storage/PresetsManager.h"
#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "daw/export/StudioExportManager.h"
#include "daw/studio/VNStudioCustomNodesFactory.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "tests/platform/NotificationTexts.h"
#include "tests/ui/studio/StudioManagerFixture.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/manager/StudioTrackNodes.h"
#include "ui/studio/views/VNStudioViewsFactory.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// The application core's settings as the studio asks them: plain values a test sets. Switching the
// multi-input mode tells Notifications::Core::multiInputModeChanged when it changes, as the core does.
struct FakeSettings final : SettingsDelegate
{
    bool multiInput = false;
    bool monitorDuringPlayback = false;
    bool noFeedback = false;
    bool builtinMonitoring = false;
    bool audiobus = false;
    bool interApp = false;
    int inputChannels = 1;
    Platform::AudioPort current{"MicrophoneBuiltIn", "iPhone Microphone"};
    Platform::AudioPort previous{"MicrophoneBuiltIn", "iPhone Microphone"};

    bool getIsMultiInputMode() const override { return multiInput; }
    void setIsMultiInputMode(bool on) override
    {
        if (on == multiInput) return;
        multiInput = on;
        Platform::NotificationCenter::shared().post(Platform::Notifications::Core::multiInputModeChanged);
    }
    bool getPrerollEnabled() const override { return false; }
    bool getMonitorDuringPlayback() const override { return monitorDuringPlayback; }
    bool isNoFeedbackModeRunning() const override { return noFeedback; }
    bool isBuiltinMonitoringRunning() const override { return builtinMonitoring; }
    Platform::AudioPort getCurrentInputRoutePortDescription() const override { return current; }
    Platform::AudioPort getPreviousInputRoutePortDescription() const override { return previous; }
    bool isAudiobusConnected() const override { return audiobus; }
    bool isInterAppAudioConnected() const override { return interApp; }
    int getInputChannelCount() const override { return inputChannels; }
};

// The audio layer's channel map: it applies what it is given, except channels the interface lacks, which
// read channel 0.
struct FakeChannelMapping final : ChannelMappingDelegate
{
    int interfaceChannels = 4;
    std::vector<int> map = std::vector<int>(8, 0);

    void setInputChannelMap(const int* given) override
    {
        for (size_t k = 0; k < map.size(); ++k)
            map[k] = given[k] >= 0 && given[k] < interfaceChannels ? given[k] : 0;
    }
    const int* getInputChannelMap() const override { return map.data(); }
};

// The export layer as the studio starts it: each start is recorded and answers `accept`; the project ends at
// `projectEnd`.
struct FakeExportManager final : StudioExportManager
{
    bool accept = true;
    std::vector<int> singleFreezes;
    int multiFreezes = 0;
    int drumExports = 0;

    juce::int64 projectEnd = 0;

    void setEngineSource(DspBridgeDawExportDelegate*) override {}
    juce::int64 getProjectEndSample() override { return projectEnd; }
    float getProgress() override { return 0.5f; }
    bool startSingleTrackFreeze(int track) override
    {
        singleFreezes.push_back(track);
        return accept;
    }
    bool startMultiTrackFreeze() override { return accept && ++multiFreezes > 0; }
    bool startSingleTrackExport(int) override { return accept; }
    bool startFullMixExport(const juce::String&) override { return accept; }
    bool startDrumsExport() override { return accept && ++drumExports > 0; }
    void abortSingleTrackExport() override {}
    void abortFullMixExport() override {}
};

// The live rig as the preset manager reaches it: its state is the code of its amp, written into and read
// from real preset documents.
struct RigDouble final : PresetsManagerDelegate
{
    std::string amp = "clean";
    std::vector<bool> applyAsync; // one entry per preset applied

    bool presetsManagerApplyPreset(const SinglePreset& preset, const XmlUtils::Node* tree,
                                   bool async) override
    {
        if (tree == nullptr) return false;
        amp = preset.sections[4].code;
        applyAsync.push_back(async);
        return true;
    }
    std::unique_ptr<XmlUtils::Node> presetsManagerSaveCurrentStateToXmlNode(SinglePreset&) override
    {
        return XmlUtils::parse("<singlepreset><version>4</version><sections><section><id>amp</id><stompamp>" +
                               amp + "</stompamp></section></sections></singlepreset>");
    }
    int presetsManagerModelIndexInPreset(const SinglePreset&, int) override { return -1; }
};

// Every post of the names, in order, with its "trackIndex" (or -1) and "description".
struct NotificationLog
{
    struct Entry
    {
        std::string name;
        int64_t trackIndex = -1;
        std::string description;
    };

    explicit NotificationLog(std::initializer_list<Platform::NotificationName> watched)
    {
        namespace names = Platform::Notifications;
        for (const Platform::NotificationName name : watched)
            tokens.push_back(Platform::NotificationCenter::shared().addObserver(
                name,
                [this](const Platform::Notification& n)
                {
                    entries.push_back({std::string(n.name.text()),
                                       n.userInfo.get(names::SongPlayer::trackIndex, -1),
                                       n.userInfo.get(names::Studio::description, {})});
                }));
    }
    ~NotificationLog()
    {
        for (int token : tokens)
            Platform::NotificationCenter::shared().removeObserver(token);
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& entry : entries)
            found.push_back(entry.name);
        return found;
    }

    std::vector<Entry> entries;
    std::vector<int> tokens;
};

// A studio manager with a new project "Song" (eight audio tracks: track 0 armed, real-time and live, the
// others frozen) on the engine, fake settings, channel map and export layer, and the rig double behind the
// preset manager.
class StudioTracksTest : public StudioManagerTest
{
protected:
    FakeSettings settings;
    FakeChannelMapping channels;
    std::shared_ptr<FakeExportManager> exports = std::make_shared<FakeExportManager>();
    RigDouble rig;

    StudioConnections connections() override
    {
        auto parts = StudioManagerTest::connections();
        parts.nodesFactory = std::make_shared<VNStudioCustomNodesFactory>();
        parts.exportManager = exports;
        parts.viewsFactory = std::make_shared<VNStudioViewsFactory>();
        parts.settings = &settings;
        parts.channelMapping = &channels;
        return parts;
    }

    void SetUp() override
    {
        StudioManagerTest::SetUp();
        auto* engine = QN::DAW::Engine::getInstance();
        engine->setup();
        engine->prepare(256, 8, 2, 44100.0);
        PresetsManager::create().setDelegate(&rig);
        ASSERT_TRUE(manager->newProject("Song"));
        // Loading gave the live rig the real-time track's preset, later than at once.
        ASSERT_EQ(rig.applyAsync, std::vector<bool>{true});
        rig.applyAsync.clear();
    }

    void TearDown() override
    {
        StudioManagerTest::TearDown();
        // The rig double goes with the test; later tests must not reach it through the shared manager.
        PresetsManager::shared()->setDelegate(nullptr);
        drainMainQueue();
    }

    static QN::DAW::ProjectItem track(int index) { return StudioTrackNodes::item(index); }
    static int fx(int index) { return track(index).getProperty(QN::DAW::IDs::fxButton); }
    static bool armed(int index) { return track(index).getProperty(QN::DAW::IDs::recButton); }
    static bool realTime(int index) { return track(index).getProperty(QN::DAW::IDs::isRealTime); }
    static void set(int index, const juce::Identifier& key, const juce::var& value)
    {
        track(index).setProperty(key, value, false);
    }
    static void drainMainQueue()
    {
        while (Platform::MainQueue::main().drain() > 0)
        {
        }
    }
};
