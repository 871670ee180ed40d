#pragma once

#include "app/core/ModelFace.h"
#include "resources/images/CoverFace.h"

#include <juce_graphics/juce_graphics.h>

// The carousels' thumbnails: a pedal, an empty slot, an amp head, a cabinet or a microphone, drawn from
// the model's face. A lit pedal shows its lamp on; the phone's amp shows the control panel alone.
namespace Resources
{

void paintCover(juce::Graphics& g, juce::Rectangle<float> area, const CoverFace& face, ThumbnailMark variant);

} // namespace Resources
