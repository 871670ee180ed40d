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
    std::array<M::Entry, 9> a;
    int aCount;
    std::array<M::Entry, 2> p;
    float diodeInput, diodeTerm;
    float supply, g1, g2;
    std::array<float, 4> restX;
    float restDraw1, restDraw2, restDiodeCurrent;
};

// Every Tamber supply is charged through its diodes from its source (the half-voltage pair over [0, 2] V);
// the tubes' output is taken as it is and the head filters it.
M member(const Stage& s)
{
    return {.tube = s.tube,
            .tableStates = {0, 1},
            .hasWaveshaper = s.hasWaveshaper,
            .portLaw = M::PortLaw::diodePair,
            .portPoints = 2001,
            .portLo = 0.0f,
            .portHi = 2.0f,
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
            .volume = 1.0f,
            .volumeLaw = M::VolumeLaw::linear,
            .inputScale = 1.0f,
            .outputScale = 1.0f,
            .supplyScale = 1.0f,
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

// The TV50's tubes: odd in the drive, 6.3295 at 1 and 27.419 at 6.
constexpr CurveAnchor tv50Output[] = {{-6, -27.419}, {-1, -6.3295}, {0, 0}, {1, 6.3295}, {6, 27.419}};

const Stage tv50Stage{
    .tube = {-6.0f, 6.0f, {-27.419f, -22.0f, 0.0f, 22.0f, 27.419f}, -0.11027f, -0.0024299f, {300, 380, 420},
             {300, 379, 420}, tv50Output},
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

// The Pair Brel's tubes invert and saturate near 12.25 (7 W) and 17.03 (15 W); its supply is the same in
// both modes, a 220 uF reservoir (x0) feeding a 47 uF capacitor (x1) through 150 Ohm.
Stage pairbrelStage(std::array<float, 5> output, float draw1, float draw2, std::array<float, 3> axis1,
                    std::array<float, 3> axis2, float supply, float restX0, float restX1, float restDraw1,
                    float restDraw2, float restDiode)
{
    return {.tube = {-40.0f, 40.0f, output, draw1, draw2, axis1, axis2},
            .tablePoints = 8001,
            .hasWaveshaper = false,
            .states = 2,
            .a = {{{0, 0, -30.3236923f}, {0, 1, 30.30303f}, {1, 0, 141.843979f}, {1, 1, -141.843979f}}},
            .aCount = 4,
            .p = {{{0, 1, -4545.45459f}, {1, 2, -21276.5957f}}},
            .diodeInput = 4545.45459f,
            .diodeTerm = -50.0839996f,
            .supply = supply,
            .g1 = -10.0f,
            .g2 = -10.0f,
            .restX = {restX0, restX1, 0.0f, 0.0f},
            .restDraw1 = restDraw1,
            .restDraw2 = restDraw2,
            .restDiodeCurrent = restDiode};
}
} // namespace

const FlexiPowerAmpMember tv50 = member(tv50Stage);
const FlexiPowerAmpMember pairbrel7W =
    member(pairbrelStage({12.25f, 11.9f, 0.0f, -11.9f, -12.25f}, -0.11235f, -0.010557f, {150, 230, 260},
                         {150, 229, 260}, 237.8f, 230.0f, 229.0f, 0.112350002f, 0.0105560003f, 0.122905999f));
const FlexiPowerAmpMember pairbrel15W =
    member(pairbrelStage({17.03f, 16.5f, 0.0f, -16.5f, -17.03f}, -0.16498f, -0.014037f, {240, 320, 360},
                         {240, 319, 360}, 330.7f, 320.0f, 319.0f, 0.164984003f, 0.0140359998f, 0.179020002f));

} // namespace QN::ZRB::FX::VN3::TamberPowerStages
