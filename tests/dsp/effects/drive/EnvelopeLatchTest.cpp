/*
 * Checks a vectorised envelope step against a scalar reference. Two followers are configured once
 * and a latch is built from them; the reference then advances in the local floats up and low, so
 * the followers' own envelopes serve only as the starting point and, at the end, as the place keep
 * writes to. Both sides receive the same b and y in each pass.
 */
#include "dsp/effects/drive/EnvelopeLatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

using QN::ZRB::FX::VN3::EnvelopeLatch;
using QN::ZRB::TK::HalfWaveFollower;

// Over a note with signed zeros, a step to silence and a burst, the two-lane followers and comparisons give
// the scalar followers' envelopes and the two comparisons bit for bit, sample by sample, and keep stores
// the envelopes back.
TEST(EnvelopeLatch, StepsAsTheTwoFollowersAndComparisonsBitForBit)
{
    HalfWaveFollower upper, lower;
    for (auto [f, positive] : {std::pair{&upper, true}, {&lower, false}})
    {
        f->setSampleRate(48000.0f);
        f->setAttack(4.997643f);
        f->setRelease(54.975796f);
        f->activate();
        f->setPolarity(positive);
    }
    // Gain and starting envelope differ between the lanes, so swapped lanes or a gain applied to
    // the wrong one would show.
    lower.outputGain = 0.8f;
    upper.envelope = 0.01f;
    EnvelopeLatch latch(upper, lower);
    float up = upper.envelope, low = lower.envelope;
    int rose = 0, fell = 0;
    for (int i = 0; i < 6000; ++i)
    {
        float b = float(0.6 * std::sin(0.021 * i) * std::exp(-0.0005 * i));
        // The zero's sign follows the parity of i: 97 gives -0.0, 194 gives +0.0.
        if (i % 97 == 0) b = i % 2 ? -0.0f : 0.0f;
        if (i >= 3000 && i < 3500) b = 0.0f;
        if (i >= 3500 && i < 3520) b = i % 2 ? 2.0f : -2.0f;
        const float y = float(0.7 * std::sin(0.021 * i + 0.4));
        up = HalfWaveFollower::follow(up, std::max(b, 0.0f), upper.attackCoefficient,
                                      upper.releaseCoefficient);
        low = HalfWaveFollower::follow(low, std::min(b, 0.0f), lower.attackCoefficient,
                                       lower.releaseCoefficient);
        const int expected = (y > up * upper.outputGain ? EnvelopeLatch::rose : 0) |
                             (low * lower.outputGain > y ? EnvelopeLatch::fell : 0);
        const int got = latch.step(b, y);
        ASSERT_EQ(got, expected) << "at " << i;
        // Compared as bits, since == would accept -0.0 for +0.0.
        ASSERT_EQ(std::bit_cast<uint32_t>(latch.upper()), std::bit_cast<uint32_t>(up)) << "at " << i;
        ASSERT_EQ(std::bit_cast<uint32_t>(latch.lower()), std::bit_cast<uint32_t>(low)) << "at " << i;
        rose += got & EnvelopeLatch::rose ? 1 : 0;
        fell += got & EnvelopeLatch::fell ? 1 : 0;
    }
    // Without these counts, a run in which neither flag was ever set could pass.
    EXPECT_GT(rose, 100);
    EXPECT_GT(fell, 100);
    latch.keep(upper, lower);
    EXPECT_EQ(upper.envelope, up);
    EXPECT_EQ(lower.envelope, low);
}
