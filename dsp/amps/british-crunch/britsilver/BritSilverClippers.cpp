/*
 * Builds the three clipper circuits as matrices of fixed component values, and the diode pair's
 * table that two of them use. Only the lead network depends on a knob; Rhythm and the channel
 * choose between sets of constants. The functions keep no state, so a caller can rebuild a network
 * whenever a setting changes.
 */
#include "dsp/amps/british-crunch/britsilver/BritSilverClippers.h"

#include "dsp/blocks/filters/DiodeCurrent.h"

#include <cmath>

namespace QN::ZRB::FX::VN3::BritSilverClippers
{
namespace
{
constexpr float potOhms = 220000.0f;
constexpr float diodeSpacing = 0.001998002f; // one cell of the pair's table

float diodePair(float v)
{
    // The pair conducts both ways: the result is odd in v, and zero at 0 V.
    return TK::diodeCurrent(0, v) - TK::diodeCurrent(0, -v);
}
} // namespace

float leadLoadOhms(bool rhythm)
{
    return rhythm ? 70000.0f : 78981.0f;
}

Lead::Network leadNetwork(float leadVolume, bool rhythm)
{
    // The pot's taper: a knob at 0.5 gives 0.1, while 0 and 1 stay put. The volume must not be
    // negative.
    const float a = std::pow(leadVolume, 3.321928f);
    const float load = leadLoadOhms(rhythm), k0 = potOhms * load, g = 4.84e10f * a * (a - 1.0f);
    // For a from 0 to 1, g is zero or less, so g - k0 stays negative and the division is defined.
    // At a = 0 the load cancels, leaving -267000 / 10.34, about -25822.
    const float a22 = -(g - 47000.0f * (potOhms * a + load) - k0) / (47000.0f * 1e-9f * (g - k0));
    Lead::Network n;
    if (rhythm)
    {
        n.A = {{{-66850.5391f, -29813.498f, -23640.6602f}, {-1166.61536f, -1166.61536f, -925.069397f}, {}}};
        n.B = {{{29813.498f}, {1166.61536f}, {21276.5977f}}};
    }
    else
    {
        n.A = {{{-110813.961f, -54940.5352f, -45269.3555f}, {-1173.72961f, -1173.72961f, -967.118042f}, {}}};
        n.B = {{{54940.5352f}, {1173.72961f}, {21276.5977f}}};
    }
    // Both branches leave this row empty, since its last term follows the volume.
    n.A[2] = {-21276.5977f, -21276.5977f, a22};
    n.c = {0.0f, 0.0f, -1e9f};
    n.d = {0.0f, 0.0f, 1.0f};
    return n;
}

ToneMatching::Network toneMatchingNetwork(bool leadChannel)
{
    ToneMatching::Network n;
    if (leadChannel)
    {
        // Each row of A and B sums to zero, so by these alone both states settle at a constant
        // input's own value.
        n.A = {{{-5762.62646f, 4592.55029f}, {36.0843239f, -46.8866348f}}};
        n.B = {{{1170.07642f}, {10.8023129f}}};
    }
    else
    {
        n.A = {{{-5819.21631f, 4526.05713f}, {35.5618782f, -47.5005074f}}};
        n.B = {{{1293.15918f}, {11.9386301f}}};
    }
    n.c = {-454545440.0f, 0.0f};
    n.d = {1.0f, 0.0f};
    return n;
}

Rhythm::Network rhythmNetwork()
{
    Rhythm::Network n;
    n.A = {{{-10277.9258f, 0.0f, 2066.11572f, -2066.11572f},
            {56.25f, -68.6666641f, 2.0f, 0.0f},
            {-1187137.38f, 42553.1914f, -118770.32f, 54940.5312f},
            {-206.611572f, 0.0f, 1173.72961f, -1173.72961f}}};
    n.B = {{{1420.45459f}, {123.75f}, {-2632978.75f}, {0.0f}}};
    n.c = {-454545440.0f, 0.0f, 0.0f, 0.0f};
    n.d = {1.0f, 0.0f, 0.0f, 0.0f};
    return n;
}

void fillDiodePairTable(TK::BreakpointTable& table)
{
    // Taken over the last stretch below 1 V. As the pair is odd, the same slope holds at -1 V and
    // is passed for both ends.
    const float slope = (diodePair(1.0f) - diodePair(1.0f - diodeSpacing)) / diodeSpacing;
    table.allocateUniform(1001, -1.0f, 1.0f);
    TK::fillAntiparallelDiodeCurve(table, 0, slope, slope);
}

} // namespace QN::ZRB::FX::VN3::BritSilverClippers
