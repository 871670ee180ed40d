/*
 * Keeps the timers in a list guarded by a mutex and fires the due ones on the thread that calls
 * runDue or runUntil. A pass of runDue drops invalidated timers, copies the due ones out, calls
 * them without the lock and then drains the queue if there is one. runUntil repeats such passes
 * with short sleeps in between.
 */
#include "platform/base/RunLoop.h"

#include "platform/base/MainQueue.h"

#include <algorithm>
#include <thread>

namespace Platform
{

RunLoop::RunLoop(std::function<Clock::time_point()> clockFunction, MainQueue* mainQueue)
    : clock(std::move(clockFunction)), queue(mainQueue)
{
}

RunLoop& RunLoop::main()
{
    static RunLoop loop(&Clock::now, &MainQueue::main());
    return loop;
}

std::shared_ptr<RunLoop::Timer> RunLoop::schedule(double seconds, bool repeats, std::function<void(Timer&)> fire)
{
    auto timer = std::make_shared<Timer>();
    timer->interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.0, seconds)));
    timer->due = clock() + timer->interval;
    timer->repeating = repeats;
    timer->fire = std::move(fire);
    const std::lock_guard lock(mutex);
    timers.push_back(timer);
    return timer;
}

void RunLoop::performAfter(double seconds, std::function<void()> call)
{
    schedule(seconds, false, [call = std::move(call)](Timer&) { call(); });
}

int RunLoop::runDue()
{
    const Clock::time_point time = clock();
    // Holding shared pointers keeps each timer alive through its call. With the lock released by
    // then, a callback can schedule timers itself; those wait for the next pass.
    std::vector<std::shared_ptr<Timer>> due;
    {
        const std::lock_guard lock(mutex);
        std::erase_if(timers, [](const auto& t) { return !t->valid; });
        for (const auto& t : timers)
            if (t->due <= time) due.push_back(t);
        // Stable, so timers due at the same instant fire in the order they were scheduled.
        std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a->due < b->due; });
    }
    int calls = 0;
    for (const auto& t : due)
    {
        if (!t->valid) continue; // invalidated by an earlier call
        if (t->repeating)
        {
            // Fires missed while the loop was busy are dropped, as a late timer keeps its rhythm.
            t->due += t->interval;
            // With an interval of 1 s, due at 10.0 and run at 12.5, the step above gives 11.0,
            // already past, so the next fire is at 13.5. The minimum of one tick moves a zero
            // interval past this pass.
            if (t->due <= time) t->due = time + std::max(t->interval, Clock::duration(1));
        }
        else
            t->valid = false;
        t->fire(*t);
        ++calls;
    }
    if (queue != nullptr) calls += queue->drain();
    return calls;
}

void RunLoop::runUntil(Clock::time_point until)
{
    for (;;)
    {
        runDue();
        const Clock::time_point time = clock();
        if (time >= until) return;
        Clock::time_point next = until;
        {
            const std::lock_guard lock(mutex);
            for (const auto& t : timers)
                if (t->valid) next = std::min(next, t->due);
        }
        // Capped so that a timer or queued work added during the sleep waits little longer than 5
        // ms.
        const auto wait = std::min<Clock::duration>(next - time, std::chrono::milliseconds(5));
        if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
    }
}

size_t RunLoop::timerCount() const
{
    const std::lock_guard lock(mutex);
    return size_t(std::count_if(timers.begin(), timers.end(), [](const auto& t) { return t->valid; }));
}

} // namespace Platform
