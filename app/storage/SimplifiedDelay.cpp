/*
 * Wraps the main run loop and NXTimer in small helpers for delayed and repeated calls. The on/off
 * helpers use the caller's variable as their state: a set variable means on, an empty one off.
 */
#include "app/storage/SimplifiedDelay.h"

namespace SimplifiedDelay
{
namespace
{
TimerVariable scheduled(double seconds, bool repeats, Call call)
{
    return Platform::RunLoop::main().schedule(seconds, repeats, [call = std::move(call)](Platform::RunLoop::Timer&) {
        call();
    });
}
} // namespace

void performAfterDelay(Call call, double seconds)
{
    Platform::RunLoop::main().performAfter(seconds, std::move(call));
}

void performSmallDelay(Call call)
{
    performAfterDelay(std::move(call), 0.1);
}

TimerVariable scheduleTimerOnceDelay(double seconds, Call call)
{
    return scheduled(seconds, false, std::move(call));
}

TimerVariable scheduleTimerRepeatDelay(double seconds, Call call)
{
    return scheduled(seconds, true, std::move(call));
}

void unscheduleTimer(TimerVariable* variable)
{
    // Accepts a null pointer or an empty variable. A timer that is no longer valid is not
    // invalidated again, but the variable is still emptied.
    if (variable == nullptr) return;
    if (*variable && (*variable)->isValid()) (*variable)->invalidate();
    variable->reset();
}

void toggleTimerOff(TimerVariable* variable)
{
    if (variable == nullptr || !*variable) return;
    (*variable)->invalidate();
    // Has to be emptied, or timerOn would take the timer for running and not start a new one.
    variable->reset();
}

void toggleTimer(bool on, TimerVariable* variable, double seconds, Call call)
{
    if (on)
        timerOn(variable, seconds, std::move(call));
    else
        toggleTimerOff(variable);
}

void timerOn(TimerVariable* variable, double seconds, Call call)
{
    // Does nothing while a timer is set, so a second call with another interval keeps the first
    // timer and its call.
    if (variable != nullptr && !*variable) *variable = scheduleTimerRepeatDelay(seconds, std::move(call));
}

std::unique_ptr<NXTimer> timerWithInterval(Call call, double seconds)
{
    return NXTimer::createOnTarget(std::move(call), seconds);
}

std::unique_ptr<NXTimer> timerRunOnce(Call call, double delay)
{
    return NXTimer::runOnceOnTarget(std::move(call), delay);
}

void animatePerform(const Call& call, double)
{
    call();
}

} // namespace SimplifiedDelay
