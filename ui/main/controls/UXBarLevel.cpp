/*
 * Shows one step by sizing the clipper to it and moving it to the truncated value.
 */
#include "ui/main/controls/UXBarLevel.h"

void UXBarLevel::displaceFilmForCurrentValue()
{
    if (!hasStrip()) return;
    const int at = static_cast<int>(currentValue());
    const int h = oneHeight();
    const juce::Rectangle<int> frame = clipperView().getBounds();
    if (isRight())
    {
        stripView().setTopLeftPosition(-at * h, stripView().getY());
        clipperView().setBounds(frame.withX(at * h).withWidth(h));
    }
    else
    {
        // With 10 steps of 8 points, value 3 gives y = 6 * 8 = 48.
        clipperView().setBounds(frame.withY((filmCount() - 1 - at) * h).withHeight(h));
    }
}
