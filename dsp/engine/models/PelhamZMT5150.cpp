/*
 * Supplies the constant tables that turn the shared FlexiAmp template into one amp: parameter rows
 * say how each control is shown and scaled, target entries route controls to amp inputs, and the
 * voicing handed to the base constructor ties them together.
 */
#include "dsp/engine/models/PelhamZMT5150.h"

namespace Models
{
namespace
{
constexpr const char* knob = "%02.1f";
constexpr const char* whole = "%01.0f";

// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow parameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 6.7f, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 4.8f, 0, 10, 0, 1},
    {2, "Mid", knob, kindLinear, kindLinear, false, 3.4f, 0, 10, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 5.1f, 0, 10, 0, 1},
    {4, "Bottom", knob, kindLinear, kindLinear, false, 4.4f, 0, 10, 0, 1},
    {5, "Volume", knob, kindLinear, kindLinear, false, 4.7f, 0, 10, 0, 1},
    {6, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "CabModel", whole, kindPlain, kindLinear, false, 14, 0, 4, 0, 1},
    {8, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
    {9, "Reverb", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 0.2f},
};

// Bottom, id 4, drives the presence target; ids 6, 7 and 8 have no entry here.
constexpr FlexiTargetOf targets[] = {
    {0, FlexiTarget::gain},     {1, FlexiTarget::bass},   {2, FlexiTarget::mid},    {3, FlexiTarget::treble},
    {4, FlexiTarget::presence}, {5, FlexiTarget::volume}, {9, FlexiTarget::reverb},
};

// The 6 and 7 are the ids of the Bypass and CabModel rows, so renumbering those rows means
// changing them here too.
const FlexiAmpVoicing pelhamVoicing{"Metal 150", parameters, targets, 6, 7, 1.0f};
} // namespace

PelhamZMT5150::PelhamZMT5150() : FlexiAmp(pelhamVoicing) {}

} // namespace Models
