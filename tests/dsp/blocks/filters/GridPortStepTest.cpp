// The one-state circuit stepped through its table's even grid with the port voltage in the grid's units:
// the cell's own numbers inside and outside the grid and across runs, the port voltage kept in volts.
#include "dsp/blocks/filters/GridPortStep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace TK = QN::ZRB::TK;

namespace
{
// An RC low-pass whose capacitor drives a diode-like element of steep, unevenly spaced cells, its grid
// of `buckets` covering all of the table or a part around the middle.
struct RcWithDiodes
{
    TK::TablePortCircuit<1> c;

    explicit RcWithDiodes(int buckets)
    {
        c.circuit.allocate();
        c.allocateChained(buckets);
        c.circuit.A[0] = -10000.0f;
        c.circuit.Bu[0] = 10000.0f;
        c.circuit.Bi[0] = -2.0e5f;
        c.circuit.Cp[0] = 1.0f;
        c.circuit.Du[0] = 0.1f;
        std::vector<float> points;
        for (int i = -60; i <= 60; ++i)
        {
            const float v = 1.2f * std::sinh(float(i) / 30.0f) / std::sinh(2.0f);
            points.insert(points.end(), {v, 1e-3f * std::sinh(6.0f * v)});
        }
        c.table.setPoints(points.data(), int(points.size() / 2), 0.0f, 0.0f);
        c.discretizeChained(48000.0f);
    }
};
} // namespace

TEST(GridPortStep, FollowsTheCellsOwnStepInsideAndOutsideTheGridAndAcrossRuns)
{
    std::vector<float> x(4800);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = 4.0f * std::sin(0.021f * float(i)) * std::sin(0.0013f * float(i));
    for (const int buckets : {4096, 64})
    {
        RcWithDiodes own(buckets), gridded(buckets);
        const auto reader = gridded.c.voltageReader();
        TK::OneStatePortKept kept;
        double error = 0.0, energy = 0.0;
        for (size_t start = 0; start < x.size(); start += 37)
        {
            // Runs of 37 samples, each kept into the cell and taken up again.
            TK::GridPortStep step{gridded.c.circuit, reader, kept};
            for (size_t i = start; i < std::min(x.size(), start + 37); ++i)
            {
                const float y = step.tick(x[i]);
                own.c.step(x[i]);
                const float expected = own.c.circuit.x[0];
                error += double(y - expected) * (y - expected);
                energy += double(expected) * expected;
            }
            step.keepIn(gridded.c.circuit, kept);
            const auto& ownCell = own.c.circuit;
            EXPECT_NEAR(gridded.c.circuit.p[0], ownCell.p[0], 1e-3f * std::fabs(ownCell.p[0]) + 1e-7f);
            EXPECT_NEAR(gridded.c.circuit.v[0], ownCell.v[0], 1e-3f * std::fabs(ownCell.v[0]) + 1e-5f);
        }
        // The sound bound: -60 dB of difference against the state.
        EXPECT_LT(10.0 * std::log10(error / energy), -60.0) << buckets << " buckets";
    }
}
