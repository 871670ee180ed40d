/*
 * Runs JUCE's dispatch loop with a timer beside it that calls the caller's `tick`, and ends the
 * loop once `tick` answers false.
 */
#include "platform/juce/MessageLoop.h"

#include <juce_events/juce_events.h>

namespace Platform
{
namespace
{
class Ticker final : private juce::Timer
{
public:
    Ticker(int milliseconds, std::function<bool()> tick) : tick(std::move(tick)) { startTimer(milliseconds); }
    ~Ticker() override { stopTimer(); }

private:
    void timerCallback() override
    {
        if (!tick())
        {
            // Stopped first, so that `tick` is not called again while the loop ends.
            stopTimer();
            stopMessageLoop();
        }
    }

    std::function<bool()> tick;
};
} // namespace

void runMessageLoop(int tickMilliseconds, std::function<bool()> tick)
{
    const Ticker ticker(tickMilliseconds, std::move(tick));
    juce::MessageManager::getInstance()->runDispatchLoop();
}

void stopMessageLoop()
{
    juce::MessageManager::getInstance()->stopDispatchLoop();
}

} // namespace Platform
