/*
 * Draws the section button's image and then its title, both inside one transparency layer while
 * the button is disabled, so image and text dim together.
 */
#include "ui/studio/screens/main/StudioBarButton.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/WidgetsColour.h"

void StudioBarButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    if (!isEnabled()) g.beginTransparencyLayer(disabledOpacity);
    SectionButton::paintButton(g, highlighted && isEnabled(), down && isEnabled());
    if (getButtonText().isNotEmpty())
    {
        g.setColour(isSelected() ? juce::Colours::black : widgetsColour);
        // The title's size follows the height up to 14: a button 30 high gets 12.
        g.setFont(appFont(std::min(14.0f, float(getHeight()) * 0.4f), true));
        g.drawFittedText(getButtonText(), getLocalBounds().reduced(6, 0), juce::Justification::centred, 1);
    }
    if (!isEnabled()) g.endTransparencyLayer();
}
