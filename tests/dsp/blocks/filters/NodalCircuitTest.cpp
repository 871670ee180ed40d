#include "dsp/blocks/filters/NodalCircuit.h"

#include <gtest/gtest.h>

using namespace QN::ZRB::TK;

// Input 0 drives node 1, input 1 node 3; 1 -R1- 2 -R2- 3, C1 from 2 to ground; 2 -R3- 4, C2 from 4 to 5,
// 5 -R4- ground. Current 0 runs from node 4 to ground, current 1 from ground into node 2. Port 0 is
// V(4), port 1 is V(2) - V(5); the output is half of V(5). Input 2 drives nothing.
TEST(NodalCircuit, TwoSourcesTwoCurrentsAndTwoPortsGiveTheNodalSystem)
{
    const double r1 = 1e3, r2 = 2e3, r3 = 500.0, r4 = 4e3, c1 = 1e-6, c2 = 2e-7;
    const NetworkResistor resistors[] = {{1, 2, r1}, {2, 3, r2}, {2, 4, r3}, {5, 0, r4}};
    const NodalCircuit<2, 3, 2, 2> circuit{.resistors = resistors,
                                           .capacitors = {{{2, 0, c1}, {4, 5, c2}}},
                                           .sourceNodes = {1, 3, 0},
                                           .currents = {{{4, 0}, {0, 2}}},
                                           .ports = {{{4, 0}, {2, 5}}},
                                           .outputNode = 5,
                                           .outputScale = 0.5};
    CircuitModel<2, 3, 2, 2> m;
    m.allocate();
    writeNodalCircuit<5>(m, circuit);

    // C2's current i2 flows through R4: i2 = V(5)/R4, and V(4) = x1 + V(5) = x1 + R4 i2. Node 4:
    // (x0 - V4)/R3 = i2 + j0, so i2 = (x0 - x1 - R3 j0)/(R3 + R4).
    const double g = 1.0 / (r3 + r4);
    EXPECT_NEAR(m.a(0, 0), -(1 / r1 + 1 / r2 + 1 / r3 - r4 * g / r3) / c1, 1e-6);
    EXPECT_NEAR(m.a(0, 1), g / c1, 1e-9);
    EXPECT_NEAR(m.a(1, 0), g / c2, 1e-9);
    EXPECT_NEAR(m.a(1, 1), -g / c2, 1e-9);
    EXPECT_NEAR(m.b(0, 0), 1 / (r1 * c1), 1e-9);
    EXPECT_NEAR(m.b(0, 1), 1 / (r2 * c1), 1e-9);
    EXPECT_EQ(m.b(0, 2), 0.0);
    EXPECT_EQ(m.b(1, 0), 0.0);
    EXPECT_NEAR(m.c(0, 1), 1 / c1, 1e-6);       // current 1 charges C1
    EXPECT_NEAR(m.c(0, 0), -r4 * g / c1, 1e-6); // current 0 is drawn partly through R3 from node 2
    EXPECT_NEAR(m.c(1, 0), -r3 * g / c2, 1e-6); // and partly through C2
    EXPECT_NEAR(m.d(0, 0), r4 * g, 1e-12);      // V(4) = (R4 x0 + R3 x1 - R3 R4 j0) / (R3 + R4)
    EXPECT_NEAR(m.d(0, 1), r3 * g, 1e-12);
    EXPECT_NEAR(m.f(0, 0), -r3 * r4 * g, 1e-9);
    EXPECT_NEAR(m.d(1, 0), 1.0 - r4 * g, 1e-12); // V(2) - V(5) = x0 - R4 i2
    EXPECT_NEAR(m.d(1, 1), r4 * g, 1e-12);
    EXPECT_NEAR(m.f(1, 0), r3 * r4 * g, 1e-9);
    EXPECT_EQ(m.e(0, 0), 0.0);
    EXPECT_NEAR(m.Co[0], 0.5 * r4 * g, 1e-12);
    EXPECT_NEAR(m.Co[1], -0.5 * r4 * g, 1e-12);
    EXPECT_NEAR(m.Fo[0], -0.5 * r3 * r4 * g, 1e-9);
    EXPECT_EQ(m.Do[0], 0.0);
}

TEST(NodalCircuit, AFloatingNodeLeavesTheSystemZero)
{
    // Node 3 hangs on nothing.
    const NetworkResistor resistors[] = {{1, 2, 1e3}};
    const NodalCircuit<1, 1, 1, 1> circuit{.resistors = resistors,
                                           .capacitors = {{{2, 0, 1e-6}}},
                                           .sourceNodes = {1},
                                           .currents = {{{3, 0}}},
                                           .ports = {{{3, 0}}},
                                           .outputNode = 2};
    CircuitModel<1, 1, 1, 1> m;
    m.allocate();
    m.a(0, 0) = 5.0;
    writeNodalCircuit<3>(m, circuit);
    EXPECT_EQ(m.a(0, 0), 0.0);
    EXPECT_EQ(m.b(0, 0), 0.0);
    EXPECT_EQ(m.Co[0], 0.0);
}
