#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Platform
{

// A bounded ring from any number of producer threads to one consumer thread.
// It holds `capacity` elements; a push into a full ring fails and nothing ever
// waits or allocates after construction.
//
// Each slot carries a sequence number: 2p while it is free for position p,
// 2p + 1 once the element of position p is published. A producer claims a
// position, writes its slot and then publishes it, so the consumer only takes
// a slot once its producer has finished writing it. A producer pre-empted between claim and
// publish delays the elements behind it but never lets the consumer read an
// unfinished slot.
template <typename T> class LockFreeRing
{
public:
    explicit LockFreeRing(int capacity, const T& initial = T())
        : slotCount(size_t(std::max(capacity, 1))), slots(std::make_unique<Slot[]>(slotCount))
    {
        for (size_t i = 0; i < slotCount; ++i)
        {
            slots[i].sequence.store(2 * i, std::memory_order_relaxed);
            slots[i].value = initial;
        }
    }
    LockFreeRing(const LockFreeRing&) = delete;
    LockFreeRing& operator=(const LockFreeRing&) = delete;

    int capacity() const { return int(slotCount); }

    // Any thread: claims the next free slot, writes it with fill(T&) and
    // publishes it; false (and fill not called) when the ring is full.
    template <typename Fill> bool pushWith(Fill&& fill)
    {
        uint64_t position = writePosition.load(std::memory_order_relaxed);
        for (;;)
        {
            Slot& slot = slots[position % slotCount];
            const uint64_t sequence = slot.sequence.load(std::memory_order_acquire);
            if (sequence == 2 * position)
            {
                if (writePosition.compare_exchange_weak(position, position + 1, std::memory_order_relaxed))
                {
                    fill(slot.value);
                    slot.sequence.store(2 * position + 1, std::memory_order_release);
                    return true;
                }
            }
            else if (sequence < 2 * position)
                return false; // the consumer has not yet freed this slot: full
            else
                position = writePosition.load(std::memory_order_relaxed);
        }
    }

    bool push(const T& value)
    {
        return pushWith([&](T& slot) { slot = value; });
    }

    // Consumer: the oldest published element, or null when there is none.
    const T* front() const
    {
        const Slot& slot = slots[readPosition % slotCount];
        if (slot.sequence.load(std::memory_order_acquire) != 2 * readPosition + 1) return nullptr;
        return &slot.value;
    }

    // Consumer: frees the element `front` returned; call only after a non-null `front`.
    void popFront()
    {
        slots[readPosition % slotCount].sequence.store(2 * (readPosition + slotCount), std::memory_order_release);
        ++readPosition;
        readCount.store(readPosition, std::memory_order_release);
    }

    // Consumer: copies out and frees the oldest element; false when there is none.
    bool pop(T& out)
    {
        const T* value = front();
        if (!value) return false;
        out = *value;
        popFront();
        return true;
    }

    // Consumer: frees the element this call returned last time and returns the
    // next one (null when there is none). The element stays valid and its slot
    // stays taken until the next call, so it can be read without a copy.
    const T* next()
    {
        if (holding) popFront();
        const T* value = front();
        holding = value != nullptr;
        return value;
    }

    // Elements claimed and not yet freed, including any a producer is writing.
    int size() const
    {
        const uint64_t read = readCount.load(std::memory_order_acquire);
        const uint64_t written = writePosition.load(std::memory_order_acquire);
        return written > read ? int(written - read) : 0;
    }

    bool empty() const { return front() == nullptr; }

private:
    struct Slot
    {
        std::atomic<uint64_t> sequence{0};
        T value{};
    };

    size_t slotCount;
    std::unique_ptr<Slot[]> slots;
    std::atomic<uint64_t> writePosition{0};
    uint64_t readPosition = 0;             // the consumer's own
    std::atomic<uint64_t> readCount{0};    // readPosition, published for `size`
    bool holding = false;                  // `next` holds the front slot
};

} // namespace Platform
