/*
 * Holds a control's value, lit state and images, and turns mouse input into owner callbacks. A
 * press starts the hold timer and sends touch-down; the release stops the timer, then sends
 * touch-up-inside if it lands within the bounds. These base handlers leave the value alone: the
 * double-tap and single-tap functions change it when something calls them. Value changes pass
 * through setValue, which also sets the lighting that picks the image to paint.
 */
#include "ui/kit/UXButton.h"

#include "ui/kit/ImageTint.h"

#include <cmath>

namespace
{
// Half the side of the square a second tap must fall in.
constexpr float doubleTapReach = 64.5f;
// How far a touch may move before a hold turns into a drag.
constexpr float holdSlop = 7.0f;
} // namespace

UXButton::UXButton() = default;

UXButton::~UXButton()
{
    // The timer's callback captures this, so a pending hold must not outlive the control.
    stopTimer();
}

void UXButton::setValue(float value)
{
    storedValue = value;
    setHighlighted(value != 0.0f);
}

void UXButton::setHighlighted(bool on)
{
    if (on == highlighted) return;
    highlighted = on;
    repaint();
}

void UXButton::setImage(State state, NamedImage image)
{
    (state == State::normal ? normalImage : highlightedImage) = std::move(image);
    repaint();
}

const NamedImage& UXButton::image(State state) const
{
    return state == State::normal ? normalImage : highlightedImage;
}

const NamedImage& UXButton::shownImage() const
{
    return highlighted && highlightedImage.isValid() ? highlightedImage : normalImage;
}

void UXButton::setTimerAction(std::function<void()> action, float seconds)
{
    holdAction = std::move(action);
    holdMilliseconds = juce::roundToInt(seconds * 1000.0f);
}

void UXButton::startTimer()
{
    // The callback reads holdAction when it fires, so an action replaced during the hold is the
    // one that runs, and an emptied one does nothing.
    if (holdAction) holdTimer.start(holdMilliseconds, [this] {
        if (holdAction) holdAction();
    });
}

void UXButton::stopTimer()
{
    holdTimer.stop();
}

void UXButton::stopTimerIfMovedBy(juce::Point<float> moved)
{
    // The distance is the sum of both axes: a move of (4, 4) counts as 8 and ends the hold.
    if (isTimerRunning() && std::abs(moved.x) + std::abs(moved.y) > holdSlop) stopTimer();
}

void UXButton::setDoubleTapSetsValue(float value)
{
    doubleTapValue = value;
    cycleIncrement.reset();
}

bool UXButton::doubleTapSetsValueApply(const juce::MouseEvent& touch)
{
    const juce::Point<float> where = touch.getEventRelativeTo(this).position;
    // A second tap leaves lastTap alone, so a third quick tap is measured from the first. With
    // value 0.3 and target 0.5, the second tap sets 0.5 and the third restores 0.3.
    const bool second = doubleTapValue && touch.getNumberOfClicks() >= 2 && lastTap &&
                        std::abs(where.x - lastTap->x) <= doubleTapReach &&
                        std::abs(where.y - lastTap->y) <= doubleTapReach;
    if (!second)
    {
        lastTap = where;
        return false;
    }
    if (value() == *doubleTapValue)
    {
        if (!doubleTapDontTriggerLatest) setValue(valueBeforeDoubleTap);
    }
    else
    {
        valueBeforeDoubleTap = value();
        setValue(*doubleTapValue);
    }
    sendValueChanged();
    return true;
}

void UXButton::setSingleTapCycleIncrement(float increment)
{
    cycleIncrement = increment;
}

bool UXButton::singleTapSetsValueApply(float top)
{
    if (!cycleIncrement) return false;
    const float next = value() + *cycleIncrement;
    // With top 2 and increment 1 the value runs 0, 1, 2, 0. No event is sent here.
    setValue(next > top ? 0.0f : next);
    return true;
}

void UXButton::setUseColorHighlight(bool on)
{
    // Tints are computed from these untinted copies, so switching repeatedly never tints an
    // already tinted image.
    if (!untintedNormal) untintedNormal = normalImage;
    if (!untintedHighlighted) untintedHighlighted = highlightedImage;
    tinted = on;
    normalImage = on && colorNormal ? filledImage(*untintedNormal, *colorNormal) : *untintedNormal;
    highlightedImage = on ? filledImage(*untintedHighlighted, colorHighlight) : *untintedHighlighted;
    repaint();
}

void UXButton::sendValueChanged()
{
    if (onValueChanged) onValueChanged();
}

void UXButton::sendTouchDown()
{
    if (onTouchDown) onTouchDown();
}

void UXButton::sendTouchUpInside()
{
    if (onTouchUpInside) onTouchUpInside();
}

void UXButton::paint(juce::Graphics& g)
{
    const NamedImage& shown = shownImage();
    if (shown.isValid())
        g.drawImage(shown.image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}

void UXButton::mouseDown(const juce::MouseEvent&)
{
    startTimer();
    sendTouchDown();
}

void UXButton::mouseUp(const juce::MouseEvent& event)
{
    stopTimer();
    if (getLocalBounds().toFloat().contains(event.getEventRelativeTo(this).position)) sendTouchUpInside();
}
