#pragma once

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>
#include <functional>

// An action run once after a delay on the message thread, owned by whoever starts it: it goes, never run,
// with its owner. Starting it again replaces a pending action; stopping it drops the action. The action
// never runs before its delay is over: JUCE's timer thread can count a new timer's time from its own last
// wake-up and call it early, so an early call waits again for the rest. Main thread only.
class OneShotTimer final : private juce::Timer
{
public:
    ~OneShotTimer() override { stopTimer(); }

    void start(int milliseconds, std::function<void()> then)
    {
        action = std::move(then);
        deadline = juce::Time::getMillisecondCounterHiRes() + milliseconds;
        startTimer(milliseconds);
    }

    void stop()
    {
        stopTimer();
        action = nullptr;
    }

    bool isRunning() const { return isTimerRunning(); }

private:
    void timerCallback() override
    {
        const double left = deadline - juce::Time::getMillisecondCounterHiRes();
        if (left > 0.0)
        {
            startTimer(std::max(1, int(std::ceil(left))));
            return;
        }
        stopTimer();
        if (const auto run = std::move(action)) run();
    }

    std::function<void()> action;
    double deadline = 0.0;
};
