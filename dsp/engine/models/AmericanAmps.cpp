// The American amps.
#include "dsp/amps/american/Calder57CustomPellinKernel.h"
#include "dsp/amps/american/calder/CalderBrolloKernel.h"
#include "dsp/amps/american/calder53/Calder53BrolloKernel.h"
#include "dsp/amps/american/calder/CalderQW500Kernel.h"
#include "dsp/amps/american/calder/CalderReverbComboKernel.h"
#include "dsp/amps/american/calder/DrKZWreckKernel.h"
#include "dsp/amps/american/calder57/Calder57CustomCorvaneAmpKernel.h"
#include "dsp/amps/american/calder57/Calder57CustomTessaAmpKernel.h"
#include "dsp/amps/american/calder57/Calder57CustomVardenKernel.h"
#include "dsp/amps/american/calder57/Calder57RookleyKernel.h"
#include "dsp/amps/american/calder65/Calder65OrielReverbKernel.h"
#include "dsp/amps/american/jc/JazzAmp120Kernel.h"
#include "dsp/amps/american/jc/RowanJC120Kernel.h"
#include "dsp/amps/american/silver/SilverTwelveKernel.h"
#include "dsp/amps/american/tindle/CalderTindleKernel.h"
#include "dsp/amps/american/velmira/CalderVelmiraKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
using QN::ZRB::FX::VN3::Calder53BrolloKernel;
using QN::ZRB::FX::VN3::Calder57CustomCorvaneAmpKernel;
using QN::ZRB::FX::VN3::Calder57CustomPellinKernel;
using QN::ZRB::FX::VN3::Calder57CustomTessaAmpKernel;
using QN::ZRB::FX::VN3::Calder57CustomVardenKernel;
using QN::ZRB::FX::VN3::Calder57RookleyKernel;
using QN::ZRB::FX::VN3::Calder65OrielReverbKernel;
using QN::ZRB::FX::VN3::CalderBrolloKernel;
using QN::ZRB::FX::VN3::CalderQW500Kernel;
using QN::ZRB::FX::VN3::CalderReverbComboKernel;
using QN::ZRB::FX::VN3::CalderTindleKernel;
using QN::ZRB::FX::VN3::CalderVelmiraKernel;
using QN::ZRB::FX::VN3::DrKZWreckKernel;
using QN::ZRB::FX::VN3::JazzAmp120Kernel;
using QN::ZRB::FX::VN3::RowanJC120Kernel;
using QN::ZRB::FX::VN3::SilverTwelveKernel;
using namespace Catalogue::RowFormats;
namespace CalderReverbCombos = QN::ZRB::FX::VN3::CalderReverbCombos;

