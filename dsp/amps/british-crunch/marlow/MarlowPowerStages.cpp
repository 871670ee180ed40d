#include "dsp/amps/british-crunch/marlow/MarlowPowerStages.h"

namespace QN::ZRB::FX::VN3::MarlowPowerStages
{
namespace
{
using M = FlexiPowerAmpMember;
constexpr int tablePoints = 2001;

// The '45's tubes at the middle node voltages: odd around 0, saturating near +-26.8.
constexpr CurveAnchor jtm45Output[] = {{-2, -26.7979}, {-1, -24.667}, {-0.5, -16.356}, {0, 0},
                                       {0.5, 16.590},  {1, 25.109},   {2, 26.7957}};
// The AFD's tubes at the middle node voltages.
constexpr CurveAnchor afdOutput[] = {{-4, -22.086}, {-2, -21.803}, {-1, -16.810}, {-0.5, -8.624}, {0, 0},
                                     {0.5, 8.676},  {1, 16.980},   {2, 21.837},   {4, 22.090}};

// The supply's rest state: the tubes draw 0.195039 and 0.000411 A through their port gains.
constexpr float restDraw1 = 0.195039004f, restDraw2 = 0.00041097519f;

// The tubes' swing grows with the first node voltage by about its 0.93rd power (23.31, 26.80 and 29.29 at
// full drive for 430, 500 and 550 V); the second node voltage (which this supply never brings near its
// breakpoints) takes no part.
M jtm45Member()
{
    return {.tube = {-2.0f, 2.0f, {-26.7979f, -24.667f, 0.0f, 25.109f, 26.7957f}, -0.270610213f,
                     -0.00973238144f, {430, 500, 550}, {425, 545, 545}, jtm45Output,
                     std::array<double, 2>{0.93, 0.0}},
            .tableStates = {0, 1},
            .hasWaveshaper = true,
            .portLaw = M::PortLaw::diodePair,
            .portPoints = 2001,
            .portLo = -3.0f,
            .portHi = 3.0f,
            .portDivisor = 3.0f,
            .states = 3,
            .a = {{{0, 1, -31250.0f}, {1, 0, 0.5f}, {1, 1, -50.0f}, {1, 2, -0.5f}, {2, 1, 62500.0f}}},
            .aCount = 5,
            .b = {{{0, 1, -31250.0f}, {2, 2, -62500.0f}}},
            .p0 = 31250.0f,
            .k0 = -50.126f,
            .initialState = {500.0f, 0.00973238144f, 545.0f, 0.0f},
            .initialInput = {570.0f, 0.270610213f, 0.00973238144f},
            .volumeLaw = M::VolumeLaw::linear,
            .inputGainDb = 1.0f,
            .outputGainDb = 0.014873522f,
            .currentGainA = -0.0f,
            .currentGainB = -0.0f,
            .supplyVoltage = 576.5517578f,
            .storesSettingsDirectly = true,
            .clearsOversamplerWhenOffAlways = false,
            .outputFilters = M::OutputFilters::highPass,
            .highPassHz = 15.0f,
            .givenRestState = true,
            .tablePoints = tablePoints};
}

// The AFD's network with one head's source voltage, port gains, drive and output gain: its tubes draw
// the rest state's currents through those gains. s2 = x1 + x2 - 470 g2 o2' (o2' the previous sample's o2,
// over block boundaries too).
M varroSupply(float supply, float g1, float g2, float drive, float outputGain, bool waveshaper,
              M::OutputFilters output, float dcBlockerHz)
{
    return {.tube = {-4.0f, 4.0f, {-22.086f, -21.803f, 0.0f, 21.837f, 22.090f}, restDraw1 / g1, restDraw2 / g2,
                     {400, 470, 520}, {400, 468, 520}, afdOutput},
            .tableStates = {0, 1},
            .hasWaveshaper = waveshaper,
            .portLaw = M::PortLaw::diodePair,
            .portPoints = 2001,
            .portLo = 0.0f,
            .portHi = 2.0f,
            .portDivisor = 2.0f,
            .states = 3,
            .a = {{{0, 2, -9090.90918f},
                   {1, 1, -0.178571433f},
                   {1, 2, 20000.0f},
                   {2, 0, 0.2f},
                   {2, 1, -0.2f},
                   {2, 2, -64.0f}}},
            .aCount = 6,
            .b = {{{0, 1, -9090.90918f}, {1, 2, -20000.0f}}},
            .p0 = 9090.90918f,
            .k0 = -50.0f,
            .initialState = {470.0f, 468.0f, 0.0045895502f, 0.0f},
            .initialInput = {0.0f, restDraw1, restDraw2},
            .initialInputIsSupply = true,
            .volumeLaw = M::VolumeLaw::linear,
            .inputGainDb = drive,
            .outputGainDb = outputGain,
            .currentGainA = g1,
            .currentGainB = g2,
            .supplyVoltage = supply,
            .storesSettingsDirectly = true,
            .clearsOversamplerWhenOffAlways = false,
            .outputFilters = output,
            .highPassHz = dcBlockerHz,
            .summedState = 2,
            .previousO2Weight = -470.0f,
            .keepsPreviousO2 = true,
            .givenRestState = true,
            .initialPortCurrent = 0.199628994f,
            .tablePoints = tablePoints};
}
} // namespace

const FlexiPowerAmpMember jtm45 = jtm45Member();
// Output: dbToGain(-0.6896591) / 24.5 x 0.7; drive -25 dB.
const FlexiPowerAmpMember afd =
    varroSupply(487.031464f, -2.75862074f, -2.24137902f, 0.056234132f, 0.0263906f, true, M::OutputFilters::highPass,
                10.0f);
// Output: dbToGain(-8) / 24.5, without a filter; the drive is the kernel's.
const FlexiPowerAmpMember brit8000 =
    varroSupply(577.796448f, -1.0f, -1.0f, 1.0f, 0.0162493f, false, M::OutputFilters::none, 0.0f);

} // namespace QN::ZRB::FX::VN3::MarlowPowerStages
