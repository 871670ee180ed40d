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
    stamps = std::make_unique<std::atomic<uint32_t>[]>(size_t(capacityValue));
    batch = std::make_unique<Stamped[]>(size_t(capacityValue));
    taken = std::make_unique<int[]>(size_t(capacityValue));
    for (int i = 0; i < capacityValue; ++i)
    {
        pendingFlags[size_t(i)].store(0, std::memory_order_relaxed);
        stamps[size_t(i)].store(0, std::memory_order_relaxed);
    }
}

void ChangedParameterQueue::push(int id)
{
    if (id < 0 || id >= capacityValue) return;
    stamps[size_t(id)].store(nextStamp.fetch_add(1, std::memory_order_relaxed), std::memory_order_relaxed);
    // Pairs with the fence in `pop`: either this push sees the consumer's cleared flag and queues the id
    // again, or the consumer's read of the value after its pop sees the value the caller stored before
    // this push. Without both fences each side could miss the other's store and the change be lost.
    std::atomic_thread_fence(std::memory_order_seq_cst);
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
    // dropped, but the consumer reads the id's value after pop returns, and the
    // fence keeps that read from being done before the flag is cleared.
    pendingFlags[size_t(value)].store(0, std::memory_order_release);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    id = value;
    return true;
}

std::span<const int> ChangedParameterQueue::popInSetOrder()
{
    const int queued = size();
    int count = 0;
    // Each stamp is read once: a producer may stamp an id again while the batch is sorted.
    for (int id = 0; count < queued && pop(id);)
        batch[size_t(count++)] = {stamps[size_t(id)].load(std::memory_order_relaxed), id};
    // Stamps wrap around; the ids of one batch lie within far less than half the range of each other.
    std::sort(batch.get(), batch.get() + count,
              [](const Stamped& a, const Stamped& b) { return int32_t(a.stamp - b.stamp) < 0; });
    for (int i = 0; i < count; ++i)
        taken[size_t(i)] = batch[size_t(i)].id;
    return {taken.get(), size_t(count)};
}

} // namespace Models
