#include "dsp/amps/british-crunch/brit9000/EvenPortGrid.h"

#include "dsp/amps/british-crunch/brit9000/Brit9000Circuits.h"
#include "dsp/amps/british-crunch/brit9000/Brit9000Curves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace QN::ZRB::FX::VN3;

// The 9000's first-stage triode, sheared by its circuit at 4x 48 kHz at the Gain knob's ends and middle:
// a read of either current lies within a ten-thousandth of that current's largest value of the table's
// own read (80 dB under it), and beyond the ends (and for NaN) it continues the table's straight lines.
// Filled with a base (the currents near rest), it reads the departures from it.
TEST(EvenPortGrid, ReadsTheShearedTriodeTable)
{
    const Brit9000Curves& c = Brit9000Curves::shared();
    for (const double gain : {0.0, 0.5, 1.0})
    {
        Brit9000TriodeCircuit circuit;
        circuit.allocate();
        circuit.device().setPoints(c.triode.data(), Brit9000Curves::triodePoints, Brit9000Curves::triodeSlopes);
        writeBrit9000TriodeCircuit(circuit.circuit(), 0.5, std::pow(gain, 3.3219281));
        ASSERT_TRUE(circuit.discretize(4.0 * 48000.0, brit9000TriodeHeld, brit9000PlateReference()));
        const QN::ZRB::TK::BreakpointTable2& table = circuit.device();
        float top1 = 0.0f, top2 = 0.0f;
        for (int k = 0; k < table.count; ++k)
        {
            top1 = std::max(top1, std::fabs(table.entries[k].y1));
            top2 = std::max(top2, std::fabs(table.entries[k].y2));
        }
        const float lo = table.entries[0].x, hi = table.entries[table.lastIndex].x;
        for (const auto base : {QN::ZRB::TK::BreakpointTable2::Pair{}, table.lookup(-1.0f)})
        {
            EvenPortGrid grid;
            grid.allocate(8192);
            grid.fill(table, base);
            for (int k = 0; k <= 200000; ++k)
            {
                const float x = lo - 0.5f + (hi - lo + 1.0f) * float(k) / 200000.0f;
                const auto read = grid.lookup(x), want = table.lookup(x);
                ASSERT_NEAR(read.y1, want.y1 - base.y1, 1e-4f * top1) << gain << " " << x;
                ASSERT_NEAR(read.y2, want.y2 - base.y2, 1e-4f * top2) << gain << " " << x;
            }
            // Beyond the ends, within the float rounding of the currents' scale.
            for (const float x : {lo - 3.0f, hi + 3.0f, std::numeric_limits<float>::quiet_NaN()})
            {
                const auto read = grid.lookup(x), want = table.lookup(x);
                EXPECT_NEAR(read.y1, want.y1 - base.y1, 1e-6f * top1) << gain << " " << x;
                EXPECT_NEAR(read.y2, want.y2 - base.y2, 1e-6f * top2) << gain << " " << x;
            }
        }
    }
}
