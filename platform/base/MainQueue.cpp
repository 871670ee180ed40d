/*
 * Runs callables from a locked deque and plain events from a LockFreeRing on the draining thread;
 * one counter stamps both, and drain takes the smaller stamp first.
 */
#include "platform/base/MainQueue.h"

#include <utility>

namespace Platform
{

MainQueue::MainQueue() = default;

MainQueue& MainQueue::main()
{
    static MainQueue queue;
    return queue;
}

void MainQueue::post(std::function<void()> item)
{
    std::lock_guard<std::mutex> guard(workMutex);
    work.push_back({std::move(item), nextOrder.fetch_add(1, std::memory_order_relaxed)});
}

bool MainQueue::postEvent(const MainEvent& event)
{
    return events.pushWith(
        [&](OrderedEvent& slot)
        {
            slot.event = event;
            slot.order = nextOrder.fetch_add(1, std::memory_order_relaxed);
        });
}

int MainQueue::drain()
{
    std::deque<Work> pending;
    {
        std::lock_guard<std::mutex> guard(workMutex);
        // Items run outside the lock, so one may call post. Its item waits for the next drain,
        // while an event posted meanwhile still runs in this one.
        pending.swap(work);
    }
    int ran = 0;
    for (;;)
    {
        const OrderedEvent* next = events.front();
        if (!pending.empty() && (!next || pending.front().order < next->order))
        {
            Work item = std::move(pending.front());
            pending.pop_front();
            item.run();
        }
        else if (next)
        {
            // Copied before popFront, since a producer may overwrite the slot once it is freed.
            const MainEvent event = next->event;
            events.popFront();
            if (event.handler) event.handler(event);
        }
        else
            break;
        ++ran;
    }
    return ran;
}

} // namespace Platform
