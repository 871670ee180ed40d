// The one-state circuit stepped with its port voltage waiting on the last port value: the cell's own
// numbers, across the element's knees and across runs.
#include "dsp/blocks/filters/OneStatePortStep.h"
#include "dsp/blocks/filters/TablePortCircuit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace TK = QN::ZRB::TK;

namespace
{
// An RC low-pass whose capacitor drives a soft-knee element to ground (a resistor inside +-0.5 V, stiffer
// beyond), as a sheared table.
struct RcWithKnees
{
    TK::TablePortCircuit<1> c;

    RcWithKnees()
    {
        c.circuit.allocate();
        c.circuit.A[0] = -6000.0f;
        c.circuit.Bu[0] = 6000.0f;
        c.circuit.Bi[0] = -2.0e4f;
        c.circuit.Cp[0] = 1.0f;
        c.circuit.Du[0] = 0.2f;
        const float points[] = {-2.0f, -3.0f, -0.5f, -0.1f, 0.5f, 0.1f, 2.0f, 3.0f};
        c.table.setPoints(points, 4, 1.5f, 1.5f);
        c.discretize(48000.0f);
    }

    float read(float v) const { return c.table.lookup(v); }
};
} // namespace

TEST(OneStatePortStep, FollowsTheCellsOwnStepAcrossTheKneesAndAcrossRuns)
{
    std::vector<float> x(4800);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = 3.0f * std::sin(0.013f * float(i)) * std::sin(0.0011f * float(i));
    RcWithKnees own, chained;
    const auto curve = [&chained](float v) { return chained.read(v); };
    TK::OneStatePortKept kept;
    double error = 0.0, energy = 0.0;
    for (size_t start = 0; start < x.size(); start += 37)
    {
        // Runs of 37 samples, each kept into the cell and taken up again.
        TK::OneStatePortStep step{chained.c.circuit, curve, kept};
        for (size_t i = start; i < std::min(x.size(), start + 37); ++i)
        {
            const float y = step.tick(x[i]);
            own.c.step(x[i]);
            const float expected = own.c.circuit.x[0];
            error += double(y - expected) * (y - expected);
            energy += double(expected) * expected;
        }
        step.keepIn(chained.c.circuit, kept);
        EXPECT_NEAR(chained.c.circuit.p[0], own.c.circuit.p[0],
                    1e-4f * std::fabs(own.c.circuit.p[0]) + 1e-6f);
    }
    // The sound bound: -60 dB of difference against the state.
    EXPECT_LT(10.0 * std::log10(error / energy), -60.0);
}
