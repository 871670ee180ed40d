/*
 * Turns pot positions and switches into state-space models of two passive tone stacks. Each
 * builder lists its circuit as resistor and capacitor branches between numbered nodes, and
 * rcNetworkSystem solves them for a given source resistance and output node. Switches change
 * component values only, so the network's shape and state count stay fixed.
 */
#include "dsp/amps/high-gain/powerball/EndelPowerballToneStacks.h"

#include "dsp/blocks/filters/RcNetworkSystem.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr double treblePot = 250e3, bassPot = 1e6, middlePot = 20e3;
// An open switch stays in the network as a huge resistance, so no branch has to be removed.
constexpr double switchOn = 680e3, switchOff = 1e12;
// The ideal source of channel I, as the nodal network takes it: a source resistance far below every
// impedance of the stack.
constexpr double idealSource = 1e-3;

// Scaling c and d changes only the output level; the state equations, and so the poles, are
// untouched.
template <int Caps> ContinuousSystem<Caps> scaled(ContinuousSystem<Caps> s, double factor)
{
    for (double& c : s.c)
        c *= factor;
    s.d *= factor;
    return s;
}
} // namespace

double powerballBassFraction(float knob)
{
    // The exponent is log2(10), so half travel gives 0.5^3.32 = 0.1, or 100 kOhm of the 1 MOhm
    // pot. The floor keeps the fraction, and with it the bass resistor, above zero.
    return std::pow(double(std::clamp(knob, powerballBassFloor, 1.0f)), 3.3219281);
}

ContinuousSystem<3> endelPowerballStackI(const EndelPowerballStackSettings& s)
{
    // Numbering starts at 1 because node 0 is ground in the branch lists.
    enum Node : int { in = 1, a, w, b, x, m, slope };
    const double t = s.treble, mid = s.middle, l = powerballBassFraction(s.bass);
    const std::array<RcBranch, 7> resistors{{{a, w, (1.0 - t) * treblePot},
                                             {w, b, t * treblePot},
                                             {b, x, l * bassPot},
                                             {x, m, (1.0 - mid) * middlePot},
                                             {m, 0, mid * middlePot},
                                             {in, slope, 100e3},
                                             {w, 0, 5452000.0 / 21.0}}};
    const std::array<RcBranch, 3> capacitors{{{in, a, s.focused ? 440e-12 : 220e-12},
                                              {slope, b, 22e-9},
                                              {slope, m, s.focused ? 10e-9 : 20e-9}}};
    // The factor (about 0.53 open, 0.43 focused) multiplies the solved output, so it puts no load
    // on the wiper.
    return scaled(rcNetworkSystem<7, 3>(resistors, capacitors, in, idealSource, w),
                  s.focused ? 25.0 / 58.0 : 25.0 / 47.0);
}

ContinuousSystem<5> endelPowerballStackII(const EndelPowerballStackSettings& s)
{
    enum Node : int { p = 1, n, slope, a, w, b, x, m, o1, o2, y };
    const double t = s.treble, mid = s.middle, l = powerballBassFraction(s.bass);
    // Both dividers load the wiper even with their switches off. With bottom1 on, the output also
    // receives the signal at n, low-passed by 330 kOhm and 10 nF at roughly 48 Hz.
    const std::array<RcBranch, 14> resistors{{{n, 0, 2.2e6},
                                              {n, slope, s.focused ? 68e3 : 100e3},
                                              {a, w, (1.0 - t) * treblePot},
                                              {w, b, t * treblePot},
                                              {b, x, l * bassPot},
                                              {x, m, (1.0 - mid) * middlePot},
                                              {m, 0, mid * middlePot},
                                              {w, o1, 470e3},
                                              {o1, 0, 100e3},
                                              {w, o2, 470e3},
                                              {o2, 0, 100e3},
                                              {n, y, 330e3},
                                              {o1, y, s.bottom1 ? switchOn : switchOff},
                                              {o2, y, s.bottom2 ? switchOn : switchOff}}};
    const std::array<RcBranch, 5> capacitors{{{p, n, 100e-9},
                                              {n, a, s.focused ? 440e-12 : 220e-12},
                                              {slope, b, 22e-9},
                                              {slope, m, s.focused ? 10e-9 : 22e-9},
                                              {y, 0, 10e-9}}};
    // The first template argument is the node count, p to y, and must follow the enum.
    return rcNetworkSystem<11, 5>(resistors, capacitors, p, 40e3, o1);
}

} // namespace QN::ZRB::FX::VN3
