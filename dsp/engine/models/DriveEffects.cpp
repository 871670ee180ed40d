// The drive, fuzz and boost effects.
#include "dsp/effects/drive/CalderMixtelKernel.h"
#include "dsp/effects/drive/ScarlockKernel.h"
#include "dsp/effects/drive/TrebleBoosterKernel.h"
#include "dsp/effects/drive/VarroBoosterKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
// Parameter tables and knob maps of the clip-and-tone drives, the fuzzes and the big fuzz.

// Parameter tables and knob maps of the metal distortion, the two-stage overdrives and the mixing drive.

// Parameter tables and knob maps of the boosters, the crusher and the blending bass drive.
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr const char* boostKnob = "%02.1f";
constexpr const char* boostSwitch = "%01.0f";

constexpr ParameterRow varroBoosterParameters[] = {
    {0, "Level", boostKnob, kindLinear, kindLinear, false, 16, 0, 20, 0, 20},
    {1, "Bypass", boostSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<VarroBoosterKernel> varroBoosterKnobs[] = {{0, &VarroBoosterKernel::setLevelDb}};
constexpr KernelRecipe<VarroBoosterKernel> varroBooster{.knobs = varroBoosterKnobs};

// The second "Decade" (id 3) is declared but reaches nothing.
constexpr ParameterRow trebleBoosterParameters[] = {
    {0, "Volume", "%1.1f", kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Decade", nullptr, kindPlain, kindPlain, false, 0, 0, 2, 0, 2},
    {2, "Bypass", boostSwitch, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {3, "Decade", boostKnob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
};
constexpr KnobOf<TrebleBoosterKernel> trebleBoosterKnobs[] = {
    {0, &TrebleBoosterKernel::setVolume},
    {1, &TrebleBoosterKernel::setDecade, Applied::truncated},
};
constexpr int trebleBoosterPlaceholders[] = {3};
constexpr const char* decadeNames[] = {"70s", "80s", "90s"};
constexpr ChoiceLabels trebleBoosterLabels[] = {{1, decadeNames}};
constexpr KernelRecipe<TrebleBoosterKernel> trebleBooster{.knobs = trebleBoosterKnobs};

constexpr ParameterRow calderMixtelParameters[] = {
    {0, "Volume", boostKnob, kindLinear, kindLinear, false, 6.3f, 0, 10, 0, 1},
    {1, "Sustain", boostKnob, kindLinear, kindLinear, false, 3.1f, 0, 10, 0, 1},
    {2, "Blend", boostKnob, kindLinear, kindLinear, false, 6.7f, 0, 10, 0, 1},
    {3, "Tone", boostKnob, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {4, "Tone Boost", boostSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {5, "Bypass", boostSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<CalderMixtelKernel> calderMixtelKnobs[] = {
    {0, &CalderMixtelKernel::setVolume},
    {1, &CalderMixtelKernel::setSustain},
    {2, &CalderMixtelKernel::setBlend},
    {3, &CalderMixtelKernel::setTone},
    {4, &CalderMixtelKernel::setToneBoost, Applied::flag},
};
constexpr KernelRecipe<CalderMixtelKernel> calderMixtel{.knobs = calderMixtelKnobs};

// Parameter tables and knob maps of the voicing stomp, the op-amp and full-wave drives and the feedback effect.

// Effect 74: the voicing stomp. "Target" and id 10 reach nothing; the six pickup switches select the
// combination, heard only while "Pickup" names a source guitar to be voiced (single-coil here).
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow scarlockParameters[] = {
    {2, "Volume", "%02.1f", kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {0, "Target", "%02.1f", kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {1, "Pickup", nullptr, kindPlain, kindPlain, false, 1, 0, 2, 0, 2},
    {10, "", "%01.0f", kindLinear, kindLinear, false, 0, 0, 1, 0, 1},
    {4, "Neck", "%01.0f", kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {5, "Mid", "%01.0f", kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {6, "Bridge", "%01.0f", kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {7, "Phase", "%01.0f", kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {8, "Phase", "%01.0f", kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {9, "Phase", "%01.0f", kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {3, "Bypass", "%01.0f", kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
using Scarlock = ScarlockKernel;
using PickupSwitch = PickupSwitches::Switch;
constexpr KnobOf<Scarlock> scarlockKnobs[] = {
    {1, &Scarlock::setPickup, Applied::truncated},
    {2, &Scarlock::setVolume},
    {4, &Scarlock::setPickupSwitch<PickupSwitch::neck>, Applied::flag},
    {5, &Scarlock::setPickupSwitch<PickupSwitch::middle>, Applied::flag},
    {6, &Scarlock::setPickupSwitch<PickupSwitch::bridge>, Applied::flag},
    {7, &Scarlock::setPickupSwitch<PickupSwitch::neckPhase>, Applied::flag},
    {8, &Scarlock::setPickupSwitch<PickupSwitch::middlePhase>, Applied::flag},
    {9, &Scarlock::setPickupSwitch<PickupSwitch::bridgePhase>, Applied::flag},
};
constexpr int scarlockPlaceholders[] = {0, 10};
constexpr KnobCondition scarlockConditions[] = {
    {.id = 4, .whileId = 1, .whilePosition = 0}, {.id = 5, .whileId = 1, .whilePosition = 0},
    {.id = 6, .whileId = 1, .whilePosition = 0}, {.id = 7, .whileId = 1, .whilePosition = 0},
    {.id = 7, .whileId = 4, .whilePosition = 1}, // the neck's phase with the neck on
    {.id = 8, .whileId = 1, .whilePosition = 0}, {.id = 9, .whileId = 1, .whilePosition = 0},
};
constexpr const char* scarlockPickups[] = {"SingleCoil", "KQ", "Humbucker"};
constexpr ChoiceLabels scarlockLabels[] = {{1, scarlockPickups}};
constexpr KernelRecipe<Scarlock> scarlock{.knobs = scarlockKnobs};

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
    {.index = 30,
     .className = "VarroBooster",
     .typeName = "Boost",
     .parameters = varroBoosterParameters,
     .bypassId = 1,
     .make = &kernelModel<VarroBoosterKernel, varroBooster>},
    {.index = 75,
     .className = "TrebleBooster",
     .typeName = "Treble Booster",
     .parameters = trebleBoosterParameters,
     .bypassId = 2,
     .placeholders = trebleBoosterPlaceholders,
     .labels = trebleBoosterLabels,
     .make = &kernelModel<TrebleBoosterKernel, trebleBooster>},
    {.index = 58, .className = "Crusher", .typeName = "Crusher"},
    {.index = 17,
     .className = "CalderMixtel",
     .typeName = "CalderMixtel",
     .parameters = calderMixtelParameters,
     .bypassId = 5,
     .make = &kernelModel<CalderMixtelKernel, calderMixtel>},
    // The voicing stomp, the op-amp and full-wave drives and the feedback effect.
    {.index = 74,
     .className = "Scarlock",
     .typeName = "Scar Lock",
     .parameters = scarlockParameters,
     .bypassId = 3,
     .placeholders = scarlockPlaceholders,
     .conditions = scarlockConditions,
     .labels = scarlockLabels,
     .make = &kernelModel<Scarlock, scarlock>},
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
