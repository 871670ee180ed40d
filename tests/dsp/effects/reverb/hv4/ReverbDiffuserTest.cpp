// The diffuser: its power-of-two buffer that only grows, and its all-pass recurrence.
#include "dsp/effects/reverb/hv4/ReverbDiffuser.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace QN::ZRB::FX::HV4::Effects;

namespace
{
std::vector<float> impulseThrough(ReverbDiffuser& d, int frames)
{
    auto y = EffectTest::impulse(frames);
    d.process(y.data(), y.data(), frames); // in place
    return y;
}
} // namespace

// Capacity is the smallest power of two strictly above the longest length at the time the buffer
// grows: 1000 gives 1024, but 1024 alone gives 2048. With 1000 set first, 1024 still fits the
// existing buffer, so the third case stays at 1024. In the fourth, going down to 600 does not
// shrink it.
TEST(ReverbDiffuser, TheBufferIsThePowerOfTwoAboveTheLongestLength)
{
    struct Case
    {
        std::vector<int> lengths;
        int capacity;
    };
    const Case cases[] = {
        {{1000}, 1024}, {{1024}, 2048}, {{1000, 1024}, 1024}, {{1000, 600}, 1024}, {{1}, 2}};
    for (const Case& c : cases)
    {
        ReverbDiffuser d;
        for (int m : c.lengths)
            d.setLength(m);
        EXPECT_EQ(d.capacity, c.capacity) << c.lengths.back();
        EXPECT_EQ(d.length, c.lengths.back());
    }
}

TEST(ReverbDiffuser, AnImpulseGivesItsEchoesAtItsLength)
{
    for (const int m : {600, 1024}) // 1024 fills a buffer grown for 1000 exactly
    {
        ReverbDiffuser d;
        d.setLength(1000);
        d.setLength(m);
        d.g = 0.6f;
        // One frame beyond 3·m, so that the third echo at index 3·m is still inside the rendered
        // vector.
        const auto y = impulseThrough(d, 3 * m + 1);
        // y(t) = w(t-M) - g·x(t) with w(t) = x(t) + g·w(t-M): -g at once, then g^(k-1) at k·M.
        for (int t = 0; t <= 3 * m; ++t)
        {
            const float expected = t == 0       ? -0.6f
                                   : t == m     ? 1.0f
                                   : t == 2 * m ? 0.6f
                                   : t == 3 * m ? 0.36f
                                                : 0.0f;
            ASSERT_NEAR(y[size_t(t)], expected, 1e-6f) << "M " << m << " at " << t;
        }
    }
}

TEST(ReverbDiffuser, ClearForgetsWhatWasPlayed)
{
    ReverbDiffuser d;
    d.setLength(100);
    d.g = 0.5f;
    const auto first = impulseThrough(d, 250);
    d.clear();
    // The second render is compared exactly, and neither length nor gain is set again, so clear()
    // must empty the buffer yet keep both.
    EXPECT_EQ(impulseThrough(d, 250), first);
}
