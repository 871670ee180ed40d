#pragma once

#include "tests/ui/kit/GuiEnvironment.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The pointer events a user makes, built by hand, what the user sees, and the message loop run for a while.

namespace juce
{
// JUCE's own step of its message loop (no modal loops in this build).
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

// A pointer event on the component at `position`, `ms` milliseconds into a press that started at `down`, the
// `clicks`-th tap in a row.
inline juce::MouseEvent pointerAt(juce::Component& component, juce::Point<float> position, double ms,
                                  juce::Point<float> down = {}, juce::ModifierKeys mods = {}, int clicks = 1)
{
    const juce::Time start(1'000'000);
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods, 1.0f, 0.0f,
                            0.0f, 0.0f, 0.0f, &component, &component,
                            start + juce::RelativeTime::milliseconds(static_cast<juce::int64>(ms)), down,
                            start, clicks, position != down);
}

// A press at `from`, moves in steps to `to` over `ms`, and the release there `restMs` later, sent to the
// listener (a recogniser, or a component's own handlers).
inline void dragAcross(juce::MouseListener& listener, juce::Component& component, juce::Point<float> from,
                       juce::Point<float> to, double ms, double restMs = 0.0, int steps = 10)
{
    listener.mouseDown(pointerAt(component, from, 0.0, from));
    for (int i = 1; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        listener.mouseDrag(pointerAt(component, from + (to - from) * t, ms * t, from));
    }
    listener.mouseUp(pointerAt(component, to, ms + restMs, from));
}

// The colour a user sees at the point of the component.
inline juce::Colour seenAt(juce::Component& component, juce::Point<int> at)
{
    return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f).getPixelAt(at.x, at.y);
}

// Runs the message loop until `done` answers true or `seconds` have passed; answers `done`.
inline bool runUntil(const std::function<bool()>& done, double seconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;
    while (!done() && juce::Time::getMillisecondCounterHiRes() < end)
        if (!juce::dispatchNextMessageOnSystemQueue(true)) juce::Thread::sleep(1);
    return done();
}
