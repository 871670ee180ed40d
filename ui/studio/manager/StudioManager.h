#pragma once

#include "daw/export/StudioFreezeDelegate.h"
#include "platform/RunLoop.h"
#include "platform/ScopedObservers.h"
#include "ui/studio/manager/BackgroundJob.h"
#include "ui/studio/manager/ProjectClass.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudiobusTriggersDelegate;
class ChannelMappingDelegate;
class DspBridgeDawExportDelegate;
class DspBridgeDawProcessWrapper;
class ItemWrapper;
class SectionSource;
class SettingsDelegate;
class StudioCustomNodesFactory;
class StudioDrumsTrack;
class StudioExportManager;
class StudioProjectInitializer;
class StudioRouteAlert;
class StudioTracksViewController;
class StudioViewsFactory;
class TimelineScrollView;
class UndoManagerListener;

namespace Platform
{
class UserDefaults;
}
namespace juce
{
class Identifier;
}
namespace QN::DAW
{
class Project;
}
namespace QN::ZRB::TK
{
class LooperManager;
class MetronomeManager;
class SongPlayerManager;
} // namespace QN::ZRB::TK

// The one controller through which the studio, drum and mixer screens and the application core reach the
// multitrack engine: it keeps the projects of the Documents folder, makes one of them the engine's current
// project and saves it every five seconds, and holds the factories, delegates and managers the studio
// works with. Main thread only.
//
// A project is a folder of the Documents folder holding the project file (its name plus ".daw"), the
// folder "Audio" of its clips and one rig preset per audio track. Project names never make paths outside
// the Documents folder: a name that is empty, "." or "..", or holds a separator, is refused.
class StudioManager final : public StudioFreezeDelegate
{
public:
    static constexpr const char* lastRecorderDocumentKey = "LastRecorderDocument";
    static constexpr const char* gridOnKey = "dawGridOn";
    static constexpr const char* projectExtension = ".daw";
    static constexpr double saveInterval = 5.0;
    static constexpr float initialProjectDuration = 360.0f;

    // Makes a new manager the shared one, deleting any previous one, and returns it. Its user defaults
    // are `defaults`; its save timer runs on `loop`.
    static StudioManager& create(Platform::UserDefaults& defaults, Platform::RunLoop& loop);
    // The same on the standard user defaults and the main run loop.
    static StudioManager& create();
    // The shared manager; null before `create`.
    static StudioManager* shared();
    // Deletes the shared manager (at the end of the program, and between tests).
    static void destroyShared();

    StudioManager(Platform::UserDefaults& defaults, Platform::RunLoop& loop);
    ~StudioManager() override;
    StudioManager(const StudioManager&) = delete;
    StudioManager& operator=(const StudioManager&) = delete;

