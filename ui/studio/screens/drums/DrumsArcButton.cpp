/*
 * Keeps the two looks of a ring-sector button as ready-made images and turns mouse events into
 * delegate calls and a drag. applyChanges renders both images and places the label, and paint
 * picks one of them, so new geometry or fill and stroke colours show after the next applyChanges.
 * A touch runs from mouseDown, which asks whether it may drag, through mouseDrag, which creates
 * the floating shape past the threshold, to mouseUp, which reports either a drag end or a plain
 * touch-up.
 */
#include "ui/studio/screens/drums/DrumsArcButton.h"

#include "ui/kit/AppFont.h"

#include <cmath>

namespace
{
// renderImage multiplies by this and paint divides by it, so both must use the same value for the
// image to fill the bounds exactly.
constexpr float pixelsPerPoint = 2.0f;
// The glows' blur radii, in points, and their offset, which rounds to none on a whole-point grid.
constexpr int fillGlow = 9, strokeGlow = 7;
} // namespace

DrumsArcButton::DrumsArcButton()
{
    setComponentID("DrumsArcButton");
    label.setColour(juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.setFont(appFont(10.0f, true));
    label.setJustificationType(juce::Justification::centred);
    // The label is a child on top of the button, so it has to let touches through for them to
    // reach the button's own handlers.
    label.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(label);
    setPaintingIsUnclipped(false);
}

DrumsArcButton::~DrumsArcButton()
{
    closeDrag();
}

void DrumsArcButton::setLabelText(std::optional<juce::String> newText)
{
    text = std::move(newText);
    // An empty string still counts as a label and keeps the button interactive; std::nullopt turns
    // the touches off.
    interactive = text.has_value();
    label.setText(text ? text->toUpperCase() : juce::String(), juce::dontSendNotification);
}

juce::Image DrumsArcButton::renderImage(juce::Colour stroke, juce::Colour fill, bool pressedState) const
{
    // The null image returned here fails isValid, so paint draws nothing until the button has a
    // size and applyChanges has run again.
    if (getWidth() == 0 || getHeight() == 0) return {};
    const auto pixels = (getLocalBounds().toFloat() * pixelsPerPoint).getSmallestIntegerContainer();
    juce::Image result(juce::Image::ARGB, pixels.getWidth(), pixels.getHeight(), true);
    juce::Graphics g(result);
    // From here on everything is drawn in points: a 100 by 60 button gets a 200 by 120 pixel
    // image, yet the path and the line widths keep their point values.
    g.addTransform(juce::AffineTransform::scale(pixelsPerPoint));
    const auto path = ArcGeometry::outline(arc, getLocalBounds().toFloat().getCentre());
    if (!pressedState)
    {
        g.setColour(fill);
        g.fillPath(path);
        return result;
    }
    // The order makes the layers: the first glow lies under the fill, the second over it but under
    // the stroke that casts it.
    juce::DropShadow(shadow1Color, fillGlow, {}).drawForPath(g, path);
    g.setColour(fill);
    g.fillPath(path);
    juce::Path stroked;
    juce::PathStrokeType(1.0f).createStrokedPath(stroked, path);
    juce::DropShadow(shadow2Color, strokeGlow, {}).drawForPath(g, stroked);
    g.setColour(stroke);
    g.strokePath(path, juce::PathStrokeType(1.0f));
    return result;
}

void DrumsArcButton::applyChanges()
{
    image = renderImage(releasedStrokeColor, releasedFillColor, false);
    highlightedImage = renderImage(pressedStrokeColor, pressedFillColor, true);
    const auto centre = ArcGeometry::labelCentre(arc, getLocalBounds().toFloat().getCentre());
    label.setTransform({});
    label.setBounds(juce::Rectangle<int>(labelSide, labelSide).withCentre(centre.roundToInt()));
    // The rotation turns about the label's centre in the button's coordinates, so it has to be
    // rebuilt whenever that centre moves.
    label.setTransform(juce::AffineTransform::rotation(
        juce::degreesToRadians(ArcGeometry::labelRotationDegrees(arc, labelToInside)), centre.x, centre.y));
    applyStatus();
    repaint();
}

juce::Point<float> DrumsArcButton::polarPointAtDegrees(float degrees, float radius) const
{
    return ArcGeometry::polarPoint(getLocalBounds().toFloat().getCentre(), degrees, radius);
}

ArcGeometry::Polar DrumsArcButton::readFromPolar(juce::Point<float> point) const
{
    return ArcGeometry::readFromPolar(point, {float(getWidth()), float(getHeight())});
}

bool DrumsArcButton::hitTest(int x, int y)
{
    // Refusing points outside the sector lets a touch fall through to a component behind, so
    // several buttons can share the same bounds and each take its own part of the ring.
    return ArcGeometry::contains(arc, readFromPolar({float(x), float(y)}));
}

void DrumsArcButton::setStatus(bool on)
{
    currentStatus = on;
    applyStatus();
}

void DrumsArcButton::applyStatus()
{
    // Without canDrag the status changes the label's colour alone and leaves the highlighted look
    // as it was.
    if (canDrag) setHighlighted(currentStatus);
    setLabelColour(currentStatus ? hiliteTextColor : defaultTextColor);
}

void DrumsArcButton::setHighlighted(bool on)
{
    highlighted = on;
    repaint();
}

void DrumsArcButton::setLabelColour(juce::Colour colour)
{
    label.setColour(juce::Label::textColourId, colour);
}

void DrumsArcButton::paint(juce::Graphics& g)
{
    const auto& look = highlighted ? highlightedImage : image;
    if (look.isValid())
        g.drawImage(look,
                    juce::Rectangle<float>(float(look.getWidth()), float(look.getHeight())) / pixelsPerPoint);
}

juce::Component& DrumsArcButton::drumsRootView()
{
    // For a component without a parent this is the button itself, so the reference is valid even
    // before the button is in a window.
    return *getTopLevelComponent();
}

juce::Point<float> DrumsArcButton::inWindow(const juce::MouseEvent& event)
{
    return event.getEventRelativeTo(&drumsRootView()).position;
}

void DrumsArcButton::mouseDown(const juce::MouseEvent& event)
{
    if (!interactive) return;
    dragStarted = false;
    // The delegate is asked last, so a button with canDrag off never puts the question.
    dragging = canDrag && delegate != nullptr && delegate->onArcButtonCanDrag(*this);
    if (dragging)
    {
        toFront(false);
        touchStartDrag = inWindow(event);
    }
    if (delegate != nullptr) delegate->onArcButtonTouchDown(*this);
}

void DrumsArcButton::mouseDrag(const juce::MouseEvent& event)
{
    if (!interactive || !dragging || !canDrag) return;
    const auto finger = inWindow(event);
    const auto delta = finger - touchStartDrag;
    // Each axis is tested alone: a move of (8, 8) starts nothing although it is over 11 points
    // long, while (0, 11) starts the drag.
    if (anim == nullptr && (std::abs(delta.x) > dragStartDistance || std::abs(delta.y) > dragStartDistance))
        startDrag();
    if (anim == nullptr) return;
    const auto centre = drumsRootView().getLocalPoint(this, getLocalBounds().toFloat().getCentre());
    // Adding the travel to the button's centre keeps the finger at the spot where it took hold:
    // with the centre at (200, 300), a finger going from (210, 290) to (230, 250) puts the shape
    // at (220, 260).
    anim->updateCenter(centre + delta);
    if (delegate != nullptr) delegate->onArcButtonDragMove(*this, finger);
}

void DrumsArcButton::startDrag()
{
    auto& root = drumsRootView();
    anim = std::make_unique<DrumsArcAnim>();
    // The frame and the length in beats are set before setShapeFrom, which needs the frame in
    // place and takes the shape from this button.
    anim->setBounds(root.getLocalArea(this, getLocalBounds()));
    if (delegate != nullptr) magnifyFactor = delegate->lengthInBeatsForArcButton(*this);
    anim->setShapeFrom(*this);
    root.addAndMakeVisible(*anim);
    if (delegate != nullptr) delegate->onArcButtonDragStart(*this, touchStartDrag);
    dragStarted = true;
}

void DrumsArcButton::mouseUp(const juce::MouseEvent& event)
{
    if (!interactive) return;
    if (dragStarted)
    {
        dragging = false;
        dragStarted = false;
        if (!canDrag) return;
        // The floating shape is gone before the delegate hears of the drag's end, so arcAnim() is
        // null inside that call.
        closeDrag();
        if (delegate != nullptr) delegate->onArcButtonDragEnd(*this, inWindow(event));
        return;
    }
    if (delegate != nullptr) delegate->onArcButtonTouchUp(*this);
}

void DrumsArcButton::touchesCancelled()
{
    if (!interactive || !canDrag) return;
    // Here the delegate is told first, so during this call arcAnim() still returns the shape if
    // there is one.
    if (delegate != nullptr) delegate->onArcButtonTouchCancel(*this);
    closeDrag();
}

void DrumsArcButton::closeDrag()
{
    // Deleting the shape also takes it out of the window; with no drag open this does nothing, so
    // it can be called at any time.
    anim.reset();
}

void DrumsArcButton::clear()
{
    closeDrag();
    clearClone();
}
