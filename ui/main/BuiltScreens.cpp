#include "ui/main/BuiltScreens.h"

#include "ui/main/carousel/CarouselScreen.h"

const ScreenRegistry& builtScreens()
{
    static const ScreenRegistry registry = [] {
        ScreenRegistry screens;
        // The amp section's model carousel.
        screens.add("carousel", [](AppManager& core, Idiom idiom) -> std::unique_ptr<juce::Component> {
            return std::make_unique<CarouselScreen>(core, Section::amp, idiom);
        });
        return screens;
    }();
    return registry;
}
