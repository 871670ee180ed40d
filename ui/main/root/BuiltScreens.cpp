#include "ui/main/root/BuiltScreens.h"

#include "menu/GlobalMenuViewController.h"
#include "ui/amps/AmpContactSheet.h"
#include "ui/amps/AmpViewController.h"
#include "ui/amps/PostFXViewController.h"
#include "ui/amps/cabinet/CabViewController.h"
#include "ui/main/carousel/CarouselScreen.h"
#include "ui/main/controls/ControlsScreen.h"
#include "ui/kit/SectionButton.h"
#include "ui/main/root/MainViewController.h"
#include "ui/stomps/StompContactSheet.h"
#include "ui/stomps/VN4StompViewController.h"
#include "ui/stomps/VN4StompViewControllerDataSourceImpl.h"
#include "ui/studio/screens/main/StudioViewController.h"
#include "ui/studio/screens/mixer/MixerViewController.h"
#include "ui/studio/screens/recorder/RecorderViewController.h"
#include "ui/tools/ToolsViewController.h"
#include "ui/tools/songplayer/SongViewController.h"

namespace
{
// The main screen with the studio on its mixer: on the tablet at the page given, on the phone its strips
// (page 0) or its own master page.
std::unique_ptr<juce::Component> studioOnMixer(const ScreenContext& context, int page)
{
    auto main = std::make_unique<MainViewController>(context.core, deviceClassOf(context.idiom), false);
    main->displayStudio();
    StudioViewController& studio = main->studioScreen();
    if (context.idiom == Idiom::tablet)
    {
        if (studio.shownPage() == nullptr) studio.studioButtonPressed();
        main->mixerScreen().mixerScrollView().setCurrentPage(page, false);
        return main;
    }
    SectionButton& section = studio.button(page == 0 ? "mixerButton" : "masterButton");
    if (!section.isSelected()) studio.displaySection(section);
    return main;
}

// The studio's arrangement: on the tablet its mixer toggle, on the phone its studio section.
void showArrangement(StudioViewController& studio)
{
    if (studio.idiom() == Idiom::tablet)
    {
        if (!studio.button("mixerButton").isSelected()) studio.studioButtonPressed();
        return;
    }
    if (!studio.button("studioButton").isSelected()) studio.displaySection(studio.button("studioButton"));
}

// The tablet's studio reaches the tape recorder page through its mixer: the page by itself over the studio,
// which keeps the studio manager it works with.
struct RecorderOverStudio final : juce::Component
{
    explicit RecorderOverStudio(std::unique_ptr<MainViewController> studio)
        : main(std::move(studio)), page(Idiom::tablet)
    {
        setBounds(main->getBounds());
        addAndMakeVisible(*main);
        page.setBounds(getLocalBounds());
        addAndMakeVisible(page);
    }
    std::unique_ptr<MainViewController> main;
    VN4RecorderViewController page;
};

// The main screen with one of its pages displayed.
std::unique_ptr<juce::Component> mainWithPage(const ScreenContext& context, void (MainViewController::*display)())
{
    auto main = std::make_unique<MainViewController>(context.core, deviceClassOf(context.idiom), false);
    ((*main).*display)();
    return main;
}

// The tape recorder page: shown while no section is selected.
void showRecorder(StudioViewController& studio)
{
    showArrangement(studio);
    studio.displaySection(studio.button("studioButton"));
}
} // namespace

const ScreenRegistry& builtScreens()
{
    static const ScreenRegistry registry = [] {
        ScreenRegistry screens;
        // The root of the window: every page and section screen.
        screens.add("main", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            return std::make_unique<MainViewController>(context.core, deviceClassOf(context.idiom), !context.still);
        });
        // The amp section's model carousel.
        screens.add("carousel", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            return std::make_unique<CarouselScreen>(context.core(), Section::amp, context.idiom);
        });
        // The pedalboard of the four stomp sections, and every stomp panel on one sheet.
        static const VN4StompViewControllerDataSourceImpl stompRegistry;
        screens.add("pedalboard", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            return std::make_unique<VN4StompViewController>(context.core(), stompRegistry, context.idiom);
        });
        screens.add("stomps", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            return std::make_unique<StompContactSheet>(context.core(), stompRegistry, context.idiom);
        });
        // The amp screen, every amp panel on one sheet, and the pedalboard of the two post-effect sections.
        screens.add("amp", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            return std::make_unique<AmpViewController>(context.core(), context.idiom);
        });
        screens.add("amps", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            return std::make_unique<AmpContactSheet>(context.core(), context.idiom);
        });
        // The cabinet screen: the cabinet, its microphones on their stands, the carousels and the preview.
        screens.add("cabinet", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            return std::make_unique<CabViewController>(context.core(), context.idiom);
        });
        screens.add("postfx", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            return std::make_unique<PostFXViewController>(context.core(), stompRegistry, context.idiom);
        });
        // The main screen with the studio open on the arrangement and its channel strip panel, with the
        // studio's projects screen over it, and on the tape recorder page.
        screens.add("studio", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            auto main = std::make_unique<MainViewController>(context.core, deviceClassOf(context.idiom), false);
            main->displayStudio();
            showArrangement(main->studioScreen());
            return main;
        });
        screens.add("recorder", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            auto main = std::make_unique<MainViewController>(context.core, deviceClassOf(context.idiom), false);
            main->displayStudio();
            if (context.idiom == Idiom::phone)
            {
                showRecorder(main->studioScreen());
                return main;
            }
            return std::make_unique<RecorderOverStudio>(std::move(main));
        });
        screens.add("projects", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            auto main = std::make_unique<MainViewController>(context.core, deviceClassOf(context.idiom), false);
            main->displayStudio();
            main->studioScreen().projectsButtonPressed();
            return main;
        });
        // The studio's mixer (the phone's strips) and its master effects page.
        screens.add("mixer", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            return studioOnMixer(context, 0);
        });
        screens.add("masterfx", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            return studioOnMixer(context, 3);
        });
        // The drum screen over the main screen: the pattern ring, the snare and the drum track's lane.
        screens.add("drums", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            return mainWithPage(context, &MainViewController::displayDrums);
        });
        // The precision tuner screen over the main screen, on its studio panel's seismograph.
        screens.add("tuner", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            auto main = std::make_unique<MainViewController>(context.core, deviceClassOf(context.idiom), false);
            ToolsViewController& tools = main->toolsScreen();
            tools.openPrecisionTuner();
            tools.precisionTuner().studioButton().onClick();
            return main;
        });
        // The presets panel over the main screen: its root list above the favourites strip.
        screens.add("presets", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            return mainWithPage(context, &MainViewController::displayPresets);
        });
        // The global menu over the main screen, on the home page of its own content.
        screens.add("menu", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            auto main = std::make_unique<MainViewController>(context.core, deviceClassOf(context.idiom), false);
            main->displayMenu();
            juce::Desktop::getInstance().getAnimator().cancelAnimation(&main->globalMenu().view(), true);
            return main;
        });
        // The looper page over the main screen: its four pads, its buttons and the tempo.
        screens.add("looper", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            return mainWithPage(context, &MainViewController::displayLooper);
        });
        // The song player's page over the main screen, and the tools page with the metronome's controls.
        screens.add("songplayer", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            return mainWithPage(context, &MainViewController::displaySong);
        });
        screens.add("tools", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            return mainWithPage(context, &MainViewController::displayTools);
        });
        // Every kind of control the panels are made of.
        screens.add("controls", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            return std::make_unique<ControlsScreen>(context.idiom);
        });
        return screens;
    }();
    return registry;
}
