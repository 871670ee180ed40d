/*
 * Turns each reading into a note name, two indicators and one lit lane segment. noteDetected
 * settles whether anything is shown, then handleTunerCents maps the cents to a target segment and
 * moves the needle a step towards it, so the glide advances only as readings arrive. Placing the
 * children is separate work, done by layOut on a resize or a switch to the compact style.
 */
#include "ui/tools/tuners/TunerView.h"

#include "ui/kit/AppFont.h"

#include <array>
#include <cmath>

namespace
{
constexpr std::array<const char*, 12> noteNames = {"A",  "Bb", "B", "C",  "C#", "D",
                                                   "Eb", "E",  "F", "F#", "G",  "Ab"};
const juce::Colour miniOff(81, 58, 32);
const juce::Colour miniOn(253, 164, 51);

juce::Rectangle<int> centredAt(int w, int h, float x, float y)
{
    return juce::Rectangle<int>(w, h).withCentre({juce::roundToInt(x), juce::roundToInt(y)});
}
} // namespace

TunerView::TunerView()
{
    setInterceptsMouseClicks(false, false);
    noteLabel.setJustificationType(juce::Justification::centred);
    noteLabel.setColour(juce::Label::textColourId, TunerViewTriangle::defaultOn);
    noteLabel.setFont(appFont(26.0f, true));
    noteLabel.setBorderSize({});
    noteLabel.setVisible(false);
    lane.setNumSegments(segmentCount);
    addChildComponent(noteLabel);
    addAndMakeVisible(triangleMin);
    addAndMakeVisible(triangleMax);
    addAndMakeVisible(lane);
}

const char* TunerView::nameOf(int note)
{
    // Adding 12 before the second modulo keeps negative notes in range: -1 gives 11, Ab, while 12
    // wraps to 0, A.
    return noteNames[size_t(((note % 12) + 12) % 12)];
}

void TunerView::setMiniStyle(int)
{
    mini = true;
    noteLabel.setColour(juce::Label::textColourId, miniOn);
    noteLabel.setFont(appFont(10.0f, true));
    for (TunerViewTriangle* t : {&triangleMin, &triangleMax})
    {
        t->setColours(miniOff, miniOn);
        t->setOn(false);
    }
    lane.setColours(miniOff, miniOn);
    // Must precede layOut: the lane reads this flag only when it rebuilds its segments, which its
    // change of size there triggers.
    lane.setMiddleSegmentFull(false);
    layOut();
}

void TunerView::setBackdrop(juce::Colour colour, float cornerRadius)
{
    backdrop = colour;
    corner = cornerRadius;
    repaint();
}

void TunerView::setLaneHeight(double height)
{
    laneHeight = height;
    lane.setSize(lane.getWidth(), juce::roundToInt(height));
}

void TunerView::resized()
{
    layOut();
}

// The full style is laid out around the middle of the view's width; the compact one in the bottom bar's
// small strip.
void TunerView::layOut()
{
    const float half = float(getWidth()) / 2.0f;
    if (mini)
    {
        noteLabel.setBounds(centredAt(17, 10, half, 6.0f));
        triangleMin.setBounds(centredAt(8, 6, half - 16.0f, 9.0f));
        triangleMax.setBounds(centredAt(8, 6, half + 16.0f, 9.0f));
        lane.setBounds(centredAt(198, 16, half + 3.0f, 21.0f));
    }
    else
    {
        noteLabel.setBounds(centredAt(48, 30, half, 15.0f));
        triangleMin.setBounds(centredAt(18, 12, half - 40.0f, 15.0f));
        triangleMax.setBounds(centredAt(18, 12, half + 40.0f, 15.0f));
        // The 3-point shift offsets the 5-point gap ending each lane cell, which leaves the middle
        // segment 2.5 points left of the lane's centre.
        lane.setBounds(centredAt(getWidth(), 54, half + 3.0f, 60.0f));
    }
    // The bounds set above replace the lane's height, so one given to setLaneHeight is applied
    // again here.
    if (laneHeight > 0.0) lane.setSize(lane.getWidth(), juce::roundToInt(laneHeight));
}

void TunerView::resetAnimationOnActivation()
{
    tunerActivationTicks = activationTicks;
}

// After switching on, A in tune holds the display until a real note arrives or the ticks run out.
void TunerView::noteDetected(bool detected, int note, float cents)
{
    bool shown = detected;
    // A real note ends the countdown, so a later silence hides the display at once.
    if (detected)
        tunerActivationTicks = 0;
    else if (tunerActivationTicks > 0)
    {
        --tunerActivationTicks;
        note = 0;
        cents = 0.0f;
        shown = true;
    }
    noteLabel.setVisible(shown);
    if (shown) noteLabel.setText(nameOf(note), juce::dontSendNotification);
    handleTunerCents(cents, threshold, threshold, lane.numSegments() / 2, shown);
}

void TunerView::handleTunerCents(float c, float t1, float t2, int m, bool shown)
{
    if (!shown)
    {
        triangleMin.setOn(false);
        triangleMax.setOn(false);
        lane.setValue(-1);
        actual = -1.0f;
        needle = false;
        return;
    }
    // Up to t1 either side stays on the middle. With both thresholds 50/11 and m = 12, 50 cents
    // gives 13 + 10 = 23 and -50 gives 11 - 10 = 1.
    if (c > t1)
        target = (c - t1) / t2 + float(m + 1);
    else if (c < -t1)
        target = float(m - 1) - (-c - t1) / t2;
    else
        target = float(m);
    // A needle just appearing starts on its target; after that the clamp stops each step from
    // overshooting.
    if (!needle)
        actual = target;
    else if (actual < target)
        actual = juce::jmin(actual + glideStep, target);
    else if (actual > target)
        actual = juce::jmax(actual - glideStep, target);
    needle = true;
    // Both light when the needle stands exactly on m, which the clamp makes reachable.
    triangleMin.setOn(actual <= float(m));
    triangleMax.setOn(actual >= float(m));
    lane.setValue(int(std::round(actual)));
}

std::string TunerView::noteName() const
{
    // The label keeps its last text while hidden, so visibility decides.
    return noteLabel.isVisible() ? noteLabel.getText().toStdString() : "";
}

void TunerView::paint(juce::Graphics& g)
{
    g.setColour(backdrop);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), corner);
}
