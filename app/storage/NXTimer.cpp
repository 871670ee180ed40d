#include "app/storage/NXTimer.h"

NXTimer::NXTimer(Call call, double seconds, Platform::RunLoop& runLoop)
    : callTarget(std::move(call)), interval(seconds), loop(&runLoop)
{
}

std::unique_ptr<NXTimer> NXTimer::createOnTarget(Call call, double seconds)
{
    return std::make_unique<NXTimer>(std::move(call), seconds);
}

std::unique_ptr<NXTimer> NXTimer::runOnceOnTarget(Call call, double delay)
{
    auto timer = createOnTarget(std::move(call), delay);
    timer->runOnce();
    return timer;
}

void NXTimer::schedule(bool repeats)
{
    running = true;
    once = !repeats;
    timer = loop->schedule(interval, repeats, [this](Platform::RunLoop::Timer&) {
        if (once)
        {
            timer.reset();
            running = once = false;
        }
        if (callTarget) callTarget();
    });
}

void NXTimer::run()
{
    if (!running) schedule(true);
}

void NXTimer::runInRunLoopCommonModes()
{
    run(); // the loop has one mode: common-mode timers fire alike
}

void NXTimer::runOnce()
{
    if (!running) schedule(false);
}

void NXTimer::stop()
{
    if (!running) return;
    if (timer) timer->invalidate();
    timer.reset();
    running = once = false;
}

void NXTimer::stopRun()
{
    stop();
    run();
}

void NXTimer::stopRunOnce()
{
    stop();
    runOnce();
}

void NXTimer::stopRunWithInterval(double seconds)
{
    interval = seconds;
    stopRun();
}

void NXTimer::stopRunOnceWithInterval(double seconds)
{
    interval = seconds;
    stopRunOnce();
}

void NXTimer::dismiss()
{
    stop();
    callTarget = nullptr;
}
