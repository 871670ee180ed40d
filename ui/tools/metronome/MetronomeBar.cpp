/*
 * Maps a touch to a tempo and a tempo to lit segments; touches inform the owner, whereas a direct
 * setBpmValue stays silent.
 */
#include "ui/tools/metronome/MetronomeBar.h"

void MetronomeBar::setBpmValue(float bpm)
{
    value = bpm;
    // Rounds down to whole segments: 120 BPM gives 65 / 185 * 21 = 7.4, so 7 are lit.
    lit = int((value - lowest) / (highest - lowest) * float(numSegments));
    repaint();
}

juce::Rectangle<float> MetronomeBar::segmentBounds(int index) const
{
    const float pitch = float(getWidth()) / float(numSegments);
    return {pitch * float(index), 0.0f, pitch - 5.0f, float(getHeight())};
}

void MetronomeBar::touchAt(float x)
{
    // A drag can go beyond the bar, so the position is limited to its ends.
    const float t = getWidth() > 0 ? juce::jlimit(0.0f, 1.0f, x / float(getWidth())) : 0.0f;
    setBpmValue(lowest + (highest - lowest) * t);
    if (onValueChanged) onValueChanged();
}

void MetronomeBar::mouseDown(const juce::MouseEvent& event)
{
    touchAt(event.position.x);
}

void MetronomeBar::mouseDrag(const juce::MouseEvent& event)
{
    touchAt(event.position.x);
}

void MetronomeBar::paint(juce::Graphics& g)
{
    for (int i = 0; i < numSegments; ++i)
    {
        g.setColour(i < lit ? litColour : offColour);
        g.fillRect(segmentBounds(i));
    }
}
