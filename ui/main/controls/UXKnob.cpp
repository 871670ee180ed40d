/*
 * Turns drags into a position in frame units and shows the nearest frame, either by fetching an
 * image from the matrix or by sliding the film under a one-cell clip. A film or matrix has to be
 * set first: without frames, `setValue` and drags clamp to 0. The touch handlers share the
 * touch-start point and value, and a touch that ends without a drag event counts as a tap.
 */
#include "ui/main/controls/UXKnob.h"

#include "ui/kit/ImageTint.h"
#include "ui/kit/UXValueDisplayView.h"
#include "ui/main/controls/UXMappedImagesMatrix.h"
#include "ui/main/controls/UXSharedMappedImages.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int bubbleMinimumWidth = 60;
constexpr int bubbleHeight = 30;
constexpr int bubbleRise = 40;
// Below the knob instead: down by the knob's height plus this, 20 points under its bottom.
constexpr int bubbleDrop = 60;
} // namespace

UXKnob::UXKnob()
{
    colorHighlight = colorHighlight.withAlpha(0.7f);
}

// Defined here because the header only declares UXValueDisplayView, which the unique_ptr has to
// delete.
UXKnob::~UXKnob() = default;

float UXKnob::value() const
{
    const int last = frames - 1;
    // Fewer than two frames read as 0 instead of dividing by zero.
    const float fraction = last > 0 ? position / static_cast<float>(last) : 0.0f;
    if (!prefersIntegerControlValues) return fraction;
    // With 101 frames, position 50 is fraction 0.5 and reads 10^1 / 100 = 0.1.
    if (usesLogScale) return std::pow(10.0f, 2.0f * fraction) / 100.0f;
    return position;
}

void UXKnob::setValue(float value)
{
    // As a fraction, 0.5 on 65 frames becomes position 32.
    const float x = clamped(prefersIntegerControlValues ? value : value * static_cast<float>(frames - 1));
    if (x == position) return;
    position = x;
    displaceFilmForCurrentValue();
}

float UXKnob::clamped(float x) const
{
    // The upper limit is held at 0 with no frames, as jlimit needs its limits in order.
    return juce::jlimit(0.0f, static_cast<float>(std::max(frames - 1, 0)), x);
}

void UXKnob::setUseMappedImagesMatrix(const UXMappedImagesMatrix* mapped)
{
    matrix = mapped;
    frames = matrix ? matrix->imagesCount() : 0;
    const juce::Point<float> size = matrix ? matrix->sampleSize() : juce::Point<float>{};
    oneWidth = static_cast<int>(size.x);
    oneHeight = static_cast<int>(size.y);
    filmBoundDone = true;
    // Like a bound film, which shows its first cell at once, the matrix shows the current frame.
    displaceFilmForCurrentValue();
}

void UXKnob::useMappedImagesWithSample(const std::string& sampleName, const std::string& matrixName,
                                       bool verticalFirst)
{
    setUseMappedImagesMatrix(
        UXSharedMappedImages::sharedMappedImages().mappedFromSample(sampleName, matrixName, verticalFirst));
}

void UXKnob::bindFilmStrips(const NamedImage& film, const NamedImage& sample)
{
    if (!film.isValid() || film.image == sample.image || filmBoundDone) return;
    const int width = static_cast<int>(sample.width());
    const int height = static_cast<int>(sample.height());
    if (width <= 0 || height <= 0) return;
    oneWidth = width;
    oneHeight = height;
    // Partial cells are dropped. A film of 512 x 1024 points with a 64-point sample gives 16
    // frames per column and 8 columns, 128 frames.
    framesPerColumn = static_cast<int>(film.height() / static_cast<float>(oneHeight));
    frames = static_cast<int>(film.width() / static_cast<float>(oneWidth)) * framesPerColumn;

    filmView = std::make_unique<juce::ImageComponent>();
    filmView->setImage(film.image, juce::RectanglePlacement::stretchToFit);
    // The film and its clip both let clicks through, so touches reach the knob.
    filmView->setInterceptsMouseClicks(false, false);
    filmView->setBounds(film.pointBounds().toNearestInt());
    filmClip = std::make_unique<juce::Component>();
    filmClip->setInterceptsMouseClicks(false, false);
    filmClip->setBounds(0, 0, oneWidth, oneHeight);
    filmClip->addAndMakeVisible(*filmView);
    addAndMakeVisible(*filmClip);
    // Cleared last, because `sample` may be the normal image itself and its size is read above.
    setImage(State::normal, {});
    setImage(State::highlighted, {});
    filmBoundDone = true;
}

void UXKnob::bindFilmStrips(const NamedImage& film)
{
    bindFilmStrips(film, image(State::normal));
}

void UXKnob::clearBoundFilmStrip()
{
    // Only the picture goes: the view, the frame count and the bound flag stay.
    if (filmView) filmView->setImage({});
}

