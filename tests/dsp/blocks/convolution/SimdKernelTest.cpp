#include "dsp/blocks/convolution/SimdKernel.h"

#include <gtest/gtest.h>

using QN::ZRB::TK::Simd::anyLane;
using QN::ZRB::TK::Simd::Float8;
using QN::ZRB::TK::Simd::Lanes8;

namespace
{

// A comparison that holds in one lane alone is seen whichever lane it is; one that holds nowhere is not.
TEST(SimdKernel, AnyLaneSeesEachLaneAlone)
{
    const Float8 zero{};
    EXPECT_FALSE(anyLane(zero > 0.0f));
    for (int lane = 0; lane < 8; ++lane)
    {
        Float8 x{};
        x[lane] = 1.0f;
        const Lanes8 holds = x > 0.0f;
        EXPECT_TRUE(anyLane(holds)) << lane;
    }
}

} // namespace
