// The American amps.
#include "dsp/amps/american/Calder57CustomPellinKernel.h"
#include "dsp/amps/american/calder65/Calder65OrielReverbKernel.h"
#include "dsp/amps/american/velmira/CalderVelmiraKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::Calder57CustomPellinKernel;
using QN::ZRB::FX::VN3::Calder65OrielReverbKernel;
using QN::ZRB::FX::VN3::CalderVelmiraKernel;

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

// Amp 6: the two-gain reverb amp; knobs 7 to 9 are declared and reach nothing.
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow velmiraParameters[] = {
    {0, "Gain1", knob, kindLinear, kindLinear, false, 6.3f, 0, 10, 0, 1},
    {1, "Gain2", knob, kindLinear, kindLinear, false, 5.5f, 0, 10, 0, 1},
    {2, "Treble", knob, kindLinear, kindLinear, false, 4.3f, 0, 10, 0, 1},
    {3, "Bass", knob, kindLinear, kindLinear, false, 5.2f, 0, 10, 0, 1},
    {4, "Middle", knob, kindLinear, kindLinear, false, 4.6f, 0, 10, 0, 1},
    {5, "Volume", knob, kindLinear, kindLinear, false, 2.4f, 0, 10, 0, 1},
    {6, "Reverb", knob, kindLinear, kindLinear, false, 3.5f, 0, 10, 0, 0.316f},
    {7, "knob7", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {8, "knob8", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 6, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<CalderVelmiraKernel> velmiraKnobs[] = {
    {0, &CalderVelmiraKernel::setGain1},  {1, &CalderVelmiraKernel::setGain2},
    {2, &CalderVelmiraKernel::setTreble}, {3, &CalderVelmiraKernel::setBass},
    {4, &CalderVelmiraKernel::setMiddle}, {5, &CalderVelmiraKernel::setVolume},
    {6, &CalderVelmiraKernel::setReverb},
};
constexpr int velmiraPlaceholders[] = {7, 8, 9, 11, 12};
constexpr KernelRecipe<CalderVelmiraKernel> velmira{.knobs = velmiraKnobs};

// Amp 43: the two-channel '65 reverb amp. Input 0 plays the Normal channel, 2 the Vibrato channel,
// 1 and 3 both.
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow orielParameters[] = {
    {0, "Input", whole, kindPlain, kindPlain, false, 2, 0, 3, 0, 3},
    {1, "Bright", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {2, "Volume", knob, kindLinear, kindLinear, false, 2.5f, 0, 10, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 8.5f, 0, 10, 0, 1},
    {4, "Middle", knob, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {5, "Bass", knob, kindLinear, kindLinear, false, 3.9f, 0, 10, 0, 1},
    {6, "Reverb", knob, kindLinear, kindLinear, false, 2.9f, 0, 10, 0, 1},
    {7, "Speed", knob, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {8, "Intensity", knob, kindLinear, kindLinear, false, 1, 0, 10, 0, 1},
    {9, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {10, "CabModel", whole, kindPlain, kindLinear, false, 39, 0, 4, 0, 1},
    {11, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<Calder65OrielReverbKernel> orielKnobs[] = {
    {0, &Calder65OrielReverbKernel::setInput, Applied::truncated},
    {1, &Calder65OrielReverbKernel::setBright, Applied::flagWhenOne},
    {2, &Calder65OrielReverbKernel::setVolume},
    {3, &Calder65OrielReverbKernel::setTreble},
    {4, &Calder65OrielReverbKernel::setMiddle},
    {5, &Calder65OrielReverbKernel::setBass},
    {6, &Calder65OrielReverbKernel::setReverb},
    {7, &Calder65OrielReverbKernel::setSpeed},
    {8, &Calder65OrielReverbKernel::setIntensity},
};
constexpr int orielPlaceholders[] = {10, 11};
constexpr KernelRecipe<Calder65OrielReverbKernel> oriel{.knobs = orielKnobs};

constexpr ModelRow rows[] = {
    {.index = 5, .className = "CalderCorvaneReverb", .typeName = "'65Corvane"},
    {.index = 6,
     .className = "CalderVelmira",
     .typeName = "Velmira",
     .parameters = velmiraParameters,
     .bypassId = 10,
     .cabId = 11,
     .placeholders = velmiraPlaceholders,
     .make = &kernelModel<CalderVelmiraKernel, velmira>},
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
    {.index = 42, .className = "Calder57CustomCorvaneAmp", .typeName = "Calder 57 Custom Corvane Amp"},
    {.index = 43,
     .className = "Calder65OrielReverb",
     .typeName = "Calder 65 Oriel Reverb",
     .parameters = orielParameters,
     .bypassId = 9,
     .cabId = 10,
     .placeholders = orielPlaceholders,
     .make = &kernelModel<Calder65OrielReverbKernel, oriel>},
    {.index = 44, .className = "Calder53Brollo", .typeName = "Calder 53 Brollo"},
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
