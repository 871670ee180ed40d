/*
 * Drives a small ring buffer through wrapping, full, emptied and storage-free states, checking the
 * order of the samples and that size and free space agree.
 */
#include "dsp/blocks/units/RingBuffer.h"

#include <gtest/gtest.h>

#include <vector>

using QN::ZRB::TK::RingBuffer;

TEST(RingBuffer, WrapsAcrossTheEnd)
{
    RingBuffer ring;
    ring.allocate(8);
    const float a[] = {1, 2, 3, 4, 5, 6}, b[] = {7, 8, 9, 10, 11};
    ring.write(a, 6);
    float out[8];
    ring.read(out, 4);
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4}), std::vector<float>(out, out + 4));
    // Two samples are still unread, in slots 4 and 5, so these go to 6, 7, 0, 1 and 2, and the
    // read of 7 must cross the end as well.
    ring.write(b, 5); // 2 samples at the end, 3 at the start
    EXPECT_EQ(7, ring.size());
    EXPECT_EQ(1, ring.freeSpace());
    ring.read(out, 7);
    EXPECT_EQ((std::vector<float>{5, 6, 7, 8, 9, 10, 11}), std::vector<float>(out, out + 7));
    EXPECT_EQ(0, ring.size());
}

TEST(RingBuffer, FullSkipAndReset)
{
    RingBuffer ring;
    ring.allocate(4);
    const float a[] = {1, 2, 3, 4};
    ring.write(a, 4); // exactly to the end: full, write index back at 0
    EXPECT_EQ(4, ring.size());
    EXPECT_EQ(0, ring.freeSpace());
    // Skipping drops the oldest samples as a read would, so the next one out is the fourth.
    ring.skip(3);
    float out[4];
    ring.read(out, 1);
    EXPECT_EQ(4.0f, out[0]);
    ring.write(a, 2);
    // Reset drops the two unread samples but keeps the storage, so all 4 slots are free;
    // clearStorage leaves no room at all.
    ring.reset();
    EXPECT_EQ(0, ring.size());
    EXPECT_EQ(4, ring.freeSpace());
    ring.clearStorage();
    EXPECT_EQ(0, ring.freeSpace());
    ring.write(a, 0); // harmless without storage
    ring.read(out, 0);
    ring.skip(0);
    EXPECT_EQ(0, ring.size());
}
