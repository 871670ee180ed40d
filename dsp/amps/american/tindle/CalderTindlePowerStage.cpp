/*
 * Holds the fixed numbers that make the shared Flexi stage act as this amp's power section: tube
 * points, a two-state supply, scales, gains and output filters. It runs no processing of its own,
 * and the exported constant points at the tube data beside it, which lives just as long.
 */
#include "dsp/amps/american/tindle/CalderTindlePowerStage.h"

namespace QN::ZRB::FX::VN3
{
namespace
{
using M = FlexiPowerAmpMember;

// The tubes' known behaviour on the breakpoint pairs (249, 224), (319, 294) and (389, 364), and both
// currents on the middle pair. The middle curve also carries the waveshaper's known points; it rises a
// little above its end value before 3.
constexpr CurveAnchor lowCurve[] = {{-3, -14.1119}, {-1.5, -13.8879}, {0, 0}, {1.5, 13.8879}, {3, 14.1119}};
constexpr CurveAnchor middleCurve[] = {
    {-3, -18.7414},   {-2.4, -18.7591}, {-1.8, -18.6957}, {-1.5, -18.57756}, {-1.2, -18.4064},
    {-0.6, -17.6861}, {0, 0},           {0.6, 17.6861},   {1.2, 18.4064},    {1.5, 18.57756},
    {1.8, 18.6957},   {2.4, 18.7591},   {3, 18.7414}};
// The ceiling grows by about 4.6 for each step of 70 on both axes (14.11, 18.74, 23.33), so a
// sagging supply limits the output earlier.
constexpr CurveAnchor highCurve[] = {
    {-3, -23.32936}, {-1.5, -23.20677}, {0, 0}, {1.5, 23.20677}, {3, 23.32936}};
constexpr CurveAnchor current1[] = {
    {-3, -0.18951}, {-1.5, -0.17012}, {0, -0.07535}, {1.5, -0.17012}, {3, -0.18951}};
constexpr CurveAnchor current2[] = {
    {-3, -0.06974}, {-1.5, -0.06194}, {0, -0.00636}, {1.5, -0.06194}, {3, -0.06974}};
// In each diagonal pair axis2 lies 25 below axis1.
const MeasuredPowerTube tubes{
    .driveLo = -3.0f,
    .driveHi = 3.0f,
    .axis1 = {249.0f, 319.0f, 389.0f},
    .axis2 = {224.0f, 294.0f, 364.0f},
    .diagonalOutput = {lowCurve, middleCurve, highCurve},
    .middleCurrent1 = current1,
    .middleCurrent2 = current2,
};
} // namespace

// The tube entry repeats numbers from above and has to change with them: the middle curve at -3,
// -1.5, 0, 1.5 and 3, both currents at 0, and the axes. The a and b entries read as row, column
// and value. The second state settles where 11.5367 (x0 - x1) equals 45454.5 times the second
// current, so the resting 0.00636 holds x1 about 25 below x0, as in the starting pair 319 and 294.
const FlexiPowerAmpMember calderTindlePowerStage{
    .tube = {-3.0f,
             3.0f,
             {-18.74145f, -18.57756f, 0.0f, 18.57756f, 18.74145f},
             -0.07535f,
             -0.00636f,
             {249, 319, 389},
             {224, 294, 364}},
    .tableStates = {0, 1},
    .hasWaveshaper = true,
    .portLaw = M::PortLaw::diodePair,
    .portPoints = 2001,
    .portLo = -2.0f,
    .portHi = 2.0f,
    .portDivisor = 2.0f,
    .states = 2,
    .a = {{{0, 0, -5.445420265197754f},
           {0, 1, 5.400151252746582f},
           {1, 0, 11.536686897277832f},
           {1, 1, -11.536686897277832f}}},
    .aCount = 4,
    .b = {{{0, 1, -21276.595703125f}, {1, 2, -45454.546875f}}},
    .p0 = 21276.595703125f,
    .k0 = -50.08399963378906f,
    .initialState = {319.0f, 294.0f, 0.0f, 0.0f},
    .initialInput = {358.9f, 0.07535486f, 0.006359196f},
    .volumeLaw = M::VolumeLaw::linear,
    .inputScale = 1.5f,
    // The output trim times the 1.41 the output stage adds.
    .outputScale = 0.053475935f * 1.41f,
    .inputGainDb = 7.3552895f,
    .outputGainDb = -11.034484f,
    .currentGainA = 8.2183905f,
    .currentGainB = 1.0f,
    .supplyVoltage = 408.40341f,
    .storesSettingsDirectly = false,
    .clearsOversamplerWhenOffAlways = false,
    .outputFilters = M::OutputFilters::highPassHighShelf,
    .highPassHz = 7.0f,
    .shelfDb = 3.6f,
    .shelfHz = 1700.0f,
    .measuredTube = &tubes,
};

} // namespace QN::ZRB::FX::VN3
