#pragma once

#include "daw/export/StudioFreezeDelegate.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ScopedObservers.h"
#include "ui/kit/Idiom.h"
#include "ui/studio/manager/BackgroundJob.h"
#include "ui/studio/manager/StudioConnections.h"
#include "ui/studio/manager/StudioManagerState.h"
#include "ui/studio/timeline/StudioLayoutMetrics.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class StudioRouteAlert;
class TimelineScrollView;
class UndoManagerListener;
struct TimelineScale;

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

// The one controller through which the studio, drum and mixer screens and the application core reach the
// multitrack engine: it keeps the projects of the Documents folder, makes one of them the engine's current
// project and saves it every five seconds, and works with the factories, delegates and managers it was made
// with. Its state changes only through its operations. Main thread only.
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

    // Makes a new manager the shared one, deleting any previous one, and returns it. Its user defaults
    // are `defaults`, its save timer runs on `loop`, and it works with `connections` for its life.
    static StudioManager& create(Platform::UserDefaults& defaults, Platform::RunLoop& loop,
                                 StudioConnections connections = {});
    // The same on the standard user defaults and the main run loop.
    static StudioManager& create(StudioConnections connections = {});
    // The shared manager; null before `create`.
    static StudioManager* shared();
    // Deletes the shared manager (at the end of the program, and between tests).
    static void destroyShared();

    StudioManager(Platform::UserDefaults& defaults, Platform::RunLoop& loop,
                  StudioConnections connections = {});
    ~StudioManager() override;
    StudioManager(const StudioManager&) = delete;
    StudioManager& operator=(const StudioManager&) = delete;

    const StudioManagerState& state() const { return current; }

    // Projects and persistence. Indexes are positions in the state's projects; one outside the list
    // changes nothing.
    std::string projectsFolder() const;
    // Reads the project list from the Documents folder again.
    void updateProjectsList();
    std::vector<std::string> getProjectsNames() const;
    // The first project of that exact name; -1 when none.
    int32_t indexOfProjectNamed(const std::string& name) const;
    std::string getProjectWorkingDirectory(int32_t index) const;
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
    // Selects the track: in multi-input mode it becomes the real-time track (after freezing the one that
    // was live), else its arm button is pressed.
    void setRealTimeAudioTrack(int32_t index);
    void toggleArmForTrack(int32_t index);
    void fxPressedForTrack(int32_t index);
    // Mutes, by solo, every node whose solo button is off while any node's is on.
    void soloButtonPressed();
    std::vector<int> getArmedTracks();
    bool trackHasData(int32_t index);

    // Audio routes and input channel mapping.
    // Pushes the tracks' input channels to the audio layer and keeps the channels it applied.
    void applyInputChannelsMapping();
    // The alerts a route change offers or tells with; null until first shown.
    const StudioRouteAlert* multiInputInterfaceAlertController() const { return multiInputAlert.get(); }
    const StudioRouteAlert* singleInputInterfaceAlertController() const { return singleInputAlert.get(); }

    // Track presets, pasteboard, undo and redo, export. A track's preset is "trackPreset%d.xml" in the
    // project's folder; without a project none is read or written.
    std::string presetPathForTrack(int32_t index) const;
    void savePresetForTrack(int32_t index);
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

    // Freezing and track replacement.
    // Saves the track's preset and starts freezing it; true when the render started.
    bool freezeTrack(int32_t index);
    bool isFreeezing() const;
    // Some track has frozen effects and was edited since.
    bool anyTracksNeedFreeze() const;
    void freezeEditedTracks();
    // The notification of that name follows the end of the running freeze; a single-track freeze started
    // later forgets it.
    void postAfterFreeze(Platform::NotificationName name) { afterFreezeNotification = name; }
    void sendPostFreezeNotifications() override;
    // Replaces the clips of the index-th track of the node type by one clip of the file, moved into the
    // project's "Audio" folder (copied unless `deleteSourceFile`), in the transaction "Paste Audio".
    bool replaceTrack(int32_t index, int nodeType, const std::string& path, bool deleteSourceFile);
    // The same for a studio track number (-1 the drum track), moving the file.
    bool replaceTrack(int32_t index, const std::string& path);
    void resetTrack(int32_t index, bool removeClips);
    void eraseAudioOnTrack(int32_t index);

    // Transport, loop, punch, pre-roll, tempo and remote triggers. The transport is the engine's; the loop
    // locators and the tempo are also kept in the current project's "Playlist" group (without undo). The
    // pre-roll follows the user setting "recorderPreRoll" alone.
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
    float getRecordStartSample() const;

    // Timeline geometry, grid and layout metrics. The timeline's content width stands for the project's
    // duration; without a timeline the conversions through x answer 0.
    void assignScrollView(TimelineScrollView* view) { scrollView = view; }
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
    // Playing and recording switch the auto-scroll back on.
    void disableAutoScroll(bool on) { current.autoScrollDisabled = on; }
    // Lengthens the project to 6 s past the play head once it has passed the end; true when it did.
    bool projectLengthChanged();
    // Lengthens the project to 60 s past its last clip when that clip ends past the end.
    void updateProjectDuration();
    // Where the project's last clip ends, in samples, as the export layer finds it.
    int64_t projectEndSample() const;
    // The sizes the studio screens of an idiom are laid out with on this device.
    static StudioLayoutMetrics preferredLayout(Idiom idiom);
    // Whether the studio's arrangement is on screen, as the studio screen tells it; the drum screen docks
    // over it then.
    void studioSectionVisibilityChanged(bool on) { current.studioSectionVisible = on; }
    bool isStudioSectionVisible() const { return current.studioSectionVisible; }
    // The arrangement's drum lane, which the views factory registers as it makes it; null once it is gone.
    void setStudioDrumsTrack(juce::Component* lane) { drumsTrack = lane; }
    juce::Component* getStudioDrumsTrack() const { return drumsTrack.getComponent(); }

