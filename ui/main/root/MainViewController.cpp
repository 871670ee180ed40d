/*
 * Builds the window in one pass and takes it down in a fixed order. The constructor composes the
 * studio manager, then the screens that use it, then loads the view, so each step can dereference
 * what an earlier one stored in `screens`. `screens` holds the pages and section screens, `views`
 * the wrappers, buttons and overlays around them. Notifications reach the handlers through
 * `observers`, registered in two sets. The destructor saves the project, then frees the studio's
 * screens before the manager they refer to. The accessors at the end lend the parts out without
 * giving up ownership.
 */
#include "ui/main/root/MainViewController.h"

#include "app/core/AppManager.h"
#include "app/core/StudioSettingsAdapter.h"
#include "app/storage/transfer/WebImportTask.h"
#include "daw/Engine.h"
#include "daw/NewProject.h"
#include "daw/export/VNStudioExportManager.h"
#include "daw/studio/VNStudioCustomNodesFactory.h"
#include "dsp/engine/DspBridgeExportWrapper.h"
#include "dsp/engine/DspBridgeProcessWrapper.h"
#include "menu/songs/ArtistAlbumsViewController.h"
#include "platform/base/Notifications.h"
#include "platform/base/RunLoop.h"
#include "ui/kit/HostedPage.h"
#include "ui/kit/ModalOptimizingPanel.h"
#include "ui/kit/ViewAnimation.h"
#include "ui/main/root/MainViewControllerParts.h"
#include "ui/studio/initializer/VNStudioProjectInitializer.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/views/VNStudioViewsFactory.h"

namespace names = Platform::Notifications;

namespace
{
// A song can be copied to any track of the recorder.
struct RecorderTracks final : SongPlayerExportDelegate
{
    int numTracks() override { return QN::DAW::newProjectAudioTracks; }
};

// A Wi-Fi song transfer for the song page's progress panel, which holds it until its Done; none when the
// server could not start (the task has said so).
ProgressSource startWebImport()
{
    auto task = std::make_shared<WebImportTask>();
    if (!task->run()) return {};
    // Each of the three callbacks captures a share of the task, so it lives on after this function
    // until the last of them is dropped.
    return {[task] { return task->progress(); }, [task] { return task->state(); }, [task] { task->abort(); }};
}
} // namespace

// Defined outside the struct because owning pointers need complete types where they are destroyed,
// and the includes above provide them.
MainViewController::Screens::Screens() = default;
MainViewController::Screens::~Screens() = default;

MainViewController::MainViewController(const CoreFactory& makeCore, DeviceClass deviceClass, bool showLaunchImages)
    : core(makeCore()), device(deviceClass), screens(std::make_unique<Screens>()), views(std::make_unique<Views>())
{
    views->self = this;
    composeStudio();
    composeScreens();
    loadView(showLaunchImages);
}

MainViewController::~MainViewController()
{
    // The panel's root is static state that loadView pointed at this window; it is cleared here so
    // that it does not keep the address of a destroyed component.
    ModalOptimizingPanel::close();
    ModalOptimizingPanel::setRoot(nullptr);
    // Saved while the manager and the screens still stand, before the teardown below takes any of
    // them away. The manager may be null, in which case there is nothing to save.
    if (auto* studio = StudioManager::shared()) studio->saveProject();
    // The studio's screen works on the manager: it goes first.
    screens->studioPage.removeAllChildren();
    screens->studioScreen.reset();
    screens->drums.removeAllChildren();
    screens->drumsScreen.reset();
    // The recorder and the mixer follow the studio screen, which was handed plain pointers to both
    // in composeScreens.
    screens->recorder.reset();
    screens->mixer.reset();
    // Comes after the drums screen as well, since that one was built on a reference to the
    // manager. Destroying the manager earlier would leave the reference dangling.
    StudioManager::destroyShared();
    // The messages manager shows its panels over this window: both go together.
    screens->menu.reset();
    screens->news.reset();
    AdsManager::destroyShared();
}

bool MainViewController::productIsAcoustic() const
{
    // Matches the text anywhere in the edition string, and in lower case only. The result decides
    // which screens exist, so it has to stay the same for the life of the window.
    return core.edition().find("vantoracoustic") != std::string::npos;
}

