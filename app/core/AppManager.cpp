/*
 * Starts the application core and takes it down again. The constructor fills the gaps in the
 * environment, then runs the setup steps one by one. Most of them use the engine made in
 * setupDspBridge, and some use a manager made by an earlier step, so their order is part of the
 * design. The managers work on parts that the engine owns, and events travel between the
 * subsystems as notifications or delegate calls. The destructor stops the audio first and then
 * releases users before the things they use.
 */
#include "app/core/AppManager.h"

#include "app/core/DefaultRig.h"
#include "app/core/InterAppIdentity.h"
#include "app/core/ProductInformation.h"
#include "app/core/RigComposition.h"
#include "controllers/AccessoryControllers.h"
#include "dsp/blocks/pack/ResourcePack.h"
#include "dsp/engine/DspBridgeDawSourceWrapper.h"
#include "dsp/engine/DspBridgeDelegateWrapper.h"
#include "dsp/engine/DspBridgeExportWrapper.h"
#include "dsp/engine/DspBridgeProcessWrapper.h"
#include "dsp/engine/io/AudiobusIO.h"
#include "dsp/engine/io/InterAppAudioHost.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/services/AppFolders.h"
#include "platform/services/UserDefaults.h"
#include "tools/ToolRigParts.h"
#include "tools/looper/LooperRigPart.h"

#include <filesystem>

namespace
{
// The base name of the older single-file user presets of an edition.
std::string oldUserPresetsName(const std::string& edition)
{
    // The words are tried in order and the first one found anywhere in the identifier decides. The
    // match is case-sensitive, and an edition that contains none of them gets the general name.
    const auto has = [&](const char* word) { return edition.find(word) != std::string::npos; };
    if (has("tamber")) return "Vantor Tamber presets";
    if (has("calder")) return "Vantor Calder presets";
    if (has("oskelquillom")) return "Vantor Oskel Quillom presets";
    if (has("varro")) return "Vantor Varro presets";
    return "Vantor presets";
}
} // namespace

AppManager::AppManager(Environment environment) : env(std::move(environment))
{
    if (!env.interApp) env.interApp = std::make_unique<IdleInterAppAudio>();
    if (!env.controllers) env.controllers = std::make_unique<AccessoryControllers>(defaults(), std::move(env.midi));
    if (!env.stompScreens) env.stompScreens = std::make_unique<IdleStompScreens>();
    if (!env.screens) env.screens = std::make_unique<IdleScreens>();
    if (!env.motion) env.motion = std::make_unique<IdleMotion>();
    // Needed before the first step, which builds the gear code tables from it.
    editionIdentifier = ProductInformation::appIdentifier();

    // When moving a step, check what it reads: setupMIDI needs the delegate wrapper and the
    // bridge, setupDaw the bridge's audio layer, and setupDornBoxIntegration the tuner. The audio
    // starts last, once the parts it may call are connected.
    run("setupGearCodes", &AppManager::setupGearCodes);
    run("setupPresets", &AppManager::setupPresets);
    run("setupSharedTables", &AppManager::setupSharedTables);
    run("setupDspBridge", &AppManager::setupDspBridge);
    run("setupInterAppAudio", &AppManager::setupInterAppAudio);
    run("setupAudiobus", &AppManager::setupAudiobus);
    run("setupInputFilter", &AppManager::setupInputFilter);
    run("setupDefaultPreset", &AppManager::setupDefaultPreset);
    run("setupMIDI", &AppManager::setupMIDI);
    run("setupDaw", &AppManager::setupDaw);
    run("setupAccelerometer", &AppManager::setupAccelerometer);
    run("setupDefaultUserSettings", &AppManager::setupDefaultUserSettings);
    run("setupSkyplank", &AppManager::setupSkyplank);
    run("setupMIDISettings", &AppManager::setupMIDISettings);
    run("setupLooper", &AppManager::setupLooper);
    run("setupTuners", &AppManager::setupTuners);
    run("setupMetronomes", &AppManager::setupMetronomes);
    run("setupPlayers", &AppManager::setupPlayers);
    run("setupCalibrationAndFeedKill", &AppManager::setupCalibrationAndFeedKill);
    run("setupDornBoxIntegration", &AppManager::setupDornBoxIntegration);
    run("convertOldUserPresets", &AppManager::convertOldUserPresets);
    run("convertOldUserFavorites", &AppManager::convertOldUserFavorites);
    run("startAudio", &AppManager::startAudio);
}

