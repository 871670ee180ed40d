#include "cli/StudioSession.h"

#include "cli/PresetLibrary.h"
#include "cli/RigRender.h"
#include "cli/TakeImport.h"
#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "daw/NodeKinds.h"
#include "daw/Project.h"
#include "daw/ThreadedBouncer.h"
#include "daw/audio/OpenAudioFile.h"
#include "daw/studio/VNStudioCustomNodesFactory.h"
#include "dsp/engine/DspBridgeExportWrapper.h"
#include "dsp/engine/DspBridgeProcessWrapper.h"
#include "platform/base/FileUtilities.h"
#include "platform/base/MainQueue.h"
#include "platform/base/Notifications.h"
#include "platform/base/ScopedObservers.h"
#include "platform/services/AppFolders.h"
#include "ui/studio/initializer/VNStudioProjectInitializer.h"
#include "ui/studio/manager/StudioTrackNodes.h"
#include "ui/studio/views/VNStudioViewsFactory.h"

#include <algorithm>
#include <cmath>

namespace juce
{
// The message loop's own step (Linux), as the main loop runs it.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace IDs = QN::DAW::IDs;
namespace names = Platform::Notifications;

namespace cli
{

namespace
{
// The multitrack engine, set up and prepared as the application core does it unless the core did.
QN::DAW::Engine& preparedEngine(bool enginePrepared, double sampleRate)
{
    auto* engine = QN::DAW::Engine::getInstance();
    if (!enginePrepared)
    {
        engine->setup();
        engine->prepare(StudioSession::blockSize, AudioIOBase::maxInputs, AudioIOBase::maxOutputs, sampleRate);
    }
    return *engine;
}

StudioSession::MakeCore offlineCore(double sampleRate)
{
    return [sampleRate](Platform::UserDefaults& store)
    { return startOfflineCore(sampleRate, StudioSession::blockSize, true, true, &store); };
}

const juce::Result& lastRender()
{
    return QN::DAW::Engine::getInstance()->getBouncer()->getResult();
}

// Whether the renderer stopped on a failure (a file that could not be written, a full disk).
bool renderFailed()
{
    const auto* bouncer = QN::DAW::Engine::getInstance()->getBouncer();
    return !bouncer->isRendering() && bouncer->getResult().failed();
}

// Starts a job and runs the session until it posts the notification of that name; false when it does not
// start or post, or its render fails.
bool startAndAwait(StudioSession& session, Platform::NotificationName name,
                   const std::function<bool()>& start)
{
    bool posted = false;
    Platform::ScopedObservers observers;
    observers.observe(name, [&posted](const Platform::Notification&) { posted = true; });
    return start() && session.runUntil([&posted] { return posted || renderFailed(); }) && posted;
}

// The same for a freeze, also waiting for the work that follows its end; false when a track's render failed.
bool startAndAwaitFreeze(StudioSession& session, const std::function<bool()>& start)
{
    const bool ended = startAndAwait(session, names::Export::freezeEnd, start);
    session.settle();
    return ended && session.runUntil([&session] { return !session.manager().isFreeezing(); }) &&
           lastRender().wasOk();
}

// Why the last render failed, for a message.
std::string renderFailure()
{
    const auto why = lastRender().getErrorMessage().toStdString();
    return why.empty() ? std::string() : ": " + why;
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

// A file's contents as they were, to put back when a change fails.
struct KeptFile
{
    explicit KeptFile(std::string at) : path(std::move(at)), existed(readFileToBytes(path, bytes)) {}
    void restore() const
    {
        if (existed)
            writeBytesToFile(bytes, path);
        else
            std::filesystem::remove(path, ignored);
    }
    std::string path;
    std::vector<uint8_t> bytes;
    bool existed;
    mutable std::error_code ignored;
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

// The mixer's values a track, clip or bus reads as numbers: its faders, pan, equaliser, clip gain and the
// master bus's effects.
bool isMixerValue(const juce::Identifier& key)
{
    static const juce::Identifier keys[] = {IDs::volumeFader, IDs::auxFader1, IDs::auxFader2, IDs::panSlider,
                                            IDs::eqLowKnob,   IDs::eqMidKnob, IDs::eqHiKnob,  IDs::amplitude};
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys) ||
           key.toString().startsWith("cParam_");
}

// Adds a line for each mixer value of the item and everything in it that is no finite number as the mixer
// reads it, naming an audio track by its number and anything else as the mixer's.
void addNonFiniteValues(const juce::ValueTree& tree, const std::vector<QN::DAW::ProjectItem>& tracks,
                        std::string label, std::vector<std::string>& problems)
{
    for (size_t t = 0; t < tracks.size(); ++t)
        if (tracks[t].getValueTree() == tree) label = "track " + std::to_string(t + 1);
    for (int i = 0; i < tree.getNumProperties(); ++i)
        if (const auto key = tree.getPropertyName(i); isMixerValue(key) && !std::isfinite(float(tree[key])))
            problems.push_back(label + "'s " + key.toString().toStdString() + " is '" +
                               tree[key].toString().toStdString() + "'");
    for (const auto& child : tree)
        addNonFiniteValues(child, tracks, label, problems);
}

// What would make the mix wrong: a take or freeze file a track plays that is missing or no audio, and a mixer
// value that is no finite number.
std::vector<std::string> mixProblems(QN::DAW::Project& project)
{
    std::vector<std::string> problems;
    const auto tracks = StudioTrackNodes::audioTrackItems();
    for (size_t t = 0; t < tracks.size(); ++t)
    {
        const auto& track = tracks[t].getValueTree();
        // A frozen track plays its freeze, made again from its takes first when it was edited; the live
        // rig's track and an unfrozen one play their takes.
        const bool playsFreeze = int(track[IDs::fxButton]) == StudioTrackNodes::fxFrozen &&
                                 !bool(track[IDs::isRealTime]) && !bool(track[IDs::edited]);
        for (const auto& clip : track)
            if (const auto name = clip[IDs::audioFile].toString();
                clip.hasType(playsFreeze ? IDs::AUDIOFREEZECLIP : IDs::AUDIOCLIP) &&
                QN::DAW::Audio::openAudioFile(project.getAudioFolder().getChildFile(name)) == nullptr)
                problems.push_back("track " + std::to_string(t + 1) + " plays '" + name.toStdString() +
                                   "', which is missing or no audio");
    }
    addNonFiniteValues(project.getRootTree(), tracks, "the mixer", problems);
    return problems;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += (text.empty() ? "" : "; ") + line;
    return text;
}
} // namespace

StudioSession::StudioSession(bool withRig, double sampleRate)
    : StudioSession(withRig ? offlineCore(sampleRate) : MakeCore(), false, sampleRate)
{
}

StudioSession::StudioSession(const MakeCore& makeCore, bool coreRunsEngine, double sampleRate)
    : store(Platform::currentAppFolders().configuration + "/defaults.xml"),
      app(makeCore ? makeCore(store) : nullptr),
      settings(app ? std::make_unique<StudioSettingsAdapter>(*app) : nullptr),
      exports(std::make_shared<VNStudioExportManager>(preparedEngine(app && coreRunsEngine, sampleRate))),
      studio(StudioManager::create(store, loop, connections()))
{
    exports->setStudio(&studio);
    if (app) exports->setEngineSource(app->getExportWrapper());
}

StudioConnections StudioSession::connections() const
{
    return {.nodesFactory = std::make_shared<VNStudioCustomNodesFactory>(),
            .projectInitializer = std::make_shared<VNStudioProjectInitializer>(),
            .exportManager = exports,
            .viewsFactory = std::make_shared<VNStudioViewsFactory>(),
            .settings = settings.get(),
            .channelMapping = settings.get(),
            .processWrapper = app ? app->getProcessWrapper() : nullptr};
}

// The core goes before the multitrack engine: while it lives its audio callback may render through the
// engine, and an engine asked for after it went would be made again, on the audio thread, and never freed.
StudioSession::~StudioSession()
{
    StudioManager::destroyShared();
    exports.reset();
    settings.reset();
    app.reset();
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
    const KeptFile trackPreset(studio.presetPathForTrack(track));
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
    {
        // The project on disk still plays the old take with the old preset: the new take's file goes.
        trackPreset.restore();
        for (const auto& name : clipFilesOf(StudioTrackNodes::item(track)))
            if (std::find(replaced.begin(), replaced.end(), name) == replaced.end())
                folder.getChildFile(name).deleteFile();
        return fail(error, "the freeze of track " + std::to_string(track + 1) + " failed" + renderFailure());
    }
    if (live) item.setProperty(IDs::fxButton, StudioTrackNodes::fxLive, false);
    studio.saveProject();
    removeUnplayedFiles(*project, replaced);
    return true;
}

bool exportMix(StudioSession& session, const std::filesystem::path& out, std::string& error)
{
    auto& studio = session.manager();
    auto* project = QN::DAW::Engine::getInstance()->getProject();
    if (project == nullptr) return fail(error, "no project");
    if (const auto problems = mixProblems(*project); !problems.empty())
        return fail(error, "the mix would be wrong: " + joined(problems));
    if (studio.anyTracksNeedFreeze())
    {
        const auto freeze = [&studio]
        {
            studio.freezeEditedTracks();
            return true;
        };
        if (!startAndAwaitFreeze(session, freeze))
            return fail(error, "the freeze of the edited tracks failed" + renderFailure());
    }
    const juce::File mix(studio.fullMixFilePath());
    if (!startAndAwait(session, names::Export::fullMixExportEnded,
                       [&studio] { return studio.exportFullMix(); }) ||
        !mix.existsAsFile())
        return fail(error, "the export of the mix failed" + renderFailure());
    const juce::File target(out.string());
    if (target == mix || copyFileReplacing(mix.getFullPathName().toStdString(), out.string())) return true;
    return fail(error, "cannot write '" + out.string() + "'");
}

} // namespace cli
