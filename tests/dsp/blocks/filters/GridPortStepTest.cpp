// The one-state circuit stepped through its table's even grid with the port voltage in the grid's units:
// the cell's own numbers inside and outside the grid and across runs, the port voltage kept in volts.
#include "dsp/blocks/filters/GridPortStep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

namespace TK = QN::ZRB::TK;

namespace
{
// A diode-like element of steep, unevenly spaced cells: (volts, amperes) pairs.
std::vector<float> diodePoints()
{
    std::vector<float> points;
    for (int i = -60; i <= 60; ++i)
    {
        const float v = 1.2f * std::sinh(float(i) / 30.0f) / std::sinh(2.0f);
        points.insert(points.end(), {v, 1e-3f * std::sinh(6.0f * v)});
    }
    return points;
}

// An RC low-pass (10000 rad/s) whose capacitor drives the element, its grid of `buckets` covering all of
// the table or a part around the middle.
void buildRcWithDiodes(TK::TablePortCircuit<1>& c, int buckets)
{
    auto& cell = c.circuit;
    cell.allocate();
    c.allocateChained(buckets);
    std::tie(cell.A[0], cell.Bu[0], cell.Bi[0], cell.Cp[0], cell.Du[0]) =
        std::tuple{-10000.0f, 10000.0f, -2.0e5f, 1.0f, 0.1f};
    const std::vector<float> points = diodePoints();
    c.table.setPoints(points.data(), int(points.size() / 2), 0.0f, 0.0f);
    c.discretizeChained(48000.0f);
}

// The relative energy of a difference, in dB.
double differenceDb(const std::vector<float>& y, const std::vector<float>& expected)
{
    double error = 0.0, energy = 0.0;
    for (size_t i = 0; i < y.size(); ++i)
    {
        error += double(y[i] - expected[i]) * (y[i] - expected[i]);
        energy += double(expected[i]) * expected[i];
    }
    return 10.0 * std::log10(error / energy);
}
} // namespace

TEST(GridPortStep, FollowsTheCellsOwnStepInsideAndOutsideTheGridAndAcrossRuns)
{
    std::vector<float> x(4800);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = 4.0f * std::sin(0.021f * float(i)) * std::sin(0.0013f * float(i));
    for (const int buckets : {4096, 64})
    {
        TK::TablePortCircuit<1> own, gridded;
        buildRcWithDiodes(own, buckets);
        buildRcWithDiodes(gridded, buckets);
        const auto reader = gridded.voltageReader();
        TK::OneStatePortKept kept;
        std::vector<float> y, expected;
        // Runs of 37 samples, each kept into the cell and taken up again.
        for (size_t start = 0; start < x.size(); start += 37)
        {
            const size_t end = std::min(x.size(), start + 37);
            TK::GridPortStep step{gridded.circuit, reader, kept};
            for (size_t i = start; i < end; ++i)
                y.push_back(step.tick(x[i]));
            step.keepIn(gridded.circuit, kept);
            for (size_t i = start; i < end; ++i)
            {
                own.step(x[i]);
                expected.push_back(own.circuit.x[0]);
            }
            const float p = own.circuit.p[0], v = own.circuit.v[0];
            EXPECT_NEAR(gridded.circuit.p[0], p, 1e-3f * std::fabs(p) + 1e-7f);
            EXPECT_NEAR(gridded.circuit.v[0], v, 1e-3f * std::fabs(v) + 1e-5f);
        }
        // The sound bound: -60 dB of difference against the state.
        EXPECT_LT(differenceDb(y, expected), -60.0) << buckets << " buckets";
    }
}
