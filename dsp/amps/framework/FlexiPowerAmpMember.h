#pragma once

#include "dsp/amps/framework/PowerTubeCurves.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The numbers that make one concrete Flexi power-amp stage: its tubes (the
// solved table), its supply diode, its supply network of two to four states
// and its fixed settings. The mechanism that runs them is shared.
struct FlexiPowerAmpMember
{
    enum class PortLaw
    {
        diodePair,     // diodeCurrent(0, x / portDivisor)
        childLangmuir, // childLangmuirCurrent(childLangmuirType, x)
    };
    enum class VolumeLaw
    {
        square,
        linear,
    };
    enum class OutputFilters
    {
        highPass,        // s / (s + w) at highPassHz
        shapedHighPass,  // high-pass 12.7 Hz, shelves +2 dB at 100 Hz and +2.4 dB at 8300 Hz, low-pass 20 kHz
        highPassHighShelf, // pole-zero high-pass at highPassHz, first-order high shelf of shelfDb above shelfHz
        poleZeroHighPass,  // the pole-zero high-pass at highPassHz alone
        none,              // the owner filters the output itself
    };
    struct Entry
    {
        int row, column;
        float value;
    };

    PowerTubeCharacteristic tube;
    std::array<int, 2> tableStates;  // which states feed the table's node-voltage inputs
    bool hasWaveshaper;

    PortLaw portLaw;
    int portPoints;
    float portLo, portHi;
    float portDivisor;

    int states;  // 2, 3 or 4
    std::array<Entry, 12> a;
    int aCount;
    std::array<Entry, 4> b; // unlisted entries are zero
    float p0, k0;
    std::array<float, 4> initialState;
    std::array<float, 3> initialInput;
    bool initialInputIsSupply = false;  // the first input starts at the current supply voltage

    float volume = 1.0f;
    VolumeLaw volumeLaw;
    float inputScale = 1.0f, outputScale = 1.0f, supplyScale = 1.0f;
    // Arguments of the fixed-setting operations, in the order the constructor calls them;
    // with `storesSettingsDirectly` they are the resulting stored values instead
    // (input gain, output gain, stored current gains, supply voltage).
    float inputGainDb, outputGainDb, currentGainA, currentGainB, supplyVoltage;
    bool storesSettingsDirectly;
    bool clearsOversamplerWhenOffAlways;

    OutputFilters outputFilters;
    float highPassHz;
    // The port conducts nothing up to this voltage (a diode pair measured with a cut-in).
    float portCutIn = -1.0e30f;
    // The high shelf of highPassHighShelf (both frequencies prewarped).
    float shelfDb = 0.0f, shelfHz = 0.0f;
    // Tubes known by measured curves over the whole drive range: the table is built through them
    // (`tube` then gives only the drive range and the axes).
    const MeasuredPowerTube* measuredTube = nullptr;
    // The perveance type of a childLangmuir port (ChildLangmuir.h).
    int childLangmuirType = 2;
    // Some supplies feed the table's second input the sum of the states tableStates[1] and summedState and
    // of the previous sample's o2 times previousO2Weight·g2 (g2 the second current gain; o2 counts as 0 at
    // the first sample of every block). A negative summedState: the state tableStates[1] alone.
    int summedState = -1;
    float previousO2Weight = 0.0f;
    // The previous sample's o2 is carried over from one block to the next (from 0 after a reset), so that
    // the output does not depend on how the samples are split into blocks.
    bool keepsPreviousO2 = false;
    // The initial state, inputs and port current are the rest state itself: every redesign loads them as
    // they are, where otherwise the supply is settled from them without drive.
    bool givenRestState = false;
    float initialPortCurrent = 0.0f;
    // reset keeps the supply's state and the half-band states instead of loading the rest state.
    bool resetKeepsCircuit = false;
    // The drive grid of the solved table and of the waveshaper.
    int tablePoints = 1201;
};

namespace FlexiPowerAmpMembers
{
extern const FlexiPowerAmpMember jcm800;
extern const FlexiPowerAmpMember jcm900;
extern const FlexiPowerAmpMember haldenTripleXenode;
extern const FlexiPowerAmpMember cordaAC30;
extern const FlexiPowerAmpMember pelhamZMT5150;
extern const FlexiPowerAmpMember calderCorvane50W;
extern const FlexiPowerAmpMember calderStelvar;
} // namespace FlexiPowerAmpMembers

} // namespace QN::ZRB::FX::VN3
