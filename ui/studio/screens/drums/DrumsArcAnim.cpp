/*
 * Draws a ring sector that morphs into a level bar as the component is moved up or down.
 * setShapeFrom must come first: it takes the button's geometry and text and notes the starting
 * height. Each updateCenter then moves the component, and updateShape turns the vertical distance
 * into a position from 0 to 1 that drives the outline and the label. The fade-in runs beside this
 * on the timer and touches only the alpha.
 */
#include "ui/studio/screens/drums/DrumsArcAnim.h"

#include "app/storage/DeviceInfo.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ImageStore.h"
#include "ui/studio/screens/drums/DrumsArcButton.h"

namespace
{
constexpr int labelSide = 120;
constexpr int fadeInMs = 100, fadeFrameMs = 20;
// The outline is taken 45 degrees wide, whatever the button's own size.
constexpr float shapeDegrees = 45.0f;
// Half of shapeDegrees, the angle between an arc's tangent at its end and its chord.
constexpr float turnDegrees = 22.5f;
constexpr int margin = 100;
const juce::Colour fillColour = juce::Colour::fromFloatRGBA(1.0f, 0.635f, 0.129f, 1.0f);
const juce::Colour fillGlow = juce::Colour::fromFloatRGBA(1.0f, 0.778f, 0.149f, 1.0f);
const juce::Colour strokeColour = juce::Colour::fromFloatRGBA(0.975f, 0.552f, 0.115f, 1.0f);
const juce::Colour strokeGlow = juce::Colour::fromFloatRGBA(1.0f, 0.0f, 0.066f, 1.0f);

float middle(const DrumsArcAnim::Source& s)
{
    return s.arc.startDegrees + s.arc.sizeDegrees * 0.5f;
}

float middleRadius(const DrumsArcAnim::Source& s)
{
    return (s.arc.innerRadius + s.arc.outerRadius) * 0.5f;
}

juce::Point<float> polar(juce::Point<float> p, float degrees, float radius)
{
    return ArcGeometry::polarPoint(p, degrees, radius);
}
} // namespace

DrumsArcAnim::Outline DrumsArcAnim::outlineAt(const Source& source, juce::Point<float> c, float a, bool large)
{
    const float s = source.arc.startDegrees, mid = middle(source), rMid = middleRadius(source);
    const float rIn = source.arc.innerRadius, rOut = source.arc.outerRadius, m = source.magnifyFactor;
    const bool lowerHalf = mid < 180.0f;
    // The sector turns about its own middle point towards pointing down (lower half) or up.
    const float g = a * ((lowerHalf ? 90.0f : 270.0f) - mid);
    // Finds the turned sector's centre by walking back from the fixed middle point, so at g = 0 it
    // equals c. A sector with its middle at 22.5 has g = 67.5 at a = 1, which brings that middle
    // to 90, straight down.
    const auto o = polar(polar(c, mid, rMid), mid + 180.0f + g, rMid);
    // The stretch happens in the last quarter.
    const float v = a > 0.75f ? (a - 0.75f) * 4.0f : 0.0f;
    // A full turn puts the start corners on the right in the lower half but on the left in the
    // upper half, so the offsets change sign to keep pushing outwards.
    const float sigma = lowerHalf ? 1.0f : -1.0f;
    const float n = large ? 2.0f : 10.0f, w = large ? 20.0f : 14.0f;
    // The spread moves outer and inner corners apart by 2n in all at a = 1: 4 when large,
    // otherwise 20. The magnify stretch is still 0 at a = 0.75, half at 0.875 and full at 1.
    const float outerStretch = m * sigma * v, spread = -sigma * n * a, innerStretch = m * sigma * v + w * sigma * a;
    Outline outline;
    auto& p = outline.corners;
    p[0] = polar(o, s + g, rOut) + juce::Point<float>(outerStretch, -spread);
    p[1] = polar(o, s + shapeDegrees + g, rOut) + juce::Point<float>(-outerStretch, -spread);
    p[2] = polar(o, s + shapeDegrees + g, rIn) + juce::Point<float>(-innerStretch, spread);
    p[3] = polar(o, s + g, rIn) + juce::Point<float>(innerStretch, spread);
    // The control points start on the arc's tangents and turn towards the chord, straight at a = 1.
    const float forward = s + 90.0f + g + turnDegrees * a, backward = s - 45.0f + g - turnDegrees * a;
    outline.controls = {polar(p[0], forward, 25.0f), polar(p[1], backward, 25.0f), polar(p[2], backward, 12.5f),
                        polar(p[3], forward, 12.5f)};
    return outline;
}

