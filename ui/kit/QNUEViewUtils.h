#pragma once

#include "ui/kit/NamedImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace QNUEViewUtils
{
// The view and everything inside it drawn at its bounds, `scale` pixels per point.
NamedImage snapshotOfView(juce::Component& view, float scale);
} // namespace QNUEViewUtils
