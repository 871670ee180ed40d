#include "dsp/blocks/filters/InputLimit.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace QN::ZRB::TK;

// A wild sample at every position of blocks whose lengths are no multiple of four (the longer also held
// a group of sixteen at a time) is held at the limit (NaN as silence); every sample in range, up to the
// limit, stays as it is.
TEST(InputLimit, HoldsAWildSampleWhereverItIsAndLeavesTheRest)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (const size_t length : {size_t(11), size_t(37)})
        for (const float wild : {nan, inf, -inf, 20.0f, -16.5f})
            for (size_t at = 0; at < length; ++at)
            {
                std::vector<float> x(length);
                for (size_t i = 0; i < x.size(); ++i)
                    x[i] = i == 5 ? -inputLimit : i == 20 ? inputLimit : 0.1f * float(i % 11) - 0.5f;
                x[at] = wild;
                const auto in = x;
                limitInput(x.data(), int(x.size()));
                for (size_t i = 0; i < x.size(); ++i)
                    EXPECT_EQ(x[i], i == at ? limitedInput(wild) : in[i])
                        << wild << " at " << at << " of " << length << ", sample " << i;
            }
}