void UXKnob::displaceFilmForCurrentValue()
{
    const int d = static_cast<int>(std::round(position));
    if (matrix)
    {
        // The position can lie past the end of a newly set, shorter matrix; the image already
        // shown then stays.
        if (d < 0 || d >= matrix->imagesCount()) return;
        const NamedImage frame = matrix->getImageIndex(d);
        setImage(State::normal, useColorHighlight() ? overlaidImage(frame, colorHighlight) : frame);
        return;
    }
    if (framesPerColumn == 0 || frames == 0 || !filmView) return;
    int row = 0, column = 0;
    if (matrixIsVerticalThenHorizontal)
    {
        // With 16 frames per column, frame 35 is row 3 of column 2.
        row = d % framesPerColumn;
        column = d / framesPerColumn;
    }
    else
    {
        // With 8 columns, frame 35 is row 4, column 3.
        const int columns = frames / framesPerColumn;
        row = d / columns;
        column = d - row * columns;
    }
    // Shifts the film left and up until the chosen cell lies at the clip's origin: row 3, column 2
    // of 64-point cells puts it at (-128, -192).
    filmView->setTopLeftPosition(-column * oneWidth, -row * oneHeight);
}

void UXKnob::setUseColorHighlight(bool on)
{
    if (on == useColorHighlight()) return;
    // Stored before the redraw, which reads it to decide on the tint.
    storeUseColorHighlight(on);
    if (!on && isHighlighted()) setImage(State::normal, {});
    displaceFilmForCurrentValue();
}

juce::Component* UXKnob::displayTextSuperView() const
{
    // A knob without a parent is its own top level, so off the desktop the result is null.
    juce::Component* top = getTopLevelComponent();
    return top->isOnDesktop() ? top : getParentComponent();
}

juce::Rectangle<int> UXKnob::displayTextViewFrame() const
{
    const juce::Component* parent = getParentComponent();
    const juce::Component* super = displayTextSuperView();
    if (!parent || !super) return {};
    const int width = std::max(getWidth(), bubbleMinimumWidth);
    const juce::Rectangle<int> above{getX() + (getWidth() - width) / 2, getY() - bubbleRise, width, bubbleHeight};
    const juce::Rectangle<int> frame = super->getLocalArea(parent, above);
    // Tested after the conversion, since what counts is the top edge of `super`, not of the knob's
    // parent.
    return frame.getY() < 0 ? frame.translated(0, getHeight() + bubbleDrop) : frame;
}

void UXKnob::updateDisplayTextViewFrame()
{
    if (displayTextView) displayTextView->setBounds(displayTextViewFrame());
}

void UXKnob::showDisplayText()
{
    if (displayValueText.empty()) return;
    juce::Component* super = displayTextSuperView();
    if (!super) return;
    // Made on first use and then reused, as hiding only detaches it.
    if (!displayTextView) displayTextView = std::make_unique<UXValueDisplayView>();
    if (displayTextView->getParentComponent() != super) super->addAndMakeVisible(*displayTextView);
    displayTextView->label.setText(displayValueText, juce::dontSendNotification);
    updateDisplayTextViewFrame();
}

void UXKnob::hideDisplayText()
{
    if (!displayTextView) return;
    if (juce::Component* super = displayTextView->getParentComponent()) super->removeChildComponent(displayTextView.get());
}

void UXKnob::mouseDown(const juce::MouseEvent& event)
{
    startTimer();
    handlingEvents = true;
    hadTouchMoveEvent = false;
    if (!doubleTapSetsValueApply(event))
    {
        firstTouchWhere = event.getEventRelativeTo(this).position;
        // Truncated to a whole frame: a drag that starts at 12.7 counts from 12.
        firstTouchValue = static_cast<int>(position);
        if (sendsTouchDown)
            sendTouchDown();
        else
            sendValueChanged();
    }
    // Comes after the event, so a text the owner refreshes in its handler is the one shown.
    showDisplayText();
}

float UXKnob::dragValue(juce::Point<float> where) const
{
    const float base = static_cast<float>(firstTouchValue);
    // Measured from the touch start, so rounding doesn't build up over a drag. From frame 20 at 2
    // points per frame, 30 points up gives 20 + 15 = 35.
    float x = prefersHorizontalMovements ? base + (where.x - firstTouchWhere.x) / mouseToControlRatio
                                         : base - (where.y - firstTouchWhere.y) / mouseToControlRatio;
    if (invertValues) x = invertedValue(x);
    x = clamped(x);
    return prefersIntegerControlValues ? std::round(x) : x;
}

void UXKnob::mouseDrag(const juce::MouseEvent& event)
{
    const juce::Point<float> where = event.getEventRelativeTo(this).position;
    stopTimerIfMovedBy(where - firstTouchWhere);
    // Set even when the value stays put, so a drag held at an end doesn't end as a tap.
    hadTouchMoveEvent = true;
    const float x = dragValue(where);
    if (x != position)
    {
        position = x;
        // Position and picture are updated before the event, so handlers read the new value.
        displaceFilmForCurrentValue();
        sendValueChanged();
    }
    showDisplayText();
}

void UXKnob::mouseUp(const juce::MouseEvent&)
{
    stopTimer();
    if (!hadTouchMoveEvent)
    {
        // The top of the range in the unit `setValue` takes: 64 for 65 frames with integer values,
        // otherwise 1.
        singleTapSetsValueApply(prefersIntegerControlValues ? static_cast<float>(frames - 1) : 1.0f);
        sendValueChanged();
    }
    sendTouchUpInside();
    handlingEvents = false;
    hideDisplayText();
}

void UXKnob::visibilityChanged()
{
    // Acts only when the knob stops showing during a touch: the touch is closed without sending
    // touch-up-inside, and the bubble, which may live in another component, is removed.
    if (!handlingEvents || isShowing()) return;
    stopTimer();
    handlingEvents = false;
    hideDisplayText();
}
