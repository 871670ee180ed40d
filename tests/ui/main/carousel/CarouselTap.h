#pragma once

// A user's pick in a carousel: the row holding the model dragged until its cover is in front, then a tap.
#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/kit/SyntheticPointer.h"
#include "ui/main/carousel/VNCarousel.h"

// Drags the first row holding `model` until its cover is in front, then taps it; the model's cover, or null
// when no row holds it or the drag did not bring it to the front.
inline VNCoverView* dragToAndTap(VNCarousel& carousel, int model)
{
    const juce::Point<int> at = carousel.thumbnailAndFlowIndexesForModel(model);
    if (at.x < 0) return nullptr;
    VNCoverFlowView& row = carousel.flow(at.y);
    juce::Component& root = *row.getTopLevelComponent();
    const float spacing = carousel.thumbnailsSize.x + VNCoverFlowView::coverGap;
    const juce::Point<float> middle = root.getLocalPoint(&row, row.getLocalBounds().getCentre().toFloat());
    SyntheticPointer finger(root);
    finger.drag(middle, {float(row.frontCoverIndex() - at.x) * spacing, 0.0f}, 10, 1, 30);
    runUntil([&row] { return !row.isMoving(); }, 10.0);
    if (row.frontCoverIndex() != at.x) return nullptr;
    finger.tap(middle);
    return row.coverAt(at.x);
}
