/*
 * Turns a parameter's normalised position into an engine value, a display value and a display
 * text, and a display value back towards a position. The descriptor carries two independent kinds,
 * one for the engine curve and one for the display, so a knob can feed a linear gain to the engine
 * while it reads in decibels. Display text starts from the display value, which then picks a name
 * from a table or goes through printf under a temporary C locale. The numeric conversions give 0
 * for an unknown kind.
 */
#include "dsp/engine/ParameterDescriptor.h"

#include "dsp/engine/NoteDivision.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace Models
{
namespace
{
// The two factors are reciprocals up to rounding, so dB() and gain() undo each other. A gain of 0
// gives minus infinity decibels.
constexpr double dbPerNeper = 8.685889;      // dB(g) = ln(g) * this
constexpr double nepersPerDb = 0.11512925;   // gain(d) = exp(d * this)

constexpr float frequencyExponent = 4.349631f;
constexpr float power3718Exponent = 3.7188f;
constexpr float powerGainExponent = 2.758087f;
constexpr float powerGain2Exponent = 2.17661f;

float lerp(float a, float b, float t) { return a + (b - a) * t; }
float dB(float g) { return float(std::log(double(g)) * dbPerNeper); }
float gain(float d) { return float(std::exp(double(d) * nepersPerDb)); }
// The display ends must differ, since their span is the divisor.
float unitPosition(const ParameterDescriptor& d, float v) { return (v - d.displayMin) / (d.displayMax - d.displayMin); }

// In these lists the truncated display value is the index, so reordering or inserting entries
// changes what existing positions show.
constexpr std::array modeNames{"Room", "Hall", "Plate", "Sine", "Triangle", "Straight", "Triplet", "Dotted"};
constexpr std::array noteValueNames{"1/32", "1/16", "1/8", "1/4", "1/2"};
constexpr std::array keyNames{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
constexpr std::array intervalNames{"+Oct", "+2Oct", "-2nd", "-Oct", "-2Oct"};
constexpr std::array harmonyNames{"Shallow", "Deep",   "+2 +3",  "+b3 +3", "+3 +4",    "+4 +5",
                                  "+5 +6",   "+5 +7", "-4 -b3", "-5 +4",  "-Oct +Oct"};

template <size_t N>
const char* entry(const std::array<const char*, N>& names, int i)
{
    return (i >= 0 && size_t(i) < N) ? names[size_t(i)] : "";
}

// Switches the calling thread to the "C" numeric locale for its lifetime, so
// texts read "4.0" whatever locale the process runs in.
class CNumericLocale
{
public:
    // uselocale acts on the calling thread alone and returns the locale it replaces, which the
    // destructor puts back. A copy would restore it a second time, so copying is disabled.
    CNumericLocale() : previous(uselocale(cLocale())) {}
    ~CNumericLocale() { uselocale(previous); }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    static locale_t cLocale()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return c;
    }
    locale_t previous;
};

constexpr size_t textBufferSize = 20;

// The format is known only at run time, so the caller must see to it that its conversion matches
// Arg: a floating-point one for double, %s for a text.
template <typename Arg>
std::string formatInC(const char* format, Arg arg)
{
    if (format == nullptr)
        return {};
    CNumericLocale c;
    std::array<char, textBufferSize> buffer{};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(buffer.data(), buffer.size(), format, arg);
#pragma GCC diagnostic pop
    return buffer.data();
}

std::string frequencyText(float v)
{
    return v >= 1000.0f ? formatInC("%2.2f kHz", double(v) / 1000.0) : formatInC("%.0f Hz", double(v));
}

std::string panText(float v, const char* negativeSide, const char* positiveSide)
{
    const std::string text = v < 0.0f   ? formatInC(negativeSide, double(std::fabs(v)))
                             : v > 0.0f ? formatInC(positiveSide, double(std::fabs(v)))
                                        : std::string();
    CNumericLocale c;
    return std::strtod(text.c_str(), nullptr) == 0.0 ? std::string("C") : text;
}
} // namespace

bool takesPosition(const ParameterDescriptor& d)
{
    switch (d.engineCurve)
    {
    case kindPlain:
    case kindDivisionAscending:
    case kindDivisionDescending:
    case kindRatio:
    case kindIntervalNames:
    case kindHarmonyNames:
        return false;
    default:
        return true;
    }
}

float toEngineValue(const ParameterDescriptor& d, float x)
{
    // Curves that take the value itself pass it through unchanged and ignore the engine range.
    if (!takesPosition(d)) return x;
    const float e0 = d.engineMin, e1 = d.engineMax;
    switch (d.engineCurve)
    {
    case kindLinear:
    case kindFrequencyLinear:
    case kindPan:
    case kindPanSwapped:
    case kindModeNames:
    case kindNoteValueFormat:
    case kindKeyNames:
        return lerp(e0, e1, x);
    case kindReversed:
        return float(double(e0) + (double(e1) - double(e0)) * (1.0 - double(x)));
    case kindDecibels:
        return dB(lerp(e0, e1, x));
    case kindGain:
        return gain(lerp(e0, e1, x));
    case kindFrequency:
        return lerp(e0, e1, std::pow(x, frequencyExponent));
    case kindPower3718:
        return lerp(e0, e1, std::pow(x, power3718Exponent));
    // The engine receives the linear gain here, while the display conversion of the same kind
    // takes its decibels.
    case kindPowerGainDb:
        return lerp(e0, e1, std::pow(x, powerGainExponent));
    case kindPowerGainDb2:
        return lerp(e0, e1, std::pow(x, powerGain2Exponent));
    default:
        return 0.0f;
    }
}

// Curves may fall as the position rises, so the ends are sorted first: a reversed 0..10 range
// gives a = 10 and b = 0. NaN fails the comparison with the low end and so falls to it.
float engineValueInRange(const ParameterDescriptor& d, float value)
{
    const float a = takesPosition(d) ? toEngineValue(d, 0.0f) : d.engineMin;
    const float b = takesPosition(d) ? toEngineValue(d, 1.0f) : d.engineMax;
    const float low = std::min(a, b), high = std::max(a, b);
    return value > low ? std::min(value, high) : low;
}

float toDisplayValue(const ParameterDescriptor& d, float x)
{
    const float d0 = d.displayMin, d1 = d.displayMax;
    switch (d.displayKind)
    {
    case kindPlain:
        return x;
    case kindReversed:
        return lerp(d0, d1, 1.0f - x);
    case kindDecibels:
        return dB(lerp(d0, d1, x));
    case kindGain:
        return gain(lerp(d0, d1, x));
    case kindFrequency:
        return lerp(d0, d1, std::pow(x, frequencyExponent));
    case kindPower3718:
        return lerp(d0, d1, std::pow(x, power3718Exponent));
    case kindPowerGainDb:
        return dB(lerp(d0, d1, std::pow(x, powerGainExponent)));
    case kindPowerGainDb2:
        return dB(lerp(d0, d1, std::pow(x, powerGain2Exponent)));
    case kindRatio:
        // The ratio is worked out from the engine range, not the display range: an interpolated
        // 0.75 shows as 1 / (1 - 0.75) = 4.
        return 1.0f / (1.0f - lerp(d.engineMin, d.engineMax, x));
    default:
        // Known kinds without a case of their own, such as pan, divisions and name lists, are
        // linear over the display range.
        return (d.displayKind > 0 && d.displayKind <= kindHarmonyNames) ? lerp(d0, d1, x) : 0.0f;
    }
}

float fromDisplayValue(const ParameterDescriptor& d, float v)
{
    switch (d.displayKind)
    {
    case kindPlain:
        return v;
    case kindReversed:
        // Solves the reversed line for the position: on a 0..10 range a shown 2.5 gives (0 - 2.5)
        // / 10 + 1 = 0.75.
        return (d.displayMin - v) / (d.displayMax - d.displayMin) + 1.0f;
    case kindDecibels:
        return unitPosition(d, gain(v));
    case kindGain:
        return unitPosition(d, dB(v));
    case kindFrequency:
        return std::pow(unitPosition(d, v), 1.0f / frequencyExponent);
    case kindPower3718:
        return std::pow(unitPosition(d, v), 1.0f / power3718Exponent);
    case kindPowerGainDb:
        return std::pow(unitPosition(d, v), 1.0f / powerGainExponent);
    case kindPowerGainDb2:
        return std::pow(unitPosition(d, v), 1.0f / powerGain2Exponent);
    case kindRatio:
        return 1.0f - 1.0f / v;
    default:
        return (d.displayKind > 0 && d.displayKind <= kindHarmonyNames) ? unitPosition(d, v) : 0.0f;
    }
}

std::string formatValue(const char* format, double value) { return formatInC(format, value); }

std::string displayText(const ParameterDescriptor& d, float position)
{
    const float v = toDisplayValue(d, position);
    // Converting a float beyond the int range is undefined, so infinities, NaN and huge values
    // become -1, which no table holds and which therefore shows no name. Others are cut towards
    // zero: a division range of 0..12 at position 0.6 gives 7.2, hence entry 7, "1/4".
    const int i = std::isfinite(v) && std::fabs(v) < 2.0e9f ? int(v) : -1;
    switch (d.displayKind)
    {
    case kindFrequencyLinear:
    case kindFrequency:
        return frequencyText(v);
    case kindDivisionAscending:
        if (auto n = noteDivisionAscending(i))
            return n->name;
        return {};
    case kindDivisionDescending:
        if (auto n = noteDivisionDescending(i))
            return n->name;
        return {};
    case kindPan:
        return panText(v, "%01.1f L", "%01.1f R");
    case kindPanSwapped:
        return panText(v, "%01.1f R", "%01.1f L");
    case kindModeNames:
        return entry(modeNames, i);
    case kindNoteValueFormat:
        // This kind's format receives a text, unlike the default case, whose format receives a
        // double.
        return formatInC(d.format, entry(noteValueNames, i));
    case kindKeyNames:
        return entry(keyNames, i);
    case kindIntervalNames:
        return entry(intervalNames, i);
    case kindHarmonyNames:
        return entry(harmonyNames, i);
    default:
        return formatInC(d.format, double(v));
    }
}

} // namespace Models