    // State.
    const std::vector<ProjectClass>& projects() const { return projectList; }
    void setProjects(std::vector<ProjectClass> list) { projectList = std::move(list); }
    // Empty while no project is loaded.
    const std::string& workingDirectory() const { return currentDirectory; }
    void setWorkingDirectory(std::string directory) { currentDirectory = std::move(directory); }
    const std::string& currentProjectName() const { return currentName; }
    void setCurrentProjectName(std::string name) { currentName = std::move(name); }
    const std::shared_ptr<Platform::RunLoop::Timer>& saveTimer() const { return timer; }
    void setSaveTimer(std::shared_ptr<Platform::RunLoop::Timer> t) { timer = std::move(t); }
    float projectDuration() const { return duration; }
    void setProjectDuration(float seconds) { duration = seconds; }
    int64_t lastPositionAtPlay() const { return positionAtPlay; }
    void setLastPositionAtPlay(int64_t sample) { positionAtPlay = sample; }
    bool autoScrollDisabled() const { return autoScrollOff; }
    void setAutoScrollDisabled(bool on) { autoScrollOff = on; }
    bool studioSectionVisible() const { return sectionVisible; }
    void setStudioSectionVisible(bool on) { sectionVisible = on; }
    TimelineScrollView* timelineScrollView() const { return scrollView; }
    void setTimelineScrollView(TimelineScrollView* view) { scrollView = view; }
    int32_t trackToSelectAfterFreeze() const { return trackAfterFreeze; }
    void setTrackToSelectAfterFreeze(int32_t track) { trackAfterFreeze = track; }
    // Empty when no notification is to follow a freeze.
    const std::string& postFreezeNotification() const { return afterFreezeNotification; }
    void setPostFreezeNotification(std::string name) { afterFreezeNotification = std::move(name); }
    UndoManagerListener* mpUndoManagerListener() const { return undoListener.get(); }
    StudioDrumsTrack* drumsTrack() const { return drumsLane; }
    void setDrumsTrack(StudioDrumsTrack* lane) { drumsLane = lane; }
    const std::vector<std::shared_ptr<ItemWrapper>>& itemCopyWrappersArray() const { return copiedItems; }
    void setItemCopyWrappersArray(std::vector<std::shared_ptr<ItemWrapper>> items) { copiedItems = std::move(items); }
    bool didCopyTrack() const { return trackCopied; }
    void setDidCopyTrack(bool on) { trackCopied = on; }
    const std::shared_ptr<StudioRouteAlert>& multiInputInterfaceAlertController() const { return multiInputAlert; }
    void setMultiInputInterfaceAlertController(std::shared_ptr<StudioRouteAlert> a) { multiInputAlert = std::move(a); }
    const std::shared_ptr<StudioRouteAlert>& singleInputInterfaceAlertController() const { return singleInputAlert; }
    void setSingleInputInterfaceAlertController(std::shared_ptr<StudioRouteAlert> a) { singleInputAlert = std::move(a); }

    // Factories (owned), delegates and managers (not owned), set at start-up.
    const std::shared_ptr<StudioCustomNodesFactory>& customNodesFactory() const { return nodesFactory; }
    // Also hands the engine the factory's nodes factory.
    void setCustomNodesFactory(std::shared_ptr<StudioCustomNodesFactory> factory);
    const std::shared_ptr<StudioProjectInitializer>& projectInitializer() const { return initializer; }
    void setProjectInitializer(std::shared_ptr<StudioProjectInitializer> i) { initializer = std::move(i); }
    const std::shared_ptr<StudioExportManager>& exportManager() const { return exporter; }
    void setExportManager(std::shared_ptr<StudioExportManager> manager) { exporter = std::move(manager); }
    const std::shared_ptr<StudioViewsFactory>& viewsFactory() const { return views; }
    void setViewsFactory(std::shared_ptr<StudioViewsFactory> factory) { views = std::move(factory); }
    SettingsDelegate* settingsDelegate() const { return settings; }
    void setSettingsDelegate(SettingsDelegate* delegate) { settings = delegate; }
    ChannelMappingDelegate* channelMappingDelegate() const { return channelMapping; }
    void setChannelMappingDelegate(ChannelMappingDelegate* delegate) { channelMapping = delegate; }
    AudiobusTriggersDelegate* audiobusTriggersDelegate() const { return triggers; }
    void setAudiobusTriggersDelegate(AudiobusTriggersDelegate* delegate) { triggers = delegate; }
    const SectionSource* modelParametersDelegate() const { return modelParameters; }
    void setModelParametersDelegate(const SectionSource* delegate) { modelParameters = delegate; }
    QN::ZRB::TK::LooperManager* looperManager() const { return looper; }
    void setLooperManager(QN::ZRB::TK::LooperManager* manager) { looper = manager; }
    QN::ZRB::TK::SongPlayerManager* demoPlayerManager() const { return demoPlayer; }
    void setDemoPlayerManager(QN::ZRB::TK::SongPlayerManager* manager) { demoPlayer = manager; }
    QN::ZRB::TK::MetronomeManager* metronomeManager() const { return metronome; }
    void setMetronomeManager(QN::ZRB::TK::MetronomeManager* manager) { metronome = manager; }
    StudioTracksViewController* studioTracksViewController() const { return tracksView; }
    void setStudioTracksViewController(StudioTracksViewController* controller) { tracksView = controller; }

