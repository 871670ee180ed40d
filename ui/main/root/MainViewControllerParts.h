#pragma once

// What the main screen owns, shared by the files of its concerns.
#include "menu/GlobalMenuViewController.h"
#include "menu/messages/AdsNewsSource.h"
#include "menu/messages/AdsViewController.h"
#include "ui/kit/HoldRecogniser.h"
#include "ui/kit/NavigationStack.h"
#include "ui/kit/OneShotTimer.h"
#include "ui/kit/Popover.h"
#include "ui/kit/TooltipsViewController.h"
#include "ui/main/bottom/BottomSelectorViewController.h"
#include "ui/main/learn/MidiLiveAssociation.h"
#include "ui/main/live/LiveViewController.h"
#include "ui/main/root/FxRecAlertOverlay.h"
#include "ui/main/root/LaunchImageViewController.h"
#include "ui/main/root/MainViewController.h"
#include "ui/main/root/PageFrame.h"
#include "ui/main/root/TopSelectorViewController.h"
#include "ui/amps/AmpViewController.h"
#include "ui/amps/PostFXViewController.h"
#include "ui/amps/cabinet/CabViewController.h"
#include "ui/stomps/VN4StompViewController.h"
#include "ui/stomps/VN4StompViewControllerDataSourceImpl.h"
#include "ui/studio/screens/drums/DrumsViewController.h"
#include "ui/presets/PresetsViewController.h"
#include "ui/tools/ToolsViewController.h"
#include "ui/tools/looper/LooperViewController.h"
#include "ui/tools/songplayer/SongViewController.h"
#include "ui/tools/tuners/LiveTunerViewController.h"
#include "ui/studio/screens/main/StudioViewController.h"
#include "ui/studio/screens/mixer/MixerViewController.h"
#include "ui/studio/screens/recorder/RecorderViewController.h"

class StudioSettingsAdapter;
class VNStudioExportManager;

// The screens and managers, made in the composition's order. The pages come before the navigation stacks
// that show them, so that the stacks let them go first.
struct MainViewController::Screens
{
    Screens();
    ~Screens();

    std::unique_ptr<StudioSettingsAdapter> studioSettings;
    std::shared_ptr<VNStudioExportManager> exports;
    StudioManager* studio = nullptr;
    std::unique_ptr<BottomSelectorViewController> bottomSelector;
    PageFrame tools{"ToolsViewController", toolsTag};
    std::unique_ptr<ToolsViewController> toolsScreen;
    PageFrame stomp{"VN4StompViewController", stompsTag};
    // The pedalboard in the stomps' page, and the panel registry it shares with the post-effect screen.
    VN4StompViewControllerDataSourceImpl stompDataSource;
    std::unique_ptr<VN4StompViewController> pedalboard;
    PageFrame amp{"AmpViewController", ampTag};
    std::unique_ptr<AmpViewController> ampScreen;
    std::unique_ptr<PageFrame> calibration, cab;
    std::unique_ptr<CabViewController> cabScreen;
    std::unique_ptr<FeedKillViewController> feedKill;
    PageFrame postFx{"PostFXViewController", postFxTag};
    std::unique_ptr<PostFXViewController> postFxScreen;
    PageFrame settings{"SettingsViewController"};
    PageFrame presets{"PresetsViewController"};
    std::unique_ptr<PresetsViewController> presetsScreen;
    PageFrame song{"SongViewController"};
    std::unique_ptr<SongViewController> songScreen;
    PageFrame looper{"LooperViewController"};
    std::unique_ptr<LooperViewController> looperScreen;
    PageFrame drums{"DrumsViewController"};
    std::unique_ptr<DrumsViewController> drumsScreen;
    PageFrame studioPage{"StudioViewController"};
    // The mixer with its track input and master pages, shown by the studio screen (which goes first).
    std::unique_ptr<MixerViewController> mixer;
    std::unique_ptr<StudioViewController> studioScreen;
    // The studio's tape recorder page, shown by the studio's screen.
    std::unique_ptr<VN4RecorderViewController> recorder;
    std::unique_ptr<LiveViewController> live;
    std::unique_ptr<LiveTunerViewController> liveTuner;
    // The FX/REC alert over each rig screen (live, pedalboard, amp, cabinet); they go before their screens.
    std::vector<std::unique_ptr<FxRecAlertOverlay>> fxRecAlerts;
    std::unique_ptr<LaunchImageViewController> launch;
    // Phones: the song page's stack. Tablets: the popovers' stacks, made at their first display.
    std::unique_ptr<NavigationStack> songNavigation;
    std::unique_ptr<NavigationStack> presetsPopover, toolsPopover, songPopover, looperPopover,
        calibrationPopover;
    std::unique_ptr<MidiLiveAssociation> learn;
    // The messages manager's news, for the menu's news page; it outlives the menu.
    std::unique_ptr<AdsNewsSource> news;
    std::unique_ptr<GlobalMenuViewController> menu;
};

// The main screen's own views and its navigation state.
struct MainViewController::Views
{
    // The layout: backgrounds, buttons, the selectors and the screens placed in it.
    juce::Component mainWrapper;
    std::unique_ptr<TopSelectorViewController> topSelector;
    SectionButton help{"HelpButton", 0};
    SectionButton menu{"MenuButton", 0};
    SectionButton live{"LiveButton", 0};
    SectionButton feedKill{"FeedKillButton", 0};
    // The amp selector shows the amp's name, which the amp screen gives it.
    StompSelectorButton ampSelector{index(Section::amp)};
    // The cabinet selector shows the cabinet's name, which the cabinet screen gives it.
    StompSelectorButton cabSelector{index(Section::cab)};
    SectionButton projectSelector{"ProjectSelectorButton", 0};
    juce::ImageComponent mainBackground{"mainBackground"};
    juce::ImageComponent ampBackground{"ampBackground"};
    GlobalMenuNewsCircle news;
    TooltipsViewController tooltips;
    std::unique_ptr<Popover> popover;
    juce::Component::SafePointer<juce::Component> currentTop, currentBottom, lastBeforeLearn;
    juce::Component::SafePointer<SectionButton> currentBottomButton;
    // The long press on the menu button (the phone's own, the tablet's in the bottom bar); the tap its
    // release makes opens nothing.
    std::unique_ptr<HoldRecogniser> menuHold;
    bool menuHeld = false;
    bool initialCalibrationDisplayed = true;
    // The end of the launch images, the studio's close after a strip request, a learn's completion.
    OneShotTimer launchEnd, studioClose, learnComplete;
    // Made on the main thread, copied by work handed to it from others.
    juce::Component::SafePointer<MainViewController> self;
};