AppManager::~AppManager()
{
    // A thread that is still joinable when its object is destroyed ends the program, so both are
    // joined here.
    waitForConversions();
    // The handlers capture this object, so they go while everything they might touch still exists.
    for (int token : observers)
        notifications().removeObserver(token);
    // The audio graph stops calling into the engine before anything goes.
    bridge->audioIO().stop();
    // There is no shared manager when the core ran without user data, and another object may have
    // become its delegate since. Only this core's own registration is taken back.
    if (PresetsManager* presets = PresetsManager::shared(); presets && presets->presetsDelegate() == this)
        presets->setDelegate(nullptr);
    // These were given the bridge's audio layer, so they go before the bridge. The host also goes
    // before the port it was built on.
    env.interApp.reset();
    audiobus.reset();
    interAppHost.reset();
    interAppPort.reset();
    // The controllers were handed the tuner, the delegate wrapper and the bridge, so they are
    // deleted ahead of all three.
    env.controllers.reset();
    // The managers hold the engine's parts.
    looper.reset();
    tuner.reset();
    keenPitch.reset();
    metronome.reset();
    dawMetronome.reset();
    songPlayer.reset();
    demoPlayer.reset();
    // The bridge was given plain pointers to the two wrappers, so each pointer is cleared before
    // its wrapper is deleted.
    bridge->setDelegate(nullptr);
    delegateWrapper.reset();
    bridge->setDawSource(nullptr);
    dawSourceWrapper.reset();
    processWrapper.reset();
    exportWrapper.reset();
    bridge.reset();
    // Follows the bridge and the wrappers because both the delegate wrapper and the DAW source
    // wrapper were built over the studio.
    env.studio.reset();
}

void AppManager::waitForConversions()
{
    // A thread that was never started or is already joined is not joinable and is passed over, so
    // this can be called again, as the destructor does after an earlier call.
    for (std::thread* conversion : {&presetConversion, &favoritesConversion})
        if (conversion->joinable()) conversion->join();
}

void AppManager::run(std::string_view step, void (AppManager::*operation)())
{
    // The name is reported before the step runs, so if start-up stops, the last name reported is
    // the step that was under way.
    if (env.stepStarted) env.stepStarted(step);
    (this->*operation)();
}

Platform::UserDefaults& AppManager::defaults() const
{
    // The store in the environment is a plain pointer that the core does not own, so it must
    // outlive the core.
    return env.userDefaults ? *env.userDefaults : Platform::UserDefaults::standard();
}

Platform::NotificationCenter& AppManager::notifications() const
{
    return Platform::NotificationCenter::shared();
}

float AppManager::cpuUsage() const
{
    return bridge->audioIO().cpuLoad();
}

std::optional<std::string> AppManager::clickSamplePath() const
{
    const std::string path = Platform::currentAppFolders().resources + "/" + clickSampleName;
    std::error_code error;
    // When there is no such file, setupLooper and setupMetronomes leave the click sample unset and
    // carry on.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    return path;
}

void AppManager::setupGearCodes()
{
    // The code lookups below read through this optional, so it is filled before the core is handed
    // to anything as a delegate.
    codes.emplace(editionIdentifier);
}

void AppManager::setupPresets()
{
    // Set even without user data, and before the manager is created. The edition identifier stands
    // in when the program has no bundle identifier.
    PresetsManager::setBundleIdentifier(ProductInformation::bundleIdentifier().value_or(editionIdentifier));
    if (!env.withUserData) return;
    PresetsManager::create();
    PresetsManager::shared()->setDelegate(this);
}

