/*
 * Declares the parameter table of a dual American amp model and turns parameter ids into calls on
 * the amp's setters. The constructor hands the table, wrapped in a voicing, to the FixedAmpModel
 * base, and applyKnob is the override that passes an id's value on to the amp. The ids in the
 * table and the cases of the switch must stay in step.
 */
#include "dsp/engine/models/CalderDualStelvar.h"

namespace Models
{
namespace
{
constexpr const char* knob = "%02.1f";
constexpr const char* whole = "%01.0f";

// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow parameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 10, 1, 10, 0, 1},
    {1, "Treble", knob, kindLinear, kindLinear, false, 10, 1, 10, 0, 1},
    {2, "Mid", knob, kindLinear, kindLinear, false, 5, 1, 10, 0, 1},
    {3, "Bass", knob, kindLinear, kindLinear, false, 5, 1, 10, 0, 1},
    {4, "Reverb", knob, kindLinear, kindLinear, false, 1.6f, 1, 10, 0, 0.2f},
    {5, "Speed", knob, kindLinear, kindLinear, false, 4.8f, 1, 10, 0, 1},
    {6, "Intensity", knob, kindLinear, kindLinear, false, 1, 1, 10, 0, 1},
    {7, "Bright", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {8, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {9, "CabModel", whole, kindPlain, kindLinear, false, 12, 0, 4, 0, 1},
    {10, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
    {11, "Gain", knob, kindLinear, kindLinear, false, 4.8f, 1, 10, -3.679247f, 26.320753f},
};

// 8 and 9 match the ids of the "Bypass" and "CabModel" rows above, so renumbering those rows means
// changing them here too.
const FixedAmpVoicing dualStelvarVoicing{"QV Dual", parameters, 8, 9, 0.0f};
} // namespace

CalderDualStelvar::CalderDualStelvar() : FixedAmpModel(dualStelvarVoicing) {}

void CalderDualStelvar::applyKnob(QN::ZRB::FX::VN3::AmericanVintageD_NonFlexi::Amp& amp, int id, float value)
{
    switch (id)
    {
    // The "Volume" knob drives the amp's gain; the row named "Gain" is id 11.
    case 0:
        amp.setGain(value);
        break;
    case 1:
        amp.setTreble(value);
        break;
    case 2:
        amp.setMid(value);
        break;
    case 3:
        amp.setBass(value);
        break;
    case 4:
        amp.setReverb(value);
        break;
    case 5:
        amp.setSpeed(value);
        break;
    case 6:
        amp.setDepth(value);
        break;
    // This value is in decibels: display 4.8 on the 1..10 scale gives -3.679247 + 3.8 / 9 * 30,
    // about 8.99.
    case 11:
        amp.setInputGainDb(value);
        break;
    default:
        break; // "Bright" and the cabinet links reach nothing
    }
}

} // namespace Models