// The studio manager over the multitrack engine the core brought up, with the core's delegates and tools,
// and its last project (or a new one) loaded before any screen exists.
void MainViewController::composeStudio()
{
    auto& s = *screens;
    // One adapter serves the manager as both settings and channel mapping, by plain pointer.
    // `screens` owns it, so it must stay in place until the manager is destroyed.
    s.studioSettings = std::make_unique<StudioSettingsAdapter>(core);
    s.exports = std::make_shared<VNStudioExportManager>(*QN::DAW::Engine::getInstance());
    s.studio = &StudioManager::create(core.userDefaults(), Platform::RunLoop::main(),
                                      {.nodesFactory = std::make_shared<VNStudioCustomNodesFactory>(),
                                       .projectInitializer = std::make_shared<VNStudioProjectInitializer>(),
                                       .exportManager = s.exports,
                                       .viewsFactory = std::make_shared<VNStudioViewsFactory>(),
                                       .settings = s.studioSettings.get(),
                                       .channelMapping = s.studioSettings.get(),
                                       .looper = core.looperManager(),
                                       .demoPlayer = &core.demoPlayerManager(),
                                       .metronome = &core.dawMetronomeManager(),
                                       .processWrapper = core.getProcessWrapper()});
    // Manager and exporter need each other: the exporter goes into create() as a dependency, so
    // its link back can be made only once create() has returned. Loading a project comes last,
    // when both links are in place.
    s.exports->setStudio(s.studio);
    s.exports->setEngineSource(core.getExportWrapper());
    s.studio->loadLastProjectOrCreateNew();
}

