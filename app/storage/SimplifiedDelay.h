#pragma once

#include "app/storage/NXTimer.h"

#include <functional>
#include <memory>

// Calling later, repeatedly or indirectly on the main run loop: what the screens' blinking and
// hold-to-repeat controls use. A timer variable is a shared pointer that is empty when there is no timer.
namespace SimplifiedDelay
{

using Call = std::function<void()>;
using TimerVariable = std::shared_ptr<Platform::RunLoop::Timer>;

void performAfterDelay(Call call, double seconds);
void performSmallDelay(Call call); // after 0.1 s
TimerVariable scheduleTimerOnceDelay(double seconds, Call call);
TimerVariable scheduleTimerRepeatDelay(double seconds, Call call);
// Invalidates the variable's timer, if any, and empties it; nothing for a null reference.
void unscheduleTimer(TimerVariable* variable);
void toggleTimerOff(TimerVariable* variable);
// On: a new repeating timer when the variable is empty (a running one is kept); off: toggleTimerOff.
void toggleTimer(bool on, TimerVariable* variable, double seconds, Call call);
void timerOn(TimerVariable* variable, double seconds, Call call);
std::unique_ptr<NXTimer> timerWithInterval(Call call, double seconds);
std::unique_ptr<NXTimer> timerRunOnce(Call call, double delay);
// Performs the call at once: without a screen there is nothing to animate.
void animatePerform(const Call& call, double duration);

} // namespace SimplifiedDelay
