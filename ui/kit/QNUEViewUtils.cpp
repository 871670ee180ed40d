/*
 * Renders a component to an image, kept together with its scale.
 */
#include "ui/kit/QNUEViewUtils.h"

namespace QNUEViewUtils
{

NamedImage snapshotOfView(juce::Component& view, float scale)
{
    return {view.createComponentSnapshot(view.getLocalBounds(), true, scale), scale};
}

} // namespace QNUEViewUtils
