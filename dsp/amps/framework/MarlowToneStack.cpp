#include "dsp/amps/framework/MarlowToneStack.h"

#include "dsp/blocks/filters/RcNetworkSystem.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The values are fitted to each head's measured gains (within 0.06 dB at the measured settings).
namespace MarlowToneStacks
{
const MarlowToneStackParts jtm45{169.2, 33673.6, 250e3, 1030174.0, 25768.4, 499.911e-12, 21.37493e-9, 21.59403e-9,
                                 1003811.0};
const MarlowToneStackParts afd{597.0, 39823.96, 250e3, 1203776.0, 26637.76, 411.5219e-12, 18.32242e-9, 18.41476e-9,
                               1155376.0};
const MarlowToneStackParts brit8000{404.3, 31999.57, 250e3, 965042.1, 24092.54, 474.5149e-12, 22.70082e-9,
                                    22.50614e-9, 995565.5};
} // namespace MarlowToneStacks

namespace
{
// Node 1 is driven through the source resistance; node 3, the treble wiper, is read.
enum Node
{
    ground,
    driven,
    trebleTop,
    wiper,
    trebleBottom,
    slopeEnd,
    bassBottom,
    midWiper,
};

double leg(double ohms, double share)
{
    return 1.0 + ohms * share;
}
} // namespace

ContinuousSystem<3> marlowToneStack(const MarlowToneStackParts& p, double b, double m, double t)
{
    const std::array<RcBranch, 7> resistors{{
        {trebleTop, wiper, leg(p.treblePot, 1.0 - t)},
        {wiper, trebleBottom, leg(p.treblePot, t)},
        {driven, slopeEnd, p.slope},
        {trebleBottom, bassBottom, leg(p.bassPot, b)},
        {bassBottom, midWiper, leg(p.midPot, 1.0 - m)},
        {midWiper, ground, leg(p.midPot, m)},
        {wiper, ground, p.load},
    }};
    const std::array<RcBranch, 3> capacitors{{
        {driven, trebleTop, p.trebleCap},
        {slopeEnd, trebleBottom, p.bassCap},
        {slopeEnd, midWiper, p.midCap},
    }};
    return rcNetworkSystem<7, 3>(resistors, capacitors, driven, p.source, wiper);
}

ContinuousSystem<3> middleRheostatToneStack(const MarlowToneStackParts& p, double b, double m, double t)
{
    const std::array<RcBranch, 6> resistors{{
        {trebleTop, wiper, leg(p.treblePot, 1.0 - t)},
        {wiper, trebleBottom, leg(p.treblePot, t)},
        {driven, slopeEnd, p.slope},
        {trebleBottom, bassBottom, leg(p.bassPot, b)},
        {bassBottom, ground, leg(p.midPot, m)},
        {wiper, ground, p.load},
    }};
    const std::array<RcBranch, 3> capacitors{{
        {driven, trebleTop, p.trebleCap},
        {slopeEnd, trebleBottom, p.bassCap},
        {slopeEnd, bassBottom, p.midCap},
    }};
    return rcNetworkSystem<6, 3>(resistors, capacitors, driven, p.source, wiper);
}

// The middle-rheostat stack with the bass pot at t and, for its middle rheostat, the bass pot's lower leg
// beside the fixed middle resistor (a rheostat of 1 ohm plus m ohms is that pair in parallel).
ContinuousSystem<3> gangedShapeToneStack(const MarlowToneStackParts& p, double, double, double t)
{
    MarlowToneStackParts rheostat = p;
    rheostat.midPot = 1.0;
    const double shunt = 1.0 / (1.0 / leg(p.bassPot, 1.0 - t) + 1.0 / p.midPot);
    return middleRheostatToneStack(rheostat, t, shunt - 1.0, t);
}

} // namespace QN::ZRB::FX::VN3
