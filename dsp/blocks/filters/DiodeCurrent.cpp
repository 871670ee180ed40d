/*
 * Evaluates a diode's exponential current law from a table of constants and uses it to refill the
 * y values of a breakpoint table. The three fill functions share one order: end slopes first, then
 * y for each point, then updateSlopes once every y is in place.
 */
#include "dsp/blocks/filters/DiodeCurrent.h"

#include "dsp/blocks/filters/BreakpointTable.h"

#include <cmath>
#include <iterator>

namespace QN::ZRB::TK
{
namespace
{

struct DiodePreset
{
    float saturationCurrent; // IS
    float emissionVoltage;   // N·Vt
    float breakdownVoltage;  // BV
    float breakdownCurrent;  // IBV; 0 for no breakdown term
    float seriesResistance;  // RS
};

// The row index is the type number callers pass, so reordering rows changes their diodes.
constexpr DiodePreset presets[] = {
    {2.55e-9f, 0.0455f, 1000.0f, 9.86e-5f, 0.042f},
    {2e-10f, 0.05694f, 60.0f, 1.5e-5f, 0.084f},
    {1e-13f, 0.045552f, 100.0f, 3.867e-10f, 16.0f},
    {2.52e-9f, 0.045552f, 60.0f, 1.5e-5f, 0.568f},
    {8.2e-25f, 0.03796f, 0.0f, 0.0f, 5.1f},
    {2.4e-20f, 0.04303f, 0.0f, 0.0f, 1.5f},
    {1e-9f, 0.026f, 0.0f, 0.0f, 1.0f},
};
constexpr DiodePreset genericDiode = {1e-14f, 0.026f, 0.0f, 0.0f, 0.0f};

} // namespace

float diodeCurrent(int type, float v, float* seriesResistance)
{
    // Negative types and types from 7 up take the generic diode, so the index stays in range.
    const bool preset = type >= 0 && type < int(std::size(presets));
    const DiodePreset& d = preset ? presets[type] : genericDiode;
    if (seriesResistance != nullptr) *seriesResistance = d.seriesResistance;
    float current = d.saturationCurrent * (std::exp(v / d.emissionVoltage) - 1.0f);
    // Skipping matters beyond speed: with BV = 0 the exponential overflows to infinity below about
    // -2.3 V, and 0 times infinity would be NaN.
    if (d.breakdownCurrent != 0.0f)
        current -= d.breakdownCurrent * std::exp(-(d.breakdownVoltage + v) / 0.026f);
    return current;
}

void fillHalfVoltageDiodeCurve(BreakpointTable& table, float slopeBelow, float slopeAbove)
{
    table.setSlopes(slopeBelow, slopeAbove);
    for (int i = 0; i < table.count; ++i)
        table.entries[i].y = diodeCurrent(0, 0.5f * table.entries[i].x);
    table.updateSlopes();
}

void fillThirdVoltageDiodeCurve(BreakpointTable& table, float slopeBelow, float slopeAbove)
{
    table.setSlopes(slopeBelow, slopeAbove);
    for (int i = 0; i < table.count; ++i)
        table.entries[i].y = diodeCurrent(0, table.entries[i].x / 3.0f);
    table.updateSlopes();
}

void fillAntiparallelDiodeCurve(BreakpointTable& table, int type, float slopeBelow, float slopeAbove)
{
    table.setSlopes(slopeBelow, slopeAbove);
    for (int i = 0; i < table.count; ++i)
    {
        const float x = table.entries[i].x0;
        // The difference makes the curve odd in x and exactly 0 at x = 0.
        table.entries[i].y = diodeCurrent(type, x) - diodeCurrent(type, -x);
    }
    table.updateSlopes();
}

} // namespace QN::ZRB::TK
