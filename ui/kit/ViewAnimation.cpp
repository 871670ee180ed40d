/*
 * Moves and fades views through the desktop's shared animator, or places them at once when the
 * time rounds to zero milliseconds. The animator is asked by polling whether the views have
 * arrived, so a timed call with a completion creates a small timer object that owns itself. The
 * completion then runs from a later timer callback, after animateViews has returned.
 */
#include "ui/kit/ViewAnimation.h"

#include <memory>

namespace
{
juce::ComponentAnimator& animator()
{
    return juce::Desktop::getInstance().getAnimator();
}

// Polls the views of one animation and runs its completion once none moves; deletes itself then, or when
// JUCE shuts down first.
class Arrival final : private juce::Timer, private juce::DeletedAtShutdown
{
public:
    Arrival(const std::vector<ViewMove>& moves, std::function<void()> then) : done(std::move(then))
    {
        for (const ViewMove& move : moves)
            views.emplace_back(move.view);
        startTimer(10);
    }

private:
    void timerCallback() override
    {
        bool whole = true;
        for (const auto& view : views)
        {
            // The animator is asked about the view, not about this move, so a newer animation of
            // the same view also delays the completion.
            if (view != nullptr && animator().isAnimating(view.getComponent())) return;
            // A deleted view reads as null through its SafePointer; the others are still waited
            // for, but the completion is dropped.
            whole = whole && view != nullptr;
        }
        stopTimer();
        // Takes ownership so that the object is deleted on leaving, yet outlives the call to done,
        // which is its own member.
        const std::unique_ptr<Arrival> self(this);
        if (done && whole) done();
    }

    std::vector<juce::Component::SafePointer<juce::Component>> views;
    std::function<void()> done;
};
} // namespace

ViewMove centreXMove(juce::Component& view, int x)
{
    return {&view, view.getBounds().withCentre({x, view.getBounds().getCentreY()}), view.getAlpha()};
}

ViewMove fadeMove(juce::Component& view, float alpha)
{
    return {&view, view.getBounds(), alpha};
}

void animateViews(const std::vector<ViewMove>& moves, double seconds, std::function<void()> done)
{
    const int ms = juce::roundToInt(seconds * 1000.0);
    for (const ViewMove& move : moves)
    {
        if (ms > 0)
            animator().animateComponent(move.view, move.bounds, move.alpha, ms, false, 1.0, 1.0);
        else
        {
            // A running animation would overwrite the bounds and alpha set below; false leaves the
            // view where it is instead of jumping to the old target.
            animator().cancelAnimation(move.view, false);
            move.view->setBounds(move.bounds);
            move.view->setAlpha(move.alpha);
        }
    }
    if (!done) return;
    if (ms > 0)
        new Arrival(moves, std::move(done));
    else
        done();
}

bool isAnimating(const juce::Component& view)
{
    return animator().isAnimating(const_cast<juce::Component*>(&view));
}
