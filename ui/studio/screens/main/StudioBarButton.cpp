#include "ui/studio/screens/main/StudioBarButton.h"

void StudioBarButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    if (isEnabled()) return SectionButton::paintButton(g, highlighted, down);
    g.beginTransparencyLayer(disabledOpacity);
    SectionButton::paintButton(g, false, false);
    g.endTransparencyLayer();
}
