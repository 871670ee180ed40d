#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace QN::ZRB::TK
{

// Single-producer single-consumer ring. One slot always stays free, so a ring
// of `capacity` slots holds capacity - 1 items. A push into a full ring is
// dropped; nothing ever waits or allocates after construction.
//
// A popped element stays valid until the consumer's next pop: the producer
// cannot reach that slot before the read index has moved on again.
template <typename T> class LockFreeFifo
{
public:
    explicit LockFreeFifo(int capacity, const T& initial = T()) : slots(size_t(capacity), initial) {}

    int capacity() const { return int(slots.size()); }

    // Writes the next slot with fill(T&) unless the ring is full; true when written.
    template <typename Fill> bool pushWith(Fill&& fill)
    {
        const int32_t w = writeIndex.load(std::memory_order_relaxed);
        const int32_t next = w + 1 == capacity() ? 0 : w + 1;
        if (next == readIndex.load(std::memory_order_acquire)) return false;
        fill(slots[size_t(w)]);
        writeIndex.store(next, std::memory_order_release);
        return true;
    }

    bool push(const T& value)
    {
        return pushWith([&](T& slot) { slot = value; });
    }

    // The next element, or null when the ring is empty.
    const T* pop()
    {
        const int32_t r = readIndex.load(std::memory_order_relaxed);
        if (r == writeIndex.load(std::memory_order_acquire)) return nullptr;
        readIndex.store(r + 1 == capacity() ? 0 : r + 1, std::memory_order_release);
        return &slots[size_t(r)];
    }

    bool empty() const
    {
        return readIndex.load(std::memory_order_acquire) == writeIndex.load(std::memory_order_acquire);
    }

private:
    std::vector<T> slots;
    std::atomic<int32_t> writeIndex{0};
    std::atomic<int32_t> readIndex{0};
};

} // namespace QN::ZRB::TK