// Every page and section screen; the edition decides between the cabinet and the calibration with the
// feedback killer.
void MainViewController::composeScreens()
{
    auto& s = *screens;
    const bool acoustic = productIsAcoustic();
    s.bottomSelector = std::make_unique<BottomSelectorViewController>(idiomOf(device), acoustic);
    s.bottomSelector->setLooperManager(core.looperManager());
    // The acoustic edition leaves cab and cabScreen null, the other one leaves calibration and
    // feedKill null. Code that reaches for any of the four has to check the pointer.
    if (acoustic)
    {
        s.calibration = std::make_unique<PageFrame>("CalibrationViewController", calibrationTag);
        s.feedKill = std::make_unique<FeedKillViewController>(idiomOf(device), device == DeviceClass::smallPhone);
        s.feedKill->setFeedKillManager(core.feedKillManager());
    }
    else
    {
        s.cab = std::make_unique<PageFrame>("CabViewController", cabTag);
        s.cabScreen = std::make_unique<CabViewController>(core, idiomOf(device));
        s.cab->show(*s.cabScreen);
    }
    // Starts out true where there is no calibration page to display.
    views->initialCalibrationDisplayed = !acoustic;
    if (isPhone())
    {
        // The stack gets a wrapper around the song frame, which `screens` keeps. The frame is
        // still empty here and receives its song screen further down. On a tablet songNavigation
        // stays null.
        s.songNavigation = std::make_unique<NavigationStack>(Idiom::phone);
        s.songNavigation->push(std::make_unique<HostedPage>(s.song), false);
    }
    s.pedalboard = std::make_unique<VN4StompViewController>(core, s.stompDataSource, idiomOf(device));
    s.stomp.show(*s.pedalboard);
    s.ampScreen = std::make_unique<AmpViewController>(core, idiomOf(device));
    s.amp.show(*s.ampScreen);
    s.postFxScreen = std::make_unique<PostFXViewController>(core, s.stompDataSource, idiomOf(device));
    s.postFx.show(*s.postFxScreen);
    s.studioScreen = std::make_unique<StudioViewController>(core, idiomOf(device));
    s.studioPage.show(*s.studioScreen);
    const bool tablet = idiomOf(device) == Idiom::tablet;
    // The track and master panels go into the mixer on the tablet; a phone's mixer receives null
    // for both.
    s.mixer = std::make_unique<MixerViewController>(
        idiomOf(device), tablet ? std::make_unique<TrackPreViewController>() : nullptr,
        tablet ? std::make_unique<MasterFxViewController>(Idiom::tablet) : nullptr);
    // The studio screen borrows the mixer and, below, the recorder; `screens` keeps both, so they
    // must not be replaced without telling the studio screen.
    s.studioScreen->setMixerViewController(s.mixer.get());
    s.recorder = std::make_unique<VN4RecorderViewController>(idiomOf(device), device == DeviceClass::smallPhone);
    s.studioScreen->setRecorderViewController(s.recorder.get());
    s.drumsScreen = std::make_unique<DrumsViewController>(*s.studio, idiomOf(device), core.edition());
    s.drumsScreen->setMetronomeManager(&core.dawMetronomeManager());
    s.drumsScreen->setLooperManager(core.looperManager());
    s.drums.show(*s.drumsScreen);
    s.live = std::make_unique<LiveViewController>(core, idiomOf(device));
    s.live->setLooperDelegate(this);
    s.liveTuner = std::make_unique<LiveTunerViewController>(core.tunerManager(), idiomOf(device));
    s.live->tunerArea().addAndMakeVisible(*s.liveTuner);
    s.toolsScreen = std::make_unique<ToolsViewController>(core.tunerManager(), core.keenPitchManager(),
                                                          core.userDefaults(), *this);
    s.toolsScreen->setMetronomeManager(&core.metronomeManager());
    s.tools.show(*s.toolsScreen);
    s.presetsScreen = std::make_unique<PresetsViewController>(idiomOf(device));
    s.presetsScreen->setDornBox(core.dornBoxIntegration());
    s.presets.show(*s.presetsScreen);
    // Without a looper manager looperScreen stays null and the looper frame is left without a
    // screen, though the frame itself still exists.
    if (auto* looper = core.looperManager())
    {
        s.looperScreen = std::make_unique<LooperViewController>(*looper, &core.midiManager());
        s.looperScreen->setDelegate(this);
        s.looper.show(*s.looperScreen);
    }
    // Static because the song screen is given its address and goes on using it after this function
    // returns. It has no state, so sharing one between windows changes nothing.
    static RecorderTracks recorderTracks;
    // The sample rate is passed as a callback, not a number, so the song screen gets the rate of
    // the moment it asks.
    s.songScreen = std::make_unique<SongViewController>(core.songPlayerManager(), idiomOf(device), core.edition(),
                                                        [this] { return int(core.dspBridge().currentSampleRate()); });
    s.songScreen->setExportDelegate(&recorderTracks);
    s.songScreen->startWebImport = startWebImport;
    // The artist's albums go on the stack the song page stands on: the phone's page or the tablet's popover.
    s.songScreen->onArtistSongs = [this]
    {
        // Looked up at each call instead of captured, because nothing here fills songPopover: on a
        // tablet it may still be null, and then no page is pushed.
        NavigationStack* stack = isPhone() ? screens->songNavigation.get() : screens->songPopover.get();
        if (stack != nullptr) ArtistAlbumsViewController::pushOnto(*stack);
    };
    s.song.show(*s.songScreen);
    // The cabinet's pointer is null in the acoustic edition, so that edition gets three overlays
    // and the other one four, in the order of this list.
    for (juce::Component* rig : std::initializer_list<juce::Component*>{s.live.get(), s.pedalboard.get(),
                                                                        s.ampScreen.get(), s.cabScreen.get()})
        if (rig) s.fxRecAlerts.push_back(std::make_unique<FxRecAlertOverlay>(*rig));
    s.launch = std::make_unique<LaunchImageViewController>();
    s.launch->setImageNames({"LaunchImageIntro", "LaunchImageIntro2", "LaunchImageIntro3"});
}

// The layout of the device class, the tooltips' overlay above it and the launch images above everything.
void MainViewController::loadView(bool showLaunchImages)
{
    // Set before anything is added, since the wrapper, the tooltips and the launch images all take
    // their size from these bounds.
    setBounds(referenceBounds(device));
    views->mainWrapper.setBounds(getLocalBounds());
    addAndMakeVisible(views->mainWrapper);
    setupGlobalMenu();
    if (isPhone())
        setupViewsiPhone();
    else
        setupViewsiPad();
    ModalOptimizingPanel::setRoot(this);
    views->tooltips.setBounds(getLocalBounds());
    // addChildComponent leaves the tooltips hidden until something shows them. The order of adding
    // does the stacking, so moving this call above the wrapper's would put the tooltips
    // underneath.
    addChildComponent(views->tooltips);
    auto& launch = *screens->launch;
    if (!showLaunchImages)
    {
        // The local reference `launch` dangles from here on, so this branch must return before the
        // lines below use it.
        screens->launch.reset();
        displayInitialCalibration();
        return;
    }
    launch.setBounds(getLocalBounds());
    addAndMakeVisible(launch);
    launch.displayAdvertising();
    // The timer takes whole milliseconds: the three images' 2.4 seconds become 2400. The fade of
    // 1.5 seconds starts after that, so the launch page is gone about 3.9 seconds after the start.
    views->launchEnd.start(juce::roundToInt(launch.totalDisplayTime() * 1000.0),
                           [this] { removeLaunchImageAndPerformNextTasks(); });
}

