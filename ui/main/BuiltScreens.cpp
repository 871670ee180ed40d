#include "ui/main/BuiltScreens.h"

#include "ui/main/carousel/CarouselScreen.h"
#include "ui/main/controls/ControlsScreen.h"

const ScreenRegistry& builtScreens()
{
    static const ScreenRegistry registry = [] {
        ScreenRegistry screens;
        // The amp section's model carousel.
        screens.add("carousel", [](AppManager& core, Idiom idiom) -> std::unique_ptr<juce::Component> {
            return std::make_unique<CarouselScreen>(core, Section::amp, idiom);
        });
        // Every kind of control the panels are made of.
        screens.add("controls", [](AppManager&, Idiom idiom) -> std::unique_ptr<juce::Component> {
            return std::make_unique<ControlsScreen>(idiom);
        });
        return screens;
    }();
    return registry;
}
