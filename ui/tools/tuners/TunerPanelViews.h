#pragma once

#include "ui/kit/ImageStore.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What the precision tuner's panels do to their plain views.

// Shows a named image stretched over the view, which takes no touches; a missing image leaves it empty.
inline void showTunerImage(juce::ImageComponent& view, const char* name)
{
    view.setImage(ImageStore::shared().imageNamed(name).image, juce::RectanglePlacement::stretchToFit);
    view.setInterceptsMouseClicks(false, false);
}

// Sets the alpha at once: a fade still running would take it back.
inline void setAlphaNow(juce::Component& view, float alpha)
{
    juce::Desktop::getInstance().getAnimator().cancelAnimation(&view, false);
    view.setAlpha(alpha);
}
