/*
 * Sorts a press into tap, pan or long press: a recognised gesture marks the press as taken, and
 * the click that follows is then swallowed.
 */
#include "ui/tools/looper/LoopButton.h"

#include <utility>

LoopButton::LoopButton() : juce::Button("loop")
{
    onClick = [this] {
        if (std::exchange(gestureTaken, false)) return;
        if (onTap) onTap();
    };
    pan.onPan = [this](const PanRecogniser::Pan& p) {
        gestureTaken = true;
        if (p.phase == PanRecogniser::Phase::ended && onPanEnded) onPanEnded(p.velocity);
    };
    hold.onHold = [this](juce::Point<float>) {
        gestureTaken = true;
        if (onLongPress) onLongPress();
    };
}

void LoopButton::mouseDown(const juce::MouseEvent& event)
{
    // Clears a mark left by a gesture that ended without a click.
    gestureTaken = false;
    juce::Button::mouseDown(event);
}
