/*
 * Turns tap, drag and hold into steps with one timer and two flags. mouseDown arms the timer; a
 * drag stops it, while its expiry starts a chain in which repeatStep re-arms itself until
 * stopRepeat. mouseUp steps if neither `dragged` nor `repeating` is set. These steps go through
 * step(), which notifies the owner; a direct setValue does not.
 */
#include "ui/tools/metronome/MetronomeSlider.h"

#include "ui/kit/AppFont.h"

#include <algorithm>
#include <cmath>

namespace
{
const juce::Colour lightGrey = juce::Colours::lightgrey;

// A 10-point triangle centred on `centre`, pointing up or down.
juce::Path triangle(juce::Point<float> centre, bool up)
{
    const float h = 5.0f;
    juce::Path p;
    if (up)
        p.addTriangle(centre.x - h, centre.y + h, centre.x + h, centre.y + h, centre.x, centre.y - h);
    else
        p.addTriangle(centre.x - h, centre.y - h, centre.x + h, centre.y - h, centre.x, centre.y + h);
    return p;
}
} // namespace

MetronomeSlider::MetronomeSlider()
{
    // Works out the dimmed flags for the initial value.
    setValue(current);
}

void MetronomeSlider::setValue(int v)
{
    current = v;
    // With limits 55 and 240, a v of 241 is stored as 240 and dims the upper triangle. The limit
    // setters do not clamp, so a new limit takes effect at the next setValue.
    bottomDimmed = v <= minValue;
    if (bottomDimmed) current = minValue;
    topDimmed = v >= maxValue;
    if (topDimmed) current = maxValue;
    repaint();
}

void MetronomeSlider::step(int by)
{
    setValue(current + by);
    // Called even when a limit held the value where it was.
    if (onValueChanged) onValueChanged();
}

void MetronomeSlider::mouseDown(const juce::MouseEvent& event)
{
    touchedOnTop = event.position.y <= float(getHeight()) / 2.0f;
    topHighlight = touchedOnTop;
    bottomHighlight = !touchedOnTop;
    dragged = false;
    lastY = event.position.y;
    timer.start(repeatDelayMs, [this] { startRepeat(); });
    repaint();
}

void MetronomeSlider::mouseDrag(const juce::MouseEvent& event)
{
    dragged = true;
    // y grows downwards, so moving down subtracts. One event makes one step whatever its distance:
    // 40 to 52 is a single -1.
    if (event.position.y > lastY)
        step(-1);
    else if (event.position.y < lastY)
        step(+1);
    lastY = event.position.y;
    // This also cancels the wait armed by mouseDown, so a drag does not turn into a repeat.
    stopRepeat();
}

void MetronomeSlider::mouseUp(const juce::MouseEvent&)
{
    topHighlight = bottomHighlight = false;
    if (!dragged && !repeating) step(touchedOnTop ? +1 : -1);
    // Must follow the test above, because it clears `repeating`; a hold would otherwise end with
    // an extra step.
    stopRepeat();
    repaint();
}

void MetronomeSlider::startRepeat()
{
    repeating = true;
    timerGap = firstRepeatGap;
    timer.start(juce::roundToInt(timerGap * 1000.0), [this] { repeatStep(); });
}

// The gap shrinks by a hundredth of a second a step without a floor; once it reaches zero the steps come
// as fast as the message loop runs them.
void MetronomeSlider::repeatStep()
{
    step(touchedOnTop ? +1 : -1);
    timerGap -= repeatGapStep;
    // The gaps run 0.3, 0.29, 0.28 and so on; after about thirty steps the delay stays at 1 ms.
    timer.start(std::max(1, juce::roundToInt(timerGap * 1000.0)), [this] { repeatStep(); });
}

void MetronomeSlider::stopRepeat()
{
    timer.stop();
    repeating = false;
}

void MetronomeSlider::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const float w = bounds.getWidth(), h = bounds.getHeight();
    g.setColour(lightGrey.withAlpha(0.3f));
    if (topHighlight) g.fillRect(bounds.withHeight(h / 2.0f));
    if (bottomHighlight) g.fillRect(bounds.withTop(h / 2.0f));
    g.fillRect(0.0f, h / 2.0f - 0.5f, w, 1.0f);
    g.setColour(lightGrey.withAlpha(topDimmed ? 0.3f : 1.0f));
    g.fillPath(triangle({w - 15.0f, 15.0f}, true));
    g.setColour(lightGrey.withAlpha(bottomDimmed ? 0.3f : 1.0f));
    g.fillPath(triangle({w - 15.0f, h - 15.0f}, false));
    g.setColour(lightGrey);
    g.setFont(appFont(26.0f, true));
    g.drawText(juce::String(current), juce::Rectangle<float>(48.0f, 30.0f).withCentre({w / 2.0f - 5.0f, h / 2.0f}),
               juce::Justification::centred, false);
    g.setColour(juce::Colours::grey);
    g.drawRoundedRectangle(bounds.reduced(0.5f), 6.0f, 1.0f);
}
