/*
 * Describes the crunch amp purely as data: a parameter table, a map from knob ids to targets, and
 * a voicing that joins the two. The constructor passes the voicing to its base class, and no code
 * here handles a knob itself.
 */
#include "dsp/engine/models/Crunch.h"

namespace Models
{
namespace
{
constexpr const char* knob = "%02.1f";
constexpr const char* whole = "%01.0f";

// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow parameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 8, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Treble", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {3, "Tone", knob, kindLinear, kindLinear, false, 2.9f, 0, 10, 0, 1},
    {4, "Reverb", knob, kindLinear, kindLinear, false, 0.4f, 0, 10, 0, 0.2f},
    {5, "knob5", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {6, "knob6", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {7, "knob7", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {8, "knob8", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 1, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};

// Tone, id 3, drives the presence target. Ids 5 to 9 have table rows but no target, so this map
// sends them nowhere.
constexpr FlexiTargetOf targets[] = {
    {0, FlexiTarget::volume},   {1, FlexiTarget::bass},   {2, FlexiTarget::treble},
    {3, FlexiTarget::presence}, {4, FlexiTarget::reverb},
};

// 10 and 11 are also the ids of the Bypass and CabModel rows.
const FlexiAmpVoicing crunchVoicing{"CrunchAmp", parameters, targets, 10, 11, 1.0f};
} // namespace

Crunch::Crunch() : FlexiAmp(crunchVoicing) {}

} // namespace Models
