#include "dsp/amps/british-crunch/britsilver/BritSilverPresenceNetwork.h"

#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/blocks/filters/RcNetworkSystem.h"

#include <algorithm>
#include <array>

namespace QN::ZRB::FX::VN3
{
namespace
{
enum Node
{
    ground,
    grid,        // the loop's input: the source drives it, the grid resistor loads it
    firstPlate,  // the first stage's current, set by grid minus feedback, into its plate load
    secondGrid,  // behind the first coupling capacitor
    secondPlate, // the second stage's plate load
    primary,     // behind the coupling to the output transformer
    driven,      // the output stage, a unity follower of the primary
    speaker,     // behind the output resistance, with the winding capacitance
    secondary,   // the transformer's secondary, the network's output and the feedback tap
    feedback,    // the return divider's junction
    divider,     // the divider's lower resistor, returned to ground through its capacitor
    presence,    // the presence pot's wiper, returned to ground through the presence capacitor
    nodes = presence,
};

constexpr double potOhms = 25000.0;

// Element values fitted to the network's gain at 30 Hz to 10 kHz over the presence travel.
constexpr double gridOhms = 1e6, firstPlateOhms = 1e5, secondGridOhms = 1e6, secondPlateOhms = 1e4;
constexpr double firstSiemens = 0.00541484163;
constexpr double firstPlateFarads = 6.07293972e-10, couplingFarads = 2.65249488e-08;
constexpr double secondPlateFarads = 8.38834457e-11, primaryFarads = 7.80316255e-09, primaryOhms = 14806.6006;
constexpr double outputOhms = 10.0, windingFarads = 5.51712413e-06;
constexpr double secondaryFarads = 9.07858252e-08, secondaryOhms = 2000.0;
constexpr double returnOhms = 1579.73364, dividerOhms = 2944.47939, dividerFarads = 2.51037095e-08;
constexpr double presenceFarads = 1.05653246e-07;
constexpr double outputScale = 0.486579187;
} // namespace

ContinuousSystem<8> BritSilverPresenceNetwork::continuous(double presenceKnob)
{
    const double b = 0.96 * std::clamp(presenceKnob, 0.0, 1.0) + 0.02;
    const std::array<TK::NetworkResistor, 10> resistors{{
        {grid, ground, gridOhms},
        {firstPlate, ground, firstPlateOhms},
        {secondGrid, ground, secondGridOhms},
        {secondPlate, ground, secondPlateOhms},
        {primary, ground, primaryOhms},
        {driven, speaker, outputOhms},
        {secondary, ground, secondaryOhms},
        {secondary, feedback, returnOhms},
        {feedback, divider, dividerOhms},
        {feedback, presence, potOhms * (1.0 - b)},
    }};
    const std::array<TK::NetworkCapacitor, 8> capacitors{{
        {divider, ground, dividerFarads},
        {firstPlate, ground, firstPlateFarads},
        {firstPlate, secondGrid, couplingFarads},
        {secondPlate, ground, secondPlateFarads},
        {secondPlate, primary, primaryFarads},
        {speaker, ground, windingFarads},
        {speaker, secondary, secondaryFarads},
        {presence, ground, presenceFarads},
    }};
    const std::array<TK::NetworkBuffer, 1> follower{{{primary, driven, 1.0}}};
    const std::array<TK::NetworkTransconductance, 2> stages{{
        {grid, feedback, firstPlate, ground, firstSiemens},
        {secondGrid, ground, secondPlate, ground, 1.0 / secondPlateOhms},
    }};
    // The output is read as a port that never draws current.
    ContinuousSystem<8> s = sourceToPortSystem(TK::nodalPortSystem<nodes, 8, 1>(
        resistors, capacitors, follower, grid, TK::NetworkPort::currentAt(secondary), stages));
    for (double& c : s.c)
        c *= outputScale;
    s.d *= outputScale;
    return s;
}

void BritSilverPresenceNetwork::design(TK::StateSpaceFilter8d& filter, double presence, float fs)
{
    discretizeInto(filter, continuous(presence), fs);
}

} // namespace QN::ZRB::FX::VN3
