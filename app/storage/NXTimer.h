#pragma once

#include "platform/base/RunLoop.h"

#include <functional>
#include <memory>

// A restartable timer on the main run loop calling one stored call. `run` and `runOnce` are ignored while
// it runs (the stop-and-run forms restart it); a one-shot becomes idle just before its call, so the call
// may start it again. Destroying the timer dismisses it. Main thread only.
class NXTimer
{
public:
    using Call = std::function<void()>;

    NXTimer() = default;
    NXTimer(Call call, double seconds, Platform::RunLoop& loop = Platform::RunLoop::main());
    ~NXTimer() { dismiss(); }
    NXTimer(const NXTimer&) = delete;
    NXTimer& operator=(const NXTimer&) = delete;

    static std::unique_ptr<NXTimer> create() { return std::make_unique<NXTimer>(); }
    static std::unique_ptr<NXTimer> createOnTarget(Call call, double seconds = 0.0);
    static std::unique_ptr<NXTimer> runOnceOnTarget(Call call, double delay);

    void run();
    void runInRunLoopCommonModes();
    void runOnce();
    void stop();
    void stopRun();
    void stopRunOnce();
    void stopRunWithInterval(double seconds);
    void stopRunOnceWithInterval(double seconds);
    bool isRunning() const { return running; }
    // Stops and drops the call.
    void dismiss();

    Call callTarget;
    double interval = 0.0;

private:
    void schedule(bool repeats);

    Platform::RunLoop* loop = &Platform::RunLoop::main();
    std::shared_ptr<Platform::RunLoop::Timer> timer;
    bool running = false;
    bool once = false;
};
