/*
 * Builds cable pictures that stretch to their frame and let clicks through, and moves them
 * sideways.
 */
#include "ui/amps/panels/AmpCable.h"

#include "ui/kit/ImageStore.h"

// The caller owns the returned picture and has to add it to a parent to show it.
std::unique_ptr<juce::ImageComponent> makeAmpCable(const std::string& image, juce::Rectangle<int> frame)
{
    auto cable = std::make_unique<juce::ImageComponent>();
    cable->setImage(ImageStore::shared().imageNamed(image).image, juce::RectanglePlacement::stretchToFit);
    cable->setInterceptsMouseClicks(false, false);
    cable->setBounds(frame);
    return cable;
}

void slideCableTo(juce::Component& cable, int x)
{
    cable.setBounds(cable.getBounds().withX(x));
}
