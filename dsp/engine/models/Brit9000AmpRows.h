#pragma once

// The 9000 with its two power-amp variants.
#include "dsp/amps/british-crunch/brit9000/Brit9000Kernel.h"
#include "dsp/engine/ModelRow.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models::BritishCrunchRows
{
namespace Brit9000Row
{
using QN::ZRB::FX::VN3::Brit9000Kernel;
using namespace Catalogue::RowFormats;

// id, name, format, display kind, engine curve, switch, default, display range, engine range
inline constexpr ParameterRow parameters[] = {
    {1, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Preamp", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Gain", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {4, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Middle", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {6, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {7, "Presence", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {8, "Power Select", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {9, "CabModel", whole, kindPlain, kindLinear, false, 51, 0, 4, 0, 1},
    {10, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
    {0, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
inline constexpr KnobOf<Brit9000Kernel> knobs[] = {
    {1, &Brit9000Kernel::setVolume},   {2, &Brit9000Kernel::setPreamp},
    {3, &Brit9000Kernel::setGain},     {4, &Brit9000Kernel::setBass},
    {5, &Brit9000Kernel::setMiddle},   {6, &Brit9000Kernel::setTreble},
    {7, &Brit9000Kernel::setPresence}, {8, &Brit9000Kernel::setPowerSelect, Applied::truncated},
};
inline constexpr int placeholders[] = {9, 10};
inline constexpr KernelRecipe<Brit9000Kernel> recipe{.knobs = knobs};
} // namespace Brit9000Row

inline constexpr ModelRow brit9000{.index = 56,
                                   .className = "Brit9000",
                                   .typeName = "Brit 9000",
                                   .parameters = Brit9000Row::parameters,
                                   .bypassId = 0,
                                   .cabId = 9,
                                   .placeholders = Brit9000Row::placeholders,
                                   .make = &kernelModel<QN::ZRB::FX::VN3::Brit9000Kernel, Brit9000Row::recipe>};
} // namespace Models::BritishCrunchRows