void MainViewController::removeLaunchImageAndPerformNextTasks()
{
    // Null once the images are gone, or when the window was opened without them; the call then
    // does nothing.
    auto* launch = screens->launch.get();
    if (!launch) return;
    // The fade ends long after this call returns, and the window may be destroyed in between. The
    // SafePointer turns null in that case and the completion step is skipped.
    animateViews({fadeMove(*launch, 0.0f)}, launch->finalFadeOutTime(),
                 [self = juce::Component::SafePointer<MainViewController>(this)] {
                     if (!self) return;
                     // Deleting the page also stops its repaint timer. What follows is the same
                     // step loadView takes directly when there are no launch images.
                     self->screens->launch.reset();
                     self->displayInitialCalibration();
                 });
}

void MainViewController::addCommonObservers()
{
    // The handlers refer to this window. `observers` is the last member declared and therefore the
    // first destroyed, ahead of `views` and `screens`. Note that a freeze starts with a Studio
    // notification but ends with an Export one.
    observers.observe(names::Studio::freezeStart, this, &MainViewController::freezeStartedNotificationObserver);
    observers.observe(names::Export::freezeEnd, this, &MainViewController::freezeEndedNotificationObserver);
    observers.observe(names::Midi::guiLearnStarted, this, &MainViewController::midiGuiLearnStartedObserver);
    observers.observe(names::Midi::guiLearnSuccess, this, &MainViewController::midiGuiLearnSuccessObserver);
    observers.observe(names::Midi::guiLearnCanceled, this, &MainViewController::midiGuiLearnCanceledObserver);
    observers.observe(names::Carousel::disabledModelSelected, [this](const Platform::Notification&) {
        presentAlert("Effect disabled", "Only one instance of this kind of effect can be used");
    });
    observers.observe(names::Screens::tooltipsButtonPressed, this,
                      &MainViewController::tooltipsButtonPressedNotificationObserver);
    observers.observe(names::Screens::displayTooltips, this, &MainViewController::displayTooltipsNotificationObserver);
    observers.observe(names::Screens::looperDisabledPressed, [this](const Platform::Notification&) {
        presentAlert("Section not available", "This section is not available while Studio and Beatloom are active.");
    });
    observers.observe(names::Screens::studioDisabledPressed, [this](const Platform::Notification&) {
        presentAlert("Section not available", "This section is not available while Looper is active.");
    });
    observers.observe(names::Screens::displayFeedKill, this, &MainViewController::displayFeedKill);
    // Registered in the acoustic edition alone, the one for which composeScreens makes a
    // calibration page.
    if (productIsAcoustic())
        observers.observe(names::Screens::calibrationComplete, this,
                          &MainViewController::calibrationCompleteNotificationObserver);
}

void MainViewController::addTabletObservers()
{
    // The cabinet and the post effects each have two notifications, a plain one and one from the
    // strip, with a handler for each; the amp has the strip's alone.
    observers.observe(names::Screens::displayPostFx, this, &MainViewController::displayPostFX);
    observers.observe(names::Screens::displayCab, this, &MainViewController::displayCab);
    observers.observe(names::Screens::displayAmpFromStrip, this, &MainViewController::displayAmpFromStrip);
    observers.observe(names::Screens::displayCabFromStrip, this, &MainViewController::displayCabFromStrip);
    observers.observe(names::Screens::displayPostFxFromStrip, this, &MainViewController::displayPostFxFromStrip);
    observers.observe(names::Screens::updateAmpBackground, this, &MainViewController::updateAmpBackground);
}

