#include "dsp/amps/british-crunch/britsilver/BritSilverToneStack.h"

#include "dsp/blocks/filters/RcNetworkSystem.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace QN::ZRB::FX::VN3
{
namespace
{
enum Node
{
    ground,
    feed,         // the feed capacitor's top, behind the source resistance
    junction,     // between the two series capacitors: the bass pot's wiper
    bassLeg,      // between the bass capacitor and the bass pot's far leg
    trebleTop,    // the treble pot's top
    trebleWiper,  // the treble wiper, the master pot's top
    trebleBottom, // the treble pot's bottom
    output,       // the master wiper
    middleA,      // the middle network's capacitor nodes
    middleB,
    middleC,
    middleTop,    // the middle control's ends and wiper
    middleWiper,
    source,       // the driving stage's voltage
    nodes = source,
};

constexpr double treblePotOhms = 220000.0, masterPotOhms = 1e6, loadOhms = 1.5e6;
// The feed's time constant: the input drives the feed capacitor at 104166.67 per second.
constexpr double feedSeconds = 9.6e-6;
// The bass capacitor's time constant through the whole bass pot.
constexpr double bassSeconds = 0.1;
// Element values fitted to the stack's gain at 100 Hz to 10 kHz over the knob corners of both heads.
constexpr double feedFarads = 1.2199592941448721e-08, seriesFarads = 5.548897339770057e-08,
                 bassFarads = 1.119946327588682e-05, trebleFarads = 1.2296845598856252e-08,
                 middleAFarads = 1.284148887905285e-07, middleBFarads = 6.288359616184905e-05,
                 middleCFarads = 1.873905258897799e-05, bottomFarads = 2.411485528316999e-07;
constexpr double bassEndOhms = 67442.68004440685, middleUpperOhms = 19452.036239702782,
                 middleLowerOhms = 6596.5928544582575, potEndOhms = 10.0;
constexpr TK::NetworkResistor fixedResistors[] = {
    {feed, trebleTop, 60811.2},          {junction, trebleBottom, 3826.42}, {junction, middleB, 4.23249},
    {junction, middleC, 6059.36},        {junction, middleWiper, 3534.08},  {trebleTop, middleWiper, 4636.91},
    {trebleBottom, middleA, 11567.7},    {trebleBottom, middleTop, 4.19035}, {middleA, middleC, 528.056},
    {middleA, middleWiper, 969.929},     {middleB, middleC, 5988.57},
};
} // namespace

ContinuousSystem<8> britSilverToneStack(double bass, double middle, double treble, double master)
{
    const double bassPotOhms = bassSeconds / bassFarads;
    std::array<TK::NetworkResistor, std::size(fixedResistors) + 10> resistors{{
        {source, feed, feedSeconds / feedFarads},
        {bassLeg, junction, (1.0 - bass) * bassPotOhms},
        {junction, trebleBottom, bass * bassPotOhms + bassEndOhms},
        {trebleTop, trebleWiper, (1.0 - treble) * treblePotOhms},
        {trebleWiper, trebleBottom, treble * treblePotOhms},
        {trebleWiper, output, (1.0 - master) * masterPotOhms},
        {output, ground, master * masterPotOhms},
        {output, ground, loadOhms},
        {middleTop, middleWiper, (1.0 - middle) * middleUpperOhms + potEndOhms},
        {middleWiper, ground, middle * middleLowerOhms + potEndOhms},
    }};
    std::copy(std::begin(fixedResistors), std::end(fixedResistors), resistors.begin() + 10);
    const std::array<TK::NetworkCapacitor, 8> capacitors{{
        {feed, ground, feedFarads},
        {feed, junction, seriesFarads},
        {feed, bassLeg, bassFarads},
        {junction, trebleTop, trebleFarads},
        {middleA, feed, middleAFarads},
        {middleB, junction, middleBFarads},
        {middleC, ground, middleCFarads},
        {trebleBottom, ground, bottomFarads},
    }};
    return sourceToPortSystem(TK::nodalPortSystem<nodes, 8, 0>(
        resistors, capacitors, std::array<TK::NetworkBuffer, 0>{}, source, TK::NetworkPort::currentAt(output)));
}

} // namespace QN::ZRB::FX::VN3
