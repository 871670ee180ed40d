/*
 * Works out where the sliding strip panel and the timeline beside it stand for each panel state.
 * The frame and the timeline's edge both derive from leftConstraint(), and setState() only stores
 * the clamped state without moving anything.
 */
#include "ui/studio/screens/main/ChannelStripPanel.h"

#include <algorithm>

ChannelStripPanel::ChannelStripPanel(Idiom layoutIdiom, StudioLayoutMetrics layoutMetrics)
    : idiom(layoutIdiom), metrics(layoutMetrics), strips(layoutIdiom)
{
    setComponentID("stripPanel");
    addAndMakeVisible(strips);
}

int ChannelStripPanel::swipeTarget(double velocity) const
{
    // Zero velocity counts as a swipe to the right.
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
    // The phone's frame is two strips wide and ends at the constraint: with strips of 80, state 1
    // gives x from -80 to 80, so one strip shows.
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
    strips.createStripForTrack(stripFor);
}

void ChannelStripPanel::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}