juce::Path DrumsArcAnim::Outline::path() const
{
    juce::Path path;
    path.startNewSubPath(corners[0]);
    // The corners run along the outer edge, across, then back along the inner edge; the controls
    // must keep the same order.
    path.cubicTo(controls[0], controls[1], corners[1]);
    path.lineTo(corners[2]);
    path.cubicTo(controls[2], controls[3], corners[3]);
    path.closeSubPath();
    return path;
}

juce::Point<float> DrumsArcAnim::labelCentreAt(const Source& source, juce::Point<float> c, float a)
{
    return polar(c, middle(source), middleRadius(source) - 2.0f - 5.0f * a);
}

float DrumsArcAnim::labelRotationAt(const Source& source, float a)
{
    const float q = middle(source) + (source.labelToInside ? 90.0f : 270.0f);
    // Every label ends upright at 360. From q = 157.5 it passes 258.75 at a = 0.5; a q above 360,
    // such as 382.5, turns back instead.
    return q + a * (360.0f - q);
}

DrumsArcAnim::DrumsArcAnim()
{
    setComponentID("DrumsArcAnim");
    // Clicks pass through to whatever lies beneath the shape.
    setInterceptsMouseClicks(false, false);
    setPaintingIsUnclipped(true);
    label.setText("Label", juce::dontSendNotification);
    label.setFont(appFont(10.0f, true));
    label.setJustificationType(juce::Justification::centred);
    label.setColour(juce::Label::textColourId, juce::Colour(43, 45, 47));
    label.setInterceptsMouseClicks(false, false);
    label.setSize(labelSide, labelSide);
    addAndMakeVisible(label);
    // Handed to outlineAt as its large flag by paint.
    is4inch = ImageStore::shared().idiom() == Idiom::tablet || !QNUEDeviceInfo::isiPhone4ScreenSize();
}

// Grows the bounds the component already has, so they must be set to the button's frame before
// each call; otherwise the margins add up, and a width of 80 becomes 280, then 480.
void DrumsArcAnim::setShapeFrom(DrumsArcButton& button)
{
    // Room around the button's frame, about the same centre, for the turned and stretched bar and its glow.
    setBounds(getBounds().expanded(margin));
    animPosition = 0.0f;
    // Kept in the parent's coordinates, as updateShape measures it, so moving the component shows
    // up as a distance.
    startPosition = centre().y + float(getY());
    source = {button.arc, button.labelToInside, button.magnifyFactor};
    label.setText(button.labelText().value_or(juce::String()).toUpperCase(), juce::dontSendNotification);
    updateShape();
    setAlpha(0.0f);
    startTimer(fadeFrameMs);
}

// The fade-in runs on its own: the finger moves the shape meanwhile.
void DrumsArcAnim::timerCallback()
{
    // Each tick adds 0.2, so the shape is opaque after about five ticks.
    setAlpha(std::min(1.0f, getAlpha() + float(fadeFrameMs) / float(fadeInMs)));
    if (getAlpha() >= 1.0f) stopTimer();
}

void DrumsArcAnim::updateCenter(juce::Point<float> at)
{
    setCentrePosition(at.roundToInt());
    // Must follow the move, because the position is worked out from the new bounds.
    updateShape();
}

void DrumsArcAnim::updateShape()
{
    const float centreY = float(getY()) + centre().y;
    // Up and down count alike and sideways movement not at all; travel beyond fullChangeDistance
    // stays at 1.
    animPosition = juce::jlimit(0.0f, 1.0f, std::abs(centreY - startPosition) / fullChangeDistance);
    repaint();
    const auto at = labelCentreAt(source, centre(), animPosition);
    label.setTransform({});
    label.setBounds(juce::Rectangle<int>(labelSide, labelSide).withCentre(at.roundToInt()));
    // A component's transform works in its parent's coordinates, so the pivot is the label's
    // centre there.
    label.setTransform(juce::AffineTransform::rotation(juce::degreesToRadians(labelRotationAt(source, animPosition)),
                                                       at.x, at.y));
}

void DrumsArcAnim::paint(juce::Graphics& g)
{
    const auto path = outlineAt(source, centre(), animPosition, is4inch).path();
    // Drawn before the fill, which covers the inner part of the glow and leaves the halo around
    // the edge.
    juce::DropShadow(fillGlow, 8, {}).drawForPath(g, path);
    g.setColour(fillColour);
    g.fillPath(path);
    // The stroke glows along the outline only, not over the fill.
    juce::Path stroked;
    // The stroke is made a path of its own so that the shadow can follow it.
    juce::PathStrokeType(1.0f).createStrokedPath(stroked, path);
    juce::DropShadow(strokeGlow, 7, {}).drawForPath(g, stroked);
    g.setColour(strokeColour);
    g.fillPath(stroked);
}
