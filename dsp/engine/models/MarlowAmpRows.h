/*
 * Describes three amp heads as compile-time data. For each head, a parameter table sets ids,
 * defaults and ranges, a knob map ties ids to kernel setters, and a recipe hands that map to the
 * model template. The head's ModelRow joins these and names in make the function that builds its
 * model. A value set later is held to its parameter's range, looked up by id in the map and passed
 * to the matching setter. Ids are the only link between these tables, so a changed id must change
 * in the map, placeholders, labels, bypassId and cabId too.
 */
#pragma once

// The Marlow heads: the two-channel '45, the AFD 100 and the 8000.
#include "dsp/amps/british-crunch/marlow/Brit8000Kernel.h"
#include "dsp/amps/british-crunch/marlow/MarlowJTM45Kernel.h"
#include "dsp/amps/british-crunch/marlow/VarroMarlowAFDKernel.h"
#include "dsp/engine/ModelRow.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models::BritishCrunchRows
{
namespace MarlowRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::Brit8000Kernel;
using QN::ZRB::FX::VN3::MarlowJTM45Kernel;
using QN::ZRB::FX::VN3::VarroMarlowAFDKernel;

// Amp 10: one channel, the AFD voicing switch; knob7 to knob9 are kept but reach no sound.
inline constexpr ParameterRow afdParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 7.1f, 0, 10, 0, 1},
    {2, "Middle", knob, kindLinear, kindLinear, false, 3.2f, 0, 10, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {4, "Presence", knob, kindLinear, kindLinear, false, 8.7f, 0, 10, 0, 1},
    {5, "Master", knob, kindLinear, kindLinear, false, 6.4f, 0, 10, 0, 1},
    {6, "AFD", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {7, "knob7", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {8, "knob8", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 24, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// The sound knobs pass their engine value unchanged: Bass at 7.1 on the 0 to 10 display is 0.71 in
// the engine range. AFD is truncated after being held to 0..1, so 0.99 still gives 0 and only a
// full 1 gives 1.
inline constexpr KnobOf<VarroMarlowAFDKernel> afdKnobs[] = {
    {0, &VarroMarlowAFDKernel::setGain},     {1, &VarroMarlowAFDKernel::setBass},
    {2, &VarroMarlowAFDKernel::setMiddle},   {3, &VarroMarlowAFDKernel::setTreble},
    {4, &VarroMarlowAFDKernel::setPresence}, {5, &VarroMarlowAFDKernel::setMaster},
    {6, &VarroMarlowAFDKernel::setAFD, Applied::truncated},
};
// These are the ids with no entry in afdKnobs, apart from Bypass (10), which the model handles
// itself before it searches the map. An id given a setter later has to leave this list.
inline constexpr int afdPlaceholders[] = {7, 8, 9, 11, 12};
// The model template takes the recipe as a reference argument and each model keeps that reference,
// so it must stay a namespace-scope constant. The fields left out keep their defaults: the rig's
// oversampling setting is followed if the kernel has that input, and no knob moves a switch.
inline constexpr KernelRecipe<VarroMarlowAFDKernel> afd{.knobs = afdKnobs};

// Amp 15: two channels with a volume each, alone or bridged: the Channel and Bridge switches choose the
// mode together.
inline constexpr ParameterRow jtm45Parameters[] = {
    {0, "Presence", knob, kindLinear, kindLinear, false, 5.8f, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 9.2f, 0, 10, 0, 1},
    {2, "Mid", knob, kindLinear, kindLinear, false, 8, 0, 10, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 5.4f, 0, 10, 0, 1},
    {4, "High Treble", knob, kindLinear, kindLinear, false, 3.6f, 0, 10, 0, 1},
    {5, "Normal", knob, kindLinear, kindLinear, false, 6.1f, 0, 10, 0, 1},
    {6, "Channel", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {8, "CabModel", whole, kindPlain, kindLinear, false, 13, 0, 4, 0, 1},
    {9, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
    {10, "Bridge", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
// Both mode switches arrive as plain values, without the truncation used for AFD, so a value of
// 0.5 would reach the kernel as 0.5. Each switch has its own setter; the map does not combine them
// into a mode.
inline constexpr KnobOf<MarlowJTM45Kernel> jtm45Knobs[] = {
    {0, &MarlowJTM45Kernel::setPresence},      {1, &MarlowJTM45Kernel::setBass},
    {2, &MarlowJTM45Kernel::setMid},           {3, &MarlowJTM45Kernel::setTreble},
    {4, &MarlowJTM45Kernel::setHighTreble},    {5, &MarlowJTM45Kernel::setNormal},
    {6, &MarlowJTM45Kernel::setChannelSwitch}, {10, &MarlowJTM45Kernel::setBridgeSwitch},
};
inline constexpr const char* jtm45Channels[] = {"High Treble", "Normal"};
// Ties the names to id 6, the Channel switch, in order of position: 0, the default, reads "High
// Treble" and 1 reads "Normal".
inline constexpr ChoiceLabels jtm45Labels[] = {{6, jtm45Channels}};
inline constexpr int jtm45Placeholders[] = {8, 9};
inline constexpr KernelRecipe<MarlowJTM45Kernel> jtm45{.knobs = jtm45Knobs};

// Amp 72: one channel, the Sensitivity switch adds the first stage.
inline constexpr ParameterRow brit8000Parameters[] = {
    {0, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {1, "Sensitivity", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {2, "Presence", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Bass", knob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {4, "Middle", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Treble", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {6, "Master", knob, kindLinear, kindLinear, false, 5.5f, 0, 10, 0, 1},
    {7, "Preamp", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {8, "CabModel", whole, kindPlain, kindLinear, false, 66, 0, 4, 0, 1},
    {9, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// The map starts at id 1 because Bypass is id 0 here, unlike in the other two heads. Sensitivity
// is truncated, so 0.9 counts as off and 1 as on. The model searches by id, so the order of
// entries does not matter.
inline constexpr KnobOf<Brit8000Kernel> brit8000Knobs[] = {
    {1, &Brit8000Kernel::setSensitivity, Applied::truncated},
    {2, &Brit8000Kernel::setPresence},
    {3, &Brit8000Kernel::setBass},
    {4, &Brit8000Kernel::setMiddle},
    {5, &Brit8000Kernel::setTreble},
    {6, &Brit8000Kernel::setMaster},
    {7, &Brit8000Kernel::setPreamp},
};
inline constexpr int brit8000Placeholders[] = {8, 9};
inline constexpr KernelRecipe<Brit8000Kernel> brit8000{.knobs = brit8000Knobs};
} // namespace MarlowRows

// Naming kernelModel here instantiates the model for this kernel, so a mismatch between the
// capabilities the kernel declares and the methods it has stops the build. Models hold a reference
// to their row, which therefore must outlive them.
inline constexpr ModelRow varroMarlowAFD{.index = 10,
                                         .className = "VarroMarlowAFD",
                                         .typeName = "AFD 100",
                                         .parameters = MarlowRows::afdParameters,
                                         .bypassId = 10,
                                         .cabId = 11,
                                         .placeholders = MarlowRows::afdPlaceholders,
                                         .make = &kernelModel<MarlowRows::VarroMarlowAFDKernel, MarlowRows::afd>};
// The only row of the three with labels. Designated initializers must follow the member order of
// ModelRow, so labels stays between placeholders and make.
inline constexpr ModelRow marlowJTM45{.index = 15,
                                      .className = "MarlowJTM45",
                                      .typeName = "QV Gold",
                                      .parameters = MarlowRows::jtm45Parameters,
                                      .bypassId = 7,
                                      .cabId = 8,
                                      .placeholders = MarlowRows::jtm45Placeholders,
                                      .labels = MarlowRows::jtm45Labels,
                                      .make = &kernelModel<MarlowRows::MarlowJTM45Kernel, MarlowRows::jtm45>};
// With bypassId 0, any nonzero value for id 0 bypasses the model and never reaches a knob setter.
inline constexpr ModelRow brit8000{.index = 72,
                                   .className = "Brit8000",
                                   .typeName = "Brit 8000",
                                   .parameters = MarlowRows::brit8000Parameters,
                                   .bypassId = 0,
                                   .cabId = 8,
                                   .placeholders = MarlowRows::brit8000Placeholders,
                                   .make = &kernelModel<MarlowRows::Brit8000Kernel, MarlowRows::brit8000>};
} // namespace Models::BritishCrunchRows
