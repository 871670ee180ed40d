#pragma once

#include "app/core/GearCodeTables.h"
#include "app/core/InterAppAudio.h"
#include "app/core/InterAppPanel.h"
#include "app/core/LiveDefinitions.h"
#include "app/core/ModelFace.h"
#include "app/core/Motion.h"
#include "app/core/ParameterChange.h"
#include "app/core/Screens.h"
#include "app/core/StompScreens.h"
#include "app/core/StudioEngine.h"
#include "app/storage/PresetsManager.h"
#include "controllers/Controllers.h"
#include "controllers/MidiBindingDelegate.h"
#include "dsp/engine/DspBridge.h"
#include "dsp/engine/DspBridgeAdapterLinks.h"
#include "platform/services/MidiSystem.h"
#include "platform/services/UserDefaults.h"
#include "tools/MetronomeManager.h"
#include "tools/looper/LooperManager.h"
#include "tools/songplayer/SongPlayerManager.h"
#include "tools/tuners/KeenpitchManager.h"
#include "tools/tuners/TunerManager.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class DspBridgeDawSourceWrapper;
class DspBridgeDelegateWrapper;
class DspBridgeExportWrapper;
class DspBridgeProcessWrapper;
class AudiobusIOBase;
class InterAppAudioHost;
class InterAppAudioHostPort;
namespace RigParts
{
class LooperRigPart;
}

namespace Platform
{
class NotificationCenter;
class NotificationName;
struct Notification;
} // namespace Platform

