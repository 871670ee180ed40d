// The tape loop: a sample written a delay ahead is played that many samples later at its full level, reads
// may run ahead of the writes of the same samples, and no delay, however wild, writes outside the loop or
// behind the playback point.
#include "dsp/blocks/units/TapeWriteBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{
// Plays an impulse recorded at `delay` (held for every sample) and returns what the head plays.
std::vector<float> played(TapeWriteBuffer& tape, float delay, int frames)
{
    std::vector<float> y;
    for (int i = 0; i < frames; ++i)
    {
        tape.write(i == 0 ? 1.0f : 0.0f, delay, 0);
        y.push_back(tape.read());
    }
    return y;
}
} // namespace

TEST(TapeWriteBuffer, AnImpulseWrittenADelayAheadIsPlayedThatLateAtItsLevel)
{
    for (const float delay : {100.0f, 250.5f, 999.25f})
    {
        TapeWriteBuffer tape;
        tape.allocate(2000);
        tape.clear(delay);
        const auto y = played(tape, delay, 1200);
        double sum = 0.0, moment = 0.0;
        for (size_t i = 0; i < y.size(); ++i)
        {
            sum += y[i];
            moment += double(i) * y[i];
        }
        EXPECT_NEAR(sum, 1.0, 2e-3) << delay;
        // Read one step after the write, the impulse arrives a sample early.
        EXPECT_NEAR(moment / sum, delay - 1.0, 0.05) << delay;
    }
}

TEST(TapeWriteBuffer, ReadsRunningAheadOfTheirWritesPlayWhatOneByOnePlays)
{
    TapeWriteBuffer single, ahead;
    for (TapeWriteBuffer* tape : {&single, &ahead})
    {
        tape->allocate(3000);
        tape->clear(300.0f);
    }
    std::vector<float> one, stretched;
    for (int i = 0; i < 2400; ++i) // a delay gliding from 300 to 60 samples, a sine recorded
    {
        single.write(std::sin(0.05f * float(i)), 300.0f - 0.1f * float(i), 0);
        one.push_back(single.read());
    }
    for (int from = 0; from < 2400;)
    {
        const float shortest = 300.0f - 0.1f * float(std::min(2399, from + 300));
        const int length = std::min(ahead.readsAhead(shortest), 2400 - from);
        for (int k = 0; k < length; ++k)
            stretched.push_back(ahead.read());
        for (int k = 0; k < length; ++k)
            ahead.write(std::sin(0.05f * float(from + k)), 300.0f - 0.1f * float(from + k), length - k);
        from += length;
    }
    EXPECT_EQ(stretched, one);
}

// A sample written inside the loop plays as the same sample written where its taps run past the loop's
// end and on from its start: delays through eight whole slots and their fractions.
TEST(TapeWriteBuffer, ASamplePlaysAlikeWhereverOnTheLoopItLands)
{
    constexpr int slots = 200;
    for (int i = 0; i < 64; ++i)
    {
        const float delay = 40.0f + 0.125f * float(i);
        TapeWriteBuffer inside, acrossTheEnd;
        for (TapeWriteBuffer* tape : {&inside, &acrossTheEnd})
        {
            tape->allocate(slots);
            tape->clear(delay);
        }
        for (int k = 0; k < slots + 1 - 44; ++k) // the point to where the taps cross the end
            acrossTheEnd.read();
        std::vector<float> heard, expected;
        inside.write(0.8f, delay, 0);
        acrossTheEnd.write(0.8f, delay, 0);
        for (int k = 0; k < 60; ++k)
        {
            expected.push_back(inside.read());
            heard.push_back(acrossTheEnd.read());
        }
        EXPECT_EQ(heard, expected) << delay;
    }
}

// Reads taken n at once give, clear and leave the point as the same reads one by one: runs that end at,
// cross and wrap past the end of a small loop, and runs longer than the loop.
TEST(TapeWriteBuffer, ReadsTakenAtOnceReadAndClearAsOneByOne)
{
    TapeWriteBuffer atOnce, oneByOne;
    for (TapeWriteBuffer* tape : {&atOnce, &oneByOne})
    {
        tape->allocate(10);
        for (int32_t i = 0; i < tape->size; ++i)
            tape->samples.data[size_t(i)] = float(i + 1);
    }
    for (const int n : {1, 4, 6, 10, 3, 11, 25, 9})
    {
        std::vector<float> taken(n), expected;
        atOnce.read(taken.data(), n);
        for (int k = 0; k < n; ++k)
            expected.push_back(oneByOne.read());
        EXPECT_EQ(taken, expected) << n;
        EXPECT_EQ(atOnce.writePosition, oneByOne.writePosition) << n;
        EXPECT_TRUE(std::equal(atOnce.samples.data.get(), atOnce.samples.data.get() + atOnce.size,
                               oneByOne.samples.data.get()))
            << n;
        // New values behind the point, so that the next runs read something other than cleared slots.
        for (TapeWriteBuffer* tape : {&atOnce, &oneByOne})
            tape->samples.data[size_t((tape->writePosition + 5) % tape->size)] = float(n);
    }
}

TEST(TapeWriteBuffer, AStretchWrittenAtOncePlaysAsItsSamplesWrittenOneByOne)
{
    // Stretches across the groups of four and the chunks, on a small loop whose end they keep crossing, with
    // delays that glide, jump (stretch held at both ends) or leave the loop.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> jumps = {0.0f, 0.0f, 300.0f, -200.0f, 0.0f, nan, 1e9f, -1e9f};
    TapeWriteBuffer single, stretched;
    for (TapeWriteBuffer* tape : {&single, &stretched})
    {
        tape->allocate(397);
        tape->clear(120.0f);
    }
    int sample = 0;
    for (int round = 0; round < 40; ++round)
        for (const int length : {1, 3, 4, 5, 31, 32, 33, 70})
        {
            std::vector<float> r, delays;
            for (int k = 0; k < length; ++k, ++sample)
            {
                r.push_back(std::sin(0.07f * float(sample)));
                delays.push_back(150.0f + 100.0f * std::sin(0.003f * float(sample)) +
                                 jumps[size_t(sample % 37 == 0 ? round % 8 : 0)]);
            }
            for (int k = 0; k < length; ++k)
                ASSERT_EQ(stretched.read(), single.read()) << sample;
            for (int k = 0; k < length; ++k)
                single.write(r[size_t(k)], delays[size_t(k)], length - k);
            stretched.write(r.data(), delays.data(), length, length);
        }
}

TEST(TapeWriteBuffer, DelaysOutsideTheLoopAreHeldInsideIt)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    TapeWriteBuffer tape;
    tape.allocate(500);
    tape.clear(100.0f);
    for (const float delay : {0.0f, -50.0f, nan, 1e9f, 499.0f, 3.0f, 300.0f})
        for (const float y : played(tape, delay, 600))
            ASSERT_TRUE(std::isfinite(y)) << delay; // the sanitizers catch a write outside the loop
    TapeWriteBuffer tiny; // the minimal loop of a prepared kernel only moves its head
    tiny.allocate(1);
    tiny.clear(1.0f);
    EXPECT_EQ(played(tiny, 20.0f, 4), std::vector<float>(4, 0.0f));
}
