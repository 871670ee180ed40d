// The drive, fuzz and boost effects.
#include "dsp/effects/drive/DistortionKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
// Parameter tables and knob maps of the clip-and-tone drives, the fuzzes and the big fuzz.
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr const char* clipKnob = "%02.1f";
constexpr const char* clipSwitch = "%01.0f";

// Effect 2: the tunable high-pass sets the character; 0 to 45 dB of drive.
constexpr ParameterRow distortionParameters[] = {
    {0, "Level", clipKnob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {1, "Character", clipKnob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {2, "Tone", clipKnob, kindLinear, kindLinear, false, 2.3f, 0, 10, 0, 1},
    {3, "Gain", clipKnob, kindLinear, kindLinear, false, 6.5f, 0, 10, 0, 1},
    {4, "Bypass", clipSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<DistortionKernel> distortionKnobs[] = {
    {0, &DistortionKernel::setLevel},
    {1, &DistortionKernel::setCharacter},
    {2, &DistortionKernel::setTone},
    {3, &DistortionKernel::setGain},
};
constexpr KernelRecipe<DistortionKernel> distortion{.numbers = {.highpassHz = 40,
                                                                .highpassSpanHz = 760,
                                                                .lowpassHz = 1300,
                                                                .lowpassSpanHz = 18700,
                                                                .driveDb = 45},
                                                    .knobs = distortionKnobs};

// Effect 3: a fixed 980 Hz high-pass, a darker tone range and 0 to 38 dB of drive.
constexpr ParameterRow overdriveParameters[] = {
    {0, "Tone", clipKnob, kindLinear, kindLinear, false, 4.5f, 0, 10, 0, 1},
    {1, "Gain", clipKnob, kindLinear, kindLinear, false, 8.5f, 0, 10, 0, 1},
    {2, "Level", clipKnob, kindLinear, kindLinear, false, 8, 0, 10, 0, 1},
    {3, "Bypass", clipSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<DistortionKernel> overdriveKnobs[] = {
    {0, &DistortionKernel::setTone},
    {1, &DistortionKernel::setGain},
    {2, &DistortionKernel::setLevel},
};
constexpr KernelRecipe<DistortionKernel> overdrive{.numbers = {.highpassHz = 980,
                                                               .highpassSpanHz = 0,
                                                               .lowpassHz = 450,
                                                               .lowpassSpanHz = 2550,
                                                               .driveDb = 38},
                                                   .knobs = overdriveKnobs};

// Effect 18: a fixed 600 Hz high-pass, the darkest tone range and 0 to 40 dB of drive.
constexpr ParameterRow calderOverdriveParameters[] = {
    {0, "Level", clipKnob, kindLinear, kindLinear, false, 8, 0, 10, 0, 1},
    {1, "Tone", clipKnob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {2, "Distortion", clipKnob, kindLinear, kindLinear, false, 9.1f, 0, 10, 0, 1},
    {3, "Bypass", clipSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<DistortionKernel> calderOverdriveKnobs[] = {
    {0, &DistortionKernel::setLevel},
    {1, &DistortionKernel::setTone},
    {2, &DistortionKernel::setGain},
};
constexpr KernelRecipe<DistortionKernel> calderOverdrive{.numbers = {.highpassHz = 600,
                                                                     .highpassSpanHz = 0,
                                                                     .lowpassHz = 200,
                                                                     .lowpassSpanHz = 1800,
                                                                     .driveDb = 40},
                                                         .knobs = calderOverdriveKnobs};

// Parameter tables and knob maps of the metal distortion, the two-stage overdrives and the mixing drive.

// Parameter tables and knob maps of the boosters, the crusher and the blending bass drive.

// Parameter tables and knob maps of the voicing stomp, the op-amp and full-wave drives and the feedback
// effect.

constexpr ModelRow rows[] = {
    // Clip-and-tone drives, fuzzes and the big fuzz.
    {.index = 2,
     .className = "Distortion",
     .typeName = "Distortion",
     .parameters = distortionParameters,
     .bypassId = 4,
     .make = &kernelModel<DistortionKernel, distortion>},
    {.index = 3,
     .className = "Overdrive",
     .typeName = "Overdrive",
     .parameters = overdriveParameters,
     .bypassId = 3,
     .make = &kernelModel<DistortionKernel, overdrive>},
    {.index = 18,
     .className = "CalderOverdrive",
     .typeName = "CalderOverdrive",
     .parameters = calderOverdriveParameters,
     .bypassId = 3,
     .make = &kernelModel<DistortionKernel, calderOverdrive>},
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
    {.index = 90, .className = "TyranMudhoney", .typeName = "Mudhoney"},
    {.index = 46, .className = "FullwaveOCD", .typeName = "Fullwave OCD"},
    {.index = 61, .className = "Feedback", .typeName = "Feedback"},
};
} // namespace

std::span<const ModelRow> Catalogue::driveEffects()
{
    return rows;
}

} // namespace Models
