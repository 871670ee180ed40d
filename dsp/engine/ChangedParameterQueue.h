#pragma once

#include "platform/LockFreeRing.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Models
{

// Lock-free queue of changed parameter ids, from any number of producer
// threads to one consumer (the audio thread). An id is never queued twice:
// its pending flag guards it, so at most `capacity` ids are ever queued and
// the ring cannot overflow. Nothing is allocated after `init`.
class ChangedParameterQueue
{
public:
    explicit ChangedParameterQueue(int capacity = 0);

    // Not safe while another thread uses the queue.
    void init(int capacity);

    int capacity() const { return capacityValue; }

    // Number of queued ids (including one a producer is writing).
    int size() const { return ring->size(); }

    // Queues id unless it is already queued; ids outside 0..capacity-1 are ignored.
    void push(int id);

    // Takes the oldest id; false when the queue is empty.
    bool pop(int& id);

private:
    int capacityValue = 0;
    std::unique_ptr<Platform::LockFreeRing<int32_t>> ring;
    std::unique_ptr<std::atomic<int32_t>[]> pendingFlags;
};

} // namespace Models
