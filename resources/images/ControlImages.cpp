/*
 * Builds the list of recipes for the controls kit, each a name, a size and a function that paints
 * it. Nothing is drawn while the list is built: the painters from the knob, level, switch and
 * digit files are wrapped in lambdas that run when a recipe is painted. Single pictures go through
 * one wrapper that supplies the full image area, while films go through filmRecipe, whose painter
 * also receives a position.
 */
#include "resources/images/ControlImages.h"

#include "resources/images/DigitPainter.h"
#include "resources/images/KnobPainter.h"
#include "resources/images/LevelPainter.h"
#include "resources/images/SwitchPainter.h"

namespace Resources
{
namespace
{
using Paint = std::function<void(juce::Graphics&, juce::Rectangle<float>)>;

// Turns a painter that wants an area into a recipe's painter, which gets the Graphics alone.
ImageRecipe still(std::string name, int width, int height, Paint paint)
{
    // The lambda outlives this call, so it copies the size and the painter; capturing by reference
    // would leave it reading dead parameters.
    return {std::move(name), width, height, [=](juce::Graphics& g) {
                paint(g, {0.0f, 0.0f, float(width), float(height)});
            }};
}

// A knob's one-frame sample (at the middle of its turn) and its film.
void addKnob(std::vector<ImageRecipe>& images, const std::string& name, int size, int frames, KnobLook look)
{
    // The sample shares the film's painter and look, so it matches a film frame at position 0.5.
    images.push_back(still(name + "Sample", size, size,
                           [look](juce::Graphics& g, juce::Rectangle<float> area)
                           { paintKnob(g, area, 0.5f, look); }));
    images.push_back(filmRecipe(name + "Film", size, size, frames,
                                [look](juce::Graphics& g, auto area, float position)
                                { paintKnob(g, area, position, look); }));
}
} // namespace

std::vector<ImageRecipe> controlImages()
{
    std::vector<ImageRecipe> images;
    addKnob(images, "Knob", 56, 101, KnobLook::panel);
    addKnob(images, "KnobSmall", 36, 101, KnobLook::panel);
    addKnob(images, "ChickenHead", 48, 11, KnobLook::chickenHead);
    images.push_back(still("WheelSample", 60, 30, [](auto& g, auto area) { paintWheel(g, area, 0.0f); }));
    images.push_back(filmRecipe("WheelFilm", 60, 30, 30,
                                [](auto& g, auto area, float position) { paintWheel(g, area, position); }));
    images.push_back(
        still("LevelStep", 10, 20, [](auto& g, auto area) { paintLevelSteps(g, area, 1, false); }));
    images.push_back(
        still("LevelStrip", 100, 20, [](auto& g, auto area) { paintLevelSteps(g, area, 10, true); }));
    images.push_back(
        still("LevelStepVertical", 20, 8, [](auto& g, auto area) { paintLevelSteps(g, area, 1, false); }));
    images.push_back(
        still("LevelStripVertical", 20, 160, [](auto& g, auto area) { paintLevelSteps(g, area, 20, true); }));
    images.push_back(
        still("ToggleOff", 40, 60, [](auto& g, auto area) { paintLeverSwitch(g, area, -1.0f); }));
    images.push_back(still("ToggleOn", 40, 60, [](auto& g, auto area) { paintLeverSwitch(g, area, 1.0f); }));
    // Positions 0, 1 and 2 put the lever at 1, 0 and -1, so position 0 matches the lever of
    // ToggleOn and position 2 that of ToggleOff.
    for (int position = 0; position < 3; ++position)
        images.push_back(still("ThreeWay" + std::to_string(position), 40, 60,
                               [position](auto& g, auto area)
                               { paintLeverSwitch(g, area, 1.0f - float(position)); }));
    images.push_back(
        still("SlideSwitchLever", 24, 24, [](auto& g, auto area) { paintSlideLever(g, area, false); }));
    images.push_back(
        still("SlideSwitchLeverOn", 24, 24, [](auto& g, auto area) { paintSlideLever(g, area, true); }));
    images.push_back(still("LedOff", 16, 16, [](auto& g, auto area) { paintLed(g, area, false); }));
    images.push_back(still("LedOn", 16, 16, [](auto& g, auto area) { paintLed(g, area, true); }));
    // The loop follows the digit painter's own list, so a character added there gets an image
    // here. Capturing the bare pointer is enough, since it points to a string literal that lives
    // as long as the program.
    for (const char* character : digitCharacters())
        images.push_back(still(std::string("Digit") + character, 16, 28,
                               [character](auto& g, auto area) { paintDigit(g, area, character); }));
    images.push_back(still("CursorCap", 30, 16, [](auto& g, auto area) { paintCursorCap(g, area); }));
    images.push_back(still("CursorTrack", 8, 160, [](auto& g, auto area) { paintCursorTrack(g, area); }));
    return images;
}

} // namespace Resources
