#include "dsp/blocks/filters/NodalNetwork.h"

#include <gtest/gtest.h>

using namespace QN::ZRB::TK;

TEST(NodalNetwork, AnRcLowpassDrivenThroughABufferWithAPortAtItsCapacitor)
{
    // input 1 -> buffer (gain 2) -> 2 -R- 3, C from 3 to ground; the port draws current from node 3.
    const double r = 1e3, c = 1e-6;
    const NetworkResistor resistors[] = {{2, 3, r}};
    const std::array<NetworkCapacitor, 1> capacitors{{{3, 0, c}}};
    const std::array<NetworkBuffer, 1> buffers{{{1, 2, 2.0}}};
    const PortSystem<1> s = nodalPortSystem<3, 1, 1>(resistors, capacitors, buffers, 1, NetworkPort::currentAt(3));
    EXPECT_NEAR(s.A[0][0], -1.0 / (r * c), 1e-9);
    EXPECT_NEAR(s.Bu[0], 2.0 / (r * c), 1e-9);
    EXPECT_NEAR(s.Bi[0], -1.0 / c, 1e-6); // the drawn current discharges the capacitor
    EXPECT_NEAR(s.Cp[0], 1.0, 1e-12);     // the port voltage is the capacitor's
    EXPECT_NEAR(s.Du, 0.0, 1e-12);
    EXPECT_NEAR(s.E, 0.0, 1e-12);
}

TEST(NodalNetwork, APortBehindAResistorSeesItsOwnCurrentAndAFloatingNodeGivesZeroRows)
{
    // input 1 -R1- 2 -R2- ground, C from 2 to ground, port at 2 through nothing: v = x; a series
    // resistor between the capacitor and the port node makes E = -R.
    const NetworkResistor resistors[] = {{1, 2, 1e3}, {2, 3, 500.0}};
    const std::array<NetworkCapacitor, 1> capacitors{{{2, 0, 1e-6}}};
    const std::array<NetworkBuffer, 0> none{};
    const PortSystem<1> s = nodalPortSystem<3, 1, 0>(resistors, capacitors, none, 1, NetworkPort::currentAt(3));
    EXPECT_NEAR(s.Cp[0], 1.0, 1e-12);
    EXPECT_NEAR(s.E, -500.0, 1e-9);
    EXPECT_NEAR(s.Bi[0], -1e6, 1e-3);

    const NetworkResistor cut[] = {{1, 2, 1e3}};
    const PortSystem<1> floating = nodalPortSystem<4, 1, 0>(cut, {{{3, 4, 1e-6}}}, none, 1, NetworkPort::currentAt(3));
    EXPECT_EQ(floating.A[0][0], 0.0);
    EXPECT_EQ(floating.Bu[0], 0.0);
}

TEST(NodalNetwork, AnAmplifierPortSeesTheDifferenceOfItsInputs)
{
    // An inverting integrator: input 1 -R- 2 (minus input), C from 3 (output) to 2, plus input grounded.
    const double r = 1e4, c = 1e-8;
    const NetworkResistor resistors[] = {{1, 2, r}};
    const std::array<NetworkCapacitor, 1> capacitors{{{3, 2, c}}};
    const std::array<NetworkBuffer, 0> none{};
    const PortSystem<1> s = nodalPortSystem<3, 1, 0>(resistors, capacitors, none, 1, NetworkPort::amplifier(3, 0, 2));
    // x = V(3) - V(2) = p - v_minus; v = -v_minus. With v_minus = p - x: v = x - p.
    EXPECT_NEAR(s.Cp[0], 1.0, 1e-12);
    EXPECT_NEAR(s.E, -1.0, 1e-12);
    // The capacitor current flows from the output through C into node 2 and on through R: (V2 - s)/R.
    EXPECT_NEAR(s.A[0][0], -1.0 / (r * c), 1e-6);
    EXPECT_NEAR(s.Bu[0], -1.0 / (r * c), 1e-6);
    EXPECT_NEAR(s.Bi[0], 1.0 / (r * c), 1e-6);
}
