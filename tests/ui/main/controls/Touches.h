#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Synthetic touches on a component, as the main mouse source sends them: a press, a drag from where the
// press was, a release. Positions are in the component's points.
inline juce::MouseEvent touchEvent(juce::Component& component, juce::Point<float> at,
                                   juce::Point<float> downAt, int clicks)
{
    const juce::Time now = juce::Time::getCurrentTime();
    return {juce::Desktop::getInstance().getMainMouseSource(),
            at,
            juce::ModifierKeys(),
            juce::MouseInputSource::defaultPressure,
            juce::MouseInputSource::defaultOrientation,
            juce::MouseInputSource::defaultRotation,
            juce::MouseInputSource::defaultTiltX,
            juce::MouseInputSource::defaultTiltY,
            &component,
            &component,
            now,
            downAt,
            now,
            clicks,
            at != downAt};
}

inline void press(juce::Component& component, juce::Point<float> at, int clicks = 1)
{
    component.mouseDown(touchEvent(component, at, at, clicks));
}

inline void drag(juce::Component& component, juce::Point<float> from, juce::Point<float> to)
{
    component.mouseDrag(touchEvent(component, to, from, 1));
}

inline void release(juce::Component& component, juce::Point<float> from, juce::Point<float> at)
{
    component.mouseUp(touchEvent(component, at, from, 1));
}
