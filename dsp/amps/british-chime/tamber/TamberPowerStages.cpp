#include "dsp/amps/british-chime/tamber/TamberPowerStages.h"

namespace QN::ZRB::FX::VN3::TamberPowerStages
{
namespace
{
using M = FlexiPowerAmpMember;

// What sets one head's stage apart: its tubes, its supply network in the circuit step's terms (A by its
// nonzero entries, the tube currents' columns of P, the diode's entry of b and the diode's own term d),
// the source voltage and port gains, and the rest state the network starts from.
struct Stage
{
    PowerTubeCharacteristic tube;
    int tablePoints;
    bool hasWaveshaper;
    int states;
    decltype(M::a) a;
    int aCount;
    decltype(M::b) p;
    float diodeInput, diodeTerm;
    float supply, g1, g2;
    std::array<float, 4> restX;
    float restDraw1, restDraw2, restDiodeCurrent;
    // The supply diode: the half-voltage pair over [0, 2] V, or a vacuum diode's law over [0, portHi].
    M::PortLaw portLaw = M::PortLaw::diodePair;
    float portHi = 2.0f;
};

// Every Tamber supply is charged through its diodes from its source; the tubes' output is taken as it is
// and the head filters it.
M member(const Stage& s)
{
    return {.tube = s.tube,
            .tableStates = {0, 1},
            .hasWaveshaper = s.hasWaveshaper,
            .portLaw = s.portLaw,
            .portPoints = 2001,
            .portLo = 0.0f,
            .portHi = s.portHi,
            .portDivisor = 2.0f,
            .states = s.states,
            .a = s.a,
            .aCount = s.aCount,
            .b = s.p,
            .p0 = s.diodeInput,
            .k0 = s.diodeTerm,
            .initialState = s.restX,
            .initialInput = {0.0f, s.restDraw1, s.restDraw2},
            .initialInputIsSupply = true,
            .volumeLaw = M::VolumeLaw::linear,
            .inputGainDb = 1.0f,
            .outputGainDb = 1.0f,
            .currentGainA = s.g1,
            .currentGainB = s.g2,
            .supplyVoltage = s.supply,
            .storesSettingsDirectly = true,
            .clearsOversamplerWhenOffAlways = false,
            .outputFilters = M::OutputFilters::none,
            .highPassHz = 0.0f,
            .givenRestState = true,
            .initialPortCurrent = s.restDiodeCurrent,
            .tablePoints = s.tablePoints};
}

// Tubes whose output runs through (lo, lo/2, 0, hi/2, hi) at the middle breakpoints, or through `shape`,
// and which draw at rest what the rest state's port entries carry (o = -w).
PowerTubeCharacteristic tubes(float lo, float hi, std::array<float, 5> output, float restDraw1, float restDraw2,
                              std::array<float, 3> axis1, std::array<float, 3> axis2,
                              std::span<const CurveAnchor> shape = {})
{
    return {lo, hi, output, -restDraw1, -restDraw2, axis1, axis2, shape};
}

// The TV50's tubes: odd in the drive, 6.3295 at 1 and 27.419 at 6. Its supply: a 100 uF reservoir with its
// 220 kOhm bleeder (x0), a choke (x2, its current) and a 47 uF capacitor (x1).
constexpr CurveAnchor tv50Output[] = {{-6, -27.419}, {-1, -6.3295}, {0, 0}, {1, 6.3295}, {6, 27.419}};
const Stage tv50Stage{
    .tube = tubes(-6.0f, 6.0f, {-27.419f, -22.0f, 0.0f, 22.0f, 27.419f}, 0.11027f, 0.0024299f, {300, 380, 420},
                  {300, 379, 420}, tv50Output),
    .tablePoints = 1201,
    .hasWaveshaper = true,
    .states = 3,
    .a = {{{0, 0, -0.0454545468f}, {0, 2, -10000.0f}, {1, 2, 21276.5957f}, {2, 0, 0.2f}, {2, 1, -0.2f},
           {2, 2, -50.0f}}},
    .aCount = 6,
    .p = {{{0, 1, -10000.0f}, {1, 2, -21276.5957f}}},
    .diodeInput = 10000.0f,
    .diodeTerm = -50.0839996f,
    .supply = 302.770386f,
    .g1 = -4.77011442f,
    .g2 = -4.71264458f,
    .restX = {380.0f, 379.0f, 0.00242994609f, 0.0f},
    .restDraw1 = 0.110273197f,
    .restDraw2 = 0.00242994609f,
    .restDiodeCurrent = 0.112703145f};

// The small heads' supply: a reservoir (x0, 1/C its charge rate, with its bleeder) feeding a 47 uF
// capacitor (x1) through 150 Ohm. Their tubes invert and saturate; the drive covers +-40 V; the port
// gains are both -10.
Stage smallHeadStage(std::array<float, 5> output, std::array<float, 3> axis1, std::array<float, 3> axis2,
                     float supply, std::array<float, 3> rest, float restDiode, std::array<float, 3> reservoir,
                     bool hasWaveshaper)
{
    return {.tube = tubes(-40.0f, 40.0f, output, rest[1], rest[2], axis1, axis2),
            .tablePoints = 8001,
            .hasWaveshaper = hasWaveshaper,
            .states = 2,
            .a = {{{0, 0, reservoir[0]}, {0, 1, reservoir[1]}, {1, 0, 141.843979f}, {1, 1, -141.843979f}}},
            .aCount = 4,
            .p = {{{0, 1, -reservoir[2]}, {1, 2, -21276.5957f}}},
            .diodeInput = reservoir[2],
            .diodeTerm = -50.0839996f,
            .supply = supply,
            .g1 = -10.0f,
            .g2 = -10.0f,
            .restX = {rest[0], rest[0] - 1.0f, 0.0f, 0.0f},
            .restDraw1 = rest[1],
            .restDraw2 = rest[2],
            .restDiodeCurrent = restDiode};
}

// The Pair Brel's 220 uF reservoir; the Wimbrel's 100 uF one with a 220 kOhm bleeder.
constexpr std::array<float, 3> pairbrelReservoir{-30.3236923f, 30.30303f, 4545.45459f};
constexpr std::array<float, 3> wimbrelReservoir{-66.7121201f, 66.6666641f, 10000.0f};

// The GW30's supply: two 47 uF capacitors joined by 680 Ohm, the first charged by a vacuum diode through
// 50 Ohm. Its tubes invert and saturate near 26.5.
const Stage gw30Stage{
    .tube = tubes(-40.0f, 40.0f, {26.5051f, 25.5f, 0.0f, -25.5f, -26.5051f}, 0.140248895f, 0.0117921103f,
                  {240, 335, 360}, {240, 320, 360}),
    .tablePoints = 8001,
    .hasWaveshaper = true,
    .states = 2,
    .a = {{{0, 0, -31.2891121f}, {0, 1, 31.2891121f}, {1, 0, 31.2891121f}, {1, 1, -31.2891121f}}},
    .aCount = 4,
    .p = {{{0, 1, -21276.5957f}, {1, 2, -21276.5957f}}},
    .diodeInput = 21276.5957f,
    .diodeTerm = -50.0f,
    .supply = 354.0f,
    .g1 = -0.97701132f,
    .g2 = -1.091954f,
    .restX = {335.0f, 320.0f, 0.0f, 0.0f},
    .restDraw1 = 0.140248895f,
    .restDraw2 = 0.0117921103f,
    .restDiodeCurrent = 0.152041003f,
    .portLaw = M::PortLaw::childLangmuir,
    .portHi = 400.0f};

// The Crestline's supply: a 110 uF reservoir with its 440 kOhm bleeder (x0), a 5 H choke of 250 Ohm (x2,
// its current) and a 100 uF capacitor (x1). Its tubes invert, 28.70 at -4 and -28.73 at +4.
const Stage crestlineStage{
    .tube = tubes(-4.0f, 4.0f, {28.6975f, 24.0f, 0.0f, -24.0f, -28.7313f}, 0.115033597f, 0.00268933503f,
                  {300, 384, 420}, {300, 382, 420}),
    .tablePoints = 4001,
    .hasWaveshaper = true,
    .states = 3,
    .a = {{{0, 0, -0.0206611566f}, {0, 2, -9090.90918f}, {1, 2, 10000.0f}, {2, 0, 0.2f}, {2, 1, -0.2f},
           {2, 2, -50.0f}}},
    .aCount = 6,
    .p = {{{0, 1, -9090.90918f}, {1, 2, -10000.0f}}},
    .diodeInput = 9090.90918f,
    .diodeTerm = -50.084f,
    .supply = 391.2f,
    .g1 = -5.7471266f,
    .g2 = -2.9885058f,
    .restX = {384.0f, 382.0f, 0.00268933503f, 0.0f},
    .restDraw1 = 0.115033597f,
    .restDraw2 = 0.00268933503f,
    .restDiodeCurrent = 0.117722929f};
} // namespace

const FlexiPowerAmpMember tv50 = member(tv50Stage);
const FlexiPowerAmpMember pairbrel7W =
    member(smallHeadStage({12.25f, 11.9f, 0.0f, -11.9f, -12.25f}, {150, 230, 260}, {150, 229, 260}, 237.8f,
                          {230.0f, 0.112350002f, 0.0105560003f}, 0.122905999f, pairbrelReservoir, false));
const FlexiPowerAmpMember pairbrel15W =
    member(smallHeadStage({17.03f, 16.5f, 0.0f, -16.5f, -17.03f}, {240, 320, 360}, {240, 319, 360}, 330.7f,
                          {320.0f, 0.164984003f, 0.0140359998f}, 0.179020002f, pairbrelReservoir, false));
const FlexiPowerAmpMember gw30 = member(gw30Stage);
const FlexiPowerAmpMember crestline = member(crestlineStage);
const FlexiPowerAmpMember wimbrel7W =
    member(smallHeadStage({12.1329f, 11.8f, 0.0f, -11.8f, -12.1329f}, {150, 230, 260}, {150, 229, 260}, 234.7f,
                          {230.0f, 0.056175f, 0.005278f}, 0.061453f, wimbrelReservoir, true));
const FlexiPowerAmpMember wimbrel15W =
    member(smallHeadStage({16.8813f, 16.4f, 0.0f, -16.4f, -16.8813f}, {240, 320, 360}, {240, 319, 360}, 326.2f,
                          {320.0f, 0.082492f, 0.007018f}, 0.08951f, wimbrelReservoir, true));

} // namespace QN::ZRB::FX::VN3::TamberPowerStages
