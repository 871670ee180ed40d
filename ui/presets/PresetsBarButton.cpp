/*
 * Sets up a bar button of fixed size from two images in the store.
 */
#include "ui/presets/PresetsBarButton.h"

#include "ui/kit/ImageStore.h"

PresetsBarButton::PresetsBarButton(const std::string& offImage, const std::string& onImage, int width,
                                   int height)
    : juce::ImageButton(offImage)
{
    setComponentID(offImage);
    setClickingTogglesState(false);
    const juce::Image off = ImageStore::shared().imageNamed(offImage).image;
    const juce::Image on = ImageStore::shared().imageNamed(onImage).image;
    // The on image fills the down slot, which JUCE also draws while the toggle state is on.
    setImages(false, true, true, off, 1.0f, {}, off, 1.0f, {}, on, 1.0f, {});
    setSize(width, height);
}
