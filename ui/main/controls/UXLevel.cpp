/*
 * Keeps one number, the count of lit steps, and shows it by sizing a clipping child over the strip
 * image. Touches and values set from code meet in the same clamp, are stored, and are then drawn
 * by `displaceFilmForCurrentValue`, which subclasses override to adjust the count before it shows.
 * Step length and step count come from the images, so until a strip is given the count stays 0 and
 * nothing is drawn. Resizing derives the step count again and puts the value back.
 */
#include "ui/main/controls/UXLevel.h"

#include <cmath>

void UXLevel::setLevelImages(const NamedImage& step, const NamedImage& stripImage)
{
    sensibility = 1.0f;
    horizontal = step.isValid() && stripImage.isValid() && step.height() == stripImage.height();
    ratio = horizontal ? step.width() : step.height();
    if (stripImage.isValid() && ratio >= 1.0f)
    {
        // Step length is cut to whole pixels, and the strip's length divided by it gives the
        // steps: a 200-pixel strip with 10-pixel steps has 20, so the range is 19 when one stays
        // lit at zero.
        stepLength = static_cast<int>(ratio);
        steps = static_cast<int>(horizontal ? stripImage.width() : stripImage.height()) / stepLength;
        strip = std::make_unique<juce::ImageComponent>();
        strip->setImage(stripImage.image, juce::RectanglePlacement::stretchToFit);
        strip->setBounds(stripImage.pointBounds().toNearestInt());
        strip->setInterceptsMouseClicks(false, false);
        clipper = std::make_unique<juce::Component>();
        clipper->setBounds(step.pointBounds().toNearestInt());
        clipper->setInterceptsMouseClicks(false, false);
        clipper->addAndMakeVisible(*strip);
        addAndMakeVisible(*clipper);
    }
    setImage(State::normal, {});
    setImage(State::highlighted, {});
    displaceFilmForCurrentValue();
}

float UXLevel::value() const
{
    if (prefersIntegerControlValues) return current;
    return range() > 0 ? current / static_cast<float>(range()) : 0.0f;
}

void UXLevel::setValue(float value)
{
    setSteps(prefersIntegerControlValues ? value : value * static_cast<float>(range()));
}

float UXLevel::clampedSteps(float count) const
{
    // Without a strip the range is -1 when a step shows at zero; the upper limit is held at 0 so
    // that the limits stay in order.
    return juce::jlimit(0.0f, static_cast<float>(std::max(range(), 0)), count);
}

void UXLevel::setSteps(float count)
{
    const float clamped = clampedSteps(count);
    if (clamped == current) return;
    current = clamped;
    displaceFilmForCurrentValue();
}

void UXLevel::updateValue(float count, bool forward, bool force)
{
    const float clamped = clampedSteps(count);
    if (clamped != current)
    {
        // Stored and drawn before the event goes out, so a listener that reads `value()` gets the
        // new value, including any snapping done while drawing.
        current = clamped;
        displaceFilmForCurrentValue();
        if (forward) sendValueChanged();
    }
    else if (forward && force)
    {
        sendValueChanged();
    }
}

void UXLevel::displaceFilmForCurrentValue()
{
    if (!hasStrip()) return;
    strip->setTopLeftPosition(strip->getX(), 0);
    const int h = stepLength;
    // Part steps are dropped: a count of 3.7 with one step lit at zero lights 4.
    const int lit = static_cast<int>(current) + showsAtZeroOffset();
    const int unlit = steps - lit;
    const juce::Rectangle<int> frame = clipper->getBounds();
    if (horizontal && !isBackwards)
    {
        clipper->setBounds(frame.withX(0).withWidth(lit * h));
    }
    else if (horizontal)
    {
        // The strip moves back by as much as the clipper moves forward, so the picture stays in
        // place: with 10 steps of 20 pixels and 4 lit, the clipper starts at 120 and the strip at
        // -120.
        clipper->setBounds(frame.withX(unlit * h).withWidth(lit * h));
        strip->setTopLeftPosition(-unlit * h, 0);
    }
    else
    {
        clipper->setBounds(frame.withY(isBackwards ? 0 : unlit * h).withHeight(lit * h));
    }
}

void UXLevel::mouseDown(const juce::MouseEvent& event)
{
    if (doubleTapSetsValueApply(event)) return;
    firstTouchWhere = event.getEventRelativeTo(this).position;
    if (!beginTrackingIsRelative && ratio > 0.0f)
    {
        const float along =
            horizontal ? firstTouchWhere.x : static_cast<float>(getHeight()) - firstTouchWhere.y;
        // Forced, so touching the step that is already set still sends value-changed. In a
        // vertical level 200 high with steps of 20, a touch at y = 130 lies 70 from the bottom and
        // gives step 3.
        updateValue(std::trunc(along / ratio), true, true);
    }
    // Read after the jump, so a drag goes on from the touched step.
    firstTouchValue = static_cast<int>(current);
}

void UXLevel::mouseDrag(const juce::MouseEvent& event)
{
    if (ratio <= 0.0f) return;
    const juce::Point<float> where = event.getEventRelativeTo(this).position;
    const juce::Point<float> moved = where - firstTouchWhere;
    const float across = horizontal ? std::trunc(firstTouchWhere.y) - std::trunc(where.y)
                                    : std::trunc(firstTouchWhere.x) - std::trunc(where.x);
    // Each point of distance across the axis adds one percent to the travel of a step.
    const float travel = (1.0f + 0.01f * std::abs(across)) * ratio;
    const float along = horizontal ? moved.x : -moved.y;
    // Worked out from the start of the touch, not from the last event, so no error builds up. With
    // steps of 20, dragging 60 along the axis adds 3 steps, but only 2 when the finger is also 50
    // across it, as a step then takes 30.
    updateValue(static_cast<float>(firstTouchValue) + along * sensibility / travel, true, false);
}

// A level's touch end sends nothing and stops no timer, as it starts none.
void UXLevel::mouseUp(const juce::MouseEvent&) {}

void UXLevel::resized()
{
    if (!hasStrip()) return;
    // The fraction depends on the range, so it has to be read before the step count changes.
    const float before = value();
    strip->setBounds(getLocalBounds());
    if (!horizontal) clipper->setSize(getWidth(), clipper->getHeight());
    steps = (horizontal ? getWidth() : getHeight()) / stepLength;
    setValue(before);
    // `setSteps` draws nothing when the count is unchanged, yet the new bounds need the clipper
    // placed again.
    displaceFilmForCurrentValue();
}
