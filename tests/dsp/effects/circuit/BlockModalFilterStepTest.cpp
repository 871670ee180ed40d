#include "dsp/effects/circuit/BlockModalFilterStep.h"
#include "dsp/effects/circuit/TubeDriverKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using QN::ZRB::FX::VN3::BlockModalFilterStep;
using QN::ZRB::FX::VN3::TubeDriverKernel;

namespace
{
double inputAt(int t)
{
    return 0.5 * std::sin(0.05 * t) + (t % 37 == 0 ? 1.0 : 0.0);
}
} // namespace

// The Tube Overdrive's drive network, at both ends of the Drive knob and two rates, stepped in runs whose
// lengths mix whole blocks and single samples, each run loaded from the filter and kept back: every
// output and the state left at the end are the filter's own step's to double precision's rounding.
TEST(BlockModalFilterStep, PlaysAsTheFiltersStepOverRunsOfAnyLength)
{
    constexpr double rounding = 1e-9;
    constexpr int runs[] = {1, 4, 7, 64, 3, 130, 2};
    for (const float rate : {44100.0f, 192000.0f})
        for (const float drive : {0.0f, 0.3f, 1.0f})
        {
            TubeDriverKernel k;
            EffectTest::prepareKernel(k, rate, 256);
            k.setDrive(drive);
            auto& filter = k.driveNetwork;
            for (int r = 0; r < 4; ++r)
                filter.x[r] = 0.3 * (r + 1) * (r % 2 == 0 ? 1.0 : -1.0);
            auto reference = filter.stepper();
            BlockModalFilterStep step;
            ASSERT_TRUE(step.build(reference)) << rate << " " << drive;
            int t = 0;
            for (const int n : runs)
            {
                BlockModalFilterStep::Run run(step, filter);
                std::vector<double> y;
                int s = 0;
                for (; s + 4 <= n; s += 4)
                {
                    BlockModalFilterStep::Lanes out;
                    run.block(BlockModalFilterStep::Lanes{inputAt(t + s), inputAt(t + s + 1),
                                                          inputAt(t + s + 2), inputAt(t + s + 3)},
                              out);
                    y.insert(y.end(), {out[0], out[1], out[2], out[3]});
                }
                for (; s < n; ++s)
                    y.push_back(run.sample(inputAt(t + s)));
                run.keep(filter);
                for (int i = 0; i < n; ++i, ++t)
                {
                    const double expected = reference.step({inputAt(t)});
                    ASSERT_NEAR(y[size_t(i)], expected, rounding * (1.0 + std::fabs(expected)))
                        << rate << " " << drive << " at " << t;
                }
            }
            for (int r = 0; r < 4; ++r)
                EXPECT_NEAR(filter.x[r], reference.s[size_t(r)],
                            rounding * (1.0 + std::fabs(reference.s[size_t(r)])))
                    << rate << " " << drive << " state " << r;
        }
}

// A step whose leading modes rotate (a complex pair) has no real modes: build refuses it.
TEST(BlockModalFilterStep, RefusesAStepWithoutRealModes)
{
    BlockModalFilterStep::Stepper st{};
    st.a = {0.9, -0.3, 0.0, 0.0, 0.3, 0.9, 0.0, 0.0, 0.0, 0.0, 0.5, 0.0, 0.0, 0.0, 0.0, -0.2};
    st.bIn = {1.0, 0.5, 0.25, 0.125};
    st.cOut = {1.0, 1.0, 1.0, 1.0};
    BlockModalFilterStep step;
    EXPECT_FALSE(step.build(st));
    EXPECT_FALSE(step.inModes());
    st.a[1] = 0.0;
    st.a[4] = 0.0;
    st.a[5] = 0.8;
    EXPECT_TRUE(step.build(st));
    EXPECT_TRUE(step.inModes());
}
