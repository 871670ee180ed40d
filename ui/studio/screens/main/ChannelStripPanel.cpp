#include "ui/studio/screens/main/ChannelStripPanel.h"

#include <algorithm>

ChannelStripPanel::ChannelStripPanel(Idiom layoutIdiom, StudioLayoutMetrics layoutMetrics)
    : idiom(layoutIdiom), metrics(layoutMetrics)
{
    setComponentID("stripStub");
}

int ChannelStripPanel::swipeTarget(double velocity) const
{
    return velocity < 0.0 ? std::max(0, panelState - 1) : std::min(maxState(), panelState + 1);
}

void ChannelStripPanel::setState(int state)
{
    panelState = std::clamp(state, 0, maxState());
}

float ChannelStripPanel::leftConstraint(int state) const
{
    if (idiom == Idiom::phone) return metrics.stripWidth * float(state);
    return state > 0 ? metrics.woodWidth : metrics.woodWidth - metrics.stripWidth;
}

juce::Rectangle<int> ChannelStripPanel::frameFor(int state, int height) const
{
    const int left = juce::roundToInt(leftConstraint(state));
    const int strip = juce::roundToInt(metrics.stripWidth);
    if (idiom == Idiom::phone) return {left - 2 * strip, 0, 2 * strip, height};
    return {left, 0, strip, height};
}

int ChannelStripPanel::timelineLeft(int state) const
{
    if (idiom == Idiom::phone) return juce::roundToInt(leftConstraint(state));
    return std::max(juce::roundToInt(metrics.woodWidth), frameFor(state, 0).getRight());
}

void ChannelStripPanel::createStripForTrack(int stripFor)
{
    lane = stripFor;
    repaint();
}

void ChannelStripPanel::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colour(0xff2a2a2a));
    g.drawRect(getLocalBounds());
    if (lane < 0) return;
    g.setColour(juce::Colours::grey);
    g.setFont(14.0f);
    const juce::String title = lane == 0 ? juce::String("Drums") : "Track " + juce::String(lane);
    // The phone's panel ends at its left constraint: the strip shown first is its right part.
    const int strip = juce::roundToInt(metrics.stripWidth);
    g.drawText(title, getLocalBounds().removeFromTop(30).removeFromRight(strip), juce::Justification::centred);
}
