#pragma once

#include <juce_events/juce_events.h>

#include <functional>

// An action run once after a delay on the message thread, owned by whoever starts it: it goes, never run,
// with its owner. Starting it again replaces a pending action. Main thread only.
class OneShotTimer final : private juce::Timer
{
public:
    ~OneShotTimer() override { stopTimer(); }

    void start(int milliseconds, std::function<void()> then)
    {
        action = std::move(then);
        startTimer(milliseconds);
    }

private:
    void timerCallback() override
    {
        stopTimer();
        if (const auto run = std::move(action)) run();
    }

    std::function<void()> action;
};