void AppManager::setupSharedTables()
{
    // Registered before setupDspBridge, so the pack is already known when the engine's parts are
    // put together.
    QN::VNK::Pak::registerPackFile(Platform::currentAppFolders().resources + "/Vantor.app.pak");
}

void AppManager::setupDspBridge()
{
    // If the program brought its own looper, `looperPart` stays null; setupLooper then does
    // nothing and looperManager() returns null.
    if (!env.rigParts.looper)
    {
        auto part = std::make_unique<RigParts::LooperRigPart>();
        // The plain pointer is taken before ownership moves into the rig parts and from there into
        // the engine. It is valid only as long as the bridge lives.
        looperPart = part.get();
        env.rigParts.looper = std::move(part);
    }
    // The audio layer's factory has no default, and calling an empty std::function throws, so the
    // environment must supply one. The rig parts are moved out here and cannot be used again.
    bridge = composeRig(env.makeAudioLayer(), std::move(env.rigParts));
    delegateWrapper =
        std::make_unique<DspBridgeDelegateWrapper>(this, env.studio.get(), env.sessionSampleRate);
    // The delegate is in place before the engine's events are observed and long before the audio
    // starts.
    bridge->setDelegate(delegateWrapper.get());
    observeEngineEvents();
    processWrapper = std::make_unique<DspBridgeProcessWrapper>(*bridge);
    exportWrapper = std::make_unique<DspBridgeExportWrapper>(*bridge);
}

void AppManager::setupInterAppAudio()
{
    const AudioComponentDescription descriptions[] = {
        InterAppIdentity::effectDescription(editionIdentifier),
        InterAppIdentity::generatorDescription(editionIdentifier)};
    interAppPort = makeInterAppAudioHostPort();
    interAppHost = std::make_unique<InterAppAudioHost>(*interAppPort, bridge->audioIO());
    // The count must match the array above: one effect and one generator description.
    interAppHost->publishInterApp(descriptions, 2, ProductInformation::appName().value_or("Vantor"));
    env.interApp->setupInterAppAudio(bridge->audioIO());
}

InterAppPanel& AppManager::setupInterAppPanel()
{
    // A second call destroys the earlier panel and builds a new one with the connection state of
    // that moment, so a reference from the first call must not be kept.
    return interAppPanel.emplace(env.motion->idiom() == Motion::Idiom::tablet, isInterAppAudioConnected());
}

void AppManager::setupAudiobus()
{
    // No Audiobus key is supplied with this build.
    audiobus = std::make_unique<AudiobusIO>("");
    audiobus->createSenderPort(InterAppIdentity::generatorDescription(editionIdentifier), true);
    audiobus->createFilterPort(InterAppIdentity::effectDescription(editionIdentifier));
    audiobus->createReceiverPort();
    // Builds a trigger that only posts its notification when it fires. The name is captured by
    // value, because the trigger outlives this call.
    const auto trigger = [](int type, Platform::NotificationName posts)
    {
        return std::make_shared<AudiobusTrigger>(type, [posts]
                                                 { Platform::NotificationCenter::shared().post(posts); });
    };
    audiobus->setPlayTrigger(trigger(2, Platform::Notifications::Midi::studioPlayTrigger));
    audiobus->setRecordTrigger(trigger(1, Platform::Notifications::Midi::studioRecordTrigger));
    audiobus->setRewindTrigger(trigger(3, Platform::Notifications::Midi::studioRewindTrigger));
    // This is the receiving end of AppDelegate::openURL, which posts the notification for an
    // ".audiobus" address.
    observe(Platform::Notifications::Delegate::audiobusStartNetwork,
            [this](const Platform::Notification&) { startAudiobusNetwork(); });
    env.interApp->setupAudiobus(bridge->audioIO());
}

