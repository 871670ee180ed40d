#pragma once

// The lead heads built from one set of gain, clipper, tone and supply circuits: the JCM and the Silver.
#include "dsp/amps/british-crunch/britsilver/BritSilverKernel.h"
#include "dsp/amps/british-crunch/britsilver/VarroMarlowJCMKernel.h"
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

namespace VarroMarlowJCMRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::VarroMarlowJCMKernel;

// Amp 11: the two-channel JCM head, Gain, the tone stack, Presence, Lead Master and Master, and the
// "Lead Ch." and "Rhythm" switches.
// id, name, format, display kind, engine curve, switch, default, display range, engine range
inline constexpr ParameterRow parameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 6.3f, 0, 10, 0, 1},
    {2, "Middle", knob, kindLinear, kindLinear, false, 3.2f, 0, 10, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 7.6f, 0, 10, 0, 1},
    {4, "Presence", knob, kindLinear, kindLinear, false, 6.5f, 0, 10, 0, 1},
    {5, "Lead Master", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {6, "Master", knob, kindLinear, kindLinear, false, 6.5f, 0, 10, 0, 1},
    {7, "Lead Ch.", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {8, "Rhythm", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 10, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
inline constexpr KnobOf<VarroMarlowJCMKernel> knobs[] = {
    {0, &VarroMarlowJCMKernel::setGain},       {1, &VarroMarlowJCMKernel::setBass},
    {2, &VarroMarlowJCMKernel::setMiddle},     {3, &VarroMarlowJCMKernel::setTreble},
    {4, &VarroMarlowJCMKernel::setPresence},   {5, &VarroMarlowJCMKernel::setLeadMaster},
    {6, &VarroMarlowJCMKernel::setMaster},     {7, &VarroMarlowJCMKernel::setLeadCh, Applied::flag},
    {8, &VarroMarlowJCMKernel::setRhythm, Applied::flag},
};
inline constexpr int placeholders[] = {9, 11, 12};
inline constexpr KernelRecipe<VarroMarlowJCMKernel> recipe{.knobs = knobs};
} // namespace VarroMarlowJCMRows

inline constexpr ModelRow varroMarlowJCM{.index = 11,
                                         .className = "VarroMarlowJCM",
                                         .typeName = "JCM Varro",
                                         .parameters = VarroMarlowJCMRows::parameters,
                                         .bypassId = 10,
                                         .cabId = 11,
                                         .placeholders = VarroMarlowJCMRows::placeholders,
                                         .make = &kernelModel<VarroMarlowJCMRows::VarroMarlowJCMKernel,
                                                              VarroMarlowJCMRows::recipe>};
inline constexpr ModelRow britSilver{.index = 57,
                                     .className = "BritSilver",
                                     .typeName = "Brit Silver",
                                     .parameters = BritSilverRows::parameters,
                                     .bypassId = 0,
                                     .cabId = 10,
                                     .placeholders = BritSilverRows::placeholders,
                                     .make = &kernelModel<BritSilverRows::BritSilverKernel, BritSilverRows::recipe>};
} // namespace Models::BritishCrunchRows
