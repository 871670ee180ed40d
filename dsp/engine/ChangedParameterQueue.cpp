#include "dsp/engine/ChangedParameterQueue.h"

#include <algorithm>

namespace Models
{

ChangedParameterQueue::ChangedParameterQueue(int capacity) { init(capacity); }

void ChangedParameterQueue::init(int capacity)
{
    capacityValue = std::max(capacity, 0);
    ring = std::make_unique<Platform::LockFreeRing<int32_t>>(capacityValue, -1);
    pendingFlags = std::make_unique<std::atomic<int32_t>[]>(size_t(capacityValue));
    for (int i = 0; i < capacityValue; ++i)
        pendingFlags[size_t(i)].store(0, std::memory_order_relaxed);
}

void ChangedParameterQueue::push(int id)
{
    if (id < 0 || id >= capacityValue) return;
    int32_t expected = 0;
    if (!pendingFlags[size_t(id)].compare_exchange_strong(expected, 1, std::memory_order_acq_rel))
        return; // already queued
    // Every queued id is distinct, so the ring of `capacity` slots always has room.
    ring->push(id);
}

bool ChangedParameterQueue::pop(int& id)
{
    int32_t value = -1;
    if (!ring->pop(value)) return false;
    // Cleared after the slot is freed: a push of this id racing with the pop is
    // dropped, but the consumer reads the id's value after pop returns.
    pendingFlags[size_t(value)].store(0, std::memory_order_release);
    id = value;
    return true;
}

} // namespace Models
