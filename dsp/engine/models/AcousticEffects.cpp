// The acoustic effects: simulator, 12-string, bass maker and body modeler.
#include "dsp/effects/acoustic/Acoustic12StringKernel.h"
#include "dsp/effects/acoustic/AcousticBassMakerKernel.h"
#include "dsp/effects/acoustic/AcousticBodyModelerKernel.h"
#include "dsp/effects/acoustic/AcousticSimulatorKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
using namespace Catalogue::RowFormats;

// Parameter tables and knob maps of the acoustic simulator, the 12-string, the bass maker and the body
// modeler.
// id, name, format, display kind, engine curve, switch, default, display range, engine range

// Effect 45: the top voicing and its type, the body level and type, the pickup option, the high-pass
// "Mix" and the bass and treble shelves. The type knobs pick one of four by 3 x rounded.
constexpr ParameterRow simulatorParameters[] = {
    {0, "Top", knob, kindLinear, kindLinear, false, 7.7f, 0, 10, 0, 1},
    {1, "Top Type", nullptr, kindLinear, kindLinear, false, 0.33f, 0, 1, 0, 1},
    {2, "Body", knob, kindLinear, kindLinear, false, 6.2f, 0, 10, 0, 1},
    {3, "Body Type", nullptr, kindLinear, kindLinear, false, 0.33f, 0, 1, 0, 1},
    {4, "Pickup", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {5, "Mix", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {6, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {7, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {8, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<AcousticSimulatorKernel> simulatorKnobs[] = {
    {0, &AcousticSimulatorKernel::setTop},
    {1, &AcousticSimulatorKernel::setTopType, Applied::tripledRounded},
    {2, &AcousticSimulatorKernel::setBody},
    {3, &AcousticSimulatorKernel::setBodyType, Applied::tripledRounded},
    {4, &AcousticSimulatorKernel::setPickup, Applied::flagWhenOne},
    {5, &AcousticSimulatorKernel::setMix},
    {6, &AcousticSimulatorKernel::setBass},
    {7, &AcousticSimulatorKernel::setTreble},
};
constexpr KernelRecipe<AcousticSimulatorKernel> simulator{.knobs = simulatorKnobs};
constexpr const char* simulatorPickups[] = {"SC", "HB"};
constexpr ChoiceLabels simulatorLabels[] = {{4, simulatorPickups}};

// Effect 47: the level of the octave strings.
constexpr ParameterRow twelveStringParameters[] = {
    {0, "Mix", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<Acoustic12StringKernel> twelveStringKnobs[] = {
    {0, &Acoustic12StringKernel::setLevelParameter}};
constexpr KernelRecipe<Acoustic12StringKernel> twelveString{.knobs = twelveStringKnobs};

// Effect 48: the direct level and the level of the voice an octave down.
constexpr ParameterRow bassMakerParameters[] = {
    {0, "Direct", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {1, "Octave", knob, kindLinear, kindLinear, false, 4.3f, 0, 10, 0, 1},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<AcousticBassMakerKernel> bassMakerKnobs[] = {
    {0, &AcousticBassMakerKernel::setLevelParameter},
    {1, &AcousticBassMakerKernel::setPedalPosition},
};
constexpr KernelRecipe<AcousticBassMakerKernel> bassMaker{.knobs = bassMakerKnobs};

// Effect 49: the pickup to correct, the body to sound like and the wet level.
constexpr ParameterRow bodyModelerParameters[] = {
    {0, "Wet", knob, kindLinear, kindLinear, false, 8, 0, 10, 0, 1},
    {1, "Source", whole, kindPlain, kindPlain, false, 3, 0, 4, 0, 4},
    {2, "Target", whole, kindPlain, kindPlain, false, 0, 0, 4, 0, 4},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<AcousticBodyModelerKernel> bodyModelerKnobs[] = {
    {0, &AcousticBodyModelerKernel::setWet},
    {1, &AcousticBodyModelerKernel::setSource, Applied::truncated},
    {2, &AcousticBodyModelerKernel::setTarget, Applied::truncated},
};
constexpr KernelRecipe<AcousticBodyModelerKernel> bodyModeler{.knobs = bodyModelerKnobs};

constexpr ModelRow rows[] = {
    {.index = 45,
     .className = "AcousticSimulator",
     .typeName = "Acoustic Sim",
     .parameters = simulatorParameters,
     .bypassId = 8,
     .labels = simulatorLabels,
     .make = &kernelModel<AcousticSimulatorKernel, simulator>},
    {.index = 47,
     .className = "Acoustic12String",
     .typeName = "12 String",
     .parameters = twelveStringParameters,
     .bypassId = 1,
     .make = &kernelModel<Acoustic12StringKernel, twelveString>},
    {.index = 48,
     .className = "AcousticBassMaker",
     .typeName = "Bass Maker",
     .parameters = bassMakerParameters,
     .bypassId = 2,
     .make = &kernelModel<AcousticBassMakerKernel, bassMaker>},
    {.index = 49,
     .className = "AcousticBodyModeler",
     .typeName = "Body Modeler",
     .parameters = bodyModelerParameters,
     .bypassId = 3,
     .make = &kernelModel<AcousticBodyModelerKernel, bodyModeler>},
};
} // namespace

std::span<const ModelRow> Catalogue::acousticEffects()
{
    return rows;
}

} // namespace Models
