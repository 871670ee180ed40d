#pragma once

#include "dsp/amps/framework/NonlinearPortStage.h"

namespace QN::ZRB::FX::VN3
{

// The diode clipping networks of the lead heads, each one port solved per sample: the lead clipper
// (three states, its load set by the lead volume pot), the tone-matching clipper (two states, its
// values by channel) and the rhythm clipper of the clean channel (four states).
namespace BritSilverClippers
{
using Lead = NonlinearPortStage<3>;
using ToneMatching = NonlinearPortStage<2>;
using Rhythm = NonlinearPortStage<4>;

// The lead volume pot (220 k, log taper) and the load behind it, 70 k with Rhythm on, else 78.981 k.
float leadLoadOhms(bool rhythm);
Lead::Network leadNetwork(float leadVolume, bool rhythm);
ToneMatching::Network toneMatchingNetwork(bool leadChannel);
Rhythm::Network rhythmNetwork();

// The lead clipper emits its third state; the tone-matching clipper a mix of its states and its input.
inline constexpr Lead::OutputRow leadOutput{.state = {0.0f, 0.0f, 1.0f}};
inline constexpr ToneMatching::OutputRow toneMatchingOutput{.state = {0.398293018f, 0.467994303f},
                                                            .input = {0.133712664f}};

// Fills an antiparallel diode pair's table: 1001 points over [-1, 1] V, continued by the pair's own
// slope at its ends.
void fillDiodePairTable(TK::BreakpointTable& table);
} // namespace BritSilverClippers

} // namespace QN::ZRB::FX::VN3
