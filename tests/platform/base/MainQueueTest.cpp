/*
 * Checks a queue that takes work in two forms, callables through post and plain events through
 * postEvent, and runs both on the thread that calls drain. Nothing runs at posting time; drain
 * keeps the posting order across both forms and returns how many it ran. Events have a fixed
 * capacity, so postEvent can refuse and its callers must look at the result.
 */
#include "platform/base/MainQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using Platform::MainEvent;
using Platform::MainQueue;

namespace
{
// The log travels as the event's untyped context. Handlers run inside drain, so the vector is
// touched by the draining thread alone and needs no lock.
void record(const MainEvent& e)
{
    static_cast<std::vector<int>*>(e.context)->push_back(e.values[0]);
}

MainEvent event(std::vector<int>& log, int value)
{
    MainEvent e;
    e.handler = &record;
    e.context = &log;
    e.values[0] = value;
    return e;
}
} // namespace

TEST(MainQueue, RunsWorkAndPlainEventsInPostingOrder)
{
    MainQueue queue;
    std::vector<int> log;
    queue.postEvent(event(log, 1));
    queue.post([&] { log.push_back(2); });
    queue.postEvent(event(log, 3));
    queue.post([&] { log.push_back(4); });
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(queue.drain(), 4);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(queue.drain(), 0);
}

TEST(MainQueue, FullEventRingRefusesWithoutLosingWhatItHolds)
{
    MainQueue queue;
    std::vector<int> log;
    for (size_t i = 0; i < MainQueue::eventCapacity; ++i)
        ASSERT_TRUE(queue.postEvent(event(log, int(i))));
    EXPECT_FALSE(queue.postEvent(event(log, -1)));
    queue.drain();
    ASSERT_EQ(log.size(), MainQueue::eventCapacity);
    EXPECT_EQ(log.back(), int(MainQueue::eventCapacity) - 1);
    EXPECT_TRUE(queue.postEvent(event(log, 7))); // the ring wraps
    queue.drain();
    EXPECT_EQ(log.back(), 7);
}

TEST(MainQueue, EventsFromSeveralThreadsAllArriveInEachThreadsOrder)
{
    MainQueue queue;
    std::vector<int> log;
    constexpr int perThread = 400;
    std::vector<std::thread> producers;
    for (int t = 0; t < 2; ++t)
        producers.emplace_back(
            [&, t]
            {
                for (int i = 0; i < perThread; ++i)
                    while (!queue.postEvent(event(log, t * perThread + i)))
                        std::this_thread::yield();
            });
    // Draining goes on while the producers run, because a producer facing a full ring yields and
    // retries until space appears.
    while (log.size() < 2 * perThread)
        queue.drain();
    for (auto& p : producers)
        p.join();
    int last[2] = {-1, -1};
    for (const int v : log)
    {
        // Thread 0 posts 0 to 399 and thread 1 posts 400 to 799, so 403 / 400 names thread 1. The
        // two may interleave freely; each must only keep rising.
        const int t = v / perThread;
        EXPECT_GT(v, last[t]);
        last[t] = v;
    }
}
