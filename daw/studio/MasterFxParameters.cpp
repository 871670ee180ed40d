/*
 * Holds the one table that ties each master setting's index to its property key and its display
 * and engine ranges. The node looks up a changed key's index here, converts the position with the
 * descriptor, and from then on works with the index alone. Positions in the table therefore carry
 * meaning: a row's place must equal its value in the Index enum.
 */
#include "daw/studio/MasterFxParameters.h"

#include <array>

namespace MasterFxParameters
{
namespace
{
using Models::ParameterDescriptor;

// One setting: the property name on the master item and the descriptor that converts its position.
struct Row
{
    juce::Identifier key;
    ParameterDescriptor descriptor;
};

// Equals 1 - 1/60 rounded to four places, the engine amount at the 60:1 end of the ratio row,
// whose 1:1 end is 0.
constexpr float ratioAmount60 = 0.9833f;

// id, name, default, display range, format, display kind, engine range, curve.
ParameterDescriptor row(int id, float def, float lo, float hi, const char* format, int kind, float engineLo,
                        float engineHi, int curve)
{
    return {id, "", def, lo, hi, format, kind, engineLo, engineHi, curve, false};
}

// Built on first use, so callers do not depend on the order in which static objects are
// initialised. The ids run from 5 to 31, each 5 above its row's index; moving a row without its
// enum entry would attach the wrong key and range to a setting.
const std::array<Row, count>& rows()
{
    static const std::array<Row, count> table = {{
        {"cParam_masterSend0Active", row(5, 0, 0, 1, nullptr, 0, 0, 1, 0)},
        {"cParam_masterSend0Input", row(6, 1, 0, 1, "%02.1f dB", 8, 0, 1, 0)},
        {"cParam_masterSend0Mix", row(7, 100, 0, 100, "%1.0f%%", 1, 0, 1, 0)},
        {"cParam_masterSend0Output", row(8, 1, 0, 1, "%02.1f dB", 8, 0, 1, 0)},
        {"cParam_masterSend0Adjust", row(9, 1, 0, 1, "%02.1f", 1, 0, 1, 1)},
        {"cParam_masterSend0Effect", row(10, 2, 0, 7, nullptr, 13, 0, 7, 1)},
        {"cParam_masterSend1Active", row(11, 0, 0, 1, nullptr, 0, 0, 1, 0)},
        {"cParam_masterSend1Input", row(12, 1, 0, 1, "%02.1f dB", 8, 0, 1, 0)},
        {"cParam_masterSend1Mix", row(13, 100, 0, 100, "%1.0f%%", 1, 0, 1, 0)},
        {"cParam_masterSend1Output", row(14, 1, 0, 1, "%02.1f dB", 8, 0, 1, 0)},
        {"cParam_masterSend1Adjust", row(15, 1, 0, 1, "%02.1f", 1, 0, 1, 1)},
        {"cParam_masterSend1Effect", row(16, 5, 0, 7, nullptr, 13, 0, 7, 1)},
        {"cParam_masterEqOn", row(17, 0, 0, 1, nullptr, 0, 0, 1, 0)},
        {"cParam_masterEqBand0_F", row(18, 80, 20, 20000, "%02.1fHz", 6, 20, 20000, 6)},
        {"cParam_masterEqBand0_Q", row(19, 0.3f, 0.1f, 8, "%02.1f", 7, 0.1f, 8, 7)},
        {"cParam_masterEqBand0_Gain", row(20, 0, -15, 15, "%02.1f dB", 1, -15, 15, 1)},
        {"cParam_masterEqBand1_F", row(21, 1000, 20, 20000, "%02.1fHz", 6, 20, 20000, 6)},
        {"cParam_masterEqBand1_Q", row(22, 0.3f, 0.1f, 8, "%02.1f", 7, 0.1f, 8, 7)},
        {"cParam_masterEqBand1_Gain", row(23, 0, -15, 15, "%02.1f dB", 1, -15, 15, 1)},
        {"cParam_masterEqBand2_F", row(24, 8000, 20, 20000, "%02.1fHz", 6, 20, 20000, 6)},
        {"cParam_masterEqBand2_Q", row(25, 0.3f, 0.1f, 8, "%02.1f", 7, 0.1f, 8, 7)},
        {"cParam_masterEqBand2_Gain", row(26, 0, -15, 15, "%02.1f dB", 1, -15, 15, 1)},
        {"cParam_masterCompressorOn", row(27, 0, 0, 1, nullptr, 0, 0, 1, 0)},
        {"cParam_masterCompressorRatio", row(28, 3, 1, 60, "%1.1f:1", 15, 0, ratioAmount60, 1)},
        {"cParam_masterCompressorRelease", row(29, 1054.7f, 20, 2500, "%02.1f ms", 7, 20, 2500, 7)},
        {"cParam_masterCompressorThreshold", row(30, -15, -35, 0, "%02.1f dB", 1, -35, 0, 1)},
        {"cParam_masterCompressorMakeup", row(31, 6, -15, 15, "%02.1f dB", 1, -15, 15, 1)},
    }};
    return table;
}
} // namespace

// The index is not checked, so it must lie from 0 to count - 1; a result of -1 from indexOf has to
// be caught first.
const juce::Identifier& key(int index)
{
    return rows()[size_t(index)].key;
}

const Models::ParameterDescriptor& descriptor(int index)
{
    return rows()[size_t(index)].descriptor;
}

// A linear search is enough for 27 rows, as JUCE compares identifiers by their pooled string
// pointers.
int indexOf(const juce::Identifier& k)
{
    for (int i = 0; i < count; ++i)
        if (key(i) == k) return i;
    return -1;
}

// The table states defaults in display units, such as 1000 for band 1's frequency, while the item
// stores positions, so the default is converted here.
float normalisedDefault(int index)
{
    const auto& d = descriptor(index);
    return Models::fromDisplayValue(d, d.defaultValue);
}

// Send 1 with sendMix gives 6 + 2 = 8, which is send1Mix. This relies on both sends listing their
// keys in SendKey order.
int sendKeyIndex(int send, SendKey which)
{
    return (send == 0 ? send0Active : send1Active) + int(which);
}
} // namespace MasterFxParameters
