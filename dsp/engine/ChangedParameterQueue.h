#pragma once

#include "platform/base/LockFreeRing.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

namespace Models
{

// Lock-free queue of changed parameter ids, from any number of producer
// threads to one consumer (the audio thread). An id is never queued twice:
// its pending flag guards it, so at most `capacity` ids are ever queued and
// the ring cannot overflow. Every push stamps the id with the time of the
// push, so the consumer can take the ids in the order their values were last
// set. Nothing is allocated after `init`.
class ChangedParameterQueue
{
public:
    explicit ChangedParameterQueue(int capacity = 0);

    // Not safe while another thread uses the queue.
    void init(int capacity);

    int capacity() const { return capacityValue; }

    // Number of queued ids (including one a producer is writing).
    int size() const { return ring->size(); }

    // Queues id unless it is already queued (an id pushed again while it waits
    // keeps its place in the ring but takes the newer stamp); ids outside
    // 0..capacity-1 are ignored.
    void push(int id);

    // Takes the oldest id; false when the queue is empty.
    bool pop(int& id);

    // Consumer: takes the ids queued before the call, ordered by their last
    // push. The span stays valid until the next call.
    std::span<const int> popInSetOrder();

private:
    int capacityValue = 0;
    std::unique_ptr<Platform::LockFreeRing<int32_t>> ring;
    std::unique_ptr<std::atomic<int32_t>[]> pendingFlags;
    std::unique_ptr<std::atomic<uint32_t>[]> stamps;
    std::atomic<uint32_t> nextStamp{0};
    struct Stamped
    {
        uint32_t stamp;
        int id;
    };
    // The consumer's batch of one popInSetOrder, and its ids in order.
    std::unique_ptr<Stamped[]> batch;
    std::unique_ptr<int[]> taken;
};

} // namespace Models
