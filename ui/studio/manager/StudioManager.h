#pragma once

#include "platform/RunLoop.h"
#include "ui/studio/manager/ProjectClass.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudiobusTriggersDelegate;
class ChannelMappingDelegate;
class DspBridgeDawProcessWrapper;
class ItemWrapper;
class ModelParametersDelegate;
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
class StudioManager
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
    ~StudioManager();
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
    ModelParametersDelegate* modelParametersDelegate() const { return modelParameters; }
    void setModelParametersDelegate(ModelParametersDelegate* delegate) { modelParameters = delegate; }
    QN::ZRB::TK::LooperManager* looperManager() const { return looper; }
    void setLooperManager(QN::ZRB::TK::LooperManager* manager) { looper = manager; }
    QN::ZRB::TK::SongPlayerManager* demoPlayerManager() const { return demoPlayer; }
    void setDemoPlayerManager(QN::ZRB::TK::SongPlayerManager* manager) { demoPlayer = manager; }
    QN::ZRB::TK::MetronomeManager* metronomeManager() const { return metronome; }
    void setMetronomeManager(QN::ZRB::TK::MetronomeManager* manager) { metronome = manager; }
    StudioTracksViewController* studioTracksViewController() const { return tracksView; }
    void setStudioTracksViewController(StudioTracksViewController* controller) { tracksView = controller; }

    // Projects and persistence. Indexes are positions in `projects`.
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
    ModelParametersDelegate* modelParameters = nullptr;
    QN::ZRB::TK::LooperManager* looper = nullptr;
    QN::ZRB::TK::SongPlayerManager* demoPlayer = nullptr;
    QN::ZRB::TK::MetronomeManager* metronome = nullptr;
    StudioTracksViewController* tracksView = nullptr;
    // The rig's processing entry, handed to every audio track node; not owned.
    DspBridgeDawProcessWrapper* studioProcessWrapper = nullptr;
};
