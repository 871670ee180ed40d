/*
 * Exercises a bounded ring in its two styles of use: copying values in and out with push and pop,
 * and working inside the slots with pushWith and next. The single-threaded cases pin down what
 * full, empty and wrapped mean, including that an element handed out by next still counts against
 * the capacity. The threaded case sets several producers against one consumer, the test's own
 * thread.
 */
#include "platform/base/LockFreeRing.h"
#include "tools/tuners/TunerWaveFrame.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using Platform::LockFreeRing;

TEST(LockFreeRing, HoldsItsCapacityInOrderAndRefusesWhenFull)
{
    LockFreeRing<int> ring(5);
    // Five is no power of two, so a capacity rounded up to 8 would show here: pushes 0 to 4
    // succeed, 5 to 7 are refused.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ring.push(i), i < 5) << i;
    EXPECT_EQ(ring.size(), 5);
    // Round the ring several times: both positions wrap.
    for (int i = 0; i < 40; ++i)
    {
        int v = -1;
        ASSERT_TRUE(ring.pop(v));
        EXPECT_EQ(v, i);
        // Each pop frees the one slot this push needs: with 0 taken out, 5 goes in and the ring
        // holds 1 to 5.
        EXPECT_TRUE(ring.push(i + 5));
    }
    EXPECT_EQ(ring.size(), 5);
}

TEST(LockFreeRing, NextKeepsItsElementUntilTheFollowingCall)
{
    LockFreeRing<QN::ZRB::TK::TunerWaveFrame> ring(2);
    const float first[3] = {1.0f, 2.0f, 3.0f};
    const float second[1] = {9.0f};
    EXPECT_TRUE(ring.pushWith([&](auto& f) { f.assign(first, 3); }));
    const auto* frame = ring.next();
    ASSERT_NE(frame, nullptr);
    // The slot being read is still taken: one more frame fits, a second does not.
    EXPECT_TRUE(ring.pushWith([&](auto& f) { f.assign(second, 1); }));
    EXPECT_FALSE(ring.pushWith([&](auto& f) { f.assign(second, 1); }));
    EXPECT_EQ(frame->count, 3);
    EXPECT_EQ(frame->samples[2], 3.0f);
    EXPECT_EQ(frame->samples[3], 0.0f);
    frame = ring.next();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->count, 1);
    EXPECT_EQ(frame->samples[0], 9.0f);
    EXPECT_EQ(frame->samples[1], 0.0f);
    EXPECT_EQ(ring.next(), nullptr);
    EXPECT_TRUE(ring.empty());
}

TEST(LockFreeRing, ConcurrentProducersLoseNothingAndKeepEachProducersOrder)
{
    constexpr int producers = 4;
    constexpr int perProducer = 20000;
    LockFreeRing<int> ring(16);
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
        threads.emplace_back(
            [&, p]
            {
                // i moves on only after a successful push, so a value refused by the full ring is
                // tried again.
                for (int i = 0; i < perProducer;)
                    if (ring.push(p * perProducer + i)) ++i;
            });
    std::vector<int> last(producers, -1);
    for (int received = 0; received < producers * perProducer;)
    {
        int v = 0;
        if (!ring.pop(v)) continue;
        const int p = v / perProducer;
        // A value carries its producer and its index: 20003 is index 3 of producer 1. Starting
        // last at -1 makes index 0 the first one expected.
        ASSERT_EQ(v % perProducer, last[size_t(p)] + 1) << "producer " << p;
        last[size_t(p)] = v % perProducer;
        ++received;
    }
    // Joining has to wait until everything is received: with 16 slots and no consumer the
    // producers would spin forever.
    for (auto& t : threads)
        t.join();
    EXPECT_TRUE(ring.empty());
}

TEST(LockFreeRing, ARingOfOneHoldsOneElement)
{
    LockFreeRing<int> ring(1);
    EXPECT_TRUE(ring.push(1));
    EXPECT_FALSE(ring.push(2));
    EXPECT_EQ(*ring.next(), 1);
    EXPECT_FALSE(ring.push(3)); // the element being read keeps its slot
    // Finding nothing more, this call still gives back the slot of 1, which lets the next push
    // succeed.
    EXPECT_EQ(ring.next(), nullptr);
    EXPECT_TRUE(ring.push(4));
    EXPECT_EQ(*ring.next(), 4);
}
