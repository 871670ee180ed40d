/*
 * Checks a queue of parameter ids in which an id waits at most once, however often it is pushed.
 * Ids run from 0 to the capacity less one, and popping an id lets it be queued again. pop()
 * returns ids in the order they were first queued, while popInSetOrder() empties the queue in the
 * order of each id's latest push. The last test runs several producers against one consumer and
 * relies on a value being stored before its id is pushed.
 */
#include "dsp/engine/ChangedParameterQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using Models::ChangedParameterQueue;

namespace
{
// Ends only when pop() finds nothing, so it suits tests without running producers; the concurrent
// test bounds its drain by size() instead.
std::vector<int> drain(ChangedParameterQueue& q)
{
    std::vector<int> ids;
    int id = 0;
    while (q.pop(id))
        ids.push_back(id);
    return ids;
}
} // namespace

TEST(ChangedParameterQueue, KeepsOrderAndQueuesAnIdOnce)
{
    ChangedParameterQueue q(16);
    q.push(5);
    q.push(7);
    q.push(5);
    EXPECT_EQ(q.size(), 2);
    int id = -1;
    ASSERT_TRUE(q.pop(id));
    EXPECT_EQ(id, 5);
    q.push(5); // popped, so it queues again, behind 7
    EXPECT_EQ(drain(q), (std::vector<int>{7, 5}));
    EXPECT_FALSE(q.pop(id));
    EXPECT_EQ(q.size(), 0);
}

// A value set again while its id waits is applied after the values set in between: a switch set after
// the knobs it chooses between is applied after them, whatever their ids.
TEST(ChangedParameterQueue, TakesTheIdsInTheOrderTheyWereLastSet)
{
    ChangedParameterQueue q(16);
    for (const int id : {1, 2, 4, 1, 3})
        q.push(id);
    // The second push of 1 moves it behind 4, giving 2, 4, 1, 3; plain pops would give 1, 2, 4, 3.
    const auto batch = q.popInSetOrder();
    EXPECT_EQ(std::vector<int>(batch.begin(), batch.end()), (std::vector<int>{2, 4, 1, 3}));
    EXPECT_EQ(q.size(), 0);
    // Taking a batch must also release its ids, or this push of 4 would be dropped as already
    // queued.
    q.push(4);
    const auto next = q.popInSetOrder();
    EXPECT_EQ(std::vector<int>(next.begin(), next.end()), (std::vector<int>{4}));
    EXPECT_TRUE(q.popInSetOrder().empty());
}

TEST(ChangedParameterQueue, FullRingAndWrapAround)
{
    constexpr int n = 8;
    ChangedParameterQueue q(n);
    for (int i = 0; i < n; ++i)
        q.push(i);
    // All n ids fit at once; no slot of the ring is lost to tell full from empty.
    EXPECT_EQ(q.size(), n);
    q.push(3); // already queued: nothing changes
    EXPECT_EQ(q.size(), n);
    EXPECT_EQ(drain(q).size(), size_t(n));

    // 3n pushes and pops of distinct ids move both indices round the ring several times.
    for (int round = 0; round < 3 * n; ++round)
    {
        q.push(round % n);
        q.push((round + 1) % n);
        EXPECT_EQ(q.size(), 2);
        EXPECT_EQ(drain(q), (std::vector<int>{round % n, (round + 1) % n}));
    }
}

TEST(ChangedParameterQueue, RejectsIdsOutsideItsCapacityAndHandlesCapacityZero)
{
    ChangedParameterQueue q(4);
    // With capacity 4 the valid ids are 0 to 3, so 4 is the first one too large.
    for (int bad : {-1, 4, 1 << 20})
        q.push(bad);
    EXPECT_EQ(q.size(), 0);

    ChangedParameterQueue empty(0);
    empty.push(0);
    int id = 0;
    EXPECT_FALSE(empty.pop(id));
}

TEST(ChangedParameterQueue, ConcurrentProducersLoseNoChangeAndNeverDuplicate)
{
    constexpr int ids = 64;
    constexpr int producers = 4;
    constexpr int pushesPerProducer = 20000;
    ChangedParameterQueue q(ids);
    std::atomic<int> lastWritten[ids];
    for (auto& v : lastWritten)
        v.store(-1);
    std::atomic<bool> done{false};

    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
        threads.emplace_back([&, p] {
            for (int i = 0; i < pushesPerProducer; ++i)
            {
                // 7 and 64 share no factor, so each producer visits all 64 ids in every 64 pushes,
                // and the producers keep hitting the same ids at different moments.
                const int id = (i * 7 + p) % ids;
                // The value is stored before the id is pushed. The other way round, a pop between
                // the two steps would read the old value with nothing left in the queue to
                // announce the new one.
                lastWritten[id].store(i);
                q.push(id);
            }
        });

    // -2 differs from the -1 of an unwritten value, so an id that was never popped cannot match by
    // accident.
    std::vector<int> seenWithValue(ids, -2);
    std::vector<int> inBatch(ids, 0);
    auto consume = [&] {
        // The count is read once. An id pushed again during the drain lands behind these n
        // entries, so none may appear twice among them.
        const int n = q.size();
        std::fill(inBatch.begin(), inBatch.end(), 0);
        for (int k = 0; k < n; ++k)
        {
            int id = -1;
            if (!q.pop(id))
                break;
            ASSERT_GE(id, 0);
            ASSERT_LT(id, ids);
            ASSERT_EQ(inBatch[size_t(id)], 0) << "id " << id << " popped twice in one drain";
            inBatch[size_t(id)] = 1;
            seenWithValue[size_t(id)] = lastWritten[id].load();
        }
    };
    std::thread consumer([&] {
        while (!done.load())
            consume();
    });
    for (auto& t : threads)
        t.join();
    // The flag is set only after all producers have ended, and the consumer is joined before the
    // last drain, so there is one consumer at a time and nothing is pushed after that drain.
    done.store(true);
    consumer.join();
    consume();
    EXPECT_EQ(q.size(), 0);
    // The value each id holds at its last pop is the last one written.
    for (int id = 0; id < ids; ++id)
    {
        if (lastWritten[id].load() >= 0)
        {
            EXPECT_EQ(seenWithValue[size_t(id)], lastWritten[id].load()) << "id " << id;
        }
    }
}
