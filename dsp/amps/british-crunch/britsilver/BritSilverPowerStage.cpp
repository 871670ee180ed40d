/*
 * Describes the push-pull stage as data: measured tube curves, a sparse state-space model of the
 * supply and the starting state. Only the middle output curve is given in full; the curves for the
 * lowest and highest supply voltages are scaled from it. Each accessor builds its member on the
 * first call and then returns the same object, and both members share one set of curves.
 */
#include "dsp/amps/british-crunch/britsilver/BritSilverPowerStage.h"

#include <array>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
using M = FlexiPowerAmpMember;

constexpr float driveLo = -40.0f, driveHi = 40.0f;
// The breakpoints pair up by index, with the second voltage 1 V under the first: 400 with 399, 480
// with 479, 560 with 559.
constexpr std::array<float, 3> axis1{400, 480, 560}, axis2{399, 479, 559};

// The output at the middle breakpoints, and its ends on the lowest and the highest ones.
constexpr CurveAnchor middleOutput[] = {{-40, -20.727}, {-20, -19.583}, {-10, -14.054}, {-5, -7.442}, {-2, -3.028},
                                        {-1, -1.521},   {0, 0},         {1, 1.532},     {2, 3.072},   {5, 7.701},
                                        {10, 14.834},   {20, 19.906},   {40, 20.839}};
constexpr std::array<float, 2> lowestEnds{-16.99f, 17.20f}, highestEnds{-24.36f, 24.41f};
constexpr CurveAnchor middleCurrent1[] = {{-40, 0.2356}, {-10, 0.2817}, {0, 0.278}, {10, 0.3132}, {40, 0.2444}};
constexpr CurveAnchor middleCurrent2[] = {{-40, 0.03422}, {0, 0.004925}, {40, 0.04209}};

// The middle output with its headroom scaled to the given ends (the small-signal gain stays): each
// side's points move out or in by the ratio of the ends, those that leave the drive range drop, and
// the ends close the curve.
std::vector<CurveAnchor> scaledOutput(const std::array<float, 2>& ends)
{
    const double below = ends[0] / middleOutput[0].y, above = ends[1] / middleOutput[std::size(middleOutput) - 1].y;
    std::vector<CurveAnchor> points{{driveLo, ends[0]}};
    for (const CurveAnchor& a : middleOutput)
    {
        // Scaling x and y by the same ratio keeps the slope through zero. For the lowest curve the
        // negative side has h = 16.99 / 20.727, about 0.82, so (-10, -14.054) moves to about
        // (-8.2, -11.52).
        const double h = a.x < 0.0 ? below : above;
        // The strict bounds keep a scaled point from sharing its x with either closing end point,
        // and so the points stay in rising order.
        if (a.x * h > driveLo && a.x * h < driveHi) points.push_back({a.x * h, a.y * h});
    }
    points.push_back({driveHi, ends[1]});
    return points;
}

M buildMember(float supplyVoltage)
{
    static const std::vector<CurveAnchor> lowest = scaledOutput(lowestEnds), highest = scaledOutput(highestEnds);
    // Static because the member holds a pointer to it, which has to stay valid after this function
    // returns. The supply voltage plays no part in it, so one instance serves both heads.
    static const MeasuredPowerTube measured{.driveLo = driveLo,
                                            .driveHi = driveHi,
                                            .axis1 = axis1,
                                            .axis2 = axis2,
                                            .diagonalOutput = {lowest, middleOutput, highest},
                                            .middleCurrent1 = middleCurrent1,
                                            .middleCurrent2 = middleCurrent2};
    // Matrix entries are row, column, value. States 0 and 1 are the capacitor voltages and state 2
    // the choke current: 1 / 100 uF = 10000, 1 / 50 uF = 20000, 1 / 3 H = 0.333 and 100 ohm / 3 H
    // = 33.33. aCount has to match the number of entries listed in a. The starting currents, 0.278
    // and 0.00493, agree with the middle current curves at zero drive.
    return M{
        .tube = {driveLo, driveHi, {-20.727f, -19.583f, 0.0f, 19.906f, 20.839f}, 0.278f, 0.004925f, axis1, axis2},
        .tableStates = {0, 1},
        .hasWaveshaper = true,
        .portLaw = M::PortLaw::diodePair,
        .portPoints = 777,
        .portLo = -2.0f,
        .portHi = 2.0f,
        .portDivisor = 2.0f,
        .states = 3,
        .a = {{{0, 2, -10000.0f}, {1, 2, 20000.0f}, {2, 0, 0.333333343f}, {2, 1, -0.333333343f},
               {2, 2, -33.3333321f}}},
        .aCount = 5,
        .b = {{{0, 1, -10000.0f}, {1, 2, -20000.0f}}},
        .p0 = 10000.0f,
        .k0 = -50.0f,
        .initialState = {477.0f, 472.0f, 0.005f, 0.0f},
        .initialInput = {493.0f, 0.278025001f, 0.00492999982f},
        .volumeLaw = M::VolumeLaw::linear,
        .inputGainDb = 0.0f,
        .outputGainDb = 0.0f,
        .currentGainA = 2.98850584f,
        .currentGainB = 3.04597664f,
        .supplyVoltage = supplyVoltage,
        .storesSettingsDirectly = false,
        .clearsOversamplerWhenOffAlways = false,
        .outputFilters = M::OutputFilters::none,
        .highPassHz = 0.0f,
        .measuredTube = &measured,
        .givenRestState = true,
    };
}
} // namespace

const FlexiPowerAmpMember& britSilverPowerStage()
{
    static const M member = buildMember(527.0f);
    return member;
}

const FlexiPowerAmpMember& varroMarlowJCMPowerStage()
{
    // This is the next single-precision value below 527.
    static const M member = buildMember(526.999939f);
    return member;
}

} // namespace QN::ZRB::FX::VN3
