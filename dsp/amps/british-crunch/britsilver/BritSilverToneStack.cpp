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
    middleWiper, // the middle control's wiper
    bassReturn,  // the bass pot's near leg, returned to ground and to the treble pot's bottom
    source,      // the driving stage's voltage
    nodes = source,
};

constexpr double treblePotOhms = 220000.0, masterPotOhms = 1e6, loadOhms = 1.5e6;
// The feed's time constant: the input drives the feed capacitor at 104166.67 per second.
constexpr double feedSeconds = 9.6e-6;
// The bass capacitor's time constant through the whole bass pot.
constexpr double bassSeconds = 0.1;
// Element values fitted, worst reading first, to the stack's gain at 100 Hz to 10 kHz over the knob corners,
// the middle settings and the defaults of both heads, through each head's tapers: a minimax fit by
// sequential linear programming on the logarithms of the values, started from a search over where the
// middle network's capacitors and resistors attach, with the fastest mode held near 2e6 per second. Both
// heads' readings are met within 0.96 dB.
constexpr double feedFarads = 5.03305446e-08, seriesFarads = 5.38449265e-07, bassFarads = 7.73236617e-06,
                 trebleFarads = 1.66966413e-10, middleAFarads = 2.02570282e-08,
                 middleBFarads = 1.25869864e-06, middleCFarads = 4.40778174e-10,
                 bottomFarads = 6.99966563e-08;
constexpr double bassEndOhms = 507.022688, middleUpperOhms = 1202.95231, middleLowerOhms = 3043.79747,
                 potEndOhms = 10.0;
constexpr TK::NetworkResistor fixedResistors[] = {
    {bassReturn, trebleBottom, 89050.0174},
    {bassReturn, ground, 10.0},
    {ground, trebleBottom, 26176.5218},
    {ground, middleB, 30.1758187},
    {feed, middleA, 10000000.0},
    {junction, middleA, 10000000.0},
    {trebleTop, middleWiper, 1802071.82},
    {trebleBottom, middleA, 1189.21699},
    {trebleBottom, middleC, 32838.5608},
    {trebleBottom, middleWiper, 3616.10085},
    {middleB, middleC, 10000000.0},
    {trebleBottom, middleB, 97570.0414},
    {ground, middleWiper, 22363.7472},
    {middleB, middleWiper, 2600.45111},
    {middleC, middleWiper, 10000000.0},
    {junction, trebleBottom, 4654632.15},
    {feed, junction, 9677.1057},
};
} // namespace

ContinuousSystem<8> britSilverToneStack(double bass, double middle, double treble, double master)
{
    const double bassPotOhms = bassSeconds / bassFarads;
    std::array<TK::NetworkResistor, std::size(fixedResistors) + 10> resistors{{
        {source, feed, feedSeconds / feedFarads},
        {bassLeg, junction, (1.0 - bass) * bassPotOhms},
        {junction, bassReturn, bass * bassPotOhms + bassEndOhms},
        {trebleTop, trebleWiper, (1.0 - treble) * treblePotOhms},
        {trebleWiper, trebleBottom, treble * treblePotOhms},
        {trebleWiper, output, (1.0 - master) * masterPotOhms},
        {output, ground, master * masterPotOhms},
        {output, ground, loadOhms},
        {junction, middleWiper, (1.0 - middle) * middleUpperOhms + potEndOhms},
        {middleWiper, middleA, middle * middleLowerOhms + potEndOhms},
    }};
    std::copy(std::begin(fixedResistors), std::end(fixedResistors), resistors.begin() + 10);
    const std::array<TK::NetworkCapacitor, 8> capacitors{{
        {feed, ground, feedFarads},
        {feed, junction, seriesFarads},
        {feed, bassLeg, bassFarads},
        {junction, trebleTop, trebleFarads},
        {trebleBottom, middleA, middleAFarads},
        {middleA, middleB, middleBFarads},
        {trebleTop, middleC, middleCFarads},
        {trebleBottom, ground, bottomFarads},
    }};
    return sourceToPortSystem(TK::nodalPortSystem<nodes, 8, 0>(
        resistors, capacitors, std::array<TK::NetworkBuffer, 0>{}, source, TK::NetworkPort::currentAt(output)));
}

} // namespace QN::ZRB::FX::VN3
