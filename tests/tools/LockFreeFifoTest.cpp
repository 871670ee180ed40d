/*
 * Exercises the queue's limits within one thread, then its order between one producer and one
 * consumer.
 */
#include "tools/LockFreeFifo.h"
#include "tools/TunerWaveFrame.h"

#include <gtest/gtest.h>

#include <thread>

using namespace QN::ZRB::TK;

TEST(LockFreeFifo, HoldsOneLessThanItsCapacityAndDropsWhenFull)
{
    LockFreeFifo<float> fifo(250);
    for (int i = 0; i < 300; ++i)
        fifo.push(float(i));
    int count = 0;
    // pop answers null once the queue is empty. The pushes of 249 to 299 found it full, so 0 to
    // 248 come out.
    while (const float* v = fifo.pop())
        EXPECT_EQ(*v, float(count++));
    EXPECT_EQ(count, 249);
    EXPECT_EQ(fifo.pop(), nullptr);
}

TEST(LockFreeFifo, FramesCopyTheirPointsAndZeroTheRest)
{
    LockFreeFifo<TunerWaveFrame> fifo(2);
    const float first[3] = {1.0f, 2.0f, 3.0f};
    const float second[1] = {9.0f};
    EXPECT_TRUE(fifo.pushWith([&](TunerWaveFrame& f) { f.assign(first, 3); }));
    // Capacity 2 leaves room for one frame, so this one is refused and must not disturb the first.
    EXPECT_FALSE(fifo.pushWith([&](TunerWaveFrame& f) { f.assign(second, 1); }));
    const TunerWaveFrame* frame = fifo.pop();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->count, 3);
    EXPECT_EQ(frame->samples[2], 3.0f);
    EXPECT_EQ(frame->samples[3], 0.0f);
    EXPECT_EQ(frame->samples.size(), 5000u);
    EXPECT_EQ(fifo.pop(), nullptr);
}

TEST(LockFreeFifo, CarriesEveryValueInOrderAcrossThreads)
{
    LockFreeFifo<int> fifo(16);
    constexpr int total = 20000;
    std::thread producer(
        [&]
        {
            // i advances only after a successful push; while the queue is full the same value is
            // tried again.
            for (int i = 0; i < total;)
                if (fifo.push(i)) ++i;
        });
    int expected = 0;
    while (expected < total)
    {
        if (const int* v = fifo.pop())
        {
            ASSERT_EQ(*v, expected++);
        }
    }
    producer.join();
}
