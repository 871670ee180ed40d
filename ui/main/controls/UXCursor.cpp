/*
 * Keeps one position from 0 to 1 and derives the cap's rectangle from it at each paint, so no
 * pixel offset is stored. `setValue` and drags both go through `setPosition`, whose result tells a
 * drag whether to send value-changed.
 */
#include "ui/main/controls/UXCursor.h"

#include <algorithm>

UXCursor::UXCursor(Axis cursorAxis) : axis(cursorAxis) {}

void UXCursor::setCursorImages(const NamedImage& track, const NamedImage& cap)
{
    trackImage = track;
    capImage = cap;
    repaint();
}

void UXCursor::setValue(float value)
{
    setPosition(value);
}

bool UXCursor::setPosition(float value)
{
    const float clamped = juce::jlimit(0.0f, 1.0f, value);
    // A drag past an end clamps to the same number again, so it neither repaints nor sends an
    // event.
    if (clamped == position) return false;
    position = clamped;
    repaint();
    return true;
}

void UXCursor::setDisplayValueText(const std::string& newText)
{
    text = newText;
    repaint();
}

float UXCursor::travel() const
{
    return axis == Axis::horizontal ? static_cast<float>(getWidth()) - capImage.width()
                                    : static_cast<float>(getHeight()) - capImage.height();
}

juce::Rectangle<float> UXCursor::capBounds() const
{
    const juce::Rectangle<float> cap = capImage.pointBounds();
    const juce::Point<float> centre = getLocalBounds().toFloat().getCentre();
    // A cap longer than the control has negative travel, held at 0 here. A 40-point cap on a
    // 200-point track at 0.25 starts at 0.25 * 160 = 40.
    const float along = position * std::max(travel(), 0.0f);
    return axis == Axis::horizontal
               ? cap.withPosition(along, centre.y - cap.getHeight() / 2.0f)
               : cap.withPosition(centre.x - cap.getWidth() / 2.0f,
                                  static_cast<float>(getHeight()) - cap.getHeight() - along);
}

void UXCursor::paint(juce::Graphics& g)
{
    if (trackImage.isValid())
    {
        const juce::Rectangle<float> track =
            trackImage.pointBounds().withCentre(getLocalBounds().toFloat().getCentre());
        g.drawImage(trackImage.image, track, juce::RectanglePlacement::stretchToFit);
    }
    if (capImage.isValid()) g.drawImage(capImage.image, capBounds(), juce::RectanglePlacement::stretchToFit);
    if (!text.empty())
    {
        g.setColour(juce::Colours::white);
        g.drawText(juce::String::fromUTF8(text.c_str()), capBounds(), juce::Justification::centred, false);
    }
}

void UXCursor::mouseDown(const juce::MouseEvent& event)
{
    touchStart = event.getEventRelativeTo(this).position;
    valueAtTouchStart = position;
    UXButton::mouseDown(event);
}

void UXCursor::mouseDrag(const juce::MouseEvent& event)
{
    const juce::Point<float> moved = event.getEventRelativeTo(this).position - touchStart;
    stopTimerIfMovedBy(moved);
    // Guards the division below when the cap has no room to move.
    if (travel() <= 0.0f) return;
    // Screen y grows downwards, so vertical movement is negated: 40 points up over 160 of travel
    // adds 0.25 to the value at touch start.
    const float along = axis == Axis::horizontal ? moved.x : -moved.y;
    if (setPosition(valueAtTouchStart + along / travel())) sendValueChanged();
}
