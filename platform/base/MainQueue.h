#pragma once

#include "platform/base/LockFreeRing.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace Platform
{

// A plain event for the main queue: a handler and its arguments, copied by
// value, so any thread (the audio thread too) can post one without allocating.
struct MainEvent
{
    void (*handler)(const MainEvent&) = nullptr;
    void* context = nullptr;
    int32_t values[3] = {0, 0, 0};
};

// The main thread's FIFO of work. `post` takes any callable (not from the audio
// thread: it allocates and locks); `postEvent` puts a plain event into a
// bounded lock-free ring (no allocation, no lock, safe from any thread) and
// reports false when the ring is full. `drain`, called by the main loop, runs
// everything posted so far in the order it was posted.
class MainQueue
{
public:
    static constexpr size_t eventCapacity = 1024;

    MainQueue();
    MainQueue(const MainQueue&) = delete;
    MainQueue& operator=(const MainQueue&) = delete;

    // The process-wide queue of the main thread.
    static MainQueue& main();

    void post(std::function<void()> work);
    bool postEvent(const MainEvent& event);

    // Runs the posted work; returns how many items ran.
    int drain();

private:
    struct OrderedEvent
    {
        MainEvent event;
        uint64_t order = 0;
    };
    struct Work
    {
        std::function<void()> run;
        uint64_t order = 0;
    };

    LockFreeRing<OrderedEvent> events{int(eventCapacity)};
    std::atomic<uint64_t> nextOrder{0};

    std::mutex workMutex;
    std::deque<Work> work;
};

} // namespace Platform
