#pragma once

#include "resources/images/ImageRecipe.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <string>
#include <vector>

namespace Resources
{

// The pedalboard's images: the tablet's top bar, the phone's carousel handle and the buttons (post effects,
// feedback killer, bypass, plus), each button in its normal and its "_selected" state.
std::vector<ImageRecipe> pedalboardImages();

// The buttons of the section screens, each in its normal and its "_selected" state: a round button with a
// symbol drawn in the widgets' colour (the colours swapped when selected), and a tab at the screen's edge
// with its title running upwards.
void addSymbolButton(std::vector<ImageRecipe>& images, const std::string& name,
                     std::function<juce::Path(juce::Rectangle<float>)> symbol);
void addEdgeTab(std::vector<ImageRecipe>& images, const std::string& name, const std::string& title);
// The symbols: the bypass's power sign and the plus.
juce::Path powerSign(juce::Rectangle<float> box);
juce::Path plusSign(juce::Rectangle<float> box);

} // namespace Resources