    // Projects and persistence. Indexes are positions in `projects`; one outside the list changes nothing.
    std::string projectsFolder() const;
    void updateProjectsList();
    std::vector<std::string> getProjectsNames() const;
    // The first project of that exact name; -1 when none.
    int32_t indexOfProjectNamed(const std::string& name) const;
    std::string getProjectWorkingDirectory(int32_t index) const;
    const std::string& getCurrentProjectName() const { return currentName; }
    const std::string& getCurrentProjectWorkingDirectory() const { return currentDirectory; }
    // "Untitled " and one more than the highest number of the names that hold "Untitled " and digits.
    std::string newProjectName() const;
    // Creates the project's folder and file and loads it; false, creating nothing, for a refused name or
    // when the folder or the file cannot be made.
    bool newProject(const std::string& name);
    // Makes the project current; false, changing nothing, when its file is missing.
    bool loadProject(int32_t index);
    void loadLastProjectOrCreateNew();
    bool isProjectLoaded() const;
    // Leaves the engine without a project; nothing is saved.
    void closeProject();
    void saveProject();
    void saveTick();
    void deleteProject(int32_t index);
    // Moves the project's folder to the new name and its file after it, then loads it; false for a refused
    // name or when either move fails, leaving no project loaded.
    bool renameProject(int32_t index, const std::string& newName);
    bool renameCurrentProject(const std::string& newName);
    // Copies the project as its name followed by " Copy"; false, leaving nothing behind, when it cannot.
    bool duplicateProject(int32_t index);

    // Track states, arming, effects and the real-time track. Audio track i is the i-th audio track node of
    // the engine; an index that names no track leaves it alone.
    // The lowest track marked real-time; without one, track 0 is marked and answered.
    int32_t realTimeAudioTrack();
    void setRealTimeAudioTrack(int32_t index);
    void proceedWithAudioTrackSelection(int32_t index);
    void toggleArmForTrack(int32_t index);
    void proceedWithArmForTrack(int32_t index);
    void fxPressedForTrack(int32_t index);
    // Freezes the real-time track (true when that render started) or loads track `index`'s preset into
    // the live rig.
    bool loadFxForTrack(int32_t index);
    void updateRecAndFxStateForSingleChannelMode();
    void updateRecAndFxStateForMultiChannelMode();
    void convertProjectFromMultiToSignleChannel();
    void multiInputModeChangedNotification(const Platform::Notification& notification);
    void soloButtonPressed();
    // Suspends (true) or resumes the live input path of every audio track node.
    void muteAudioTracks(bool on);
    std::vector<int> getArmedTracks();
    bool trackHasData(int32_t index);
    void setPropertyOnAudioTracks(const juce::Identifier& key, bool value);
    void noFeedbackSettingNotificationObserver();
    void monitorSettingNotificationObserver();
    void monitorDuringPlaybakSettingNotificationObserver();
    void setStudioProcessWrapper(DspBridgeDawProcessWrapper* wrapper);
    void updateDspWrappers();

    // Audio routes and input channel mapping.
    // Pushes the tracks' input channels to the audio layer and keeps the channels it applied.
    void applyInputChannelsMapping();
    void audioRouteDidChange();
    void presentMultiInputInterfaceAlertController();
    void presentSingleInputInterfaceAlertController();

