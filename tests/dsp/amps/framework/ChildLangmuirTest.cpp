#include "dsp/amps/framework/ChildLangmuir.h"

#include <gtest/gtest.h>

#include <cmath>

using QN::ZRB::FX::VN3::childLangmuirCurrent;

TEST(ChildLangmuir, ThreeHalvesPowerAboveZeroAndNothingBelow)
{
    const float perveance[] = {0.00031f, 0.000269f, 0.00396f, 0.0007709097f, 0.0001f};
    for (int type = 0; type < 5; ++type)
    {
        for (float v : {-50.0f, -1e-3f, 0.0f})
            EXPECT_EQ(childLangmuirCurrent(type, v), 0.0f) << type;
        for (float v : {0.25f, 4.0f, 300.0f})
            EXPECT_NEAR(childLangmuirCurrent(type, v), perveance[type] * std::pow(v, 1.5f),
                        1e-6f * perveance[type] * std::pow(v, 1.5f))
                << type;
    }
    EXPECT_EQ(childLangmuirCurrent(-3, 4.0f), childLangmuirCurrent(4, 4.0f));
}
