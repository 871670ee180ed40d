#include "dsp/engine/ChangedParameterQueue.h"

#include <algorithm>

namespace Models
{

ChangedParameterQueue::ChangedParameterQueue(int capacity) { init(capacity); }

void ChangedParameterQueue::init(int capacity)
{
    capacityValue = uint64_t(std::max(capacity, 0));
    slots = std::max<uint64_t>(capacityValue + 1, 2);
    ring = std::make_unique<Slot[]>(slots);
    for (uint64_t i = 0; i < slots; ++i)
    {
        ring[i].sequence.store(i, std::memory_order_relaxed);
        ring[i].id.store(-1, std::memory_order_relaxed);
    }
    pendingFlags.reset();
    if (capacityValue > 0)
    {
        pendingFlags = std::make_unique<std::atomic<int32_t>[]>(capacityValue);
        for (uint64_t i = 0; i < capacityValue; ++i)
            pendingFlags[i].store(0, std::memory_order_relaxed);
    }
    writeIndex.store(0, std::memory_order_release);
    readIndex.store(0, std::memory_order_release);
}

int ChangedParameterQueue::size() const
{
    const uint64_t r = readIndex.load(std::memory_order_acquire);
    const uint64_t w = writeIndex.load(std::memory_order_acquire);
    return w > r ? int(w - r) : 0;
}

void ChangedParameterQueue::push(int id)
{
    if (id < 0 || uint64_t(id) >= capacityValue)
        return;

    int32_t expected = 0;
    if (!pendingFlags[size_t(id)].compare_exchange_strong(expected, 1, std::memory_order_acq_rel))
        return; // already queued

    // Every claimed, unconsumed position holds a distinct pending id, so the
    // slot at the claimed position has always been released by the consumer.
    const uint64_t position = writeIndex.fetch_add(1, std::memory_order_acq_rel);
    Slot& slot = ring[position % slots];
    slot.id.store(id, std::memory_order_relaxed);
    slot.sequence.store(position + 1, std::memory_order_release);
}

bool ChangedParameterQueue::pop(int& id)
{
    const uint64_t position = readIndex.load(std::memory_order_relaxed);
    Slot& slot = ring[position % slots];
    if (slot.sequence.load(std::memory_order_acquire) != position + 1)
        return false; // empty, or its producer has not finished writing

    const int32_t value = slot.id.load(std::memory_order_relaxed);
    slot.id.store(-1, std::memory_order_relaxed);
    slot.sequence.store(position + slots, std::memory_order_release);
    readIndex.store(position + 1, std::memory_order_release);
    // Cleared after the slot is freed: a push of this id racing with the pop is
    // dropped, but the consumer reads the id's value after pop returns.
    pendingFlags[size_t(value)].store(0, std::memory_order_release);
    id = value;
    return true;
}

} // namespace Models
