#include "dsp/amps/framework/ThreeKnobToneStack.h"
#include "tests/dsp/amps/framework/ContinuousResponse.h"

#include <gtest/gtest.h>

using namespace QN::ZRB::FX::VN3;

TEST(ThreeKnobToneStack, MarlowStackMatchesItsReferenceMagnitudes)
{
    const auto& k = ThreeKnobToneStacks::marlowJCM800;
    struct Case
    {
        double b, m, t, hz, expected;
    };
    const Case cases[] = {
        {0.1, 0.5, 0.5, 20, 0.3539},    {0.1, 0.5, 0.5, 100, 0.6947}, {0.1, 0.5, 0.5, 500, 0.4199},
        {0.1, 0.5, 0.5, 1000, 0.4331},  {0.1, 0.5, 0.5, 5000, 0.6288}, {0.001, 0.0, 0.0, 100, 0.2410},
        {0.001, 0.0, 0.0, 5000, 0.0540},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(magnitude(threeKnobToneStack(k, c.b, c.m, c.t), c.hz), c.expected, 6e-4)
            << c.b << " " << c.m << " " << c.t << " at " << c.hz << " Hz";

    EXPECT_NEAR(threeKnobToneStack(k, 0.1, 0.5, 0.5).d, 0.6501, 1e-4);
    EXPECT_NEAR(threeKnobToneStack(k, 0.001, 0.0, 0.0).d, 0.0, 1e-12);
    EXPECT_NEAR(threeKnobToneStack(k, 1.0, 1.0, 1.0).d, 1.0, 1e-9);
    EXPECT_LT(magnitude(threeKnobToneStack(k, 0.1, 0.5, 0.5), 0.01), 1e-3); // no DC path
}
