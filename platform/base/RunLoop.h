#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform
{

class MainQueue;

// The timers of one thread's run loop (the main thread's in this program). A timer fires from
// `runDue` or `runUntil` on the thread that runs the loop, once or every interval, until it is
// invalidated. Common-mode timers also fire while a control is being dragged; this loop has one mode, so
// both kinds fire alike. The clock can be replaced, so that tests move time by hand.
class RunLoop
{
public:
    using Clock = std::chrono::steady_clock;

    class Timer
    {
    public:
        bool isValid() const { return valid; }
        void invalidate() { valid = false; }
        bool repeats() const { return repeating; }

    private:
        friend class RunLoop;
        Clock::duration interval{};
        Clock::time_point due{};
        bool repeating = false;
        bool valid = true;
        std::function<void(Timer&)> fire;
    };

    explicit RunLoop(std::function<Clock::time_point()> clock = &Clock::now, MainQueue* queue = nullptr);
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // The main thread's loop, which also runs the main queue's work.
    static RunLoop& main();

    std::shared_ptr<Timer> schedule(double seconds, bool repeats, std::function<void(Timer&)> fire);
    void performAfter(double seconds, std::function<void()> call);

    // Fires every timer that is due now (a repeating one at most once per call) and the queue's work;
    // the number of calls made.
    int runDue();
    // Runs the loop until the time has come, sleeping while nothing is due.
    void runUntil(Clock::time_point until);
    Clock::time_point now() const { return clock(); }
    // Timers scheduled and still valid.
    size_t timerCount() const;

private:
    std::function<Clock::time_point()> clock;
    MainQueue* queue;
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Timer>> timers;
};

} // namespace Platform
