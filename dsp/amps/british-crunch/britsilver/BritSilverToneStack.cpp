#include "dsp/amps/british-crunch/britsilver/BritSilverToneStack.h"

#include "dsp/blocks/filters/RcNetworkSystem.h"

#include <array>

namespace QN::ZRB::FX::VN3
{
namespace
{
enum Node
{
    ground,
    source,     // the driving stage
    driven,     // the stack's top, behind the source resistance
    trebleTop,  // behind the treble capacitor
    wiper,      // the treble wiper, the master pot's top
    bassTop,    // the treble pot's bottom
    slopeEnd,   // the slope resistor's far end, where the bass and middle capacitors meet
    middleTop,  // the bass pot's bottom
    output,     // the master wiper
    nodes = output,
};

constexpr double treblePotOhms = 220000.0, masterPotOhms = 1e6;
// Element values fitted to the stack's gain at 100 Hz to 10 kHz over the knob corners.
constexpr double sourceOhms = 456831.991, slopeOhms = 4513.55428;
constexpr double trebleFarads = 5.35623243e-10, bassFarads = 4.89256652e-05, middleFarads = 1.00708187e-07;
constexpr double bassPotOhms = 7420.26306, bassEndOhms = 1476.04757;
constexpr double middlePotOhms = 1276.03892, middleEndOhms = 10.0;
constexpr double loadOhms = 711256.221, outputScale = 22.9858195;
} // namespace

ContinuousSystem<3> britSilverToneStack(double bass, double middle, double treble, double master)
{
    const std::array<TK::NetworkResistor, 9> resistors{{
        {source, driven, sourceOhms},
        {driven, slopeEnd, slopeOhms},
        {trebleTop, wiper, (1.0 - treble) * treblePotOhms},
        {wiper, bassTop, treble * treblePotOhms},
        {bassTop, middleTop, bassEndOhms + bass * bassPotOhms},
        {middleTop, ground, middleEndOhms + middle * middlePotOhms},
        {wiper, output, (1.0 - master) * masterPotOhms},
        {output, ground, master * masterPotOhms},
        {output, ground, loadOhms},
    }};
    const std::array<TK::NetworkCapacitor, 3> capacitors{{
        {driven, trebleTop, trebleFarads},
        {slopeEnd, bassTop, bassFarads},
        {slopeEnd, middleTop, middleFarads},
    }};
    ContinuousSystem<3> s = sourceToPortSystem(TK::nodalPortSystem<nodes, 3, 0>(
        resistors, capacitors, std::array<TK::NetworkBuffer, 0>{}, source, TK::NetworkPort::currentAt(output)));
    for (double& c : s.c)
        c *= outputScale;
    s.d *= outputScale;
    return s;
}

} // namespace QN::ZRB::FX::VN3
