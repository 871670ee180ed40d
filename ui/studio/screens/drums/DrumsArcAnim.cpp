#include "ui/studio/screens/drums/DrumsArcAnim.h"

#include "ui/studio/screens/drums/DrumsArcButton.h"

DrumsArcAnim::DrumsArcAnim()
{
    setComponentID("DrumsArcAnim");
    setInterceptsMouseClicks(false, false);
}

void DrumsArcAnim::setShapeFrom(DrumsArcButton& button)
{
    shape = button.createComponentSnapshot(button.getLocalBounds(), true, 2.0f);
    repaint();
}

void DrumsArcAnim::updateCenter(juce::Point<float> at)
{
    setCentrePosition(at.roundToInt());
}

void DrumsArcAnim::paint(juce::Graphics& g)
{
    if (shape.isValid()) g.drawImage(shape, getLocalBounds().toFloat());
}