// These accessors are const yet hand out objects that can be changed, because constness does not
// reach through the pointers to `views` and `screens`. Check a returned pointer for null before
// using it.
TopSelectorViewController* MainViewController::topSelector() const { return views->topSelector.get(); }
BottomSelectorViewController& MainViewController::bottomSelector() const { return *screens->bottomSelector; }
// Null after the fade has ended, and from the start when the window was made without launch
// images.
LaunchImageViewController* MainViewController::launchImageViewController() const { return screens->launch.get(); }
LiveViewController& MainViewController::liveViewController() const { return *screens->live; }
MidiLiveAssociation* MainViewController::midiLiveAssociation() const { return screens->learn.get(); }
GlobalMenuViewController& MainViewController::globalMenu() const { return *screens->menu; }
TooltipsViewController& MainViewController::tooltipsViewController() const { return views->tooltips; }
Popover* MainViewController::popover() const
{
    // The popover object may still exist after it has left its parent; it counts as up only while
    // it has one.
    return views->popover && views->popover->getParentComponent() ? views->popover.get() : nullptr;
}
PageFrame& MainViewController::toolsViewController() const { return screens->tools; }
ToolsViewController& MainViewController::toolsScreen() const { return *screens->toolsScreen; }
LooperViewController* MainViewController::looperScreen() const { return screens->looperScreen.get(); }
SongViewController& MainViewController::songScreen() const { return *screens->songScreen; }
PageFrame& MainViewController::stompViewController() const { return screens->stomp; }
PageFrame& MainViewController::ampViewController() const { return screens->amp; }
AmpViewController& MainViewController::ampScreen() const { return *screens->ampScreen; }
PostFXViewController& MainViewController::postFxScreen() const { return *screens->postFxScreen; }
// Null in the acoustic edition, as is cabScreen below.
PageFrame* MainViewController::cabViewController() const { return screens->cab.get(); }
PageFrame& MainViewController::postFXViewController() const { return screens->postFx; }
PageFrame& MainViewController::settingsViewController() const { return screens->settings; }
PageFrame& MainViewController::presetsViewController() const { return screens->presets; }
PresetsViewController& MainViewController::presetsScreen() const { return *screens->presetsScreen; }
PageFrame& MainViewController::songViewController() const { return screens->song; }
PageFrame& MainViewController::looperViewController() const { return screens->looper; }
PageFrame& MainViewController::drumsViewController() const { return screens->drums; }
// This frame is a direct part of `screens`, while the screen inside it is a separate object that
// the destructor frees earlier.
PageFrame& MainViewController::studioViewController() const { return screens->studioPage; }
StudioViewController& MainViewController::studioScreen() const { return *screens->studioScreen; }
MixerViewController& MainViewController::mixerScreen() const { return *screens->mixer; }
// Null outside the acoustic edition, and so is the feedback killer below.
PageFrame* MainViewController::calibrationViewController() const { return screens->calibration.get(); }
FeedKillViewController* MainViewController::feedKillViewController() const { return screens->feedKill.get(); }
juce::Component* MainViewController::currentTopController() const { return views->currentTop; }
juce::Component* MainViewController::currentBottomController() const { return views->currentBottom; }
juce::Component* MainViewController::lastControllerBeforeMidiLearn() const { return views->lastBeforeLearn; }
SectionButton& MainViewController::helpButton() const { return views->help; }
SectionButton& MainViewController::liveButton() const { return views->live; }
SectionButton& MainViewController::menuButton() const { return views->menu; }
HoldRecogniser* MainViewController::menuLongPress() const { return views->menuHold.get(); }
// The button comes as a reference in either edition, even where the feedback killer's own screen
// is null, so having the button does not prove there is a screen to open.
SectionButton& MainViewController::feedKillButton() const { return views->feedKill; }
StompSelectorButton& MainViewController::ampSelectorButton() const { return views->ampSelector; }
StompSelectorButton& MainViewController::cabSelectorButton() const { return views->cabSelector; }
CabViewController* MainViewController::cabScreen() const { return screens->cabScreen.get(); }
SectionButton& MainViewController::projectSelectorButton() const { return views->projectSelector; }
GlobalMenuNewsCircle& MainViewController::newsCircle() const { return views->news; }
juce::Component& MainViewController::mainBackground() const { return views->mainBackground; }
juce::Component& MainViewController::ampBackground() const { return views->ampBackground; }
juce::Component& MainViewController::uiMainWrapper() const { return views->mainWrapper; }
