#pragma once

// A finger on a component tree, for tests: a press goes to the component a user would touch at that point of
// the root (the deepest visible one that takes mouse events), and the drags and the release of that press follow
// to the same component, as JUCE delivers them, with positions in its own coordinates.
#include "tests/ui/kit/GuiTest.h"

#include <juce_gui_basics/juce_gui_basics.h>

class SyntheticPointer
{
public:
    explicit SyntheticPointer(juce::Component& rootComponent) : root(rootComponent) {}

    // The component a press at that point reaches; null outside the root.
    juce::Component* targetAt(juce::Point<float> inRoot) const { return root.getComponentAt(inRoot.roundToInt()); }

    void press(juce::Point<float> inRoot)
    {
        target = targetAt(inRoot);
        downAt = inRoot;
        downTime = juce::Time::getMillisecondCounterHiRes();
        if (target) target->mouseDown(event(inRoot));
    }
    void dragTo(juce::Point<float> inRoot)
    {
        lastAt = inRoot;
        if (target) target->mouseDrag(event(inRoot));
    }
    void release()
    {
        if (target) target->mouseUp(event(lastAt));
        target = nullptr;
    }
    void tap(juce::Point<float> inRoot)
    {
        press(inRoot);
        lastAt = inRoot;
        release();
    }
    // A press at `from` dragged in `steps` equal moves by `by`, `pause` milliseconds apart, then held still for
    // `hold` milliseconds (none: let go at once, with the speed of the last move) and released.
    void drag(juce::Point<float> from, juce::Point<float> by, int steps, int pause, int hold)
    {
        press(from);
        lastAt = from;
        for (int step = 1; step <= steps; ++step)
        {
            juce::Thread::sleep(pause);
            dragTo(from + by * (float(step) / float(steps)));
        }
        if (hold > 0)
        {
            juce::Thread::sleep(hold);
            dragTo(lastAt);
        }
        release();
    }

private:
    juce::MouseEvent event(juce::Point<float> inRoot) const
    {
        return pointerAt(*target, target->getLocalPoint(&root, inRoot), juce::Time::getMillisecondCounterHiRes() - downTime,
                         target->getLocalPoint(&root, downAt));
    }

    juce::Component& root;
    juce::Component* target = nullptr;
    juce::Point<float> downAt;
    juce::Point<float> lastAt;
    double downTime = 0.0;
};
