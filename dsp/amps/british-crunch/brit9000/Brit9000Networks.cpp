#include "dsp/amps/british-crunch/brit9000/Brit9000Networks.h"

#include "dsp/blocks/filters/RcNetworkSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr double logTaper = 3.3219281;

// The legs of a pot of `ohms` at position t: the end the position runs towards, then the other.
constexpr double nearLeg(double ohms, double t) { return 1.0 + ohms * t; }
constexpr double farLeg(double ohms, double t) { return 1.0 + ohms * (1.0 - t); }

template <int N> ContinuousSystem<N> scaled(ContinuousSystem<N> s, double gain)
{
    for (double& c : s.c)
        c *= gain;
    s.d *= gain;
    return s;
}

// The values in which the two power-amp input networks differ.
struct PowerInputParts
{
    double driverCoupling, outputCoupling, presenceCap, level;
};
constexpr PowerInputParts powerInputParts[] = {
    {10e-9, 4.7e-9, 2.2e-9, 5.85}, // Power Select 0
    {22e-9, 10e-9, 1e-9, 5.52},    // Power Select 1
};
} // namespace

ContinuousSystem<3> brit9000ToneStack(double bass, double middle, double treble)
{
    const double b = std::pow(std::clamp(bass, 0.001, 1.0), logTaper);
    const double d = std::clamp(middle, 0.001, 1.0);
    // Nodes: 1 the stack's input behind the driver, 2 treble pot top, 3 treble wiper (the output), 4 the
    // treble pot's lower end and the bass pot's top, 5 the slope resistor's far end, 6 the middle pot's top.
    const std::array<RcBranch, 6> resistors{{{1, 5, 33000.0},
                                             {2, 3, farLeg(250000.0, treble)},
                                             {3, 4, nearLeg(250000.0, treble)},
                                             {4, 6, nearLeg(1e6, b)},
                                             {6, 0, nearLeg(25000.0, d)},
                                             {3, 0, 1e6}}};
    const std::array<RcBranch, 3> caps{{{1, 2, 470e-12}, {5, 4, 22e-9}, {5, 6, 22e-9}}};
    return rcNetworkSystem<6, 3>(resistors, caps, 1, 1000.0, 3);
}

ContinuousSystem<10> brit9000PowerInput(int variant, double presence)
{
    const PowerInputParts& v = powerInputParts[variant == 1 ? 1 : 0];
    const double p = std::clamp(presence, 0.001, 1.0);
    // Nodes: 1 the driver's output, 2 the splitter grid, 3 behind its stopper, 4 behind the splitter
    // coupling, 5 the presence shelf's output, 6 the presence cap's far end, 7 the output grid, 8 behind
    // the output coupling, 9 the output, 10 the low shelf's foot, 11 behind the splitter's output stopper.
    const std::array<RcBranch, 11> resistors{{{2, 0, 470000.0},
                                              {2, 3, 10000.0},
                                              {4, 0, 1e6},
                                              {4, 5, 100000.0},
                                              {6, 5, farLeg(470000.0, p)},
                                              {5, 0, 100000.0},
                                              {5, 7, 10000.0},
                                              {8, 0, 1e6},
                                              {8, 9, 100000.0},
                                              {10, 0, 100000.0},
                                              {4, 11, 5600.0}}};
    const std::array<RcBranch, 10> caps{{{1, 2, v.driverCoupling},
                                         {3, 0, 1e-9},
                                         {3, 4, 47e-9},
                                         {11, 0, 470e-12},
                                         {4, 6, v.presenceCap},
                                         {5, 0, 100e-12},
                                         {7, 0, 100e-12},
                                         {7, 8, v.outputCoupling},
                                         {9, 10, 10e-9},
                                         {9, 0, 22e-12}}};
    return scaled(rcNetworkSystem<11, 10>(resistors, caps, 1, 1000.0, 9), v.level);
}

} // namespace QN::ZRB::FX::VN3
