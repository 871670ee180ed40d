#include "dsp/blocks/filters/InputLimit.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace QN::ZRB::TK;

// A wild sample at every position of a block whose length is no multiple of four is held at the limit
// (NaN as silence); every sample in range, up to the limit, stays as it is.
TEST(InputLimit, HoldsAWildSampleWhereverItIsAndLeavesTheRest)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (const float wild : {nan, inf, -inf, 20.0f, -16.5f})
        for (size_t at = 0; at < 11; ++at)
        {
            std::vector<float> x(11);
            for (size_t i = 0; i < x.size(); ++i)
                x[i] = i == 5 ? -inputLimit : 0.1f * float(i) - 0.5f;
            x[at] = wild;
            const auto in = x;
            limitInput(x.data(), int(x.size()));
            for (size_t i = 0; i < x.size(); ++i)
                EXPECT_EQ(x[i], i == at ? limitedInput(wild) : in[i]) << wild << " at " << at << ", sample " << i;
        }
}