void AppManager::updateRecordTrigger(bool recording)
{
    // The trigger exists only once setupAudiobus has run, so neither update method may be called
    // before that.
    audiobus->recordTrigger()->setState(recording ? AudiobusTrigger::selected : AudiobusTrigger::normal);
}

void AppManager::updatePlaybackTrigger(bool playing)
{
    audiobus->playTrigger()->setState(playing ? AudiobusTrigger::selected : AudiobusTrigger::normal);
}

void AppManager::startAudiobusNetwork()
{
    audiobus->startNetwork();
}

void AppManager::setupInputFilter()
{
    // A desktop host is a full-quality device: no low-power class applies.
    bridge->detectDeviceCapabilities({});
    // Only the acoustic editions change the filter here; the others keep the engine's own setting.
    if (ProductInformation::isAcousticEdition(editionIdentifier)) bridge->setInputFilterEnabled(false);
}

void AppManager::setupDefaultPreset()
{
    if (!env.loadDefaultRig) return;
    const DefaultRig rig = DefaultRig::forEdition(editionIdentifier);
    // The models go in first: a setting names just a section and a parameter, so it applies to
    // whichever model the section holds.
    bridge->applyDefaultModels(rig.models, rig.cabinetFirst);
    for (const DefaultRig::Setting& setting : rig.settings)
        apply(ParameterChange::set({Section(setting.section), ParamId(setting.parameter)}, setting.value));
}

void AppManager::setupMIDI()
{
    env.controllers->setupMIDI(*delegateWrapper, *this, *bridge);
    observeMidiEvents();
    observeMidiTriggers();
}

void AppManager::setupDaw()
{
    // Without a studio the bridge gets no DAW source, and the rest of the core runs as usual.
    if (!env.studio) return;
    env.studio->setup();
    AudioIOBase& audio = bridge->audioIO();
    // The studio takes the sample rate and block size of the bridge's audio layer, so both work in
    // the same format. It is prepared before it becomes the bridge's source, so the engine never
    // draws on an unprepared one.
    env.studio->prepare(double(audio.sampleRate()), audio.blockSize(), 8, 2);
    dawSourceWrapper = std::make_unique<DspBridgeDawSourceWrapper>(*env.studio);
    bridge->setDawSource(dawSourceWrapper.get());
}

void AppManager::setupAccelerometer()
{
    env.controllers->setupAccelerometer();
    // 25 readings a second while tilt control is on.
    env.motion->setUpdateInterval(0.04);
    // This step sets only the interval and the observers; checkAccelerometerActivation decides
    // when readings run.
    observeTiltEvents();
}

void AppManager::setupSkyplank()
{
    env.controllers->setupSkyplank();
    observe(Platform::Notifications::Skyplank::modeAboutToChange,
            [this](const Platform::Notification&) { skyPlankAboutToChangeMode(); });
}

void AppManager::setupMIDISettings()
{
    env.controllers->setupMIDISettings();
}

namespace
{
// The caller names the concrete kind and the base is deduced. A static_cast makes no run-time
// check, so the pointer must be non-null and the part really of that kind; a change to the rig's
// parts has to be matched here.
template <class Part, class Base> Part& ownPart(Base* part)
{
    // The practice tools' parts are always of these kinds (RigParts::addToolRigParts).
    return *static_cast<Part*>(part);
}
} // namespace

void AppManager::setupLooper()
{
    if (!looperPart) return;
    looper = std::make_unique<QN::ZRB::TK::LooperManager>(looperPart->looper);
    const std::string folder = Platform::currentAppFolders().documents + "/" + looperFolderName;
    // Without user data the folder is not created, though the looper is still told its path. A
    // folder that already exists is not an error.
    if (env.withUserData)
    {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
    }
    looper->setWorkingDirectory(folder);
    if (const auto click = clickSamplePath()) looper->setMetronomeSamplePath(*click);
}