private:
    void setCurrentDocument(std::unique_ptr<QN::DAW::Project> next);
    void saveTick();

    Platform::UserDefaults& defaults;
    Platform::RunLoop& runLoop;
    const StudioConnections links;
    std::unique_ptr<QN::DAW::Project> document; // the engine's current project, when loaded
    StudioManagerState current;
    std::shared_ptr<Platform::RunLoop::Timer> timer;
    TimelineScrollView* scrollView = nullptr;
    juce::Component::SafePointer<juce::Component> drumsTrack;
    // The track a multi-input selection makes real-time once the freeze it started ends.
    int32_t trackAfterFreeze = 0;
    // None when no notification is to follow a freeze.
    std::optional<Platform::NotificationName> afterFreezeNotification;
    std::unique_ptr<UndoManagerListener> undoListener;
    std::shared_ptr<StudioRouteAlert> multiInputAlert;
    std::shared_ptr<StudioRouteAlert> singleInputAlert;

    // Track states, routes, presets and freezing.
    bool isMultiInputMode() const;
    void proceedWithAudioTrackSelection(int32_t index);
    void proceedWithArmForTrack(int32_t index);
    // Freezes the real-time track (true when that render started) or loads track `index`'s preset into
    // the live rig.
    bool loadFxForTrack(int32_t index);
    void updateRecAndFxStateForSingleChannelMode();
    void updateRecAndFxStateForMultiChannelMode();
    void convertProjectFromMultiToSignleChannel();
    // Suspends (true) or resumes the live input path of every audio track node.
    void muteAudioTracks(bool on);
    void setPropertyOnAudioTracks(const juce::Identifier& key, bool value);
    void updateDspWrappers();
    std::string presetNameForTrack(int32_t index) const;
    void savePresetForRealTimeTrack();
    void presentMultiInputInterfaceAlertController();
    void presentSingleInputInterfaceAlertController();
    void multiInputModeChangedNotification(const Platform::Notification& notification);
    void noFeedbackSettingNotificationObserver();
    void monitorSettingNotificationObserver();
    void monitorDuringPlaybakSettingNotificationObserver();
    void audioRouteDidChange();
    void freezeDidEndNotification(const Platform::Notification& notification);
    void copySongFromPlayerNotificationObserver(const Platform::Notification& notification);
    Platform::ScopedObservers observeTrackNotifications();
    // The paste's conversion thread; it ends before the manager does.
    BackgroundJob pasteJob;
    // The handlers of this block's notifications, registered last, removed first.
    Platform::ScopedObservers trackObservers = observeTrackNotifications();

    // Transport, loop, punch, pre-roll, tempo and remote triggers.
    // The inter-app audio host's trigger lights follow the transport.
    void reportTriggers() const;
    // Remote triggers wait while a freeze renders and while the looper has the audio.
    bool remoteTriggersBlocked() const;
    // Puts the current project's loop, position and tempo into the transport, stopping it.
    void updateTransportSettings();
    void bpmChangedNotificationObserver();
    void midiSettingStudioPlayTriggerObserver();
    void midiSettingStudioRecordTriggerObserver();
    void midiSettingStudioRewindTriggerObserver();
    Platform::ScopedObservers observeTransportNotifications();
    Platform::ScopedObservers transportObservers = observeTransportNotifications();

    // Timeline.
    TimelineScale timeScale() const;
    // The timeline's length, in tenths of a second, into the project, the transport and the state.
    void setProjectLength(int64_t tenths);
};
