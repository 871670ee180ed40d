#include "cli/StudioSession.h"

#include "cli/PresetLibrary.h"
#include "cli/RigRender.h"
#include "cli/TakeImport.h"
#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "daw/NodeKinds.h"
#include "daw/Project.h"
#include "daw/studio/VNStudioCustomNodesFactory.h"
#include "dsp/engine/DspBridgeExportWrapper.h"
#include "dsp/engine/DspBridgeProcessWrapper.h"
#include "platform/AppFolders.h"
#include "platform/MainQueue.h"
#include "platform/ScopedObservers.h"
#include "ui/studio/initializer/VNStudioProjectInitializer.h"
#include "ui/studio/manager/StudioNotifications.h"
#include "ui/studio/manager/StudioTrackNodes.h"
#include "ui/studio/views/VNStudioViewsFactory.h"

namespace juce
{
// The message loop's own step (Linux), as the main loop runs it.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace IDs = QN::DAW::IDs;

namespace cli
{

namespace
{
// The engine as the application core brings it up, then the shared manager over it.
StudioManager& makeStudio(Platform::UserDefaults& store, Platform::RunLoop& loop, bool enginePrepared)
{
    if (!enginePrepared)
    {
        auto* engine = QN::DAW::Engine::getInstance();
        engine->setup();
        engine->prepare(StudioSession::blockSize, AudioIOBase::maxInputs, AudioIOBase::maxOutputs,
                        StudioSession::sampleRate);
    }
    return StudioManager::create(store, loop);
}

std::unique_ptr<AppManager> offlineCore(Platform::UserDefaults& store)
{
    return startOfflineCore(StudioSession::sampleRate, StudioSession::blockSize, true, true, &store);
}

// Starts a job and runs the session until it posts the notification of that name; false when it does not
// start or post.
bool startAndAwait(StudioSession& session, const char* name, const std::function<bool()>& start)
{
    bool posted = false;
    Platform::ScopedObservers observers;
    observers.observe(name, [&posted](const Platform::Notification&) { posted = true; });
    return start() && session.runUntil([&posted] { return posted; });
}

// The same for a freeze, also waiting for the work that follows its end.
bool startAndAwaitFreeze(StudioSession& session, const std::function<bool()>& start)
{
    const bool ended = startAndAwait(session, StudioNotifications::freezeEnd, start);
    session.settle();
    return ended && session.runUntil([&session] { return !session.manager().isFreeezing(); });
}

bool fail(std::string& error, std::string reason)
{
    error = std::move(reason);
    return false;
}

// A file that goes when it leaves scope (unless it was moved away).
struct RemovedAtEnd
{
    juce::File file;
    ~RemovedAtEnd() { file.deleteFile(); }
};

// The names of the files the track's clips play.
std::vector<juce::String> clipFilesOf(const QN::DAW::ProjectItem& track)
{
    std::vector<juce::String> names;
    for (int i = 0; i < track.getNumChildren(); ++i)
        if (const auto clip = track.getChild(i); clip.hasType(IDs::AUDIOCLIP))
            names.push_back(clip.getProperty(IDs::audioFile).toString());
    return names;
}

bool playsFile(const juce::ValueTree& tree, const juce::String& name)
{
    if (tree[IDs::audioFile].toString() == name) return true;
    for (const auto& child : tree)
        if (playsFile(child, name)) return true;
    return false;
}

// Removes those of the named files in the project's audio folder that no item of the project plays.
void removeUnplayedFiles(QN::DAW::Project& project, const std::vector<juce::String>& names)
{
    for (const auto& name : names)
        if (name.isNotEmpty() && !playsFile(project.getRootTree(), name))
            project.getAudioFolder().getChildFile(name).deleteFile();
}
} // namespace

StudioSession::StudioSession(bool withRig) : StudioSession(withRig ? MakeCore(&offlineCore) : MakeCore(), false)
{
}

StudioSession::StudioSession(const MakeCore& makeCore, bool coreRunsEngine)
    : store(Platform::currentAppFolders().configuration + "/defaults.xml"),
      app(makeCore ? makeCore(store) : nullptr), studio(makeStudio(store, loop, app && coreRunsEngine))
{
    studio.setCustomNodesFactory(std::make_shared<VNStudioCustomNodesFactory>());
    studio.setViewsFactory(std::make_shared<VNStudioViewsFactory>());
    studio.setProjectInitializer(std::make_shared<VNStudioProjectInitializer>());
    exports = std::make_shared<VNStudioExportManager>(*QN::DAW::Engine::getInstance());
    exports->setStudio(&studio);
    studio.setExportManager(exports);
    if (!app) return;
    settings = std::make_unique<StudioSettingsAdapter>(*app);
    studio.setSettingsDelegate(settings.get());
    studio.setChannelMappingDelegate(settings.get());
    studio.setStudioExporterSource(app->getExportWrapper());
    studio.setStudioProcessWrapper(app->getProcessWrapper());
}

StudioSession::~StudioSession()
{
    StudioManager::destroyShared();
    exports.reset();
    QN::DAW::Engine::deleteInstance();
}

bool StudioSession::open(const std::string& name)
{
    studio.updateProjectsList();
    const int index = studio.indexOfProjectNamed(name);
    if (index < 0 || !studio.loadProject(index)) return false;
    settle();
    return true;
}

int StudioSession::audioTracks() const
{
    return int(StudioTrackNodes::audioTrackItems().size());
}

bool StudioSession::runUntil(const std::function<bool()>& done)
{
    const auto giveUp = juce::Time::getMillisecondCounter() + 60000;
    while (!done())
    {
        if (juce::Time::getMillisecondCounter() > giveUp) return false;
        const bool dispatched = juce::dispatchNextMessageOnSystemQueue(true);
        if (Platform::MainQueue::main().drain() == 0 && !dispatched) juce::Thread::sleep(1);
    }
    return true;
}

void StudioSession::settle()
{
    while (juce::dispatchNextMessageOnSystemQueue(true) || Platform::MainQueue::main().drain() > 0)
    {
    }
    // No audio runs on the offline layer: the models a preset left for the audio thread go in here.
    if (app) app->dspBridge().swapInFlaggedModels();
}

bool recordTake(StudioSession& session, int track, const std::string& audioFile, const std::string& preset,
                std::string& error)
{
    auto& studio = session.manager();
    auto* project = QN::DAW::Engine::getInstance()->getProject();
    if (track < 0 || track >= session.audioTracks())
        return fail(error, "track " + std::to_string(track + 1) + " is not one of 1.." +
                               std::to_string(session.audioTracks()));
    if (session.core() == nullptr || project == nullptr) return fail(error, "no rig or no project");
    const auto folder = project->getAudioFolder();
    // The take at the project's rate, written whole before the project changes.
    const RemovedAtEnd incoming{folder.getChildFile(".incoming.wav")};
    const auto incomingPath = incoming.file.getFullPathName().toStdString();
    if (!folder.createDirectory()) return fail(error, "cannot create " + folder.getFullPathName().toStdString());
    if (!importTake(audioFile, incomingPath, int(studio.getProjectSampleRate()), error)) return false;
    if (preset.empty())
        studio.loadPresetForTrack(track);
    else if (std::string reason; !applyNamedPreset(*session.core(), preset, reason))
        return fail(error, "--preset: " + reason);
    session.settle();

    const auto replaced = clipFilesOf(StudioTrackNodes::item(track));
    if (!studio.replaceTrack(track, QN::DAW::NodeKind::audioTrack, incomingPath, true))
        return fail(error, "cannot punch '" + audioFile + "' into track " + std::to_string(track + 1));
    // The real-time track plays its clips through the live rig, which holds its preset; any other plays its
    // freeze. Part of the punch's transaction; the freeze below renders the take with the rig as it is.
    const bool live = track == studio.realTimeAudioTrack();
    auto item = StudioTrackNodes::item(track);
    item.setProperty(IDs::fxButton, live ? StudioTrackNodes::fxLive : StudioTrackNodes::fxFrozen, true);
    if (!startAndAwaitFreeze(session, [&studio, track] { return studio.freezeTrack(track); }))
        return fail(error, "the freeze of track " + std::to_string(track + 1) + " failed");
    if (live) item.setProperty(IDs::fxButton, StudioTrackNodes::fxLive, false);
    studio.saveProject();
    removeUnplayedFiles(*project, replaced);
    return true;
}

bool exportMix(StudioSession& session, const std::filesystem::path& out, std::string& error)
{
    auto& studio = session.manager();
    if (studio.anyTracksNeedFreeze())
    {
        const auto freeze = [&studio]
        {
            studio.freezeEditedTracks();
            return true;
        };
        if (!startAndAwaitFreeze(session, freeze)) return fail(error, "the freeze of the edited tracks failed");
    }
    const juce::File mix(studio.fullMixFilePath());
    if (!startAndAwait(session, StudioExportManager::fullMixExportEndedNotification,
                       [&studio] { return studio.exportFullMix(); }) ||
        !mix.existsAsFile())
        return fail(error, "the export of the mix failed");
    const juce::File target(out.string());
    if (target == mix) return true;
    juce::TemporaryFile copy(target);
    if (!mix.copyFileTo(copy.getFile()) || !copy.overwriteTargetFileWithTemporary())
        return fail(error, "cannot write '" + out.string() + "'");
    return true;
}

} // namespace cli
