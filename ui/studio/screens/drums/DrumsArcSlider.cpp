/*
 * Turns the angle a pointer travels around the centre into a value from 0 to 1 and draws that
 * value as lit and dim radial lines. mouseDown records the starting value and angle, and
 * setValueFromTouch works out each new value from those, not from the previous move, so rounding
 * does not build up.
 */
#include "ui/studio/screens/drums/DrumsArcSlider.h"

DrumsArcSlider::DrumsArcSlider()
{
    setComponentID("DrumsArcSlider");
}

void DrumsArcSlider::setValue(float newValue)
{
    const float clamped = juce::jlimit(0.0f, 1.0f, newValue);
    if (clamped == value) return;
    value = clamped;
    repaint();
}

int DrumsArcSlider::litLines() const
{
    // Truncation lights a line once its full share is reached: with 90 lines, 0.5 lights 45 and
    // 0.999 lights 89, so the last needs a value of 1.
    return int(value * float(linesCount));
}

float DrumsArcSlider::lineAngle(int line) const
{
    return startAngle + (endAngle - startAngle) * float(line) / float(linesCount);
}

ArcGeometry::Polar DrumsArcSlider::readFromPolar(juce::Point<float> point) const
{
    return ArcGeometry::readFromPolar(point, {float(getWidth()), float(getHeight())});
}

void DrumsArcSlider::setValueFromTouch(juce::Point<float> point)
{
    if (!startGood) return;
    // The running offset carries whole turns from one move to the next. Going from 350 to 10 gives
    // a difference of -340, so the angle becomes 370 and the offset 360; a next reading of 12 then
    // counts as 372.
    float angle = readFromPolar(point).degrees + lastOffsetAngle;
    const float diff = angle - lastTouchAngle;
    if (diff > 180.0f)
    {
        angle -= 360.0f;
        lastOffsetAngle -= 360.0f;
    }
    else if (diff < -180.0f)
    {
        angle += 360.0f;
        lastOffsetAngle += 360.0f;
    }
    lastTouchAngle = angle;
    // On a scale of 236.5 degrees, a travel of 23.65 from a value of 0.5 gives 0.6.
    setValue(startDragValue + (angle - startDragAngle) / (endAngle - startAngle));
    if (onValueChanged) onValueChanged();
}

juce::Path DrumsArcSlider::lines(int from, int to) const
{
    const juce::Point<float> centre{float(getWidth()) * 0.5f, float(getHeight()) * 0.5f};
    juce::Path path;
    for (int j = from; j < to; ++j)
    {
        path.startNewSubPath(ArcGeometry::polarPoint(centre, lineAngle(j), innerRadius));
        path.lineTo(ArcGeometry::polarPoint(centre, lineAngle(j), outerRadius));
    }
    return path;
}

void DrumsArcSlider::paint(juce::Graphics& g)
{
    const int lit = litLines();
    const juce::PathStrokeType stroke(2.0f);
    if (lit > 0)
    {
        g.setColour(hiliteColor);
        g.strokePath(lines(0, lit), stroke);
    }
    if (lit < linesCount)
    {
        g.setColour(disabledColor);
        g.strokePath(lines(lit, linesCount), stroke);
    }
}

void DrumsArcSlider::mouseDown(const juce::MouseEvent& event)
{
    const auto polar = readFromPolar(event.position);
    startDragValue = value;
    startDragAngle = polar.degrees;
    startGood = polar.radius >= innerRadius && polar.radius <= outerRadius;
    lastTouchAngle = polar.degrees;
    lastOffsetAngle = 0.0f;
    // The angle still equals the starting one, so a press on the ring keeps the value but does
    // call onValueChanged.
    setValueFromTouch(event.position);
}

void DrumsArcSlider::mouseDrag(const juce::MouseEvent& event)
{
    setValueFromTouch(event.position);
}
