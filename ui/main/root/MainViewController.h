#pragma once

#include "menu/GlobalMenuDelegate.h"
#include "platform/base/ScopedObservers.h"
#include "ui/kit/GlobalMenuNewsCircle.h"
#include "ui/kit/SectionButton.h"
#include "ui/main/LooperViewControllerDelegate.h"
#include "ui/main/bottom/BottomSelectorDelegate.h"
#include "ui/main/root/DeviceClass.h"
#include "ui/main/root/PageFrame.h"
#include "ui/main/root/TopSelectorDelegate.h"
#include "ui/stomps/StompSelectorButton.h"
#include "ui/stomps/feedkill/FeedKillViewController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class AmpViewController;
class CabViewController;
class AppManager;
class BottomSelectorViewController;
class HoldRecogniser;
class GlobalMenuViewController;
class LaunchImageViewController;
class LiveViewController;
class MidiLiveAssociation;
class NavigationStack;
class Popover;
class ToolsViewController;
class LooperViewController;
class SongViewController;
class PostFXViewController;
class PresetsViewController;
class StudioManager;
class StudioViewController;
class MixerViewController;
class TooltipsViewController;
class TopSelectorViewController;

// The root of the window and the composition root of the screens: it makes the application core, the studio
// manager and every page and section screen, lays them out for the device class, shows the launch images,
// and switches between the screens. On a phone the top selector picks the section shown between the bars
// and the bottom bar a page over that area; on a tablet the pedalboard and the amp stay, the cabinet, the
// post effects and the feedback killer slide over them, the studio lies over them and the bar's pages open
// as popovers. It owns the help button and the tooltips' choice, opens the global menu, and covers the
// screen during a MIDI learn and a freeze of tracks, reopening afterwards what it closed. Its bounds are the
// device class's screen, in points. It follows the core by its notifications. Main thread only.
class MainViewController final : public juce::Component,
                                 public GlobalMenuDelegate,
                                 public TopSelectorDelegate,
                                 public BottomSelectorDelegate,
                                 public LooperViewControllerDelegate
{
public:
    // Makes the application core (with the multitrack engine brought up), which outlives the main screen.
    using CoreFactory = std::function<AppManager&()>;

    static constexpr double phoneSlideSeconds = 0.2;
    static constexpr double sectionSlideSeconds = double(0.4f);
    static constexpr double blinkSeconds = 0.2;
    static constexpr int stripCloseDelayMs = 100;
    static constexpr int learnCompleteDelayMs = 500;
    static constexpr juce::Point<int> navigationPopoverSize{320, 436};
    static constexpr juce::Point<int> pagePopoverSize{320, 480};
    // The top selector's tags of the section screens' views, left to right.
    enum ViewTag
    {
        calibrationTag = 0,
        toolsTag = 1,
        stompsTag = 2,
        ampTag = 3,
        cabTag = 4,
        postFxTag = 5,
    };

    // Without the launch images the screen starts as it is once they are gone.
    MainViewController(const CoreFactory& makeCore, DeviceClass device, bool showLaunchImages = true);
    // Saves the studio's project (the live rig as its real-time track's preset) and lets the studio go.
    ~MainViewController() override;

    // The edition and the device.
    bool productIsAcoustic() const;
    DeviceClass deviceClass() const { return device; }
    bool isPhone() const { return device != DeviceClass::tablet; }

    // Launch.
    void removeLaunchImageAndPerformNextTasks();
    void displayInitialCalibration();

    // Layout.
    double bottomSelectorHeight() const;
    juce::Rectangle<int> bottomSectionBounds() const;
    juce::AffineTransform transformForLivePanel() const;
    void livePressed();
    void resized() override;

    // Navigation.
    bool topSelectorCanBePressed() override;
    void topSelectorPressed(int index) override;
    bool bottomSelectorCanBePressed(juce::Button& button) override;
    void bottomSelectorSectionPressedPhone(SectionButton& button) override;
    void bottomSelectorSectionPressedPad(SectionButton& button) override;
    void bottomSelectorNewsCirclePressed() override;
    void displayPresets();
    void displaySong();
    void displayLooper();
    void displayDrums();
    void displayTools();
    void displayCalibration();
    void displayStudio();
    void displayTopSectionController(PageFrame& screen, int height);
    void displayNavigationPopover(juce::Component& controller, SectionButton* button);
    void closePopoverForController(juce::Component* controller);
    void closePopover();
    bool popoverShouldDismiss();
    bool looperIsDisabled() override;

    // Sections.
    void displayPostFX();
    void displayCab();
    void displayFeedKill();
    void feedKillButtonPressed();
    void closeStudio();
    void openPostFxSection(bool animated);
    void closePostFxSection(bool animated);
    void openCabSection(bool animated);
    void closeCabSection(bool animated);
    void openFeedKillSection(bool animated);
    void closeFeedKillSection(bool animated);
    bool isCabSectionOpen() const;
    void animateHelpButton();

    // Help and the global menu.
    void helpPressed();
    void updateTooltips();
    void menuPressed(juce::Button* button);
    void menuLongPressed();
    void displayMenu();
    void menuOpened() override;
    void menuClosed() override;
    bool menuShouldRestartFromFirstPage() override { return false; }
    void menuDidUpdateNews(int count) override;

    // Interruptions: a MIDI learn and a freeze of tracks.
    void closeCurrentPopoverBeforeMidiLearn();
    void openLastPopoverAfterMidiLearn();

    // What the screen holds, as a user finds it.
    AppManager& appManager() const { return core; }
    TopSelectorViewController* topSelector() const;
    BottomSelectorViewController& bottomSelector() const;
    LaunchImageViewController* launchImageViewController() const;
    LiveViewController& liveViewController() const;
    MidiLiveAssociation* midiLiveAssociation() const;
    GlobalMenuViewController& globalMenu() const;
    TooltipsViewController& tooltipsViewController() const;
    // The popover up, or null.
    Popover* popover() const;
    // The controller the popover shows (a navigation stack or the drums page), or null.
    juce::Component* presentedController() const;
    PageFrame& toolsViewController() const;
    // The tools page the tools frame shows, which opens the precision tuner.
    ToolsViewController& toolsScreen() const;
    // The looper page; none when the core has no looper manager.
    LooperViewController* looperScreen() const;
    SongViewController& songScreen() const;
    PageFrame& stompViewController() const;
    PageFrame& ampViewController() const;
    // The screens the section frames show.
    AmpViewController& ampScreen() const;
    // The cabinet screen; null in the acoustic edition.
    CabViewController* cabScreen() const;
    PostFXViewController& postFxScreen() const;
    PageFrame* cabViewController() const;
    PageFrame& postFXViewController() const;
    PageFrame& settingsViewController() const;
    PageFrame& presetsViewController() const;
    // The presets panel the presets frame shows.
    PresetsViewController& presetsScreen() const;
    PageFrame& songViewController() const;
    PageFrame& looperViewController() const;
    PageFrame& drumsViewController() const;
    PageFrame& studioViewController() const;
    StudioViewController& studioScreen() const;
    MixerViewController& mixerScreen() const;
    PageFrame* calibrationViewController() const;
    FeedKillViewController* feedKillViewController() const;
    juce::Component* currentTopController() const;
    juce::Component* currentBottomController() const;
    juce::Component* lastControllerBeforeMidiLearn() const;
    SectionButton& helpButton() const;
    SectionButton& liveButton() const;
    SectionButton& menuButton() const;
    // The long press on the menu button (none where the layout has no menu button).
    HoldRecogniser* menuLongPress() const;
    SectionButton& feedKillButton() const;
    StompSelectorButton& ampSelectorButton() const;
    StompSelectorButton& cabSelectorButton() const;
    SectionButton& projectSelectorButton() const;
    GlobalMenuNewsCircle& newsCircle() const;
    juce::Component& mainBackground() const;
    juce::Component& ampBackground() const;
    juce::Component& uiMainWrapper() const;

private:
    struct Screens;
    struct Views;

    // Composition, by step.
    void composeStudio();
    void composeScreens();
    // Loading the view.
    void loadView(bool showLaunchImages);
    void setupViewsiPhone();
    void setupViewsiPad();
    void connectBottomSelector();
    void placePhoneBar();
    void placeTabletViews();
    void setupTooltips();
    void addCommonObservers();
    void addTabletObservers();
    void setupGlobalMenu();
    // Navigation.
    void runPageOperation(int tag);
    void displayPhonePage(juce::Component& page);
    void removePhonePage();
    void displayStackPopover(std::unique_ptr<NavigationStack>& stack, juce::Component& root,
                             SectionButton* button);
    void deselectedAssociatedButton(juce::Component* controller);
    void selectPopoverButtons(SectionButton* button);
    void presentAlert(const char* title, const char* message);
    void calibrationCompleteNotificationObserver();
    PageFrame* topSectionScreen(int index) const;
    // Sections.
    int wrapperWidth() const;
    bool isMainBackgroundAtHome() const;
    void openUpperSection(juce::Component& section, int inX, bool animated);
    void closeUpperSection(juce::Component& section, int outX, bool animated);
    void displayAmpFromStrip();
    void displayCabFromStrip();
    void displayPostFxFromStrip();
    void closeStudioSoon();
    void updateAmpBackground();
    // Help.
    void tooltipsButtonPressedNotificationObserver(const Platform::Notification& notification);
    void displayTooltipsNotificationObserver();
    void displayPhoneTooltips();
    void displayTabletTooltips();
    bool barButtonSelected(SectionButton* button, SectionButton* acousticButton) const;
    // Interruptions.
    void midiGuiLearnStartedObserver();
    void midiGuiLearnSuccessObserver();
    void midiGuiLearnCanceledObserver();
    void delayedSettingLearnComplete();
    void freezeStartedNotificationObserver();
    void freezeEndedNotificationObserver();
    void freezeEnded();

    AppManager& core;
    DeviceClass device;
    std::unique_ptr<Screens> screens;
    std::unique_ptr<Views> views;
    Platform::ScopedObservers observers;
};
