/*
 * Turns mouse events into pan reports. track() converts each event to the view's coordinates and
 * keeps the recent samples that velocity() measures; report() adds the translation from the press.
 * mouseDown() has to come first, since it sets the start and clears the samples of the previous
 * press.
 */
#include "ui/kit/PanRecogniser.h"

namespace
{
// The stretch of the drag the velocity is measured over: long enough to smooth the events, short enough
// that a pointer resting before the release gives no velocity.
constexpr juce::int64 velocityWindowMs = 100;
} // namespace

PanRecogniser::PanRecogniser(juce::Component& viewToWatch, float startThreshold)
    : view(viewToWatch), threshold(startThreshold)
{
    view.addMouseListener(this, true);
}

PanRecogniser::~PanRecogniser()
{
    view.removeMouseListener(this);
}

void PanRecogniser::mouseDown(const juce::MouseEvent& event)
{
    panning = false;
    recent.clear();
    start = track(event);
}

void PanRecogniser::mouseDrag(const juce::MouseEvent& event)
{
    const juce::Point<float> position = track(event);
    // The threshold counts only until the pan begins; dragging back near the start still reports.
    if (!panning && position.getDistanceFrom(start) <= threshold) return;
    const Phase phase = panning ? Phase::changed : Phase::began;
    panning = true;
    report(phase, position);
}

void PanRecogniser::mouseUp(const juce::MouseEvent& event)
{
    const juce::Point<float> position = track(event);
    if (!panning) return;
    // Cleared before the report, so isPanning() is already false when onPan hears of the end.
    panning = false;
    report(Phase::ended, position);
}

juce::Point<float> PanRecogniser::track(const juce::MouseEvent& event)
{
    const Sample sample{event.getEventRelativeTo(&view).position, event.eventTime};
    recent.push_back(sample);
    // The newest sample always stays. After a rest of 300 ms the release is the only one left,
    // which gives no velocity.
    while (recent.size() > 1 && (sample.time - recent.front().time).inMilliseconds() > velocityWindowMs)
        recent.pop_front();
    return sample.position;
}

juce::Point<float> PanRecogniser::velocity() const
{
    const double seconds = (recent.back().time - recent.front().time).inSeconds();
    // A single sample, or several with the same time, would divide by zero. Otherwise 50 points in
    // 0.1 s give 500.
    if (seconds <= 0.0) return {};
    return (recent.back().position - recent.front().position) / static_cast<float>(seconds);
}

void PanRecogniser::report(Phase phase, juce::Point<float> position)
{
    if (onPan) onPan({phase, position, position - start, velocity()});
}