void AppManager::setupTuners()
{
    // Both managers work on units inside the engine, which is why the destructor drops them before
    // the bridge.
    tuner = std::make_unique<QN::ZRB::TK::TunerManager>(ownPart<RigParts::TunerUnitPart>(bridge->tunerUnit()).unit);
    keenPitch = std::make_unique<QN::ZRB::TK::KeenpitchManager>(
        ownPart<RigParts::PrecisionTunerPart>(bridge->precisionTuner()).engine);
}

void AppManager::setupMetronomes()
{
    using QN::ZRB::TK::MetronomeManager;
    const auto click = clickSamplePath();
    metronome = std::make_unique<MetronomeManager>(
        &ownPart<RigParts::MetronomeClickPart>(bridge->toolMetronome()).click);
    if (click) metronome->setSampleFile(*click);
    // Only the practice metronome takes its tempo from the user's settings.
    metronome->setTempo(float(defaults().doubleForKey("toolsMetronomeTempo")));
    dawMetronome = std::make_unique<MetronomeManager>(
        &ownPart<RigParts::MetronomeClickPart>(bridge->studioMetronome()).click);
    // Only the studio metronome reports to the core, so its tempo drives the rig, while changes to
    // the practice metronome do not come through metronomeTempoChanged.
    dawMetronome->setDelegate(this);
    if (click) dawMetronome->setSampleFile(*click);
}

void AppManager::setupPlayers()
{
    using QN::ZRB::TK::SongPlayerManager;
    // The song player also gets the engine's validator player as its second part; the demo player
    // works without one.
    songPlayer = std::make_unique<SongPlayerManager>(
        ownPart<RigParts::AudioPlayerRigPart>(bridge->songPlayer()).player,
        &ownPart<RigParts::AudioPlayerRigPart>(bridge->validatorPlayer()).player);
    demoPlayer = std::make_unique<SongPlayerManager>(
        ownPart<RigParts::AudioPlayerRigPart>(bridge->demoPlayer()).player);
}

void AppManager::metronomeStateChanged(unsigned)
{
    // The state itself is not passed on, so an observer that needs it has to ask the metronome.
    notifications().post(Platform::Notifications::Core::metronomeChanged);
}

void AppManager::metronomeTempoChanged(float bpm)
{
    // The rig takes the tempo before the notification goes out. At a change to 120, an observer
    // that reacts to the notification finds the rig already at 120.
    bridge->setTempo(bpm);
    notifications().post(Platform::Notifications::Core::bpmChanged);
}

void AppManager::setupCalibrationAndFeedKill()
{
    env.controllers->setupCalibration(*bridge);
    env.stompScreens->setupFeedKill(*bridge, editionIdentifier, defaults());
}

void AppManager::setupDornBoxIntegration()
{
    // Dereferences the tuner, so setupTuners must have run.
    env.controllers->setupDornBoxIntegration(*tuner);
    observeDornBoxEvents();
}

// Each on a thread of its own, not waited for: they touch files only.
void AppManager::convertOldUserPresets()
{
    if (!env.withUserData) return;
    // The thread keeps its own copy of the name, so the temporary string may go at once. The
    // conversion can still be running when the audio starts; waitForConversions is the point where
    // it is known to have ended.
    presetConversion =
        std::thread(&PresetsManager::convertOldUserPresets, oldUserPresetsName(editionIdentifier));
}

void AppManager::convertOldUserFavorites()
{
    if (!env.withUserData) return;
    favoritesConversion = std::thread(&PresetsManager::convertOldUserFavorites, std::string("favorites"));
}

void AppManager::startAudio()
{
    bridge->start();
}

std::string AppManager::purchaseCodeForModel(int modelIndex, int section)
{
    // The tables answer with an optional, which becomes an empty string here, so a caller cannot
    // tell an unknown section from an index that is not in the table.
    return codes->purchaseCodeForModel(modelIndex, section).value_or("");
}

int AppManager::modelIdForPurchaseCode(const std::string& code, int section)
{
    return codes->modelIdForPurchaseCode(code, section);
}
