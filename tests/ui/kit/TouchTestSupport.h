#pragma once

#include "ui/kit/NamedImage.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace juce
{
// JUCE's own step of its message loop (no modal loops in this build).
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

// JUCE's GUI runtime, once for the whole test executable (it is counted, so a second one is harmless).
class JuceGuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { gui.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};
inline ::testing::Environment* const juceGuiEnvironment = ::testing::AddGlobalTestEnvironment(new JuceGuiEnvironment);

// Runs the message loop of the test's thread (timers included) for the time.
inline void runMessagesFor(int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(milliseconds);
    while (juce::Time::getMillisecondCounter() < end)
        if (!juce::dispatchNextMessageOnSystemQueue(true)) juce::Thread::sleep(1);
}

// One finger on a control, as the user's mouse: touches down, drags and lifts with the events JUCE would
// deliver, in the control's coordinates. `clicks` 2 is the second tap of a double tap.
class Finger
{
public:
    explicit Finger(juce::Component& control) : target(control) {}

    void down(juce::Point<float> at, int clicks = 1)
    {
        start = last = at;
        startTime = juce::Time::getCurrentTime();
        target.mouseDown(event(at, clicks));
    }
    void drag(juce::Point<float> to)
    {
        last = to;
        target.mouseDrag(event(to, 1));
    }
    void up() { target.mouseUp(event(last, 1)); }
    void tap(juce::Point<float> at, int clicks = 1)
    {
        down(at, clicks);
        up();
    }

private:
    juce::MouseEvent event(juce::Point<float> at, int clicks) const
    {
        return {juce::Desktop::getInstance().getMainMouseSource(),
                at,
                {},
                1.0f,
                0.0f,
                0.0f,
                0.0f,
                0.0f,
                &target,
                &target,
                juce::Time::getCurrentTime(),
                start,
                startTime,
                clicks,
                last != start};
    }

    juce::Component& target;
    juce::Point<float> start, last;
    juce::Time startTime;
};

// An image of one colour, at one pixel per point.
inline NamedImage solidImage(int width, int height, juce::Colour colour)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    image.clear(image.getBounds(), colour);
    return {image, 1.0f};
}

// The colour a user sees at the point of the component.
inline juce::Colour seenAt(juce::Component& component, int x, int y)
{
    return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f).getPixelAt(x, y);
}