// The application core: brings the rig engine and the managers up in a fixed order, owns them for its
// life, and is the one road from the screens, the controllers and the presets manager to the eight rig
// sections. Main thread only; the engine's audio thread reaches it only through the engine's adapters.
class AppManager final : public AppManagerLink,
                         public PresetsManagerDelegate,
                         public QN::ZRB::TK::MetronomeManagerDelegate,
                         public MidiBindingDelegate
{
public:
    // What the program around the core chooses: the audio layer the engine runs on and the subsystems
    // that are not part of the core (do-nothing stand-ins for those left empty).
    struct Environment
    {
        std::function<std::unique_ptr<AudioIOBase>()> makeAudioLayer;
        // Engine parts beyond the engine's own (the live path's monitoring control).
        RigParts::Set rigParts;
        // The audio session's sample rate; 0 when the layer alone decides it.
        std::function<double()> sessionSampleRate = [] { return 0.0; };
        // The user-defaults store; the standard one when null.
        Platform::UserDefaults* userDefaults = nullptr;
        // Without the default rig every section starts empty (the front's bare rig).
        bool loadDefaultRig = true;
        // Without user data the presets manager is not made process-wide and older user data is not
        // converted: the user's folders are left as they are (the front's offline renders).
        bool withUserData = true;
        // The multitrack engine; none until it is built.
        std::unique_ptr<StudioEngine> studio;
        std::unique_ptr<InterAppAudio> interApp;
        // The controllers; the real ones over `midi` when null.
        std::unique_ptr<Controllers> controllers;
        // The system's MIDI; without it no MIDI source is heard.
        std::unique_ptr<Platform::MidiSystem> midi;
        std::unique_ptr<StompScreens> stompScreens;
        // The accelerometer for tilt control; none on a desktop.
        std::unique_ptr<Motion> motion;
        std::unique_ptr<Screens> screens;
        // Told the name of each start-up step as it begins.
        std::function<void(std::string_view step)> stepStarted;
    };

    // The click sample in the resource folder, and the looper's folder in Documents.
    static constexpr const char* clickSampleName = "El_Sticks_noaccent.wav";
    static constexpr const char* looperFolderName = "Looper";
    // The version below which a preset's amp values are on the older scale.
    static constexpr float currentPresetVersion = 4.0f;

    // Runs the whole start-up sequence; the audio is started in its last step.
    explicit AppManager(Environment environment);
    // Waits for the conversions, stops the audio, then deletes the parts in the teardown order.
    ~AppManager() override;
    AppManager(const AppManager&) = delete;
    AppManager& operator=(const AppManager&) = delete;

    // Returns once the conversions of older user data started at start-up have ended.
    void waitForConversions();
    // The audio graph's CPU load as the audio layer reports it; 0 without one.
    float cpuUsage() const;
    DspBridgeExportWrapper* getExportWrapper() { return exportWrapper.get(); }
    DspBridgeProcessWrapper* getProcessWrapper() { return processWrapper.get(); }
    // The engine, for whoever drives its audio callback and its engine-wide options.
    DspBridge& dspBridge() { return *bridge; }
    const DspBridge& dspBridge() const { return *bridge; }
    const std::string& edition() const { return editionIdentifier; }
    const GearCodeTables& gearCodes() const { return *codes; }
    // Per section, what the last model selection saved.
    const std::vector<MidiAssociation>& lastMidiAssociationsInSection(Section section) const;
    int lastBypassIdInSection(Section section) const;

    // The practice tools' managers; the looper's is null when the program brought a looper of its own.
    QN::ZRB::TK::LooperManager* looperManager() { return looper.get(); }
    QN::ZRB::TK::TunerManager& tunerManager() { return *tuner; }
    QN::ZRB::TK::KeenpitchManager& keenPitchManager() { return *keenPitch; }
    QN::ZRB::TK::MetronomeManager& metronomeManager() { return *metronome; }
    QN::ZRB::TK::MetronomeManager& dawMetronomeManager() { return *dawMetronome; }
    QN::ZRB::TK::SongPlayerManager& songPlayerManager() { return *songPlayer; }
    QN::ZRB::TK::SongPlayerManager& demoPlayerManager() { return *demoPlayer; }
    // The controllers: MIDI learn and the bindings' queries.
    Controllers& midiManager() { return *env.controllers; }
    // The foot-controller interface's integration: its input settings and calibration; null without one.
    TrelkDornBoxIntegration* dornBoxIntegration() { return env.controllers->dornBoxIntegration(); }
    // The feedback killer's manager: made at start-up in the acoustic editions only, else null.
    FeedKillManager* feedKillManager() const { return env.stompScreens->feedKillManager(); }

    // The user settings. Each setter stores the value, synchronises the store, applies the value to the
    // engine and posts its notification last, so observers read the new value.
    void setInputLevel(float level);
    float getInputLevel() const;
    void setOutputLevel(float level);
    float getOutputLevel() const;
    void setBackgroundAudio(bool on);
    bool getBackgroundAudio() const;
    void setNoFeedbackMode(int mode);
    int getNoFeedbackMode() const;
    void setAutoSleep(bool on);
    bool getAutoSleep() const;
    void setUltraLowBufferSize(bool on);
    bool getUltraLowBufferSize() const;
    void setRetainSettings(bool on);
    bool getRetainSettings() const;
    void setMonitorDuringPlayback(bool on);
    bool getMonitorDuringPlayback() const;
    void setBuiltinMonitoring(bool on);
    bool getBuiltinMonitoring() const;
    void setPrerollEnabled(bool on);
    bool getPrerollEnabled() const;
    void setOversamplingEnabled(bool on);
    bool getOversamplingEnabled() const;
    void setIsMultiInputMode(bool on);
    bool getIsMultiInputMode() const;
    // Whether the input level is the platform's own input gain: never on this platform, whose audio
    // session cannot set its input gain, so the level is always the engine's gain under "levelIn".
    bool inputLevelIsAnalog() const { return false; }
    bool isAudiobusConnected() const;
    bool isInterAppAudioConnected() const;
    // Places the host's transport panel once the main screen builds its views (a phone's flap or a
    // tablet's box, hidden unless a host is connected); the screens then drive its flap.
    InterAppPanel& setupInterAppPanel();
    InterAppPanel* interAppTransportPanel() { return interAppPanel ? &*interAppPanel : nullptr; }

    // The audio path as it is now.
    std::string inputRoute() const;
    float meterInputValue() const;
    float meterOutputLeftValue() const;
    float meterOutputRightValue() const;
    // The monitoring controller's decisions; without one the input is always monitored, unprotected.
    bool isNoFeedbackModeRunning() const;
    bool isBuiltinMonitoringRunning() const;
    // The device input channel of each recording input slot; the audio layer owns the array.
    void setInputChannelMap(const int* map);
    const int* getInputChannelMap() const;
    // On each route change: the level of the new route's kind applies, and the level screens hear of it.
    void updateInputGainMode();
    // The store the settings live in.
    Platform::UserDefaults& userDefaults() const { return defaults(); }

    // Events from the engine, MIDI and the accelerometer.
    // Tilt control: readings run while a pedal with tilt control is in use.
    void checkAccelerometerActivation(bool on);
    bool isAccelerometerOn() const { return accelerometerOn; }
    void accelerometerDidAccelerate(const Motion::Reading& reading);
    // The tilt value of one acceleration component in g: 1 up to 0.1 g, 0 from 0.6 g, linear between.
    static float tiltValue(double component);
    // Audio thread: a bound control moved. Sets the parameter (a switch decided on the received value);
    // the foot controller's lights follow on the main thread. Never allocates, locks or blocks.
    void handleMidiDspParameterUpdate(int cc, ParameterRef parameter, float value) override;
    // Audio thread: relays to the foot-controller interface.
    void midiControlChangeNotificationObserver(int cc, int value) override;
    void midiSysexNotificationObserver(const unsigned char* bytes, int size) override;
    // Main thread: a learned control is bound through the write path, so the engine's parameter-changed
    // notification reports the new binding.
    void midiLearnBind(ParameterRef parameter, int cc) override;
    // Main thread: a model is in a section; the screens hear of it, the old model's bypass control is
    // carried over to the new one and the controllers get default bindings where they have none.
    void engineModelLoadedNotificationObserver(Section section);
    void enginePresetAppliedNotificationObserver();
    // The foot controller is about to change mode: leaving program-change mode, its footswitches get
    // the stomps when it has no bindings.
    void skyPlankAboutToChangeMode();
    // Default bindings: the foot controller's four footswitches to the stomps' bypasses when it has
    // none; the interface's controls 20-23 to the stomps and 11 and 26 to the pedal section's pedal and
    // bypass when no MIDI binding exists, then every binding is applied again.
    void autoLinkStompsToSkyplank();
    void autoLinkStompsToDornBox();
    // The learned global commands (main thread): the tuner, the foot controller's bank and its mode.
    void handleTunerState();
    void handleMidiBankPrevious();
    void handleMidiBankNext();
    void handleBoardSwitchMode();

    // Other audio apps: the Audiobus triggers follow the recorder's transport; the network starts when
    // asked for.
    void updateRecordTrigger(bool recording);
    void updatePlaybackTrigger(bool playing);
    void startAudiobusNetwork();
    AudiobusIOBase& audiobusIO() { return *audiobus; }

    // The studio metronome's reports: the state is announced, the tempo goes to the rig first.
    void metronomeStateChanged(unsigned state) override;
    void metronomeTempoChanged(float bpm) override;

    // What a screen or MIDI learn reads of a section: its model, the bypass and every parameter.
    SectionView section(Section section) const { return bridge->section(section); }
    // The one write path of the rig's parameters: every set, bypass and learn, from the screens, MIDI,
    // the foot controller, tilt and live mode. The engine takes the value (a learn: the controllers
    // take the binding) and the change draws the engine's parameter-changed notification, posted on
    // the main queue; then the controllers' lights follow. A change from MIDI comes on the audio thread:
    // there only the engine's half runs, which neither allocates nor locks, and the lights follow on the
    // main thread. A preset is applied whole and draws its one preset-applied notification.
    void apply(const ParameterChange& change);

    // Model selection and state.
    void selectModel(int model, Section section, bool keepBypassStatus);
    std::string getModelNameInSection(Section section) const;
    void swapModelInSection(Section a, Section b);
    bool isModelHeavyOnCpu(int model, Section section) const;
    // Makes every selection still waiting for the audio thread current now; for a rig whose audio is
    // driven by the caller (offline), before it renders.
    void takeInPendingModels();

    // Posts the parameter's display text for the screens, when it has one.
    void postDisplayTextNotificationForParameter(ParameterRef parameter);

    // The cabinet.
    void selectMatchingCabForCurrentAmp();

    // Answers for the live screens.
    bool isLiveModelEnabled(int model, Section section) const;
    bool canModelBeRemovedFromSection(Section section) const;
    bool shouldParameterChangeUpdateIcon(ParameterRef parameter) const;
    bool canParametersOfSectionBeShown(Section section) const { return section != Section::cab; }
    int64_t sectionWithDynamicIconPosition() const { return RigSection::cab; }

    // The live parameters page: a model's live definition (from its face) and show list, the model a
    // section's live page is about (none outside the sections), and what the page shows.
    static const LiveMode::Definition* liveDefinitionsForModel(ModelId model);
    static const std::vector<LiveMode::ShowGroup>* liveDictionaryForModel(ModelId model);
    ModelId liveModelInSection(Section section) const;
    // Whether every condition holds for the section's current values; an absent or empty rule holds.
    bool parametersToShowLiveMatchesRule(const std::vector<LiveMode::Condition>* rule, Section section) const;
    // The show list's parameters: a lone group's, else the first group whose rule holds (empty when none
    // does); none without a show list.
    std::optional<std::vector<int>> getOnlyVisibleParametersToShowInLiveMode(Section section) const;
    std::string getLiveModelParameterName(ParameterRef parameter) const;
    std::string getLiveModelParameterDisplayText(ParameterRef parameter) const;
    // The parameter a learn on the page's control binds (the live definition's map, else the same one).
    ParamId getMidiLearnLiveModelParameter(ParameterRef parameter) const;
    // The page's controls: the visible list, else the bypass, the showable switches and the showable
    // continuous parameters, or the fixed list of an amp whose switches choose among its controls.
    std::vector<int> getParametersToShowInLiveMode(Section section) const;
    bool canParameterBeShownInLiveMode(ParameterRef parameter) const;
    // Whether the parameter's value decides which other parameters the page shows.
    bool doesModelParameterHideOtherParameters(ParameterRef parameter) const;
    std::vector<int> getOnlyVisibleAmpParametersToShowInLiveMode() const;

    // What the live screen and the carousels draw a section with.
    using Size = ScreenSize;
    struct Colour
    {
        double red, green, blue, alpha;
        bool operator==(const Colour&) const = default;
    };
    std::string carouselConfigFileNameForSection(Section section) const;
    Size carouselThumbnailSizeForSection(Section section) const;
    // The thumbnail's image name: a running pedal's with "_On", an amp's with "_iPhone".
    std::string thumbnailNameForModel(int model, Section section) const;
    // A cabinet picked is the cabinet model's choice; any other model is loaded keeping the bypass state.
    void carouselModelSelected(int model, Section section);
    static Colour preferredWidgetsColor() { return {253 / 255.0, 169 / 255.0, 41 / 255.0, 1.0}; }
    static Colour preferredPedalLinkColor() { return {235 / 255.0, 122 / 255.0, 46 / 255.0, 1.0}; }

    // The preset bridge.
    bool presetsManagerApplyPreset(const SinglePreset& preset, const XmlUtils::Node* tree,
                                   bool applyAsync) override;
    std::unique_ptr<XmlUtils::Node> presetsManagerSaveCurrentStateToXmlNode(SinglePreset& blank) override;
    int presetsManagerModelIndexInPreset(const SinglePreset& preset, int section) override;
    // Brings the amp values of a preset older than the current version to the current scale.
    void convertPreset(SinglePreset& preset);
    // The scale change of one amp model, in place; positions beyond the list are left out.
    static void convertAmpParameters(int amp, std::vector<float>& values);

    // Gear codes: the code of a model ("" for a section that names no table or an index the table lacks)
    // and the model of a code (-1 when unknown).
    std::string purchaseCodeForModel(int modelIndex, int section) override;
    int modelIdForPurchaseCode(const std::string& code, int section) override;

private:
    // The start-up steps, in the order the constructor runs them.
    void setupGearCodes();
    void setupPresets();
    void setupSharedTables();
    void setupDspBridge();
    void setupInterAppAudio();
    void setupAudiobus();
    void setupInputFilter();
    void setupDefaultPreset();
    void setupMIDI();
    void setupDaw();
    void setupAccelerometer();
    void setupDefaultUserSettings();
    void setupSkyplank();
    void setupMIDISettings();
    void setupLooper();
    void setupTuners();
    void setupMetronomes();
    void setupPlayers();
    void setupCalibrationAndFeedKill();
    void setupDornBoxIntegration();
    void convertOldUserPresets();
    void convertOldUserFavorites();
    void startAudio();
    void run(std::string_view step, void (AppManager::*operation)());

    Platform::UserDefaults& defaults() const;
    Platform::NotificationCenter& notifications() const;
    // The write path's halves: the engine's (real-time safe) and the lights' (main thread).
    void write(const ParameterChange& change);
    void followUp(const ParameterChange& change);
    // Stores one setting and synchronises the store (a failed write is retried at the next one); while
    // the settings are being set up, the store is synchronised once when that ends.
    void storeSetting(const char* key, Platform::DefaultsValue value);
    // The click sample's path; none when the resource folder lacks it.
    std::optional<std::string> clickSamplePath() const;

    Environment env;
    std::string editionIdentifier;
    std::optional<GearCodeTables> codes;
    std::optional<InterAppPanel> interAppPanel;
    std::unique_ptr<DspBridge> bridge;
    std::unique_ptr<DspBridgeDelegateWrapper> delegateWrapper;
    std::unique_ptr<DspBridgeDawSourceWrapper> dawSourceWrapper;
    std::unique_ptr<DspBridgeProcessWrapper> processWrapper;
    std::unique_ptr<DspBridgeExportWrapper> exportWrapper;
    // The Inter-App Audio publication and the Audiobus connection, over this system's never-connected
    // ports.
    std::unique_ptr<InterAppAudioHostPort> interAppPort;
    std::unique_ptr<InterAppAudioHost> interAppHost;
    std::unique_ptr<AudiobusIOBase> audiobus;
    bool accelerometerOn = false;
    bool settingUpSettings = false;
    // The core's observers on the notification centre, removed at teardown.
    std::vector<int> observers;
    void observe(Platform::NotificationName name, std::function<void(const Platform::Notification&)> handler);
    void observeEngineEvents();
    void observeMidiEvents();
    void observeTiltEvents();
    void observeMidiTriggers();
    void observeDornBoxEvents();
    // The looper the core added to the rig's parts (owned by the engine).
    RigParts::LooperRigPart* looperPart = nullptr;
    std::unique_ptr<QN::ZRB::TK::LooperManager> looper;
    std::unique_ptr<QN::ZRB::TK::TunerManager> tuner;
    std::unique_ptr<QN::ZRB::TK::KeenpitchManager> keenPitch;
    std::unique_ptr<QN::ZRB::TK::MetronomeManager> metronome, dawMetronome;
    std::unique_ptr<QN::ZRB::TK::SongPlayerManager> songPlayer, demoPlayer;
    std::array<std::vector<MidiAssociation>, RigSection::count> lastMidiAssociations{};
    std::array<int, RigSection::count> lastBypassIds{};
    // The conversions of older user data; joined at teardown.
    std::thread presetConversion, favoritesConversion;
};
