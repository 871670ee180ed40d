// The American amps.
#include "dsp/amps/american/Calder57CustomPellinKernel.h"
#include "dsp/amps/american/silver/SilverTwelveKernel.h"
#include "dsp/amps/american/tindle/CalderTindleKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::Calder57CustomPellinKernel;
using QN::ZRB::FX::VN3::CalderTindleKernel;
using QN::ZRB::FX::VN3::SilverTwelveKernel;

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

// Amp 7: the small single-channel amp, Tone and Volume; "knob2" to "knob9" reach nothing.
constexpr ParameterRow tindleParameters[] = {
    {0, "Tone", knob, kindLinear, kindLinear, false, 7.2f, 1, 12, 0, 1},
    {1, "Volume", knob, kindLinear, kindLinear, false, 6.3f, 1, 12, 0, 1},
    {2, "knob2", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "knob3", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {4, "knob4", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "knob5", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {6, "knob6", knob, kindLinear, kindLinear, false, 3, 0, 10, 0, 1},
    {7, "knob7", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {8, "knob8", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 7, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<CalderTindleKernel> tindleKnobs[] = {
    {0, &CalderTindleKernel::setTone},
    {1, &CalderTindleKernel::setVolume},
};
constexpr int tindlePlaceholders[] = {2, 3, 4, 5, 6, 7, 8, 9, 11, 12};
constexpr KernelRecipe<CalderTindleKernel> tindle{.knobs = tindleKnobs};

// Amp 68: the two-channel amp, one channel at a time; channel 2 adds a spring reverb and a tremolo.
constexpr ParameterRow silverParameters[] = {
    {0, "Channel1 Volume", knob, kindLinear, kindLinear, false, 4.8f, 0, 10, 0, 1},
    {1, "Channel1 Bass", knob, kindLinear, kindLinear, false, 6.7f, 0, 10, 0, 1},
    {2, "Channel1 Treble", knob, kindLinear, kindLinear, false, 7.1875f, 0, 10, 0, 1},
    {3, "Channel2 Volume", knob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {4, "Channel2 Bass", knob, kindLinear, kindLinear, false, 5.703125f, 0, 10, 0, 1},
    {5, "Channel2 Treble", knob, kindLinear, kindLinear, false, 8.203125f, 0, 10, 0, 1},
    {6, "Reverb Depth", knob, kindLinear, kindLinear, false, 1.171875f, 0, 10, 0, 1},
    {7, "Tremolo Strength", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {8, "Tremolo Speed", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "Channel", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 63, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<SilverTwelveKernel> silverKnobs[] = {
    {0, &SilverTwelveKernel::setChannel1Volume}, {1, &SilverTwelveKernel::setChannel1Bass},
    {2, &SilverTwelveKernel::setChannel1Treble}, {3, &SilverTwelveKernel::setChannel2Volume},
    {4, &SilverTwelveKernel::setChannel2Bass},   {5, &SilverTwelveKernel::setChannel2Treble},
    {6, &SilverTwelveKernel::setReverbDepth},    {7, &SilverTwelveKernel::setTremoloStrength},
    {8, &SilverTwelveKernel::setTremoloSpeed},   {9, &SilverTwelveKernel::setChannel, Applied::truncated},
};
constexpr const char* silverChannels[] = {"CH. 1", "CH. 2"};
constexpr ChoiceLabels silverLabels[] = {{9, silverChannels}};
constexpr int silverPlaceholders[] = {11, 12};
// Channel 2's knobs play on channel 2; the tremolo's speed is heard once it has strength.
constexpr KnobCondition silverConditions[] = {
    {.id = 3, .whileId = 9, .whilePosition = 1.0f}, {.id = 4, .whileId = 9, .whilePosition = 1.0f},
    {.id = 5, .whileId = 9, .whilePosition = 1.0f}, {.id = 6, .whileId = 9, .whilePosition = 1.0f},
    {.id = 7, .whileId = 9, .whilePosition = 1.0f}, {.id = 8, .whileId = 9, .whilePosition = 1.0f},
    {.id = 8, .whileId = 7, .whilePosition = 1.0f},
};
constexpr KernelRecipe<SilverTwelveKernel> silver{.knobs = silverKnobs};

constexpr ModelRow rows[] = {
    {.index = 5, .className = "CalderCorvaneReverb", .typeName = "'65Corvane"},
    {.index = 6, .className = "CalderVelmira", .typeName = "Velmira"},
    {.index = 7,
     .className = "CalderTindle",
     .typeName = "Tindle",
     .parameters = tindleParameters,
     .bypassId = 10,
     .cabId = 11,
     .placeholders = tindlePlaceholders,
     .make = &kernelModel<CalderTindleKernel, tindle>},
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
    {.index = 43, .className = "Calder65OrielReverb", .typeName = "Calder 65 Oriel Reverb"},
    {.index = 44, .className = "Calder53Brollo", .typeName = "Calder 53 Brollo"},
    {.index = 48, .className = "DrKZWreck", .typeName = "Dr.K Z Wreck"},
    {.index = 53, .className = "RowanJC120", .typeName = "Rowan JC120"},
    {.index = 68,
     .className = "SilverTwelve",
     .typeName = "Silverline 1484",
     .parameters = silverParameters,
     .bypassId = 10,
     .cabId = 11,
     .placeholders = silverPlaceholders,
     .conditions = silverConditions,
     .labels = silverLabels,
     .make = &kernelModel<SilverTwelveKernel, silver>},
    {.index = 70, .className = "JazzAmp120", .typeName = "Rowan JC120"},
    {.index = 73, .className = "CalderQW500", .typeName = "QW 500"},
};
} // namespace

std::span<const ModelRow> Catalogue::americanAmps()
{
    return rows;
}

} // namespace Models
