// The drive, fuzz and boost effects.
#include "dsp/effects/drive/FullwaveOCDKernel.h"
#include "dsp/effects/drive/TyranMudhoneyKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
using namespace QN::ZRB::FX::VN3;

constexpr const char* knob = "%02.1f";
constexpr const char* whole = "%01.0f";

// Parameter tables and knob maps of the clip-and-tone drives, the fuzzes and the big fuzz.

// Parameter tables and knob maps of the metal distortion, the two-stage overdrives and the mixing drive.

// Parameter tables and knob maps of the boosters, the crusher and the blending bass drive.

// Parameter tables and knob maps of the voicing stomp, the op-amp and full-wave drives and the feedback effect.

// Effect 90: the op-amp drive.
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow mudhoneyParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 6.09375f, 0, 10, 0, 1},
    {1, "Tone", knob, kindLinear, kindLinear, false, 7.265625f, 0, 10, 0, 1},
    {2, "Level", knob, kindLinear, kindLinear, false, 9.609375f, 0, 10, 0, 1},
    {3, "Boost", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<TyranMudhoneyKernel> mudhoneyKnobs[] = {
    {0, &TyranMudhoneyKernel::setGain},
    {1, &TyranMudhoneyKernel::setTone},
    {2, &TyranMudhoneyKernel::setLevel},
    {3, &TyranMudhoneyKernel::setBoost, Applied::flag},
};
constexpr KernelRecipe<TyranMudhoneyKernel> mudhoney{.knobs = mudhoneyKnobs};

// Effect 46: the full-wave overdrive; "Mode" shows its two voicings by name.
constexpr ParameterRow fullwaveParameters[] = {
    {0, "Tone", knob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {1, "Volume", knob, kindLinear, kindLinear, false, 6.6f, 0, 10, 0, 1},
    {2, "Drive", knob, kindLinear, kindLinear, false, 7.5f, 0, 10, 0, 1},
    {3, "Mode", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<FullwaveOCDKernel> fullwaveKnobs[] = {
    {0, &FullwaveOCDKernel::setTone},
    {1, &FullwaveOCDKernel::setVolume},
    {2, &FullwaveOCDKernel::setDrive},
    {3, &FullwaveOCDKernel::setMode, Applied::flagWhenOne},
};
constexpr const char* fullwaveModeTexts[] = {"LP", "HP"};
constexpr ChoiceLabels fullwaveLabels[] = {{3, fullwaveModeTexts}};
constexpr KernelRecipe<FullwaveOCDKernel> fullwave{.knobs = fullwaveKnobs};

constexpr ModelRow rows[] = {
    // Clip-and-tone drives, fuzzes and the big fuzz.
    {.index = 2, .className = "Distortion", .typeName = "Distortion"},
    {.index = 3, .className = "Overdrive", .typeName = "Overdrive"},
    {.index = 18, .className = "CalderOverdrive", .typeName = "CalderOverdrive"},
    {.index = 1, .className = "Fuzz", .typeName = "Fuzz"},
    {.index = 36, .className = "FuzzFace", .typeName = "FuzzAge"},
    {.index = 34, .className = "BigMuff", .typeName = "Big Pig"},
    // Metal distortion, the two-stage overdrives and the mixing drive.
    {.index = 35, .className = "BoltHM2", .typeName = "Metal Distortion"},
    {.index = 43, .className = "TamberOverdrive", .typeName = "Road Burn"},
    {.index = 86, .className = "KVLOD", .typeName = "KVL OD"},
    {.index = 33, .className = "TyranMoeller", .typeName = "Moller"},
    // Boosters, the crusher and the blending bass drive.
    {.index = 53, .className = "HaldenBooster", .typeName = "Booster"},
    {.index = 30, .className = "VarroBooster", .typeName = "Boost"},
    {.index = 75, .className = "TrebleBooster", .typeName = "Treble Booster"},
    {.index = 58, .className = "Crusher", .typeName = "Crusher"},
    {.index = 17, .className = "CalderMixtel", .typeName = "CalderMixtel"},
    // The voicing stomp, the op-amp and full-wave drives and the feedback effect.
    {.index = 74, .className = "Scarlock", .typeName = "Scar Lock"},
    {.index = 90,
     .className = "TyranMudhoney",
     .typeName = "Mudhoney",
     .parameters = mudhoneyParameters,
     .bypassId = 4,
     .make = &kernelModel<TyranMudhoneyKernel, mudhoney>},
    {.index = 46,
     .className = "FullwaveOCD",
     .typeName = "Fullwave OCD",
     .parameters = fullwaveParameters,
     .bypassId = 4,
     .labels = fullwaveLabels,
     .make = &kernelModel<FullwaveOCDKernel, fullwave>},
    {.index = 61, .className = "Feedback", .typeName = "Feedback"},
};
} // namespace

std::span<const ModelRow> Catalogue::driveEffects()
{
    return rows;
}

} // namespace Models
