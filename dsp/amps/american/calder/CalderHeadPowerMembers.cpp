#include "dsp/amps/american/calder/CalderHeadPowerMembers.h"

namespace QN::ZRB::FX::VN3::CalderHeadPowers
{
using M = FlexiPowerAmpMember;

// Field order as in FlexiPowerAmpMembers.cpp. The reverb combos drop the interstage trim and its
// reciprocal (they cancel) and carry their fixed output factors (1.26, 0.8) in the output gain.
// clang-format off
const M vardenReverb{
    {-8.0f, 8.0f, {-21.541f, -21.373f, 0.0f, 21.373f, 21.541f}, -0.029027f, -0.0081467f, {326, 396, 466}, {324, 394, 464}},
    {0, 1}, true,
    M::PortLaw::childLangmuir, 2001, 0.0f, 400.0f, 1.0f,
    3, {{{0, 0, -0.045454543f}, {0, 2, -25909.09f}, {1, 2, 45454.547f}, {2, 0, 0.25f}, {2, 1, -0.25f}, {2, 2, -83.75f}}}, 6,
    {{{0, 1, -25909.09f}, {1, 2, -45454.547f}}}, 25909.09f, -50.0f,
    {396.0f, 394.0f, 0.0f, 0.0f}, {422.6f, 0.02896576f, 0.008142972f}, false,
    1.0f, M::VolumeLaw::linear, 4.0f, 0.046511628f * 1.26f, 1.0f,
    -12.298841f, -5.517249f, 2.2988505f, 1.0f, 514.8919f, false, false,
    M::OutputFilters::highPass, 7.0f, -1.0e30f, 0};

const M corvaneReverb{
    {-8.0f, 8.0f, {-31.14f, -20.957f, 0.0f, 20.957f, 31.14f}, -0.025056f, -0.0020767f, {372, 442, 512}, {370, 440, 510}},
    {0, 1}, true,
    M::PortLaw::diodePair, 2001, -2.0f, 2.0f, 2.0f,
    3, {{{0, 0, -0.015948964f}, {0, 2, -9090.9092f}, {1, 2, 45454.547f}, {2, 0, 0.33333334f}, {2, 1, -0.33333334f},
         {2, 2, -111.66666f}}}, 6,
    {{{0, 1, -9090.9092f}, {1, 2, -45454.547f}}}, 9090.9092f, -50.084f,
    {442.0f, 440.0f, 0.002074222f, 0.0f}, {445.0f, 0.025025448f, 0.002074222f}, false,
    1.0f, M::VolumeLaw::linear, 1.0f, 1.0f, 1.0f,
    2.6187904f, 0.028924292f * 0.8f, -1.4367819f, -1.0f, 493.59198f, true, false,
    M::OutputFilters::highPass, 7.0f};

// A valve-rectified supply, always solved as a circuit. The output swing at full drive is our own
// choice; the rest currents and the supply are the circuit's.
const M drKZWreck{
    {-8.0f, 8.0f, {-12.0f, -10.3f, 0.0f, 10.3f, 12.0f}, -0.205973297f, -0.0174225997f, {266, 336, 406}, {262, 332, 402}},
    {0, 1}, false,
    M::PortLaw::childLangmuir, 2001, 0.0f, 400.0f, 1.0f,
    3, {{{0, 2, -25000.0f}, {1, 2, 25000.0f}, {2, 0, 0.111111112f}, {2, 1, -0.111111112f}, {2, 2, -11.1111107f}}}, 5,
    {{{0, 1, -25000.0f}, {1, 2, -25000.0f}}}, 25000.0f, -50.0f,
    {336.0f, 332.0f, 0.0174225997f, 0.0f}, {427.5f, 0.205973297f, 0.0174225997f}, false,
    1.0f, M::VolumeLaw::linear, 1.0f, 1.0f, 1.0f,
    9.10345745f, -22.7586308f, 1.0f, 1.0f, 427.5f, false, false,
    M::OutputFilters::highPass, 15.0f};

// Gains, current gains and supply stored as they are; the output gain carries the final 0.8.
const M brollo{
    {-20.0f, 20.0f, {-16.834f, -15.0444f, 0.0f, 15.0444f, 16.834f}, -0.0108213f, -0.00374f, {421, 491, 561}, {420, 490, 560}},
    {0, 1}, true,
    M::PortLaw::diodePair, 2001, -1.0f, 1.0f, 1.0f,
    3, {{{0, 0, -0.0454118624f}, {0, 2, -19981.2188f}, {1, 1, -0.0967117995f}, {1, 2, 42553.1914f},
         {2, 0, 0.333333343f}, {2, 1, -0.333333343f}, {2, 2, -53.3333321f}}}, 7,
    {{{0, 1, -19981.2188f}, {1, 2, -42553.1914f}}}, 19981.2188f, -50.0419998f,
    {491.0f, 490.0f, 0.00374f, 0.0f}, {494.290009f, 0.0454f, 0.00374f}, false,
    1.0f, M::VolumeLaw::linear, 1.0f, 1.0f, 1.0f,
    34.862477f, 0.020175537f, -4.19540405f, -1.0f, 551.104858f, true, false,
    M::OutputFilters::highPass, 7.0f};
// clang-format on

} // namespace QN::ZRB::FX::VN3::CalderHeadPowers
