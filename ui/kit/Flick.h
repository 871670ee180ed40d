#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A position dragged by the user that goes on moving after the release with the release velocity, slowed
// by friction, as a flicked list does: JUCE's momentum behaviour on each axis. The position stays inside
// the limits. Main thread only.
class Flick
    : private juce::AnimatedPosition<juce::AnimatedPositionBehaviours::ContinuousWithMomentum>::Listener
{
public:
    Flick();
    ~Flick() override;

    void setLimits(juce::Rectangle<double> limits);
    // 0.08 is a light touch; more stops the momentum sooner.
    void setFriction(double friction);

    juce::Point<double> position() const;
    // Moves there at once, stopping any momentum.
    void setPosition(juce::Point<double> position);

    void beginDrag();
    void drag(juce::Point<double> deltaFromStartOfDrag);
    // Ends the drag; the position goes on at `velocity` (points per second) until friction stops it.
    void release(juce::Point<double> velocity);
    bool isMoving() const;

    std::function<void(juce::Point<double> position)> onMove;

private:
    using Axis = juce::AnimatedPosition<juce::AnimatedPositionBehaviours::ContinuousWithMomentum>;

    void positionChanged(Axis&, double) override;

    Axis x, y;
    // Whether the axis was released since the last drag or jump; it moves until its momentum is spent.
    bool xMoving = false, yMoving = false;
};