// Amp 38: the two-channel '57 amp, a volume per channel, Bass, Treble, Presence and the input Mode
// (Microphone, Instrument, both bridged two ways); "Inst Mic" and "Single Bridge" are kept but reach
// no sound.
constexpr ParameterRow rookleyParameters[] = {
    {0, "Mode", whole, kindPlain, kindPlain, false, 1, 0, 3, 0, 3},
    {1, "Presence", knob, kindLinear, kindLinear, false, 10.5f, 1, 12, 0, 1},
    {2, "Bass", knob, kindLinear, kindLinear, false, 5.4f, 1, 12, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 9.5f, 1, 12, 0, 1},
    {4, "InstVol", knob, kindLinear, kindLinear, false, 2, 1, 12, 0, 1},
    {5, "MicVol", knob, kindLinear, kindLinear, false, 2, 1, 12, 0, 1},
    {6, "Inst Mic", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "Single Bridge", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {8, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {9, "CabModel", whole, kindPlain, kindLinear, false, 34, 0, 4, 0, 1},
    {10, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// Each entry ties a parameter id from the table above to the setter that receives its engine
// value. Mode has the same range, 0 to 3, on both sides, so its step number reaches setMode
// unscaled, as a whole number. The other knobs are rescaled from 1..12 to 0..1: the default
// Presence of 10.5 arrives as 9.5 / 11, about 0.864. Ids 6 and 7 have no entry here, which is why
// moving them changes nothing in the kernel.
constexpr KnobOf<Calder57RookleyKernel> rookleyKnobs[] = {
    {0, &Calder57RookleyKernel::setMode, Applied::truncated},
    {1, &Calder57RookleyKernel::setPresence},
    {2, &Calder57RookleyKernel::setBass},
    {3, &Calder57RookleyKernel::setTreble},
    {4, &Calder57RookleyKernel::setInstVolume},
    {5, &Calder57RookleyKernel::setMicVolume},
};
// Rows 38 and 41 both point at this list, so their two parameter tables must keep the same
// numbering for ids 6, 7, 9 and 10. Id 8 is left out because it is Bypass, which each row names
// through bypassId instead.
constexpr int twoChannelPlaceholders[] = {6, 7, 9, 10};
// The recipe is passed to kernelModel as a template argument in row 38, so it must stay a constant
// at namespace scope and cannot be assembled at run time. Its kernel type has to match the one
// named beside it in that row.
constexpr KernelRecipe<Calder57RookleyKernel> rookley{.knobs = rookleyKnobs};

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
// The jack switch arrives as 0 or 1, not as the number printed on its label. Volume is rescaled
// from 1..12, so the default 5 becomes 4 / 11, about 0.364.
constexpr KnobOf<Calder57CustomPellinKernel> pellinKnobs[] = {
    {0, &Calder57CustomPellinKernel::setInstruments, Applied::truncated},
    {1, &Calder57CustomPellinKernel::setVolume},
};
// Labels are looked up by switch position, so the order matters: position 0, the default, shows
// "2" and position 1 shows "1". Sorting these strings would swap the jack names without changing
// the sound behind them.
constexpr const char* pellinJacks[] = {"2", "1"};
// The first field is the parameter id, here the Instruments switch. Its range of 0 to 1 gives two
// positions, so the array needs exactly two strings.
constexpr ChoiceLabels pellinLabels[] = {{0, pellinJacks}};
// CabModel and MicModel are declared for this amp but have no setter in pellinKnobs. CabModel's id
// 3 also appears as cabId in row 39, so renumbering it means changing both places.
constexpr int pellinPlaceholders[] = {3, 4};
// Only the setters travel in the recipe. The jack labels and the placeholder ids go into row 39
// directly.
constexpr KernelRecipe<Calder57CustomPellinKernel> pellin{.knobs = pellinKnobs};

// Amp 53: the mono JC-type transistor combo. "Mode" 10 picks off, vibrato or chorus; "Mode" 14 is
// declared only.
constexpr const char* tenth = "%1.1f";
// The rows are not in id order: Distortion (4) comes before Dist (3), and the second Mode (14)
// sits before Bypass (11). The other tables refer to ids, so a row's place here can change without
// touching them, but an id cannot. Two rows share the name "Mode", so a lookup by name would be
// ambiguous; id 10 is the one with a setter.
constexpr ParameterRow rowanParameters[] = {
    {0, "Treble", tenth, kindLinear, kindLinear, false, 7.3f, 0, 10, 0, 1},
    {1, "Middle", tenth, kindLinear, kindLinear, false, 6.3f, 0, 10, 0, 1},
    {2, "Bass", tenth, kindLinear, kindLinear, false, 4.1f, 0, 10, 0, 1},
    {4, "Distortion", tenth, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {3, "Dist", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {5, "Volume", tenth, kindLinear, kindLinear, false, 2.8f, 0, 10, 0, 1},
    {6, "Bright", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {7, "Reverb", tenth, kindLinear, kindLinear, false, 2.9f, 0, 10, 0, 1},
    {8, "Speed", tenth, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {9, "Depth", tenth, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {10, "Mode", nullptr, kindPlain, kindPlain, false, 1, 0, 2, 0, 2},
    {14, "Mode", whole, kindLinear, kindLinear, false, 0, 0, 1, 0, 1},
    {11, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "CabModel", whole, kindPlain, kindLinear, false, 47, 0, 4, 0, 1},
    {13, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// The names cross over here. The switch "Dist" (3) goes to setDistortion as a flag, while the knob
// "Distortion" (4) goes to setDistortionDrive as a level from 0 to 1. Mode 10 passes its step 0, 1
// or 2 as a whole number, because its display and engine ranges are equal. The knobs are simply
// divided by ten, so the default Volume of 2.8 arrives as 0.28.
constexpr KnobOf<RowanJC120Kernel> rowanKnobs[] = {
    {0, &RowanJC120Kernel::setTreble},
    {1, &RowanJC120Kernel::setMid},
    {2, &RowanJC120Kernel::setBass},
    {3, &RowanJC120Kernel::setDistortion, Applied::flag},
    {4, &RowanJC120Kernel::setDistortionDrive},
    {5, &RowanJC120Kernel::setVolume},
    {6, &RowanJC120Kernel::setBright, Applied::flag},
    {7, &RowanJC120Kernel::setReverb},
    {8, &RowanJC120Kernel::setSpeed},
    {9, &RowanJC120Kernel::setDepth},
    {10, &RowanJC120Kernel::setVibratoChorusMode, Applied::truncated},
};
// Shared by rows 53 and 70, whose tables both use 12 for CabModel, 13 for MicModel and 14 for the
// declared-only Mode. Changing one of these ids in either table means giving that amp its own
// list.
constexpr int jcPlaceholders[] = {12, 13, 14};
// The Distortion knob counts only while the Dist switch is at 1. Dist defaults to 0, so with the
// default settings the knob is one that has no effect yet.
constexpr KnobCondition rowanConditions[] = {{.id = 4, .whileId = 3, .whilePosition = 1.0f}};
// The condition on Distortion is not part of the recipe; it is attached in row 53, so the kernel
// model is built without reference to it.
constexpr KernelRecipe<RowanJC120Kernel> rowan{.knobs = rowanKnobs};

// Amp 70: the stereo JC-type combo, dry through the power stage on the left, the chorus/vibrato on the
// right. "VibChr" picks off, vibrato or chorus; "Mode" is declared only.
constexpr ParameterRow jazzParameters[] = {
    {0, "Bright", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {1, "Volume", knob, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {2, "Distortion", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {3, "Dist", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {4, "Reverb", knob, kindLinear, kindLinear, false, 5.078125f, 0, 10, 0, 1},
    {5, "Treble", knob, kindLinear, kindLinear, false, 5.078125f, 0, 10, 0, 1},
    {6, "Mid", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {7, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {8, "Speed", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {9, "Depth", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {10, "VibChr", nullptr, kindPlain, kindPlain, false, 1, 0, 2, 0, 2},
    {14, "Mode", whole, kindLinear, kindLinear, false, 0, 0, 1, 0, 1},
    {11, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "CabModel", whole, kindPlain, kindLinear, false, 65, 0, 4, 0, 1},
    {13, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// The ids differ from the other JC table even where the setters share names: here the drive knob
// is 2 and its switch is 3, while there the switch is 3 and the knob is 4. Tone ids are shifted as
// well, so entries cannot be copied between the two tables. VibChr passes its step 0 to 2
// unscaled, and the default Reverb of 5.078125 arrives as about 0.508.
constexpr KnobOf<JazzAmp120Kernel> jazzKnobs[] = {
    {0, &JazzAmp120Kernel::setBright, Applied::flag},
    {1, &JazzAmp120Kernel::setVolume},
    {2, &JazzAmp120Kernel::setDistortionDrive},
    {3, &JazzAmp120Kernel::setDistortion, Applied::flag},
    {4, &JazzAmp120Kernel::setReverb},
    {5, &JazzAmp120Kernel::setTreble},
    {6, &JazzAmp120Kernel::setMid},
    {7, &JazzAmp120Kernel::setBass},
    {8, &JazzAmp120Kernel::setSpeed},
    {9, &JazzAmp120Kernel::setDepth},
    {10, &JazzAmp120Kernel::setVibratoChorusMode, Applied::truncated},
};
// This is the same rule as in rowanConditions but with id 2 for the drive knob. Using 4 here, as
// that table does, would tie the Reverb knob to the Dist switch.
constexpr KnobCondition jazzConditions[] = {{.id = 2, .whileId = 3, .whilePosition = 1.0f}};
// This amp has its own kernel type, so it needs its own recipe even though its controls and
// placeholder list largely match those of amp 53.
constexpr KernelRecipe<JazzAmp120Kernel> jazz{.knobs = jazzKnobs};

// Amp 40: the two-input '57 amp, a volume per input, one Tone knob and the input Mode (Instrument,
// Microphone, both bridged); "Inst Mic" and "Single Bridge" are kept but reach no sound.
constexpr ParameterRow vardenParameters[] = {
    {0, "Mode", whole, kindPlain, kindPlain, false, 1, 0, 2, 0, 2},
    {1, "Tone", knob, kindLinear, kindLinear, false, 10.9f, 1, 12, 0, 1},
    {2, "InstVol", knob, kindLinear, kindLinear, false, 2, 1, 12, 0, 1},
    {3, "MicVol", knob, kindLinear, kindLinear, false, 2, 1, 12, 0, 1},
    {4, "Inst Mic", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {5, "Single Bridge", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {6, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "CabModel", whole, kindPlain, kindLinear, false, 36, 0, 4, 0, 1},
    {8, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// Mode has three steps here, 0 to 2, against four on amps 38 and 41, and again reaches the kernel
// as the plain step number. Tone runs from 1 to 12, so its default 10.9 becomes 9.9 / 11, or 0.9.
constexpr KnobOf<Calder57CustomVardenKernel> vardenKnobs[] = {
    {0, &Calder57CustomVardenKernel::setMode, Applied::truncated},
    {1, &Calder57CustomVardenKernel::setTone},
    {2, &Calder57CustomVardenKernel::setInstVolume},
    {3, &Calder57CustomVardenKernel::setMicVolume},
};
// Ids 4 and 5 are the two switches without a setter, 7 and 8 the cabinet and microphone choices.
// The list for amps 38 and 41 cannot stand in for this one: its id 6 is this amp's Bypass, and its
// ids 9 and 10 are not declared here.
constexpr int vardenPlaceholders[] = {4, 5, 7, 8};
// The constants for this amp say varden while row 40's class and type names say Ruduri, so the
// index is the surest way to match a recipe to its row.
constexpr KernelRecipe<Calder57CustomVardenKernel> varden{.knobs = vardenKnobs};

// Amp 41: the Rookley's controls on the higher-powered two-channel '57 amp.
constexpr ParameterRow tessaAmpParameters[] = {
    {0, "Mode", whole, kindPlain, kindPlain, false, 1, 0, 3, 0, 3},
    {1, "Presence", knob, kindLinear, kindLinear, false, 11, 1, 12, 0, 1},
    {2, "Bass", knob, kindLinear, kindLinear, false, 7.5f, 1, 12, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 10.5f, 1, 12, 0, 1},
    {4, "InstVol", knob, kindLinear, kindLinear, false, 2.5f, 1, 12, 0, 1},
    {5, "MicVol", knob, kindLinear, kindLinear, false, 4.5f, 1, 12, 0, 1},
    {6, "Inst Mic", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "Single Bridge", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {8, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {9, "CabModel", whole, kindPlain, kindLinear, false, 37, 0, 4, 0, 1},
    {10, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// The ids line up one for one with rookleyKnobs, which is what lets both amps share a placeholder
// list. The table still has to be separate because the member pointers belong to a different
// kernel class. The default Bass of 7.5 arrives as 6.5 / 11, about 0.591.
constexpr KnobOf<Calder57CustomTessaAmpKernel> tessaAmpKnobs[] = {
    {0, &Calder57CustomTessaAmpKernel::setMode, Applied::truncated},
    {1, &Calder57CustomTessaAmpKernel::setPresence},
    {2, &Calder57CustomTessaAmpKernel::setBass},
    {3, &Calder57CustomTessaAmpKernel::setTreble},
    {4, &Calder57CustomTessaAmpKernel::setInstVolume},
    {5, &Calder57CustomTessaAmpKernel::setMicVolume},
};
// Bound to the Tessa kernel in row 41. Pairing it with the Rookley kernel would not work, since
// the setters inside are members of the other class.
constexpr KernelRecipe<Calder57CustomTessaAmpKernel> tessaAmp{.knobs = tessaAmpKnobs};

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
// Only two of the thirteen declared parameters reach the kernel. Both use the 1 to 12 scale, so
// the default Tone of 7.2 arrives as 6.2 / 11, about 0.564, and Volume 6.3 as about 0.482.
constexpr KnobOf<CalderTindleKernel> tindleKnobs[] = {
    {0, &CalderTindleKernel::setTone},
    {1, &CalderTindleKernel::setVolume},
};
// The run of spare knobs, 2 to 9, is followed by 11 and 12 with a deliberate gap: 10 is Bypass,
// which row 7 names on its own. If a spare knob is given a setter, its id should move from here to
// tindleKnobs.
constexpr int tindlePlaceholders[] = {2, 3, 4, 5, 6, 7, 8, 9, 11, 12};
// With just two setters in the recipe, the spare knobs stay visible to the catalogue through
// tindleParameters but never pass through the model's knob list.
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
// The channel switch is passed as a zero-based number, so setChannel gets 0 for channel 1 and 1
// for channel 2. It is truncated to a whole number rather than turned into a flag, unlike the
// Bright and Dist switches elsewhere. Knobs here start at 0, so a default of 4.8 is simply 0.48,
// without the offset that the 1 to 12 amps need.
constexpr KnobOf<SilverTwelveKernel> silverKnobs[] = {
    {0, &SilverTwelveKernel::setChannel1Volume}, {1, &SilverTwelveKernel::setChannel1Bass},
    {2, &SilverTwelveKernel::setChannel1Treble}, {3, &SilverTwelveKernel::setChannel2Volume},
    {4, &SilverTwelveKernel::setChannel2Bass},   {5, &SilverTwelveKernel::setChannel2Treble},
    {6, &SilverTwelveKernel::setReverbDepth},    {7, &SilverTwelveKernel::setTremoloStrength},
    {8, &SilverTwelveKernel::setTremoloSpeed},   {9, &SilverTwelveKernel::setChannel, Applied::truncated},
};
// The array position is the switch value, so the printed channel number is one higher than the
// value behind it: 0 shows "CH. 1" and is the default.
constexpr const char* silverChannels[] = {"CH. 1", "CH. 2"};
// Id 9 is the Channel switch. If that parameter is renumbered, this entry, the knob table and the
// first six conditions must all follow.
constexpr ChoiceLabels silverLabels[] = {{9, silverChannels}};
// Channel 2's knobs do not belong here although they can be silent: they have setters and are
// handled by conditions, while a placeholder has no setter at all.
constexpr int silverPlaceholders[] = {11, 12};
// Channel 2's knobs play on channel 2; the tremolo's speed is heard once it has strength.
constexpr KnobCondition silverConditions[] = {
    {.id = 3, .whileId = 9, .whilePosition = 1.0f}, {.id = 4, .whileId = 9, .whilePosition = 1.0f},
    {.id = 5, .whileId = 9, .whilePosition = 1.0f}, {.id = 6, .whileId = 9, .whilePosition = 1.0f},
    {.id = 7, .whileId = 9, .whilePosition = 1.0f}, {.id = 8, .whileId = 9, .whilePosition = 1.0f},
    {.id = 8, .whileId = 7, .whilePosition = 1.0f},
};
// Tremolo Speed is the one knob with two conditions, one on the channel and one on Tremolo
// Strength. At the defaults, Channel and Tremolo Strength are both 0, so neither of them is met.
constexpr KernelRecipe<SilverTwelveKernel> silver{.knobs = silverKnobs};

// Amps 5 and 9: the American reverb combos, one circuit with each combo's numbers.
using Combo = CalderReverbComboKernel;
// Speed is heard at full intensity.
constexpr KnobCondition corvaneReverbConditions[] = {{.id = 5, .whileId = 6, .whilePosition = 1.0f}};
// Speed and Intensity are 4 and 5 here but 5 and 6 on the other combo, because this one has no Mid
// knob and the later ids move down by one. The position 1.0 means the end of the knob's travel,
// displayed as 10, and not the displayed value 1, which is its lowest setting.
constexpr KnobCondition vardenReverbConditions[] = {{.id = 4, .whileId = 5, .whilePosition = 1.0f}};

// Amp 5: Volume, Treble, Mid, Bass, Reverb, tremolo and the Bright switch.
constexpr ParameterRow corvaneReverbParameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 5.4f, 1, 10, 0, 1},
    {1, "Treble", knob, kindLinear, kindLinear, false, 5.1f, 1, 10, 0, 1},
    {2, "Mid", knob, kindLinear, kindLinear, false, 7, 1, 10, 0, 1},
    {3, "Bass", knob, kindLinear, kindLinear, false, 5.4f, 1, 10, 0, 1},
    {4, "Reverb", knob, kindLinear, kindLinear, false, 5.1f, 1, 10, 0, 0.316f},
    {5, "Speed", knob, kindLinear, kindLinear, false, 3.7f, 1, 10, 0, 1},
    {6, "Intensity", knob, kindLinear, kindLinear, false, 1, 1, 10, 0, 1},
    {7, "Bright", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {8, "knob8", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 5, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
// The Intensity knob drives setDepth. Reverb is scaled to a top of 0.316 instead of 1, so the
// default 5.1 arrives as 4.1 / 9 x 0.316, about 0.144. Intensity defaults to the bottom of its
// range, which gives a depth of 0, so the tremolo starts at no depth.
constexpr KnobOf<Combo> corvaneReverbKnobs[] = {
    {0, &Combo::setVolume}, {1, &Combo::setTreble}, {2, &Combo::setMid},   {3, &Combo::setBass},
    {4, &Combo::setReverb}, {5, &Combo::setSpeed},  {6, &Combo::setDepth}, {7, &Combo::setBright, Applied::flag},
};
// The two spare knobs and the cabinet and microphone choices have no setter. Bright, id 7, looks
// like one of the extras in the table but is live.
constexpr int corvaneReverbPlaceholders[] = {8, 9, 11, 12};
// Amps 5 and 9 run the same kernel class, so the numbers pointer is what makes this one the
// Corvane. The namespace prefix is needed: inside this file the bare name corvaneReverb is the
// recipe itself. The pointed-to set is referred to by address and has to remain available as long
// as the recipe.
constexpr KernelRecipe<Combo> corvaneReverb{.numbers = {&CalderReverbCombos::corvaneReverb},
                                            .knobs = corvaneReverbKnobs};

// Amp 9: Volume, Treble, Bass, Reverb and tremolo.
constexpr ParameterRow vardenReverbParameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 3.2f, 1, 10, 0, 1},
    {1, "Treble", knob, kindLinear, kindLinear, false, 3.7f, 1, 10, 0, 1},
    {2, "Bass", knob, kindLinear, kindLinear, false, 4.3f, 1, 10, 0, 1},
    {3, "Reverb", knob, kindLinear, kindLinear, false, 4.1f, 1, 10, 0, 0.316f},
    {4, "Speed", knob, kindLinear, kindLinear, false, 3.3f, 1, 10, 0, 1},
    {5, "Intensity", knob, kindLinear, kindLinear, false, 4.2f, 1, 10, 0, 1},
    {6, "knob6", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {7, "knob7", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {8, "knob8", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 9, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
// Id 2 is Bass here but Mid on amp 5, so the two tables must not be exchanged even though the
// kernel type would accept either. No entry uses setMid or setBright, so no control of this amp
// changes those two. The default Reverb of 4.1 arrives as 3.1 / 9 x 0.316, about 0.109.
constexpr KnobOf<Combo> vardenReverbKnobs[] = {
    {0, &Combo::setVolume}, {1, &Combo::setTreble}, {2, &Combo::setBass},
    {3, &Combo::setReverb}, {4, &Combo::setSpeed},  {5, &Combo::setDepth},
};
// Four spare knobs instead of amp 5's two, since this combo has neither Mid nor Bright. Bypass is
// 10 on both, so the gap in the list falls at the same place.
constexpr int vardenReverbPlaceholders[] = {6, 7, 8, 9, 11, 12};
// Both the number set and the knob table must be this combo's own. Mixing in one of amp 5's would
// still compile, because the kernel class is the same, and would give wrong control routing or the
// other amp's circuit values.
constexpr KernelRecipe<Combo> vardenReverb{.numbers = {&CalderReverbCombos::vardenReverb}, .knobs = vardenReverbKnobs};

// Amp 48: a small American head; "Cut" runs from full cut at 0 to none at 10.
constexpr ParameterRow wreckParameters[] = {
    {0, "Cut", "%1.1f", kindLinear, kindLinear, false, 3.6f, 0, 10, 1, 0},
    {1, "Bass", "%1.1f", kindLinear, kindLinear, false, 4.6f, 0, 10, 0, 0.9999f},
    {2, "Treble", knob, kindLinear, kindLinear, false, 7.5f, 0, 10, 0, 1},
    {3, "Volume", knob, kindLinear, kindLinear, false, 8, 0, 10, 0, 1},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {5, "CabModel", whole, kindPlain, kindLinear, false, 44, 0, 4, 0, 1},
    {6, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// Cut is reversed by its parameter row, whose engine range runs from 1 down to 0, so setCut gets
// 0.64 at the default 3.6. Inverting it again in the kernel would turn the knob around. Bass stops
// at 0.9999 rather than 1, so even at 10 the setter does not receive a full 1.
constexpr KnobOf<DrKZWreckKernel> wreckKnobs[] = {
    {0, &DrKZWreckKernel::setCut},
    {1, &DrKZWreckKernel::setBass},
    {2, &DrKZWreckKernel::setTreble},
    {3, &DrKZWreckKernel::setVolume},
};
// This amp has no spare knobs, so only the cabinet and microphone choices are listed. Bypass is 4
// and sits just before them.
constexpr int wreckPlaceholders[] = {5, 6};
// The reversed Cut and the shortened Bass range live in wreckParameters, not here. The recipe just
// says which setter gets the finished value.
constexpr KernelRecipe<DrKZWreckKernel> wreck{.knobs = wreckKnobs};

// Amp 8: the five-knob American head, knobs 1 to 12.
constexpr ParameterRow brolloParameters[] = {
    {0, "Presence", knob, kindLinear, kindLinear, false, 4.6f, 1, 12, 0, 1},
    {1, "Middle", knob, kindLinear, kindLinear, false, 10.5f, 1, 12, 0, 1},
    {2, "Bass", knob, kindLinear, kindLinear, false, 4.7f, 1, 12, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 4.9f, 1, 12, 0, 1},
    {4, "Volume", knob, kindLinear, kindLinear, false, 5.8f, 1, 12, 0, 1},
    {5, "knob5", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {6, "knob6", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {7, "knob7", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {8, "knob8", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 8, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
// The tone controls are numbered Middle, Bass, Treble, so the entries follow the ids and not the
// usual Bass, Middle, Treble order. With the 1 to 12 scale, the default Middle of 10.5 becomes
// about 0.864 and Volume 5.8 becomes 4.8 / 11, about 0.436.
constexpr KnobOf<CalderBrolloKernel> brolloKnobs[] = {
    {0, &CalderBrolloKernel::setPresence}, {1, &CalderBrolloKernel::setMiddle}, {2, &CalderBrolloKernel::setBass},
    {3, &CalderBrolloKernel::setTreble},   {4, &CalderBrolloKernel::setVolume},
};
// Knobs 5 to 9 are spare, 11 and 12 are the cabinet and microphone choices. Id 10 is missing
// because it is the bypass switch, spelled in lower case in this amp's table.
constexpr int brolloPlaceholders[] = {5, 6, 7, 8, 9, 11, 12};
// Used by row 8 only. The similarly named brollo53 recipe belongs to amp 44 and holds setters of a
// different class.
constexpr KernelRecipe<CalderBrolloKernel> brollo{.knobs = brolloKnobs};

// Amp 73: the six-knob American head, knobs 1 to 10.
constexpr ParameterRow qw500Parameters[] = {
    {1, "Drive", knob, kindLinear, kindLinear, false, 5.390625f, 1, 10, 0, 1},
    {2, "Volume", knob, kindLinear, kindLinear, false, 6.6f, 1, 10, 0, 1},
    {3, "Presence", knob, kindLinear, kindLinear, false, 2.03125f, 1, 10, 0, 1},
    {4, "Treble", knob, kindLinear, kindLinear, false, 2.734375f, 1, 10, 0, 1},
    {5, "Mid", knob, kindLinear, kindLinear, false, 4.0625f, 1, 10, 0, 1},
    {6, "Bass", knob, kindLinear, kindLinear, false, 4.921875f, 1, 10, 0, 1},
    {0, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "CabModel", whole, kindPlain, kindLinear, false, 67, 0, 4, 0, 1},
    {8, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
// Ids start at 1 because 0 is the Bypass switch on this amp, although that row is declared after
// the knobs. The scale is 1 to 10, so the divisor is 9: the default Volume of 6.6 arrives as 5.6 /
// 9, about 0.622.
constexpr KnobOf<CalderQW500Kernel> qw500Knobs[] = {
    {1, &CalderQW500Kernel::setDrive},  {2, &CalderQW500Kernel::setVolume}, {3, &CalderQW500Kernel::setPresence},
    {4, &CalderQW500Kernel::setTreble}, {5, &CalderQW500Kernel::setMid},    {6, &CalderQW500Kernel::setBass},
};
// Ids 7 and 8 are CabModel and MicModel. Id 0 must stay out of this list since row 73 uses it as
// bypassId.
constexpr int qw500Placeholders[] = {7, 8};
// All six setters are plain levels, with no switch or stepped control among them, so no entry asks
// for a conversion.
constexpr KernelRecipe<CalderQW500Kernel> qw500{.knobs = qw500Knobs};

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
// The tone ids run Treble, Bass, Middle, an order that differs from the other amps and has to
// match the parameter table. Knobs start at 0 here, so Gain1's default of 6.3 is 0.63. Reverb is
// capped at 0.316 as on the two combos, so its default 3.5 arrives as about 0.111.
constexpr KnobOf<CalderVelmiraKernel> velmiraKnobs[] = {
    {0, &CalderVelmiraKernel::setGain1},  {1, &CalderVelmiraKernel::setGain2},
    {2, &CalderVelmiraKernel::setTreble}, {3, &CalderVelmiraKernel::setBass},
    {4, &CalderVelmiraKernel::setMiddle}, {5, &CalderVelmiraKernel::setVolume},
    {6, &CalderVelmiraKernel::setReverb},
};
// Three spare knobs come first, then the cabinet and microphone choices. Reverb, id 6, is the last
// live knob before them.
constexpr int velmiraPlaceholders[] = {7, 8, 9, 11, 12};
// The lower ceiling on Reverb comes from its parameter row, so changing that range alters the
// sound without any change to this recipe.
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
// Input passes its step 0 to 3 as a whole number, and the default 2 selects the Vibrato channel.
// Bright uses flagWhenOne where the combos use flag, so the two conversions should not be swapped
// without checking what each does. Reverb spans the whole 0 to 1 here, so its default 2.9 arrives
// as 0.29, with no 0.316 ceiling.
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
// Ids 10 and 11 follow Bypass at 9. On the amps with twelve or more ids 10 is often Bypass itself,
// so this short list cannot be taken from one of them.
constexpr int orielPlaceholders[] = {10, 11};
// Row 43 attaches no conditions to this amp, so Speed is not tied to Intensity in the catalogue as
// it is on the two reverb combos.
constexpr KernelRecipe<Calder65OrielReverbKernel> oriel{.knobs = orielKnobs};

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
// Mode becomes a flag that is set at position 1, the one labelled "Bright" below. Each channel has
// its own volume, and both setters are fed whatever the Mode. The scale begins at 1, so the
// default Normal Volume of 1.2 is only 0.2 / 11, about 0.018, close to fully down.
constexpr KnobOf<Calder57CustomCorvaneAmpKernel> corvaneKnobs[] = {
    {0, &Calder57CustomCorvaneAmpKernel::setMode, Applied::flagWhenOne},
    {1, &Calder57CustomCorvaneAmpKernel::setNormalVolume},
    {2, &Calder57CustomCorvaneAmpKernel::setBrightVolume},
    {3, &Calder57CustomCorvaneAmpKernel::setBass},
    {4, &Calder57CustomCorvaneAmpKernel::setTreble},
    {5, &Calder57CustomCorvaneAmpKernel::setPresence},
};
// The order has to agree with the flag passed to setMode: position 0 leaves it clear and shows
// "Normal", position 1 sets it and shows "Bright".
constexpr const char* corvaneModes[] = {"Normal", "Bright"};
// Attached to id 0, the Mode switch. Bypass is also a two-position switch but is given no labels
// here.
constexpr ChoiceLabels corvaneLabels[] = {{0, corvaneModes}};
// Just the cabinet and microphone choices; every other id of this amp has a setter or is Bypass.
constexpr int corvanePlaceholders[] = {7, 8};
// This is the '57 amp of row 42. The corvaneReverb recipe of row 5 is a separate one on another
// kernel class, in spite of the shared name.
constexpr KernelRecipe<Calder57CustomCorvaneAmpKernel> corvane{.knobs = corvaneKnobs};

// Amp 44: the small two-knob '53 amp with its Version switch (declared first).
constexpr ParameterRow brollo53Parameters[] = {
    {2, "Version", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {0, "Volume", knob, kindLinear, kindLinear, false, 3, 1, 12, 0, 1},
    {1, "Tone", knob, kindLinear, kindLinear, false, 9.7f, 1, 12, 0, 1},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {4, "CabModel", whole, kindPlain, kindLinear, false, 40, 0, 4, 0, 1},
    {5, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// Entries go by id, so Version comes last here though it is the first row of the parameter table.
// The default Volume of 3 arrives as 2 / 11, about 0.182, and Tone 9.7 as 8.7 / 11, about 0.791.
constexpr KnobOf<Calder53BrolloKernel> brollo53Knobs[] = {
    {0, &Calder53BrolloKernel::setVolume},
    {1, &Calder53BrolloKernel::setTone},
    {2, &Calder53BrolloKernel::setVersion, Applied::flag},
};
// Position 0, the default, is "New" and leaves the version flag clear; position 1 is "Worn Out"
// and sets it.
constexpr const char* brollo53Versions[] = {"New", "Worn Out"};
// The 2 is Version's id and not its place in the table, which is first. Writing 0 here would put
// these names on the Volume knob.
constexpr ChoiceLabels brollo53Labels[] = {{2, brollo53Versions}};
// Ids 4 and 5 follow Bypass at 3, which row 44 names by itself.
constexpr int brollo53Placeholders[] = {4, 5};
// The recipe carries setVersion along with the two knobs, so the version can be changed like any
// other control while the model exists.
constexpr KernelRecipe<Calder53BrolloKernel> brollo53{.knobs = brollo53Knobs};

// One row per amp, joining its tables to the function that makes its model. In each row the
// declared ids split without overlap into knobs with a setter, placeholders and the bypassId; a
// new parameter must join one of these groups. CabId is also among the placeholders. Rows without
// conditions or labels leave those fields at their defaults, and the fields must be written in
// declaration order. Indices rise but have gaps, so an index is not an array position. Rows 53 and
// 70 share a typeName, while className differs for each row.
constexpr ModelRow rows[] = {
    {.index = 5,
     .className = "CalderCorvaneReverb",
     .typeName = "'65Corvane",
     .parameters = corvaneReverbParameters,
     .bypassId = 10,
     .cabId = 11,
     .placeholders = corvaneReverbPlaceholders,
     .conditions = corvaneReverbConditions,
     .make = &kernelModel<Combo, corvaneReverb>},
    {.index = 6,
     .className = "CalderVelmira",
     .typeName = "Velmira",
     .parameters = velmiraParameters,
     .bypassId = 10,
     .cabId = 11,
     .placeholders = velmiraPlaceholders,
     .make = &kernelModel<CalderVelmiraKernel, velmira>},
    {.index = 7,
     .className = "CalderTindle",
     .typeName = "Tindle",
     .parameters = tindleParameters,
     .bypassId = 10,
     .cabId = 11,
     .placeholders = tindlePlaceholders,
     .make = &kernelModel<CalderTindleKernel, tindle>},
    {.index = 8,
     .className = "CalderBrollo",
     .typeName = "'59Brollo",
     .parameters = brolloParameters,
     .bypassId = 10,
     .cabId = 11,
     .placeholders = brolloPlaceholders,
     .make = &kernelModel<CalderBrolloKernel, brollo>},
    {.index = 9,
     .className = "CalderRuduriReverb",
     .typeName = "RuduriReverb",
     .parameters = vardenReverbParameters,
     .bypassId = 10,
     .cabId = 11,
     .placeholders = vardenReverbPlaceholders,
     .conditions = vardenReverbConditions,
     .make = &kernelModel<Combo, vardenReverb>},
    {.index = 38,
     .className = "Calder57Rookley",
     .typeName = "Calder 57 Rookley",
     .parameters = rookleyParameters,
     .bypassId = 8,
     .cabId = 9,
     .placeholders = twoChannelPlaceholders,
     .make = &kernelModel<Calder57RookleyKernel, rookley>},
    {.index = 39,
     .className = "Calder57CustomPellin",
     .typeName = "Calder 57 CustomPellin",
     .parameters = pellinParameters,
     .bypassId = 2,
     .cabId = 3,
     .placeholders = pellinPlaceholders,
     .labels = pellinLabels,
     .make = &kernelModel<Calder57CustomPellinKernel, pellin>},
    {.index = 40,
     .className = "Calder57CustomRuduri",
     .typeName = "Calder 57 Custom Ruduri",
     .parameters = vardenParameters,
     .bypassId = 6,
     .cabId = 7,
     .placeholders = vardenPlaceholders,
     .make = &kernelModel<Calder57CustomVardenKernel, varden>},
    {.index = 41,
     .className = "Calder57CustomTessaAmp",
     .typeName = "Calder 57 Custom Tessa Amp",
     .parameters = tessaAmpParameters,
     .bypassId = 8,
     .cabId = 9,
     .placeholders = twoChannelPlaceholders,
     .make = &kernelModel<Calder57CustomTessaAmpKernel, tessaAmp>},
{.index = 42,
     .className = "Calder57CustomCorvaneAmp",
     .typeName = "Calder 57 Custom Corvane Amp",
     .parameters = corvaneParameters,
     .bypassId = 6,
     .cabId = 7,
     .placeholders = corvanePlaceholders,
     .labels = corvaneLabels,
     .make = &kernelModel<Calder57CustomCorvaneAmpKernel, corvane>},
        {.index = 43,
     .className = "Calder65OrielReverb",
     .typeName = "Calder 65 Oriel Reverb",
     .parameters = orielParameters,
     .bypassId = 9,
     .cabId = 10,
     .placeholders = orielPlaceholders,
     .make = &kernelModel<Calder65OrielReverbKernel, oriel>},
{.index = 44,
     .className = "Calder53Brollo",
     .typeName = "Calder 53 Brollo",
     .parameters = brollo53Parameters,
     .bypassId = 3,
     .cabId = 4,
     .placeholders = brollo53Placeholders,
     .labels = brollo53Labels,
     .make = &kernelModel<Calder53BrolloKernel, brollo53>},
        {.index = 48,
     .className = "DrKZWreck",
     .typeName = "Dr.K Z Wreck",
     .parameters = wreckParameters,
     .bypassId = 4,
     .cabId = 5,
     .placeholders = wreckPlaceholders,
     .make = &kernelModel<DrKZWreckKernel, wreck>},
    {.index = 53,
     .className = "RowanJC120",
     .typeName = "Rowan JC120",
     .parameters = rowanParameters,
     .bypassId = 11,
     .cabId = 12,
     .placeholders = jcPlaceholders,
     .conditions = rowanConditions,
     .make = &kernelModel<RowanJC120Kernel, rowan>},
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
    {.index = 70,
     .className = "JazzAmp120",
     .typeName = "Rowan JC120",
     .parameters = jazzParameters,
     .bypassId = 11,
     .cabId = 12,
     .placeholders = jcPlaceholders,
     .conditions = jazzConditions,
     .make = &kernelModel<JazzAmp120Kernel, jazz>},
    {.index = 73,
     .className = "CalderQW500",
     .typeName = "QW 500",
     .parameters = qw500Parameters,
     .bypassId = 0,
     .cabId = 7,
     .placeholders = qw500Placeholders,
     .make = &kernelModel<CalderQW500Kernel, qw500>},
};
} // namespace

// The rows have internal linkage, so other source files reach them through this function. The span
// does not own anything, but it stays valid for the whole run because the array is a constant with
// static storage.
std::span<const ModelRow> Catalogue::americanAmps()
{
    // The span takes its length from the array type, so adding or removing an amp needs no count
    // to be updated here.
    return rows;
}

} // namespace Models
