/*
 * Joins two independent JUCE momentum axes into one draggable point. A drag goes from beginDrag
 * through drag to release, after which the axes move on their own timers, and each change on
 * either axis comes back through positionChanged to onMove.
 */
#include "ui/kit/ListenerListWarning.h"

#include "ui/kit/Flick.h"

namespace
{
// Below this speed (points per second) the momentum stops: less than a point in a tenth of a second.
constexpr double restingSpeed = 10.0;
} // namespace

Flick::Flick()
{
    for (Axis* axis : {&x, &y})
    {
        axis->behaviour.setMinimumVelocity(restingSpeed);
        axis->addListener(this);
    }
}

Flick::~Flick()
{
    x.removeListener(this);
    y.removeListener(this);
}

void Flick::setLimits(juce::Rectangle<double> limits)
{
    x.setLimits({limits.getX(), limits.getRight()});
    y.setLimits({limits.getY(), limits.getBottom()});
}

void Flick::setFriction(double friction)
{
    x.behaviour.setFriction(friction);
    y.behaviour.setFriction(friction);
}

juce::Point<double> Flick::position() const
{
    return {x.getPosition(), y.getPosition()};
}

void Flick::setPosition(juce::Point<double> position)
{
    // The flags are cleared first because setting an axis can call onMove at once, and a handler
    // that asks isMoving must already see the momentum as over.
    xMoving = yMoving = false;
    x.setPosition(position.x);
    y.setPosition(position.y);
}

void Flick::beginDrag()
{
    xMoving = yMoving = false;
    x.beginDrag();
    y.beginDrag();
}

void Flick::drag(juce::Point<double> deltaFromStartOfDrag)
{
    x.drag(deltaFromStartOfDrag.x);
    y.drag(deltaFromStartOfDrag.y);
}

void Flick::release(juce::Point<double> velocity)
{
    // Replaces the velocity the axis measured during the drag, and must come before endDrag, which
    // starts the motion.
    x.behaviour.releasedWithVelocity(x.getPosition(), velocity.x);
    y.behaviour.releasedWithVelocity(y.getPosition(), velocity.y);
    xMoving = yMoving = true;
    x.endDrag();
    y.endDrag();
}

bool Flick::isMoving() const
{
    // The flags are needed as well as the behaviours, since a drag alone can leave a velocity in
    // them.
    return (xMoving && !x.behaviour.isStopped(0.0)) || (yMoving && !y.behaviour.isStopped(0.0));
}

void Flick::positionChanged(Axis&, double)
{
    // Runs per axis, so a jump from (0, 0) to (3, 4) reports (3, 0) and then (3, 4).
    if (onMove) onMove(position());
}
