#include "dsp/amps/american/calder65/Calder65OrielReverbMix.h"

namespace QN::ZRB::FX::VN3
{

void writeCalder65OrielReverbMix(Calder65OrielReverbMixCircuit& circuit, double r)
{
    const double b = r * r, d = b * b;
    const double f = 2.496170543 + 0.5311001154 * b - 0.4006136532 * d;
    const double g = 2.167948339 + 0.461265604 * b;
    constexpr double dryRows[3][3] = {{-142.0301012, -86.59772865, 86.59772865},
                                      {-940.97809, -1395.523545, 1395.523545},
                                      {-2070151.798, -3070151.798, 3070151.798}};
    circuit.clearSystem();
    // The dry path: its first column, the shared column of states 1, 2 and 5 (state 2 on itself
    // differs), and its input.
    for (int row = 0; row < 3; ++row)
    {
        circuit.a(row, 0) = dryRows[row][0];
        for (int col : {1, 2, 5})
            circuit.a(row, col) = dryRows[row][1];
        circuit.b(row, 0) = dryRows[row][2];
    }
    circuit.a(2, 2) = -3100454.828;
    circuit.a(3, 3) = -2631.847588 * g / f;
    circuit.a(3, 4) = 163316.6362 * g / f;
    circuit.a(3, 5) = -1213.980767 * b / f;
    circuit.a(4, 3) = 0.2661917249 * g / f;
    circuit.a(4, 4) = 62.68660694 * (0.3573863022 * d - 0.5953388704 * b - 2.798092691) / f;
    circuit.a(4, 5) = 0.1227850868 * b / f;
    circuit.a(5, 0) = -94097.809;
    circuit.a(5, 1) = -139552.3545;
    circuit.a(5, 2) = -139552.3545;
    circuit.a(5, 3) = -18209.71151 * b / f;
    circuit.a(5, 4) = 1129985.202 * b / f;
    circuit.a(5, 5) = 164978.2499 * (0.3890435263 * d - 0.5157614078 * b - 2.570406477) / f;
    circuit.b(3, 1) = -161542.0247 * g / f;
    circuit.b(4, 1) = 34.26823833 * (3.065941943 + 0.652328073 * b - 0.3261640365 * d) / f;
    circuit.b(5, 0) = 139552.3545;
    circuit.b(5, 1) = -1117706.694 * b / f;
    circuit.c(5) = 1.0;
}

} // namespace QN::ZRB::FX::VN3
