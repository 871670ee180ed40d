#include "dsp/amps/framework/StaticClipperPreAmps.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

using namespace QN::ZRB::FX::VN3;

// Four values at once give the one-value curve to the bit: four on one piece (its bounds included), four
// spread over pieces, and the infinities and NaN.
TEST(StaticClipperPreAmps, TripleXenodeCurveFourAtOnceGivesTheOneValueCurve)
{
    using HaldenTripleXenode::PreAmp;
    using QN::ZRB::TK::Float4;
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const auto at = [](float a, float b, float c, float d) { return Float4{a, b, c, d} / 5011.0f; };
    const Float4 groups[] = {at(0.1f, 1.0f, 4.9f, 2.0f),        at(5.0f, 6.0f, 9.9f, 7.5f),
                             at(10.0f, 50.0f, 99.0f, 12.0f),     at(100.0f, 1e4f, 300.0f, 1e30f),
                             at(0.0f, -1.0f, -6.9f, -3.0f),      at(-7.0f, -8.0f, -9.9f, -7.5f),
                             at(-10.0f, -50.0f, -99.0f, -12.0f), at(-100.0f, -1e4f, -300.0f, -1e30f),
                             at(1.0f, -1.0f, 50.0f, -50.0f),     at(4.9f, 5.0f, 9.9f, 10.0f),
                             Float4{nan, inf, -inf, 0.0f},       Float4{nan, nan, nan, nan}};
    for (const Float4& x : groups)
    {
        const Float4 got = PreAmp::curve(x);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(std::bit_cast<uint32_t>(got[k]), std::bit_cast<uint32_t>(PreAmp::curve(x[k]))) << x[k];
    }
}
