#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>
#include <functional>

// A pan on a view: nothing is reported until the drag has moved more than `threshold` points from where the
// press started, so that a tap with a shaky hand stays a tap; from then on every move reports the
// translation from the press point and the velocity, and the release ends the pan. Positions are in the
// view's coordinates; it listens to the view and everything inside it. Main thread only.
class PanRecogniser : public juce::MouseListener
{
public:
    enum class Phase
    {
        began,
        changed,
        ended,
    };

    struct Pan
    {
        Phase phase;
        juce::Point<float> position;
        juce::Point<float> translation;
        // Points per second over the last moments of the drag; 0 at a release after the pointer rested.
        juce::Point<float> velocity;
    };

    explicit PanRecogniser(juce::Component& view, float threshold = 10.0f);
    ~PanRecogniser() override;

    std::function<void(const Pan&)> onPan;
    bool isPanning() const { return panning; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    struct Sample
    {
        juce::Point<float> position;
        juce::Time time;
    };

    juce::Point<float> track(const juce::MouseEvent& event);
    juce::Point<float> velocity() const;
    void report(Phase phase, juce::Point<float> position);

    juce::Component& view;
    float threshold;
    bool panning = false;
    juce::Point<float> start;
    std::deque<Sample> recent;
};
