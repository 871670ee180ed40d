/*
 * Snaps the fader's fraction both when it is read and when it is set, while the cap itself may
 * stand between positions until the touch ends.
 */
#include "ui/main/controls/UXLevelCursorTrigger.h"

#include <cmath>

float UXLevelCursorTrigger::snapped(float fraction) const
{
    // One position leaves no space to divide by. With 5 positions, 0.6 is 2.4 spaces, rounds to 2
    // and gives 0.5.
    if (positions < 2) return fraction;
    const auto spaces = static_cast<float>(positions - 1);
    return std::round(fraction * spaces) / spaces;
}

float UXLevelCursorTrigger::value() const
{
    return snapped(UXLevelCursor::value());
}

void UXLevelCursorTrigger::setValue(float value)
{
    const float fraction =
        integerValues && positions >= 2 ? value / static_cast<float>(positions - 1) : value;
    UXLevelCursor::setValue(snapped(fraction));
}

void UXLevelCursorTrigger::mouseUp(const juce::MouseEvent& event)
{
    // The cap settles before the base handles the end of the touch.
    setPosition(value());
    UXLevelCursor::mouseUp(event);
}
