#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace Models
{

// Lock-free queue of changed parameter ids, from any number of producer
// threads to one consumer (the audio thread). An id is never queued twice:
// its pending flag guards it, so at most `capacity` of the `capacity + 1`
// slots are ever in use and the ring cannot overflow. Nothing is allocated
// after `init`.
//
// Each slot carries a sequence number, so the consumer only takes a slot once
// its producer has finished writing it; a producer that claims a slot and is
// pre-empted delays the ids behind it but never lets the consumer read an
// unfinished slot.
class ChangedParameterQueue
{
public:
    explicit ChangedParameterQueue(int capacity = 0);
    ~ChangedParameterQueue() = default;
    ChangedParameterQueue(const ChangedParameterQueue&) = delete;
    ChangedParameterQueue& operator=(const ChangedParameterQueue&) = delete;

    // Not safe while another thread uses the queue.
    void init(int capacity);

    int capacity() const { return int(capacityValue); }
    int slotCount() const { return int(slots); }

    // Number of claimed entries (ids queued, including one a producer is writing).
    int size() const;

    // Queues id unless it is already queued; ids outside 0..capacity-1 are ignored.
    void push(int id);

    // Takes the oldest id; false when the queue is empty.
    bool pop(int& id);

private:
    struct Slot
    {
        std::atomic<uint64_t> sequence{0};
        std::atomic<int32_t> id{-1};
    };

    uint64_t capacityValue = 0;
    uint64_t slots = 2;
    std::unique_ptr<Slot[]> ring;
    std::unique_ptr<std::atomic<int32_t>[]> pendingFlags;
    std::atomic<uint64_t> writeIndex{0};
    std::atomic<uint64_t> readIndex{0};
};

} // namespace Models
