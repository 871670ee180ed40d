#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// A drag on one of the timeline's views, read from that view's own mouse handlers: nothing until the
// pointer has moved more than `threshold` points from the press, then `began`, `changed` on every move and
// `ended` at the release, so that a click stays a click. Positions are the event's, in the view.
class LaneDrag
{
public:
    enum class Phase
    {
        began,
        changed,
        ended,
    };

    explicit LaneDrag(float startThreshold = 3.0f) : threshold(startThreshold) {}

    void down(const juce::MouseEvent& event)
    {
        active = false;
        start = event.position;
    }
    std::optional<Phase> drag(const juce::MouseEvent& event)
    {
        if (!active && event.position.getDistanceFrom(start) <= threshold) return std::nullopt;
        const Phase phase = active ? Phase::changed : Phase::began;
        active = true;
        return phase;
    }
    std::optional<Phase> up()
    {
        if (!active) return std::nullopt;
        active = false;
        return Phase::ended;
    }
    bool isActive() const { return active; }

private:
    float threshold;
    bool active = false;
    juce::Point<float> start;
};