    // Track presets, pasteboard, undo and redo, export. A track's preset is "trackPreset%d.xml" in the
    // project's folder; without a project none is read or written.
    std::string presetNameForTrack(int32_t index) const;
    std::string presetPathForTrack(int32_t index) const;
    void savePresetForTrack(int32_t index);
    void savePresetForRealTimeTrack();
    // The live rig takes the track's preset; a missing or unreadable one is first made from the rig's state.
    void loadPresetForTrack(int32_t index) override;
    bool pasteBoardHasAudioItems() const;
    bool copyFileToPasteboard(const std::string& path) const;
    // Replaces the track's clips by the pasteboard's audio, converted on a thread of its own.
    void pasteAudioOnTrack(int32_t index);
    void pasteAudioOnRealTimeTrack();
    void beginUndoTransaction(const std::string& name);
    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();
    bool copyRealTimeTrack();
    void armedTrackExportAbort();
    bool exportFullMix();
    std::string fullMixFilePath() const;
    bool fullMixExportedFileExists() const;
    void fullMixExportAbort();
    float freezeProgress() const;
    void exportDrumTrack();
    void setStudioExporterSource(DspBridgeDawExportDelegate* source);
    void setStudioDrumsTrack(StudioDrumsTrack* lane) { drumsLane = lane; }
    StudioDrumsTrack* getStudioDrumsTrack() const { return drumsLane; }

    // Freezing and track replacement.
    // Saves the track's preset and starts freezing it; true when the render started.
    bool freezeTrack(int32_t index);
    bool isFreeezing() const;
    // Some track has frozen effects and was edited since.
    bool anyTracksNeedFreeze() const;
    void freezeEditedTracks();
    void freezeDidEndNotification(const Platform::Notification& notification);
    void sendPostFreezeNotifications() override;
    // Replaces the clips of the index-th track of the node type by one clip of the file, moved into the
    // project's "Audio" folder (copied unless `deleteSourceFile`), in the transaction "Paste Audio".
    bool replaceTrack(int32_t index, int nodeType, const std::string& path, bool deleteSourceFile);
    // The same for a studio track number (-1 the drum track), moving the file.
    bool replaceTrack(int32_t index, const std::string& path);
    void resetTrack(int32_t index, bool removeClips);
    void eraseAudioOnTrack(int32_t index);
    void copySongFromPlayerNotificationObserver(const Platform::Notification& notification);

    // Transport, loop, punch, pre-roll, tempo and remote triggers. The transport is the engine's; the loop
    // locators and the tempo are also kept in the current project's "Playlist" group (without undo).
    static constexpr float preRollBeats = 8.0f;
    // Starts playing, or, while tracks wait to be frozen, freezes them instead.
    void play();
    void stop();
    // Arms, disarms, starts or ends recording, after a pre-roll when recording from stop with the user's
    // pre-roll on; or, while tracks wait to be frozen, freezes them instead.
    void record();
    // Back to where playing last started, or to the project's start when pressed again within a quarter
    // of a second of that point; to the loop start while looping.
    void rewind();
    bool isPlaying() const;
    // Also while recording is armed and the transport stopped.
    bool isRecording() const;
    bool isLooping() const;
    bool isPunchEnabled() const;
    int32_t getPosition() const;
    void setPosition(int32_t sample);
    double getPositionInBeats() const;
    void setPositionInBeats(float beats);
    float getBpm() const;
    void setBpm(float bpm);
    float getProjectSampleRate() const;
    // The locators, in beats; loop start at or after loop end makes the span between them a punch region.
    float getLoopStart() const;
    float getLoopEnd() const;
    void setLoopStart(float beats);
    void setLoopEnd(float beats);
    void setLoopEnabled(bool on);
    // Not stored in the project.
    void setPunchEnabled(bool on);
    // The pre-roll follows the user setting "recorderPreRoll" alone: this switch is accepted and ignored.
    void setPrerollEnabled(bool) {}
    bool isPrerollEnabled() const { return false; }
    float getRecordStartSample() const;
    // Puts the current project's loop, position and tempo into the transport, stopping it.
    void updateTransportSettings();
    void bpmChangedNotificationObserver();
    void midiSettingStudioPlayTriggerObserver();
    void midiSettingStudioRecordTriggerObserver();
    void midiSettingStudioRewindTriggerObserver();

