#pragma once

// The lead heads built from one set of gain, clipper, tone and supply circuits: the JCM and the Silver.
#include "dsp/amps/british-crunch/britsilver/BritSilverKernel.h"
#include "dsp/engine/ModelRow.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models::BritishCrunchRows
{
namespace BritSilverRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::BritSilverKernel;

// Amp 57: the silver lead head, Gain and Lead Volume, the tone stack with Master, Presence, and the
// "Rythm" and "Lead" switches.
// id, name, format, display kind, engine curve, switch, default, display range, engine range
inline constexpr ParameterRow parameters[] = {
    {1, "Gain", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Lead Volume", knob, kindLinear, kindLinear, false, 9, 0, 10, 0, 1},
    {3, "Master", knob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {4, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Mid", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {6, "Treble", knob, kindLinear, kindLinear, false, 5.5f, 0, 10, 0, 1},
    {7, "Presence", knob, kindLinear, kindLinear, false, 3, 0, 10, 0, 1},
    {8, "Rythm", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {9, "Lead", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {0, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {10, "CabModel", whole, kindPlain, kindLinear, false, 53, 0, 4, 0, 1},
    {11, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
inline constexpr KnobOf<BritSilverKernel> knobs[] = {
    {1, &BritSilverKernel::setGain},   {2, &BritSilverKernel::setLeadVolume},
    {3, &BritSilverKernel::setMaster}, {4, &BritSilverKernel::setBass},
    {5, &BritSilverKernel::setMid},    {6, &BritSilverKernel::setTreble},
    {7, &BritSilverKernel::setPresence}, {8, &BritSilverKernel::setRythm, Applied::flag},
    {9, &BritSilverKernel::setLead, Applied::flag},
};
inline constexpr int placeholders[] = {10, 11};
inline constexpr KernelRecipe<BritSilverKernel> recipe{.knobs = knobs};
} // namespace BritSilverRows

inline constexpr ModelRow varroMarlowJCM{.index = 11, .className = "VarroMarlowJCM", .typeName = "JCM Varro"};
inline constexpr ModelRow britSilver{.index = 57,
                                     .className = "BritSilver",
                                     .typeName = "Brit Silver",
                                     .parameters = BritSilverRows::parameters,
                                     .bypassId = 0,
                                     .cabId = 10,
                                     .placeholders = BritSilverRows::placeholders,
                                     .make = &kernelModel<BritSilverRows::BritSilverKernel, BritSilverRows::recipe>};
} // namespace Models::BritishCrunchRows
