#include "ui/main/root/BuiltScreens.h"

#include "ui/main/carousel/CarouselScreen.h"
#include "ui/main/controls/ControlsScreen.h"
#include "ui/main/root/MainViewController.h"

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
        // Every kind of control the panels are made of.
        screens.add("controls", [](const ScreenContext& context) -> std::unique_ptr<juce::Component> {
            return std::make_unique<ControlsScreen>(context.idiom);
        });
        return screens;
    }();
    return registry;
}
