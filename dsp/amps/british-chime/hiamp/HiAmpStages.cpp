/*
 * Holds the fixed data of three inverting curves and the push-pull stage as constants that other
 * files reach through the extern declarations of the included header; without those, a const at
 * namespace scope would be local to this file. The curves are initialised from anchor lists, the
 * power stage from a single call of powerMember(). Nothing here runs per sample or changes once it
 * is set.
 */
#include "dsp/amps/british-chime/hiamp/HiAmpStages.h"

namespace QN::ZRB::FX::VN3::HiAmpStages
{
namespace
{
// With both ends as entries and even spacing, 2001 points over the 20 V from -8 to 12 stand 0.01 V
// apart, so 0 V falls on an entry.
constexpr int curvePoints = 2001;
constexpr CurveAnchor firstPoints[] = {{-8, 147.6155}, {-4, 124.0}, {-1, 48.9568}, {0, 0},
                                       {1, -53.6616},  {4, -172.0}, {8, -216.0},  {12, -227.7}};
constexpr CurveAnchor secondPoints[] = {{-8, 67.5738}, {-4, 52.0},   {-1, 26.6}, {0, 0},
                                        {1, -28.7},    {4, -104.0},  {8, -156.0}, {12, -172.5420}};
constexpr CurveAnchor thirdPoints[] = {{-8, 126.4181}, {-4, 98.0},   {-1, 30.9}, {0, 0},
                                       {1, -33.1},     {4, -124.0},  {8, -208.0}, {12, -242.5192}};

// The supply: A, the tube-current columns of P (the source reaches it through the diodes alone) and the
// rest state its redesigns load. The table's second node voltage is x1 + x2 + 470 times the previous
// sample's screen current, carried from block to block so that the output does not depend on the split.
using M = FlexiPowerAmpMember;
// Each value enters powerMember twice, negated in the tube data and positive in initialInput, so
// both must come from the same constant.
constexpr float restDraw1 = 0.34692049f, restDraw2 = 0.00935770106f;
// Odd about 0. The outputs at 0, +-3.5 and +-7 repeat the five values listed in powerMember's tube
// data, so a change has to be made in both places.
constexpr CurveAnchor tubeOutput[] = {{-7, -24.0}, {-3.5, -20.7}, {-1, -7.8}, {0, 0},
                                      {1, 7.8},    {3.5, 20.7},   {7, 24.0}};

M powerMember()
{
    // aCount has to equal the number of entries listed in a, here 3 + 4 + 3 + 2 = 12 over the four
    // rows. The number in outputGainDb is a linear factor, 0.434 x 0.0472 = 0.0205, not decibels.
    return {.tube = {-7.0f, 7.0f, {-24.0f, -20.7f, 0.0f, 20.7f, 24.0f}, -restDraw1, -restDraw2, {400, 488, 520},
                     {400, 478, 520}, tubeOutput},
            .tableStates = {0, 1},
            .hasWaveshaper = false,
            .portLaw = M::PortLaw::diodePair,
            .portPoints = 2001,
            .portLo = 0.0f,
            .portHi = 2.0f,
            .portDivisor = 2.0f,
            .states = 4,
            .a = {{{0, 0, -90.9297485f},
                   {0, 1, 90.9090881f},
                   {0, 2, 90.9090881f},
                   {1, 0, 45.4545441f},
                   {1, 1, -45.4752083f},
                   {1, 2, -40.9090919f},
                   {1, 3, -4.5454545f},
                   {2, 0, 200.0f},
                   {2, 1, -200.0f},
                   {2, 2, -200.090912f},
                   {3, 2, 20.0f},
                   {3, 3, -20.0f}}},
            .aCount = 12,
            .b = {{{0, 1, -9090.90918f}, {0, 2, -42727.2695f}, {1, 2, 16818.1816f}, {2, 2, 74000.0f}}},
            .p0 = 9090.90918f,
            .k0 = -50.0f,
            .initialState = {488.0f, 243.48f, 243.48f, 243.48f},
            .initialInput = {0.0f, restDraw1, restDraw2},
            .initialInputIsSupply = true,
            .volumeLaw = M::VolumeLaw::linear,
            .inputGainDb = 1.0f,
            // dbToGain(-7.241379) x 0.047236655.
            .outputGainDb = 0.0205216f,
            .currentGainA = -1.0f,
            .currentGainB = -1.0f,
            // 1.183908 x 507.663 V.
            .supplyVoltage = 601.0263f,
            .storesSettingsDirectly = true,
            .clearsOversamplerWhenOffAlways = false,
            .outputFilters = M::OutputFilters::poleZeroHighPass,
            .highPassHz = 10.0f,
            .summedState = 2,
            .previousO2Weight = -470.0f,
            .keepsPreviousO2 = true,
            .givenRestState = true,
            .initialPortCurrent = 0.356278181f,
            .tablePoints = 2001};
}
} // namespace

// The 3 is the index of the {0, 0} anchor, so an anchor added ahead of it moves this number too.
// The rest slope of -51.5 lies between the chords on either side of 0, -48.9568 and -53.6616.
const StageCurve first{{curvePoints, -8.0f, 12.0f, 0.0f, 0.0f, firstPoints}, 3, -51.5};
const StageCurve second{{curvePoints, -8.0f, 12.0f, 0.0f, 0.0f, secondPoints}, 3, -27.7};
const StageCurve third{{curvePoints, -8.0f, 12.0f, 0.0f, 0.0f, thirdPoints}, 3, -32.0};
const FlexiPowerAmpMember powerStage = powerMember();

} // namespace QN::ZRB::FX::VN3::HiAmpStages
