// The American amps.
#include "dsp/amps/american/Calder57CustomPellinKernel.h"
#include "dsp/amps/american/calder53/Calder53BrolloKernel.h"
#include "dsp/amps/american/calder57/Calder57CustomCorvaneAmpKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::Calder53BrolloKernel;
using QN::ZRB::FX::VN3::Calder57CustomCorvaneAmpKernel;
using QN::ZRB::FX::VN3::Calder57CustomPellinKernel;

// Amp 39: the small single-ended '57 amp, one Volume knob and the input jack used ("2" full level,
// "1" half).
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow pellinParameters[] = {
    {0, "Instruments", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {1, "Volume", knob, kindLinear, kindLinear, false, 5, 1, 12, 0, 1},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {3, "CabModel", whole, kindPlain, kindLinear, false, 35, 0, 4, 0, 1},
    {4, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<Calder57CustomPellinKernel> pellinKnobs[] = {
    {0, &Calder57CustomPellinKernel::setInstruments, Applied::truncated},
    {1, &Calder57CustomPellinKernel::setVolume},
};
constexpr const char* pellinJacks[] = {"2", "1"};
constexpr ChoiceLabels pellinLabels[] = {{0, pellinJacks}};
constexpr int pellinPlaceholders[] = {3, 4};
constexpr KernelRecipe<Calder57CustomPellinKernel> pellin{.knobs = pellinKnobs};

// Amp 42: the two-channel '57 amp, its Normal and Bright channels mixed through their volume pots.
constexpr ParameterRow corvaneParameters[] = {
    {0, "Mode", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {1, "Normal Volume", knob, kindLinear, kindLinear, false, 1.2f, 1, 12, 0, 1},
    {2, "Bright Volume", knob, kindLinear, kindLinear, false, 2, 1, 12, 0, 1},
    {3, "Bass", knob, kindLinear, kindLinear, false, 7.9f, 1, 12, 0, 1},
    {4, "Treble", knob, kindLinear, kindLinear, false, 10.4f, 1, 12, 0, 1},
    {5, "Presence", knob, kindLinear, kindLinear, false, 10, 1, 12, 0, 1},
    {6, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "CabModel", whole, kindPlain, kindLinear, false, 38, 0, 4, 0, 1},
    {8, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<Calder57CustomCorvaneAmpKernel> corvaneKnobs[] = {
    {0, &Calder57CustomCorvaneAmpKernel::setMode, Applied::flagWhenOne},
    {1, &Calder57CustomCorvaneAmpKernel::setNormalVolume},
    {2, &Calder57CustomCorvaneAmpKernel::setBrightVolume},
    {3, &Calder57CustomCorvaneAmpKernel::setBass},
    {4, &Calder57CustomCorvaneAmpKernel::setTreble},
    {5, &Calder57CustomCorvaneAmpKernel::setPresence},
};
constexpr const char* corvaneModes[] = {"Normal", "Bright"};
constexpr ChoiceLabels corvaneLabels[] = {{0, corvaneModes}};
constexpr int corvanePlaceholders[] = {7, 8};
constexpr KernelRecipe<Calder57CustomCorvaneAmpKernel> corvane{.knobs = corvaneKnobs};

// Amp 44: the small two-knob '53 amp with its Version switch (declared first).
constexpr ParameterRow brolloParameters[] = {
    {2, "Version", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {0, "Volume", knob, kindLinear, kindLinear, false, 3, 1, 12, 0, 1},
    {1, "Tone", knob, kindLinear, kindLinear, false, 9.7f, 1, 12, 0, 1},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {4, "CabModel", whole, kindPlain, kindLinear, false, 40, 0, 4, 0, 1},
    {5, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<Calder53BrolloKernel> brolloKnobs[] = {
    {0, &Calder53BrolloKernel::setVolume},
    {1, &Calder53BrolloKernel::setTone},
    {2, &Calder53BrolloKernel::setVersion, Applied::flag},
};
constexpr const char* brolloVersions[] = {"New", "Worn Out"};
constexpr ChoiceLabels brolloLabels[] = {{2, brolloVersions}};
constexpr int brolloPlaceholders[] = {4, 5};
constexpr KernelRecipe<Calder53BrolloKernel> brollo{.knobs = brolloKnobs};

constexpr ModelRow rows[] = {
    {.index = 5, .className = "CalderCorvaneReverb", .typeName = "'65Corvane"},
    {.index = 6, .className = "CalderVelmira", .typeName = "Velmira"},
    {.index = 7, .className = "CalderTindle", .typeName = "Tindle"},
    {.index = 8, .className = "CalderBrollo", .typeName = "'59Brollo"},
    {.index = 9, .className = "CalderRuduriReverb", .typeName = "RuduriReverb"},
    {.index = 38, .className = "Calder57Rookley", .typeName = "Calder 57 Rookley"},
    {.index = 39,
     .className = "Calder57CustomPellin",
     .typeName = "Calder 57 CustomPellin",
     .parameters = pellinParameters,
     .bypassId = 2,
     .cabId = 3,
     .placeholders = pellinPlaceholders,
     .labels = pellinLabels,
     .make = &kernelModel<Calder57CustomPellinKernel, pellin>},
    {.index = 40, .className = "Calder57CustomRuduri", .typeName = "Calder 57 Custom Ruduri"},
    {.index = 41, .className = "Calder57CustomTessaAmp", .typeName = "Calder 57 Custom Tessa Amp"},
    {.index = 42,
     .className = "Calder57CustomCorvaneAmp",
     .typeName = "Calder 57 Custom Corvane Amp",
     .parameters = corvaneParameters,
     .bypassId = 6,
     .cabId = 7,
     .placeholders = corvanePlaceholders,
     .labels = corvaneLabels,
     .make = &kernelModel<Calder57CustomCorvaneAmpKernel, corvane>},
    {.index = 43, .className = "Calder65OrielReverb", .typeName = "Calder 65 Oriel Reverb"},
    {.index = 44,
     .className = "Calder53Brollo",
     .typeName = "Calder 53 Brollo",
     .parameters = brolloParameters,
     .bypassId = 3,
     .cabId = 4,
     .placeholders = brolloPlaceholders,
     .labels = brolloLabels,
     .make = &kernelModel<Calder53BrolloKernel, brollo>},
    {.index = 48, .className = "DrKZWreck", .typeName = "Dr.K Z Wreck"},
    {.index = 53, .className = "RowanJC120", .typeName = "Rowan JC120"},
    {.index = 68, .className = "SilverTwelve", .typeName = "Silverline 1484"},
    {.index = 70, .className = "JazzAmp120", .typeName = "Rowan JC120"},
    {.index = 73, .className = "CalderQW500", .typeName = "QW 500"},
};
} // namespace

std::span<const ModelRow> Catalogue::americanAmps()
{
    return rows;
}

} // namespace Models
