#include "ui/tools/tuners/TunerViewLane.h"

#include "ui/tools/tuners/TunerViewTriangle.h"

TunerViewLane::TunerViewLane() : offColour(TunerViewTriangle::defaultOff), onColour(TunerViewTriangle::defaultOn)
{
    setInterceptsMouseClicks(false, false);
}

void TunerViewLane::setNumSegments(int count)
{
    segmentCount = juce::jmax(0, count);
    rebuildSegments();
}

void TunerViewLane::setColours(juce::Colour off, juce::Colour on)
{
    offColour = off;
    onColour = on;
    for (int i = 0; i < int(segments.size()); ++i) colour(i, i == litSegment() ? on : off);
}

void TunerViewLane::resized()
{
    rebuildSegments();
}

// Segment i of n takes a cell of W / n less a 5-point gap; all but the middle one are inset 10 points top
// and bottom, and a short middle one is 11 points high.
void TunerViewLane::rebuildSegments()
{
    segments.clear();
    lastLit = -1;
    lastLitOn = false;
    const int n = segmentCount;
    const float cell = n > 0 ? float(getWidth()) / float(n) : 0.0f;
    for (int i = 0; i < n; ++i)
    {
        const int y = i == n / 2 ? 0 : 10;
        int height = getHeight() - 2 * y;
        if (i == n / 2 && !middleFull) height = 11;
        auto segment = std::make_unique<Segment>();
        segment->fill = offColour;
        // A lane lower than the inset stands its segments between its corners the other way up.
        const juce::Point<int> corner(juce::roundToInt(cell * float(i)), y);
        segment->setBounds({corner, corner + juce::Point<int>(juce::roundToInt(cell - 5.0f), height)});
        addAndMakeVisible(*segment);
        segments.push_back(std::move(segment));
    }
}

void TunerViewLane::colour(int i, juce::Colour c)
{
    segments[size_t(i)]->fill = c;
    segments[size_t(i)]->repaint();
}

void TunerViewLane::setValue(int v)
{
    if (segments.empty()) return;
    if (v == -1)
    {
        if (lastLit >= 0) colour(lastLit, offColour);
        lastLitOn = false;
        return;
    }
    const int at = limit(v, 0, segmentCount - 1);
    colour(at, onColour);
    if (at != lastLit && lastLit >= 0) colour(lastLit, offColour);
    lastLit = at;
    lastLitOn = true;
}

int TunerViewLane::litSegment() const
{
    return lastLitOn ? lastLit : -1;
}

juce::Rectangle<int> TunerViewLane::segmentBounds(int i) const
{
    return i >= 0 && i < int(segments.size()) ? segments[size_t(i)]->getBounds() : juce::Rectangle<int>();
}

int TunerViewLane::limit(int value, int min, int max)
{
    if (value <= min) return min;
    return value < max ? value : max;
}
