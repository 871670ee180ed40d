/*
 * Merges two kinds of main-thread work: callables in a mutex-guarded deque and plain events in a
 * fixed ring of slots. Both are stamped from the same nextOrder counter, and drain runs whichever
 * front item has the smaller stamp. Producers claim ring positions by compare-exchange, but the
 * reading side advances without one, so only a single thread may drain.
 */
#include "platform/MainQueue.h"

#include <utility>

namespace Platform
{

MainQueue::MainQueue()
{
    // A slot is free for the position its sequence equals, so slot i starts at i; with all zeros,
    // slot 1 would look full to position 1.
    for (size_t i = 0; i < eventCapacity; ++i)
        slots[i].sequence.store(i, std::memory_order_relaxed);
}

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

// A bounded multi-producer ring: each slot's sequence number tells producers
// when it is free and the consumer when it is fully written.
bool MainQueue::postEvent(const MainEvent& event)
{
    size_t position = enqueuePosition.load(std::memory_order_relaxed);
    for (;;)
    {
        Slot& slot = slots[position % eventCapacity];
        const size_t sequence = slot.sequence.load(std::memory_order_acquire);
        // Zero means free, positive means another producer took this position, negative means
        // full: position eventCapacity meets slot 0 with sequence 1 while its first event is
        // unread.
        const auto difference = static_cast<std::ptrdiff_t>(sequence) - static_cast<std::ptrdiff_t>(position);
        if (difference == 0)
        {
            if (enqueuePosition.compare_exchange_weak(position, position + 1, std::memory_order_relaxed))
            {
                slot.event = event;
                slot.order = nextOrder.fetch_add(1, std::memory_order_relaxed);
                // The release pairs with the acquire in peekEventOrder, so the consumer sees event
                // and order complete.
                slot.sequence.store(position + 1, std::memory_order_release);
                return true;
            }
        }
        else if (difference < 0)
            return false;
        else
            position = enqueuePosition.load(std::memory_order_relaxed);
    }
}

bool MainQueue::peekEventOrder(uint64_t& order) const
{
    const Slot& slot = slots[dequeuePosition % eventCapacity];
    if (slot.sequence.load(std::memory_order_acquire) != dequeuePosition + 1) return false;
    order = slot.order;
    return true;
}

bool MainQueue::popEvent(MainEvent& event, uint64_t& order)
{
    if (!peekEventOrder(order)) return false;
    Slot& slot = slots[dequeuePosition % eventCapacity];
    event = slot.event;
    // Frees the slot for the position one lap on; the event must be copied out first.
    slot.sequence.store(dequeuePosition + eventCapacity, std::memory_order_release);
    ++dequeuePosition;
    return true;
}

int MainQueue::drain()
{
    std::deque<Work> pending;
    {
        std::lock_guard<std::mutex> guard(workMutex);
        // Items run without the lock, so one may call post; its item waits for the next drain.
        pending.swap(work);
    }
    int ran = 0;
    for (;;)
    {
        uint64_t eventOrder = 0;
        const bool haveEvent = peekEventOrder(eventOrder);
        if (!pending.empty() && (!haveEvent || pending.front().order < eventOrder))
        {
            Work item = std::move(pending.front());
            pending.pop_front();
            item.run();
        }
        else if (haveEvent)
        {
            MainEvent event;
            popEvent(event, eventOrder);
            if (event.handler) event.handler(event);
        }
        else
            break;
        ++ran;
    }
    return ran;
}

} // namespace Platform
