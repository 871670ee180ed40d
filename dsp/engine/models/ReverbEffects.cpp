// The reverbs.
#include "dsp/effects/reverb/ReverbKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
using namespace Catalogue::RowFormats;

// Parameter tables and knob maps of the all-pass reverb.
// id, name, format, display kind, engine curve, switch, default, display range, engine range

// Effect 14: four all-pass stages whose own recirculation decays in "Swell" seconds.
constexpr ParameterRow reverbParameters[] = {
    {0, "Level", knob, kindLinear, kindLinear, false, 2, 1, 10, 0, 1},
    {1, "Tone", knob, kindLinear, kindLinear, false, 5, 1, 10, 0, 1},
    {2, "Swell", knob, kindLinear, kindLinear, false, 2.5f, 1, 10, 0.6f, 14},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<ReverbKernel> reverbKnobs[] = {
    {0, &ReverbKernel::setLevel},
    {1, &ReverbKernel::setTone},
    {2, &ReverbKernel::setSwell},
};
constexpr KernelRecipe<ReverbKernel> reverb{.knobs = reverbKnobs};

constexpr ModelRow rows[] = {
    {.index = 14,
     .className = "Reverb",
     .typeName = "Reverb",
     .parameters = reverbParameters,
     .bypassId = 3,
     .flags = {.restartable = true},
     .make = &kernelModel<ReverbKernel, reverb>},
};
} // namespace

std::span<const ModelRow> Catalogue::reverbEffects()
{
    return rows;
}

} // namespace Models
