// The numbers of the two American reverb combos.
#include "dsp/amps/american/calder/CalderReverbComboKernel.h"

#include "dsp/amps/american/calder/CalderHeadPowerMembers.h"

#include <cmath>

namespace QN::ZRB::FX::VN3::CalderReverbCombos
{
namespace
{

// Log taper of the bass (and mid) pots: 10 % at mid rotation.
float logTaper(float x)
{
    return std::pow(x, 3.321928f);
}

// Bass and treble: the treble pot mixes the network's nodes at the output, the bass pot loads two of
// them. Entries from the circuit's component products, in single precision.
void writeTwoKnobStack(TK::StateSpaceFilter4d& s, const ComboToneKnobs& knobs)
{
    // Treble enters linearly, without the taper. Bass must be above 0, because both loads below
    // divide by its tapered value.
    const float a = logTaper(knobs.bass), t = knobs.treble;
    // The loads grow as the bass goes down: at 0.5 the taper gives 0.1, so they are 400 and about
    // 851, against 40 and 85.1 at full bass.
    const float bassPot = 40.000001f / a, bassLoad = 85.106387f / a;
    // Bass touches only the last two rows, where each load acts on the difference of the third and
    // fourth states. Treble is absent, so turning it moves no pole of the stack.
    const float A[4][4] = {{-61.260319f, -3.3592367f, 3.3592367f, -11.757327f},
                           {-9713.7021f, -14203.915f, 14203.915f, -9713.7021f},
                           {24.284257f, 35.509788f, -35.509788f - bassPot, 24.284257f + bassPot},
                           {-180.84021f, -51.668635f, 51.668632f + bassLoad, -180.84021f - bassLoad}};
    const float B[4] = {11.757327f, 9713.7021f, -24.284257f, 180.84021f};
    // Treble only weighs the states at the output. The first entry is the negative of the direct
    // term d, so the two must change together.
    const float C[4] = {-0.05779653f - 0.6071064f * t, -0.016513294f - 0.88774468f * t,
                        0.88774468f * t - 0.98348665f, 0.94220346f - 0.6071064f * t};
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
            s.a(i, j) = A[i][j];
        s.b(i) = B[i];
        s.c(i) = C[i];
    }
    // The direct term is the continuous stack's gain towards high frequencies: about 0.058 with
    // treble at 0 and 0.665 at full.
    s.d() = 0.05779653f + 0.6071064f * t;
}

// Treble, mid and bass: the mid pot sits at the foot of the network, the bass pot above it.
void writeThreeKnobStack(TK::StateSpaceFilter4d& s, const ComboToneKnobs& knobs)
{
    const float a = logTaper(knobs.bass), b = logTaper(knobs.mid), c = knobs.treble;
    // d and h are e rescaled, by about 29985 and by 250000 a, so a changed constant has to be
    // carried through all three. h is 0 at zero bass, which is why bass must be above 0 here too.
    const float d = 1.1377519e15f + 1.04948775e14f * b, e = 3.794357e10f + 3.5e9f * b;
    const float gm = 136981.63f + 1e4f * b, h = a * (9.4858928e15f + 8.75e14f * b);
    const float m = 3.794357e10f + 3.5e9f * b + 2.5e10f * a, tc = 2.5e10f * c / e;
    // Because h holds the factor a, bass cancels from the a / h terms. It stays only through m /
    // h, as loads of 40 / a and 85.1 / a, the same as in the two-knob stack.
    const float A[4][4] = {{-1525447.0f * (4.843845e10f + 3.5e9f * b) / d, -4.5741085e15f / d,
                            4.5741085e15f / d, -1.600938e16f / d},
                           {-4e14f / e, -4e9f * gm / e, 4e9f * gm / e, -4e14f / e},
                           {2.5e17f * a / h, 1e7f * a * (3.4245408e10f + 2.5e9f * b) / h,
                            -1e7f * (m + a * (9.245408e9f + 2.5e9f * b)) / h, 1e7f * m / h},
                           {-21276596.0f * 8.75e10f * a / h, -5.3191493e17f * a / h, 21276596.0f * m / h,
                            -21276596.0f * (m + 6.25e10f * a) / h}};
    const float B[4] = {1.600938e16f / d, 4e14f / e, -2.5e17f * a / h, 21276596.0f * 8.75e10f * a / h};
    const float C[4] = {-3.5e9f * b / e - tc, -250000.0f * c * gm / e - 1e9f * b / e,
                        250000.0f * c * gm / e - (3.794357e10f + 2.5e9f * b) / e, 3.794357e10f / e - tc};
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
            s.a(i, j) = A[i][j];
        s.b(i) = B[i];
        s.c(i) = C[i];
    }
    // Nothing passes directly with mid and treble at 0; with both at full the term is 2.85e10 /
    // 4.144e10, about 0.69.
    s.d() = 3.5e9f * b / e + tc;
}

} // namespace

// The kernel keeps a reference to these numbers, so they need static storage. The two-knob stack
// does not read mid.
const CalderReverbComboNumbers vardenReverb{
    .inputTrimDb = -17.390804f,
    .triodes = {{{-3.4463, 8.603701, -0.7076586, {58.42, 29.9, 0.0, -30.76, -61.99, -119.3}},
                 {-3.44865, 9.00135, -0.3280627, {56.01, 28.48, 0.0, -29.3, -59.51, -119.2}},
                 {-3.44865, 9.00135, -0.32592648, {56.03, 28.49, 0.0, -29.3, -59.51, -119.2}}}},
    .writeToneStack = &writeTwoKnobStack,
    .brightCapacitance = 4.7e-11f,
    .brightAtStart = true,
    .volumeMax = 0.999f,
    .volume = 0.44531256f,
    .bass = 0.37265626f,
    .mid = 0.5f,
    .treble = 0.2986111f,
    .reverbHighPassSetting = 0.47701153f,
    .reverbReturnDb = -40.45977f,
    .reverbLevel = 0.0060347226f,
    .springResponse = "ZRBResLegacy/CalderVardenReverb/SpringReverb.wav",
    .power = &CalderHeadPowers::vardenReverb};

// The trim is about 12 dB below the other combo's, so the preamp gets roughly a quarter of the
// level for the same input.
const CalderReverbComboNumbers corvaneReverb{
    .inputTrimDb = -29.34483f,
    .triodes = {{{-4.8951, 14.0049, -0.31692383, {61.25, 31.07, 0.0, -31.72, -63.93, -128.6}},
                 {-4.896, 13.104, -0.14103702, {58.36, 29.85, 0.0, -30.46, -60.85, -123.2}},
                 {-4.896, 13.104, -0.1409635, {58.36, 29.85, 0.0, -30.46, -60.85, -123.2}}}},
    .writeToneStack = &writeThreeKnobStack,
    .brightCapacitance = 1.2e-10f,
    .brightAtStart = false,
    .volumeMax = 1.0f,
    .volume = 0.49218756f,
    .bass = 0.49f,
    .mid = 0.67085f,
    .treble = 0.45399f,
    .reverbHighPassSetting = 0.0f,
    .reverbReturnDb = -47.816093f,
    .reverbLevel = 0.064f,
    .springResponse = "ZRBResLegacy/CalderCorvaneReverb/SpringReverb.wav",
    .power = &CalderHeadPowers::corvaneReverb};

} // namespace QN::ZRB::FX::VN3::CalderReverbCombos
