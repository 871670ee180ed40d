/*
 * Keeps a value from 0 to 1, paints it as a fill clipped to an ellipse, and turns a vertical drag
 * into a new value.
 */
#include "ui/tools/looper/LoopMixView.h"

#include <algorithm>

LoopMixView::LoopMixView()
{
    setValue(1.0f);
}

void LoopMixView::setValue(float v)
{
    current = std::clamp(v, 0.0f, 1.0f);
    repaint();
}

juce::Rectangle<float> LoopMixView::filledArea() const
{
    const auto height = float(getHeight());
    return {0.0f, height - height * current, float(getWidth()), height * current};
}

void LoopMixView::paint(juce::Graphics& g)
{
    juce::Path circle;
    circle.addEllipse(getLocalBounds().toFloat());
    g.saveState();
    g.reduceClipRegion(circle);
    g.setColour(juce::Colours::white.withAlpha(0.4f));
    g.fillRect(filledArea());
    g.restoreState();
}

void LoopMixView::mouseDown(const juce::MouseEvent& event)
{
    panPoint = event.position.y;
    lastValue = current;
}

void LoopMixView::mouseDrag(const juce::MouseEvent& event)
{
    if (getWidth() <= 0) return;
    // Screen y grows downwards, hence the minus: at width 100, a press at y 80 with value 0.5,
    // dragged to y 50, gives 0.5 + 30 / 100 = 0.8.
    setValue(lastValue + float(event.position.y - panPoint) * (-1.0f / float(getWidth())));
    // Called here and not in setValue, so a value set from code is not reported back.
    if (onValueChange) onValueChange();
}
