#include "dsp/blocks/filters/TablePortCircuit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace TK = QN::ZRB::TK;

namespace
{
// An RC low-pass (corner w) whose capacitor voltage drives an element to ground with the current table
// given; the element is a resistor of conductance g inside +-1 V and a current source beyond.
struct RcWithElement
{
    static constexpr float w = 6000.0f, k = 2.0e4f, g = 0.25f;
    TK::TablePortCircuit<1> c;

    RcWithElement()
    {
        c.circuit.allocate();
        c.circuit.A[0] = -w;
        c.circuit.Bu[0] = w;
        c.circuit.Bi[0] = -k;
        c.circuit.Cp[0] = 1.0f;
        const float points[] = {-1.0f, -g, 0.0f, 0.0f, 1.0f, g};
        c.table.setPoints(points, 3, 0.0f, 0.0f);
    }
    float settle(float input)
    {
        for (int i = 0; i < 20000; ++i)
            c.step(input);
        return c.circuit.x[0];
    }
};
} // namespace

TEST(TablePortCircuit, TheShearedTableSolvesTheElementExactlyEachSample)
{
    RcWithElement rc;
    ASSERT_TRUE(rc.c.discretize(48000.0f));
    // Inside the resistive part: the linear circuit dx/dt = -(w + k g) x + w s.
    EXPECT_NEAR(rc.settle(1.0f), RcWithElement::w / (RcWithElement::w + RcWithElement::k * RcWithElement::g),
                1e-4f);
    EXPECT_NEAR(rc.c.circuit.p[0], RcWithElement::g * rc.c.circuit.x[0], 1e-5f);
    // Beyond 1 V the element passes a constant g: x = (w s - k g) / w.
    EXPECT_NEAR(rc.settle(10.0f),
                (RcWithElement::w * 10.0f - RcWithElement::k * RcWithElement::g) / RcWithElement::w, 1e-3f);
    EXPECT_NEAR(rc.c.circuit.p[0], RcWithElement::g, 1e-6f);
}

TEST(TablePortCircuit, ACircuitThatCannotBeDiscretisedKeepsItsMatricesAndShear)
{
    RcWithElement rc;
    ASSERT_TRUE(rc.c.discretize(48000.0f));
    const float coupling = rc.c.circuit.R[0], ad = rc.c.circuit.Ad[0];
    const float shearedEnd = rc.c.table.entries[2].x;
    ASSERT_NE(shearedEnd, 1.0f);
    rc.c.circuit.A[0] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(rc.c.discretize(48000.0f));
    EXPECT_EQ(rc.c.circuit.R[0], coupling);
    EXPECT_EQ(rc.c.circuit.Ad[0], ad);
    EXPECT_EQ(rc.c.table.entries[2].x, shearedEnd);
    EXPECT_TRUE(std::isfinite(rc.settle(1.0f)));
    EXPECT_TRUE(rc.c.stateFinite());
}
