/*
 * Supplies the data for amp 36 as a FlexiAmp model: the parameter table goes into a voicing, and
 * the constructor hands that voicing to the base class. The stages themselves are chosen by the
 * base's template arguments in the header.
 */
#include "dsp/engine/models/VintageMetalLead.h"

namespace Models
{
namespace
{
constexpr const char* knob = "%02.1f";
constexpr const char* whole = "%01.0f";

// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow parameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 8.5f, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Mid", knob, kindLinear, kindLinear, false, 7.5f, 0, 10, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 3.2f, 0, 10, 0, 1},
    {4, "Presence", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Reverb", knob, kindLinear, kindLinear, false, 1, 0, 10, 0, 0.2f},
    {6, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {7, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {8, "CabModel", whole, kindPlain, kindLinear, false, 25, 0, 4, 0, 1},
    {9, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};

// The 7 and 8 are the ids of the Bypass and CabModel rows above, so renumbering the table means
// changing them too.
const FlexiAmpVoicing vintageMetalLeadVoicing{
    "VintageMetalLeadAmp", parameters, flexiHeadKnobTargets, 7, 8, 0.0f};
} // namespace

VintageMetalLead::VintageMetalLead() : FlexiAmp(vintageMetalLeadVoicing) {}

} // namespace Models
