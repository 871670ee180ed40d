/*
 * Places the transport panel for a tablet or a phone and slides the phone's flap between two rest
 * positions.
 */
#include "app/core/InterAppPanel.h"

InterAppPanel::InterAppPanel(bool tablet, bool hostConnected) : hidden(!hostConnected)
{
    if (tablet)
    {
        panelFrame = {{60.0f, 600.0f}, 240.0f, 80.0f};
        radius = 8.0f;
        return;
    }
    // 78 x 240 centred at (39, 300): against the left edge from y 180 to y 420.
    panelFrame = {{shownCentreX - 39.0f, 300.0f - 120.0f}, 78.0f, 240.0f};
    draggable = true;
}

void InterAppPanel::handleFlapDrag(GestureState state, float horizontalVelocity)
{
    if (!draggable || state != GestureState::changed)
        return;
    // Tucked, the 78 wide flap starts at -20 - 39 = -59, which leaves 19 in view to drag it back.
    const float centreX = horizontalVelocity < 0.0f ? tuckedCentreX : shownCentreX;
    panelFrame.origin.x = centreX - panelFrame.width / 2.0f;
    lastSlide = slideSeconds;
}
