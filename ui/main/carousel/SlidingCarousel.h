#pragma once

#include "ui/kit/PanRecogniser.h"
#include "ui/main/carousel/VNCarouselContainer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The parts of a phone screen's carousel that slides down from under its bar: the grey container with its
// side and bottom shadows, and the handle under it (the "CarouselHandle" image), a pan on which is reported
// with its velocity as it begins. Main thread only.
namespace SlidingCarousel
{
void setUpContainer(VNCarouselContainer& container);
std::unique_ptr<PanRecogniser> setUpHandle(juce::ImageComponent& handle,
                                           std::function<void(juce::Point<float> velocity)> dragBegan);
// The black shadow the bar casts below itself (offset 5, radius 8, opacity 0.7), painted over the screen.
void paintBarShadow(juce::Graphics& g, juce::Rectangle<int> bar);
} // namespace SlidingCarousel