    // Timeline geometry, grid and layout metrics. The timeline's content width stands for the project's
    // duration; without a timeline the conversions through x answer 0.
    void assignScrollView(TimelineScrollView* view) { scrollView = view; }
    float getProjectDuration() const { return duration; }
    float getSampleByX(float x) const;
    float getXBySample(float sample) const;
    float getXByBeat(float beat) const;
    float getSampleByBeat(float beat) const;
    float getBeatBySample(float sample) const;
    // Snapped to the grid of the current zoom while the grid is on.
    float getSnappedSample(float sample) const;
    float getSnappedSampleByX(float x) const { return getSnappedSample(getSampleByX(x)); }
    void setGridActive(bool on);
    bool isGridActive() const;
    void disableAutoScroll(bool on) { autoScrollOff = on; }
    bool isAutoScrollDisabled() const { return autoScrollOff; }
    void studioSectionVisibilityChanged(bool on) { sectionVisible = on; }
    bool isStudioSectionVisible() const { return sectionVisible; }
    // Lengthens the project to 6 s past the play head once it has passed the end; true when it did.
    bool projectLengthChanged();
    // Lengthens the project to 60 s past its last clip when that clip ends past the end.
    void updateProjectDuration();
    static float preferredInitialZoom();
    static float preferredHeadersWidth();
    static float preferredStripWidth();
    static float preferredWoodWidth();
    static double preferredTrackHeight();

private:
    void setCurrentDocument(std::unique_ptr<QN::DAW::Project> next);

    Platform::UserDefaults& defaults;
    Platform::RunLoop& runLoop;
    std::unique_ptr<QN::DAW::Project> document; // the engine's current project, when loaded

    std::vector<ProjectClass> projectList;
    std::string currentDirectory;
    std::string currentName;
    std::shared_ptr<Platform::RunLoop::Timer> timer;
    float duration = initialProjectDuration;
    int64_t positionAtPlay = 0;
    bool autoScrollOff = false;
    bool sectionVisible = false;
    TimelineScrollView* scrollView = nullptr;
    int32_t trackAfterFreeze = 0;
    std::string afterFreezeNotification;
    std::unique_ptr<UndoManagerListener> undoListener;
    StudioDrumsTrack* drumsLane = nullptr;
    std::vector<std::shared_ptr<ItemWrapper>> copiedItems;
    bool trackCopied = false;
    std::shared_ptr<StudioRouteAlert> multiInputAlert;
    std::shared_ptr<StudioRouteAlert> singleInputAlert;
    std::shared_ptr<StudioCustomNodesFactory> nodesFactory;
    std::shared_ptr<StudioProjectInitializer> initializer;
    std::shared_ptr<StudioExportManager> exporter;
    std::shared_ptr<StudioViewsFactory> views;
    SettingsDelegate* settings = nullptr;
    ChannelMappingDelegate* channelMapping = nullptr;
    AudiobusTriggersDelegate* triggers = nullptr;
    const SectionSource* modelParameters = nullptr;
    QN::ZRB::TK::LooperManager* looper = nullptr;
    QN::ZRB::TK::SongPlayerManager* demoPlayer = nullptr;
    QN::ZRB::TK::MetronomeManager* metronome = nullptr;
    StudioTracksViewController* tracksView = nullptr;
    // The rig's processing entry, handed to every audio track node; not owned.
    DspBridgeDawProcessWrapper* studioProcessWrapper = nullptr;

    // Track states, routes, presets and freezing.
    bool isMultiInputMode() const;
    Platform::ScopedObservers observeTrackNotifications();
    // The paste's conversion thread; it ends before the manager does.
    BackgroundJob pasteJob;
    // The handlers of this block's notifications, registered last, removed first.
    Platform::ScopedObservers trackObservers = observeTrackNotifications();

    // Transport, loop, punch, pre-roll, tempo and remote triggers.
    Platform::ScopedObservers observeTransportNotifications();
    Platform::ScopedObservers transportObservers = observeTransportNotifications();
};
