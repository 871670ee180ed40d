#pragma once

#include <cstdint>
#include <string>

namespace Models
{

// Display and engine mapping kinds of a parameter. The numbers are shared by
// the gear models and the multitrack engine's parameter tables.
enum ParameterKind : int32_t
{
    kindPlain = 0,          // the position itself
    kindLinear = 1,
    kindReversed = 2,
    kindDecibels = 3,       // decibels of a linear range
    kindGain = 4,           // gain of a decibel range
    kindFrequencyLinear = 5,
    kindFrequency = 6,      // x^4.349631, frequency text
    kindPower3718 = 7,
    kindPowerGainDb = 8,    // x^2.758087 gain shown in dB
    kindDivisionAscending = 9,
    kindDivisionDescending = 10,
    kindPan = 11,
    kindPanSwapped = 12,
    kindModeNames = 13,
    kindNoteValueFormat = 14,
    kindRatio = 15,
    kindKeyNames = 16,
    kindPowerGainDb2 = 17,  // x^2.17661 gain shown in dB
    kindIntervalNames = 18,
    kindHarmonyNames = 19,
};

// What one parameter of a gear model is: its name, default, the ranges and
// curves that turn a normalised position into an engine value, a display value
// and a display text. Names and formats point to static texts.
struct ParameterDescriptor
{
    int32_t id = 0;
    const char* name = "";
    float defaultValue = 0.0f;  // in display units
    float displayMin = 0.0f;
    float displayMax = 0.0f;
    const char* format = nullptr;
    int32_t displayKind = 0;
    float engineMin = 0.0f;
    float engineMax = 0.0f;
    int32_t engineCurve = 0;
    bool isSwitch = false;
};

float toEngineValue(const ParameterDescriptor& d, float position);
// An engine value held to what the knob's range gives (for a position curve, the engine values of 0 and 1;
// else the engine range); NaN gives the low end.
float engineValueInRange(const ParameterDescriptor& d, float value);
// Whether the engine curve reads its value as a position 0..1 (the plain, division and name curves take
// the value itself).
bool takesPosition(const ParameterDescriptor& d);
float toDisplayValue(const ParameterDescriptor& d, float position);
float fromDisplayValue(const ParameterDescriptor& d, float value);

// The display text of a position, at most 19 characters, always formatted in
// the "C" numeric locale.
std::string displayText(const ParameterDescriptor& d, float position);

// printf of one double into a 20-character buffer in the "C" locale; the
// result is cut at 19 characters. A null format gives an empty text.
std::string formatValue(const char* format, double value);

} // namespace Models
