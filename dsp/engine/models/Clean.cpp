/*
 * Describes the clean amp as a table of thirteen parameters and passes knob values on to the amp's
 * setters. The constructor hands the table to the base class inside a voicing; applyKnob then
 * takes one id and value per call and picks the setter. The table's ids and the case labels are
 * linked by number alone, so a renumbered row needs its case changed as well.
 */
#include "dsp/engine/models/Clean.h"

namespace Models
{
namespace
{
constexpr const char* knob = "%02.1f";
constexpr const char* whole = "%01.0f";

// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow parameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 8.2f, 0, 10, 0, 1},
    {2, "Mid", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 6.1f, 0, 10, 0, 1},
    {4, "Presence", knob, kindLinear, kindLinear, false, 1.5f, 0, 10, 0, 1},
    {5, "Reverb", knob, kindLinear, kindLinear, false, 1, 0, 10, 0, 0.2f},
    {6, "Speed", knob, kindLinear, kindLinear, false, 4.8f, 0, 10, 0, 1},
    {7, "Depth", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {8, "knob8", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 0, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};

// 10 and 11 are also the ids of the Bypass and CabModel rows.
const FixedAmpVoicing cleanVoicing{"CleanAmp", parameters, 10, 11, 0.0f};
} // namespace

Clean::Clean() : FixedAmpModel(cleanVoicing) {}

void Clean::applyKnob(QN::ZRB::FX::VN3::AmericanTubeClean2_NonFlexi::Amp& amp, int id, float value)
{
    switch (id)
    {
    case 0:
        amp.setVolume(value);
        break;
    case 1:
        amp.setBass(value);
        break;
    case 2:
        amp.setMid(value);
        break;
    case 3:
        amp.setTreble(value);
        break;
    case 4:
        amp.setPresence(value);
        break;
    // The table ends Reverb's engine range at 0.2, so its default of 1 out of 10 maps to 0.02.
    case 5:
        amp.setReverb(value);
        break;
    case 6:
        amp.setSpeed(value);
        break;
    case 7:
        amp.setDepth(value);
        break;
    // knob8, knob9, Bypass, CabModel and MicModel, ids 8 to 12, end here and leave the amp
    // untouched.
    default:
        break;
    }
}

} // namespace Models
