// The drive, fuzz and boost effects.
#include "dsp/effects/drive/BoltHM2Kernel.h"
#include "dsp/effects/drive/KVLODKernel.h"
#include "dsp/effects/drive/ScarlockKernel.h"
#include "dsp/effects/drive/TamberOverdriveKernel.h"
#include "dsp/effects/drive/TyranMoellerKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
// Parameter tables and knob maps of the clip-and-tone drives, the fuzzes and the big fuzz.

// Parameter tables and knob maps of the metal distortion, the two-stage overdrives and the mixing drive.
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr const char* driveKnob = "%02.1f";
constexpr const char* driveSwitch = "%01.0f";

constexpr ParameterRow boltHM2Parameters[] = {
    {0, "Dist", driveKnob, kindLinear, kindLinear, false, 5.6f, 0, 10, 0, 1},
    {1, "Color L", driveKnob, kindLinear, kindLinear, false, 4.9f, 0, 10, 0, 1},
    {2, "Color H", driveKnob, kindLinear, kindLinear, false, 6.6f, 0, 10, 0, 1},
    {3, "Level", driveKnob, kindLinear, kindLinear, false, 4.7f, 0, 10, 0, 1},
    {4, "Bypass", driveSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<BoltHM2Kernel> boltHM2Knobs[] = {
    {0, &BoltHM2Kernel::setDist},
    {1, &BoltHM2Kernel::setColorLow},
    {2, &BoltHM2Kernel::setColorHigh},
    {3, &BoltHM2Kernel::setLevel},
};
constexpr KernelRecipe<BoltHM2Kernel> boltHM2{.knobs = boltHM2Knobs};

// Declared with "Tone" first.
constexpr ParameterRow tamberOverdriveParameters[] = {
    {2, "Tone", driveKnob, kindLinear, kindLinear, false, 9.6f, 0, 10, 0, 1},
    {0, "Crunch", driveKnob, kindLinear, kindLinear, false, 8.3f, 0, 10, 0, 1},
    {1, "Level", driveKnob, kindLinear, kindLinear, false, 7.8f, 0, 10, 0, 1},
    {3, "Bypass", driveSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<TamberOverdriveKernel> tamberOverdriveKnobs[] = {
    {0, &TamberOverdriveKernel::setCrunch},
    {1, &TamberOverdriveKernel::setLevel},
    {2, &TamberOverdriveKernel::setTone},
};
constexpr KernelRecipe<TamberOverdriveKernel> tamberOverdrive{.knobs = tamberOverdriveKnobs};

constexpr ParameterRow kvlodParameters[] = {
    {0, "Texture", driveKnob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Balance", driveKnob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Bypass", driveSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<KVLODKernel> kvlodKnobs[] = {
    {0, &KVLODKernel::storeKernelFloatSetting},
    {1, &KVLODKernel::setPedalPosition},
};
constexpr KernelRecipe<KVLODKernel> kvlod{.knobs = kvlodKnobs};

constexpr ParameterRow tyranMoellerParameters[] = {
    {0, "Gain", driveKnob, kindLinear, kindLinear, false, 8.5f, 0, 10, 0, 1},
    {1, "Tone", driveKnob, kindLinear, kindLinear, false, 7.3f, 0, 10, 0, 1},
    {2, "Mix", driveKnob, kindLinear, kindLinear, false, 8.8f, 0, 10, 0, 1},
    {3, "Level", driveKnob, kindLinear, kindLinear, false, 4.9f, 0, 10, 0, 1},
    {4, "Bypass", driveSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {5, "Voice", driveSwitch, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {6, "Boost", driveKnob, kindLinear, kindLinear, false, 5.9f, 0, 10, 0, 1},
    {7, "Boost Active", driveSwitch, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
constexpr KnobOf<TyranMoellerKernel> tyranMoellerKnobs[] = {
    {0, &TyranMoellerKernel::setGain},
    {1, &TyranMoellerKernel::setTone},
    {2, &TyranMoellerKernel::setMix},
    {3, &TyranMoellerKernel::setLevel},
    {5, &TyranMoellerKernel::setVoice, Applied::flag},
    {6, &TyranMoellerKernel::setBoost},
    {7, &TyranMoellerKernel::setBoostActive, Applied::flagWhenOne},
};
constexpr KnobCondition tyranMoellerConditions[] = {{.id = 6, .whileId = 7, .whilePosition = 1.0f}}; // boost when active
constexpr KernelRecipe<TyranMoellerKernel> tyranMoeller{.knobs = tyranMoellerKnobs};

// Parameter tables and knob maps of the boosters, the crusher and the blending bass drive.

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
    {.index = 35,
     .className = "BoltHM2",
     .typeName = "Metal Distortion",
     .parameters = boltHM2Parameters,
     .bypassId = 4,
     .make = &kernelModel<BoltHM2Kernel, boltHM2>},
    {.index = 43,
     .className = "TamberOverdrive",
     .typeName = "Road Burn",
     .parameters = tamberOverdriveParameters,
     .bypassId = 3,
     .make = &kernelModel<TamberOverdriveKernel, tamberOverdrive>},
    {.index = 86,
     .className = "KVLOD",
     .typeName = "KVL OD",
     .parameters = kvlodParameters,
     .bypassId = 2,
     .make = &kernelModel<KVLODKernel, kvlod>},
    {.index = 33,
     .className = "TyranMoeller",
     .typeName = "Moller",
     .parameters = tyranMoellerParameters,
     .bypassId = 4,
     .conditions = tyranMoellerConditions,
     .make = &kernelModel<TyranMoellerKernel, tyranMoeller>},
    // Boosters, the crusher and the blending bass drive.
    {.index = 53, .className = "HaldenBooster", .typeName = "Booster"},
    {.index = 30, .className = "VarroBooster", .typeName = "Boost"},
    {.index = 75, .className = "TrebleBooster", .typeName = "Treble Booster"},
    {.index = 58, .className = "Crusher", .typeName = "Crusher"},
    {.index = 17, .className = "CalderMixtel", .typeName = "CalderMixtel"},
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
