// The drive, fuzz and boost effects.
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/effects/drive/BigMuffKernel.h"
#include "dsp/effects/drive/BoltHM2Kernel.h"
#include "dsp/effects/drive/CalderMixtelKernel.h"
#include "dsp/effects/drive/CrusherKernel.h"
#include "dsp/effects/drive/DistortionKernel.h"
#include "dsp/effects/drive/FeedbackKernel.h"
#include "dsp/effects/drive/FullwaveOCDKernel.h"
#include "dsp/effects/drive/FuzzKernel.h"
#include "dsp/effects/drive/HaldenBoosterKernel.h"
#include "dsp/effects/drive/KVLODKernel.h"
#include "dsp/effects/drive/ScarlockKernel.h"
#include "dsp/effects/drive/TamberOverdriveKernel.h"
#include "dsp/effects/drive/TrebleBoosterKernel.h"
#include "dsp/effects/drive/TyranMoellerKernel.h"
#include "dsp/effects/drive/TyranMudhoneyKernel.h"
#include "dsp/effects/drive/VarroBoosterKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
using namespace Catalogue::RowFormats;

// Parameter tables and knob maps of the clip-and-tone drives, the fuzzes and the big fuzz.
// id, name, format, display kind, engine curve, switch, default, display range, engine range

// Effect 2: the tunable high-pass sets the character; 0 to 45 dB of drive.
constexpr ParameterRow distortionParameters[] = {
    {0, "Level", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {1, "Character", knob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {2, "Tone", knob, kindLinear, kindLinear, false, 2.3f, 0, 10, 0, 1},
    {3, "Gain", knob, kindLinear, kindLinear, false, 6.5f, 0, 10, 0, 1},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// Each entry pairs a parameter id with the kernel setter that receives its value. The link to the
// table is the id, not the position or the name. Bypass, id 4, has no entry here; the model row
// names it separately as bypassId.
constexpr KnobOf<DistortionKernel> distortionKnobs[] = {
    {0, &DistortionKernel::setLevel},
    {1, &DistortionKernel::setCharacter},
    {2, &DistortionKernel::setTone},
    {3, &DistortionKernel::setGain},
};
// One kernel class serves effects 2, 3 and 18, and these numbers set them apart. A span is added
// to its start: the high-pass reaches 40 + 760 = 800 Hz and the low-pass 1300 + 18700 = 20000 Hz.
// The recipe is later a template argument of kernelModel, so it must stay a compile-time constant
// at namespace scope.
constexpr KernelRecipe<DistortionKernel> distortion{.numbers = {.highpassHz = 40,
                                                                .highpassSpanHz = 760,
                                                                .lowpassHz = 1300,
                                                                .lowpassSpanHz = 18700,
                                                                .driveDb = 45},
                                                    .knobs = distortionKnobs};

// Effect 3: a fixed 980 Hz high-pass, a darker tone range and 0 to 38 dB of drive.
constexpr ParameterRow overdriveParameters[] = {
    {0, "Tone", knob, kindLinear, kindLinear, false, 4.5f, 0, 10, 0, 1},
    {1, "Gain", knob, kindLinear, kindLinear, false, 8.5f, 0, 10, 0, 1},
    {2, "Level", knob, kindLinear, kindLinear, false, 8, 0, 10, 0, 1},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// These are setters of the same kernel as effect 2, but under other ids: Tone is 0 here and 2
// there, so the two lists cannot be swapped. setCharacter is left unbound, as this table has no
// such knob.
constexpr KnobOf<DistortionKernel> overdriveKnobs[] = {
    {0, &DistortionKernel::setTone},
    {1, &DistortionKernel::setGain},
    {2, &DistortionKernel::setLevel},
};
// A span of 0 pins the high-pass to its start, whatever the character setting. The low-pass tops
// out at 450 + 2550 = 3000 Hz, far below the 20000 Hz of effect 2.
constexpr KernelRecipe<DistortionKernel> overdrive{.numbers = {.highpassHz = 980,
                                                               .highpassSpanHz = 0,
                                                               .lowpassHz = 450,
                                                               .lowpassSpanHz = 2550,
                                                               .driveDb = 38},
                                                   .knobs = overdriveKnobs};

// Effect 18: a fixed 600 Hz high-pass, the darkest tone range and 0 to 40 dB of drive.
constexpr ParameterRow calderOverdriveParameters[] = {
    {0, "Level", knob, kindLinear, kindLinear, false, 8, 0, 10, 0, 1},
    {1, "Tone", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {2, "Distortion", knob, kindLinear, kindLinear, false, 9.1f, 0, 10, 0, 1},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// The knob labelled "Distortion" is bound to setGain. Labels are display text and need not match
// the setter, so follow the id when tracing a knob.
constexpr KnobOf<DistortionKernel> calderOverdriveKnobs[] = {
    {0, &DistortionKernel::setLevel},
    {1, &DistortionKernel::setTone},
    {2, &DistortionKernel::setGain},
};
// The low-pass ends at 200 + 1800 = 2000 Hz, against 3000 Hz for effect 3. The full 40 dB of drive
// is a hundredfold gain in amplitude.
constexpr KernelRecipe<DistortionKernel> calderOverdrive{.numbers = {.highpassHz = 600,
                                                                     .highpassSpanHz = 0,
                                                                     .lowpassHz = 200,
                                                                     .lowpassSpanHz = 1800,
                                                                     .driveDb = 40},
                                                         .knobs = calderOverdriveKnobs};

// Effect 1: a 500 Hz low-pass, 40 dB of drive and an asymmetric clip: the negative half follows
// sin(πx/2) down to -1, the positive half is cut hard at 0.6 (sampled over [-1, 0.6] in steps of 0.1).
constexpr float fuzzCurve[] = {
    -1.0f,         -0.987688363f, -0.95105654f,  -0.891006529f, -0.809017062f, -0.707106769f,
    -0.587785244f, -0.453990549f, -0.309017003f, -0.156434476f, 0.0f,          0.1f,
    0.2f,          0.3f,          0.4f,          0.5f,          0.6f,
};
constexpr ParameterRow fuzzParameters[] = {
    {0, "Drive", knob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {1, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// Effects 1 and 36 share this list, so ids 0 and 1 have to be drive and volume in both tables,
// although effect 36 labels id 0 "Fuzz". Changing an id here changes both effects.
constexpr KnobOf<FuzzKernel> fuzzKnobs[] = {
    {0, &FuzzKernel::setDrive},
    {1, &FuzzKernel::setVolume},
};
// The curve limits and the sample count belong together: 17 samples make 16 steps across 1.6,
// which is 0.1 a step, and the zero sits at index 10. Adding a sample without moving a limit would
// stretch the curve and shift that zero. Bias and DC block are not set here, so they keep the
// defaults of the numbers type.
constexpr KernelRecipe<FuzzKernel> fuzz{.numbers = {.input = FuzzKernel::InputFilter::onePoleLowpass,
                                                    .inputHz = 500,
                                                    .driveDb = 40,
                                                    .curve = fuzzCurve,
                                                    .curveMin = -1,
                                                    .curveMax = 0.6f},
                                        .knobs = fuzzKnobs};

// Effect 36: a -28 dB treble cut, 35 dB of drive and a 0.21 bias into a measured curve sampled
// over [-1, 1] in steps of 0.025; a 20 Hz high-pass removes the offset the bias leaves.
constexpr float fuzzFaceCurve[] = {
    -0.757871389f, -0.754492521f, -0.750661671f, -0.746589422f, -0.7424438f,    -0.738220274f, -0.733815014f,
    -0.728853226f, -0.722926021f, -0.715691328f, -0.706956923f, -0.696855903f,  -0.685628176f, -0.673679173f,
    -0.661437988f, -0.649219871f, -0.637272418f, -0.625558674f, -0.613931f,     -0.602163494f, -0.589982271f,
    -0.577216923f, -0.563601613f, -0.548901379f, -0.532874227f, -0.515255988f,  -0.495922208f, -0.474748194f,
    -0.451798707f, -0.427304596f, -0.401568502f, -0.374943107f, -0.3474527f,    -0.318771511f, -0.288119495f,
    -0.254289597f, -0.215967506f, -0.171846807f, -0.1211178f,   -0.0637228191f, 0.0f,          0.0670963824f,
    0.136854306f,  0.206833094f,  0.275479615f,  0.34205851f,   0.406647086f,   0.470057189f,  0.533349514f,
    0.597311199f,  0.661999404f,  0.72637701f,   0.788467228f,  0.845647514f,   0.895239711f,  0.935168087f,
    0.964377105f,  0.983189225f,  0.993158221f,  0.996699929f,  0.996552527f,   0.995104611f,  0.994071186f,
    0.994242311f,  0.995572209f,  0.997485816f,  0.999163628f,  1.0f,           0.999759614f,  0.998631895f,
    0.997136176f,  0.995818675f,  0.995147824f,  0.995308816f,  0.996182024f,   0.997440279f,  0.998599172f,
    0.999289274f,  0.999316216f,  0.998722911f,  0.997780025f,
};
constexpr ParameterRow fuzzFaceParameters[] = {
    {0, "Fuzz", knob, kindLinear, kindLinear, false, 6.7f, 0, 10, 0, 1},
    {1, "Volume", knob, kindLinear, kindLinear, false, 4.9f, 0, 10, 0, 1},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// The 81 samples make 80 steps of 0.025, with the zero at index 40. With the 0.21 bias a silent
// input lands between the samples for 0.2 and 0.225, which are 0.533 and 0.597, so the output
// would rest above half scale without the DC block. Raising the bias moves that resting point and
// makes the clipping more uneven. The knob list is the one of effect 1.
constexpr KernelRecipe<FuzzKernel> fuzzFace{.numbers = {.input = FuzzKernel::InputFilter::biquadHighShelf,
                                                        .inputHz = 2500,
                                                        .inputDb = -28,
                                                        .inputSlope = 0.3f,
                                                        .driveDb = 35,
                                                        .bias = 0.21f,
                                                        .curve = fuzzFaceCurve,
                                                        .curveMin = -1,
                                                        .curveMax = 1,
                                                        .dcBlockHz = 20},
                                            .knobs = fuzzKnobs};

// Effect 34: the big fuzz.
constexpr ParameterRow bigMuffParameters[] = {
    {0, "Sustain", knob, kindLinear, kindLinear, false, 6.4f, 0, 10, 0, 1},
    {1, "Tone", knob, kindLinear, kindLinear, false, 4.5f, 0, 10, 0, 1},
    {2, "Volume", knob, kindLinear, kindLinear, false, 4.2f, 0, 10, 0, 1},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<BigMuffKernel> bigMuffKnobs[] = {
    {0, &BigMuffKernel::setSustain},
    {1, &BigMuffKernel::setTone},
    {2, &BigMuffKernel::setVolume},
};
// Only the knobs are given. Members left out of a designated initializer take their defaults, so
// this recipe adds no numbers of its own, unlike those of the two kernels above that serve several
// effects.
constexpr KernelRecipe<BigMuffKernel> bigMuff{.knobs = bigMuffKnobs};

// Parameter tables and knob maps of the metal distortion, the two-stage overdrives and the mixing drive.
// id, name, format, display kind, engine curve, switch, default, display range, engine range

constexpr ParameterRow boltHM2Parameters[] = {
    {0, "Dist", knob, kindLinear, kindLinear, false, 5.6f, 0, 10, 0, 1},
    {1, "Color L", knob, kindLinear, kindLinear, false, 4.9f, 0, 10, 0, 1},
    {2, "Color H", knob, kindLinear, kindLinear, false, 6.6f, 0, 10, 0, 1},
    {3, "Level", knob, kindLinear, kindLinear, false, 4.7f, 0, 10, 0, 1},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// The labels "Color L" and "Color H" go to the low and high colour setters. All four values arrive
// on a 0 to 1 scale: the default "Dist" of 5.6 becomes 0.56.
constexpr KnobOf<BoltHM2Kernel> boltHM2Knobs[] = {
    {0, &BoltHM2Kernel::setDist},
    {1, &BoltHM2Kernel::setColorLow},
    {2, &BoltHM2Kernel::setColorHigh},
    {3, &BoltHM2Kernel::setLevel},
};
constexpr KernelRecipe<BoltHM2Kernel> boltHM2{.knobs = boltHM2Knobs};

// Declared with "Tone" first.
constexpr ParameterRow tamberOverdriveParameters[] = {
    {2, "Tone", knob, kindLinear, kindLinear, false, 9.6f, 0, 10, 0, 1},
    {0, "Crunch", knob, kindLinear, kindLinear, false, 8.3f, 0, 10, 0, 1},
    {1, "Level", knob, kindLinear, kindLinear, false, 7.8f, 0, 10, 0, 1},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// This list runs by id while the table starts with id 2. The order in one need not follow the
// other, because an entry finds its row by id; only a changed id would break the link.
constexpr KnobOf<TamberOverdriveKernel> tamberOverdriveKnobs[] = {
    {0, &TamberOverdriveKernel::setCrunch},
    {1, &TamberOverdriveKernel::setLevel},
    {2, &TamberOverdriveKernel::setTone},
};
constexpr KernelRecipe<TamberOverdriveKernel> tamberOverdrive{.knobs = tamberOverdriveKnobs};

// Both knobs start at 5 on a dial of 0 to 10, which is 0.5 in engine terms, the middle of the
// range.
constexpr ParameterRow kvlodParameters[] = {
    {0, "Texture", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Balance", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// Neither setter is named after its label: "Texture", id 0, goes to storeKernelFloatSetting and
// "Balance", id 1, to setPedalPosition. Both take a plain value, so swapping the two ids would
// still compile and would silently exchange the knobs.
constexpr KnobOf<KVLODKernel> kvlodKnobs[] = {
    {0, &KVLODKernel::storeKernelFloatSetting},
    {1, &KVLODKernel::setPedalPosition},
};
constexpr KernelRecipe<KVLODKernel> kvlod{.knobs = kvlodKnobs};

// The bypass is not the last row here: ids 5 to 7 follow it. The model row therefore has to name
// id 4 itself, and the bypass cannot be found by taking the highest id.
constexpr ParameterRow tyranMoellerParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 8.5f, 0, 10, 0, 1},
    {1, "Tone", knob, kindLinear, kindLinear, false, 7.3f, 0, 10, 0, 1},
    {2, "Mix", knob, kindLinear, kindLinear, false, 8.8f, 0, 10, 0, 1},
    {3, "Level", knob, kindLinear, kindLinear, false, 4.9f, 0, 10, 0, 1},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {5, "Voice", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {6, "Boost", knob, kindLinear, kindLinear, false, 5.9f, 0, 10, 0, 1},
    {7, "Boost Active", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
// The two switches carry an explicit mode, while the plain knobs leave it at its default. The
// modes differ: "Voice" uses flag and "Boost Active" uses flagWhenOne, so do not copy one entry
// over the other. Id 4 is skipped because it is the bypass.
constexpr KnobOf<TyranMoellerKernel> tyranMoellerKnobs[] = {
    {0, &TyranMoellerKernel::setGain},
    {1, &TyranMoellerKernel::setTone},
    {2, &TyranMoellerKernel::setMix},
    {3, &TyranMoellerKernel::setLevel},
    {5, &TyranMoellerKernel::setVoice, Applied::flag},
    {6, &TyranMoellerKernel::setBoost},
    {7, &TyranMoellerKernel::setBoostActive, Applied::flagWhenOne},
};
// "Boost Active" starts at 0, so at the defaults turning "Boost" changes nothing in the sound.
// Anything that compares the output at two boost settings must first put id 7 at its upper end.
constexpr KnobCondition tyranMoellerConditions[] = {{.id = 6, .whileId = 7, .whilePosition = 1.0f}}; // boost when active
constexpr KernelRecipe<TyranMoellerKernel> tyranMoeller{.knobs = tyranMoellerKnobs};

// Parameter tables and knob maps of the boosters, the crusher and the blending bass drive.
// id, name, format, display kind, engine curve, switch, default, display range, engine range

constexpr ParameterRow haldenBoosterParameters[] = {
    {0, "Level", knob, kindLinear, kindLinear, false, 10, 0, 25, 0, 25},
    {1, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// Display and engine range are both 0 to 25, so the setter receives the displayed number as
// decibels, not a fraction. The default of 10 dB is an amplitude factor of about 3.16. Narrowing
// the engine range to 0 to 1, as most knobs have it, would leave the boost at 1 dB at the most.
constexpr KnobOf<HaldenBoosterKernel> haldenBoosterKnobs[] = {{0, &HaldenBoosterKernel::setGainDb}};
constexpr KernelRecipe<HaldenBoosterKernel> haldenBooster{.knobs = haldenBoosterKnobs};

constexpr ParameterRow varroBoosterParameters[] = {
    {0, "Level", knob, kindLinear, kindLinear, false, 16, 0, 20, 0, 20},
    {1, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// This level is in decibels too, with equal display and engine ranges of 0 to 20. The default of
// 16 dB multiplies the amplitude by about 6.3, and the full 20 dB by 10.
constexpr KnobOf<VarroBoosterKernel> varroBoosterKnobs[] = {{0, &VarroBoosterKernel::setLevelDb}};
constexpr KernelRecipe<VarroBoosterKernel> varroBooster{.knobs = varroBoosterKnobs};

// The second "Decade" (id 3) is declared but reaches nothing.
constexpr ParameterRow trebleBoosterParameters[] = {
    {0, "Volume", "%1.1f", kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Decade", nullptr, kindPlain, kindPlain, false, 0, 0, 2, 0, 2},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {3, "Decade", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
};
// "Decade" is a choice among whole positions, so it is applied truncated. Its engine range is 0 to
// 2, the same as the display range, which keeps position 1 at 1; a range of 0 to 1 would turn it
// into 0.5, and truncation would make that 0.
constexpr KnobOf<TrebleBoosterKernel> trebleBoosterKnobs[] = {
    {0, &TrebleBoosterKernel::setVolume},
    {1, &TrebleBoosterKernel::setDecade, Applied::truncated},
};
// Id 3 has a table row but no knob entry. Listing it here lets the model row declare it as a
// placeholder. If the id is ever bound to a setter, take it out of this list.
constexpr int trebleBoosterPlaceholders[] = {3};
// The position is the index: 0 shows "70s", which is also the default, and 2 shows "90s". The
// count has to match the table's range of 0 to 2. The parameter's own number format is null, so
// these names are its text.
constexpr const char* decadeNames[] = {"70s", "80s", "90s"};
// The label set belongs to id 1, the first "Decade". The second row of that name has id 3 and its
// own number format, and gets no labels.
constexpr ChoiceLabels trebleBoosterLabels[] = {{1, decadeNames}};
constexpr KernelRecipe<TrebleBoosterKernel> trebleBooster{.knobs = trebleBoosterKnobs};

// The defaults of "Gain" and "Out" are the kernel's starting gains in dB, computed at start-up.
const ParameterRow crusherParameters[] = {
    {0, "Cutoff", "%02.0f", kindFrequency, kindFrequency, false, 14467.883f, 20, 20000, 20, 20000},
    {1, "Decim", "%1.0f", kindLinear, kindLinear, false, 1, 1, 16, 1, 16},
    {2, "Gain", knob, kindLinear, kindLinear, false, QN::ZRB::TK::gainToDb(CrusherKernel::defaultGain), -40, 40,
     -40, 40},
    {3, "Out", knob, kindLinear, kindLinear, false, QN::ZRB::TK::gainToDb(CrusherKernel::defaultOutputGain), -40,
     40, -40, 40},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// Decimation is truncated to a whole factor, so a setting of 2.9 acts as 2, and the table's lower
// limit of 1 keeps it from reaching 0. Gain and output go in as decibels: their range of -40 to 40
// is an amplitude factor of 0.01 to 100.
constexpr KnobOf<CrusherKernel> crusherKnobs[] = {
    {0, &CrusherKernel::setCutoff},
    {1, &CrusherKernel::setDecimation, Applied::truncated},
    {2, &CrusherKernel::setGainDb},
    {3, &CrusherKernel::setOutputDb},
};
// The recipe can be constexpr although the parameter table is not, since it refers only to the
// knob list and never to the computed defaults.
constexpr KernelRecipe<CrusherKernel> crusher{.knobs = crusherKnobs};

constexpr ParameterRow calderMixtelParameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 6.3f, 0, 10, 0, 1},
    {1, "Sustain", knob, kindLinear, kindLinear, false, 3.1f, 0, 10, 0, 1},
    {2, "Blend", knob, kindLinear, kindLinear, false, 6.7f, 0, 10, 0, 1},
    {3, "Tone", knob, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {4, "Tone Boost", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {5, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// The four knobs arrive as fractions, the default "Blend" of 6.7 as 0.67, while "Tone Boost" is a
// switch and is applied as a flag. That switch starts at 1, so the default "Tone" of 2 is heard
// with the boost on.
constexpr KnobOf<CalderMixtelKernel> calderMixtelKnobs[] = {
    {0, &CalderMixtelKernel::setVolume},
    {1, &CalderMixtelKernel::setSustain},
    {2, &CalderMixtelKernel::setBlend},
    {3, &CalderMixtelKernel::setTone},
    {4, &CalderMixtelKernel::setToneBoost, Applied::flag},
};
constexpr KernelRecipe<CalderMixtelKernel> calderMixtel{.knobs = calderMixtelKnobs};

// Parameter tables and knob maps of the voicing stomp, the op-amp and full-wave drives and the feedback
// effect.

// Effect 61: the held-note feedback: its tone follows the played note and holds it while "Feedback" is on.
using QN::ZRB::FX::VN3::FeedbackKernel;
// The three odd-looking defaults are exact multiples of 10/128: 89, 59 and 93 of them. Binary
// floats hold them without rounding, so keep all the digits when editing; 6.95 would be a slightly
// different setting.
constexpr ParameterRow feedbackParameters[] = {
    {0, "Level", knob, kindLinear, kindLinear, false, 6.953125f, 0, 10, 0, 1},
    {1, "Tone", knob, kindLinear, kindLinear, false, 4.609375f, 0, 10, 0, 1},
    {2, "Dist", knob, kindLinear, kindLinear, false, 7.265625f, 0, 10, 0, 1},
    {3, "Overtone", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {4, "Feedback", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {5, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// "Overtone" goes through storeKernelFloatSetting. "Feedback" is a switch and is applied as a
// flag, while the other entries use the default mode.
constexpr KnobOf<FeedbackKernel> feedbackKnobs[] = {
    {0, &FeedbackKernel::setLevel}, {1, &FeedbackKernel::setTone}, {2, &FeedbackKernel::setDist},
    {3, &FeedbackKernel::storeKernelFloatSetting}, {4, &FeedbackKernel::setFeedback, Applied::flag}};
// The overtone is heard in the held tone only.
constexpr KnobCondition feedbackConditions[] = {{.id = 3, .whileId = 4, .whilePosition = 1.0f}};
constexpr KernelRecipe<FeedbackKernel> feedback{.knobs = feedbackKnobs};

// Effect 74: the voicing stomp. "Target" and id 10 reach nothing; the six pickup switches select the
// combination, heard only while "Pickup" names a source guitar to be voiced (single-coil here).
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow scarlockParameters[] = {
    {2, "Volume", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {0, "Target", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {1, "Pickup", nullptr, kindPlain, kindPlain, false, 1, 0, 2, 0, 2},
    {10, "", whole, kindLinear, kindLinear, false, 0, 0, 1, 0, 1},
    {4, "Neck", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {5, "Mid", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {6, "Bridge", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {7, "Phase", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {8, "Phase", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {9, "Phase", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
using Scarlock = ScarlockKernel;
using PickupSwitch = PickupSwitches::Switch;
// One member template serves six switches. Each instantiation is a separate function with its own
// address, so the switch is fixed at compile time and the setter needs only the value. Ids 4 to 6
// are neck, middle and bridge, and 7 to 9 their phases in the same order. The three phase rows
// share one label, so only the id tells them apart.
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
// Id 0 is "Target" and id 10 the row without a name. Both have table rows, and neither appears in
// the knob list above.
constexpr int scarlockPlaceholders[] = {0, 10};
// Position 0 of "Pickup" is its first choice, the single-coil. "Pickup" starts at 1, so at the
// defaults none of the six switches is heard. Id 7 is listed twice because it needs two things at
// once: the single-coil source and the neck switched on, which starts off. Middle and bridge start
// on, so their phases need only the source.
constexpr KnobCondition scarlockConditions[] = {
    {.id = 4, .whileId = 1, .whilePosition = 0}, {.id = 5, .whileId = 1, .whilePosition = 0},
    {.id = 6, .whileId = 1, .whilePosition = 0}, {.id = 7, .whileId = 1, .whilePosition = 0},
    {.id = 7, .whileId = 4, .whilePosition = 1}, // the neck's phase with the neck on
    {.id = 8, .whileId = 1, .whilePosition = 0}, {.id = 9, .whileId = 1, .whilePosition = 0},
};
// The order gives the meaning: index 0 has to stay the single-coil, since the conditions above
// wait for position 0. The default of 1 shows the second name. A further name would also need a
// wider range in the "Pickup" row.
constexpr const char* scarlockPickups[] = {"SingleCoil", "KQ", "Humbucker"};
constexpr ChoiceLabels scarlockLabels[] = {{1, scarlockPickups}};
constexpr KernelRecipe<Scarlock> scarlock{.knobs = scarlockKnobs};

using QN::ZRB::FX::VN3::FullwaveOCDKernel;
using QN::ZRB::FX::VN3::TyranMudhoneyKernel;

// Effect 90: the op-amp drive.
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow mudhoneyParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 6.09375f, 0, 10, 0, 1},
    {1, "Tone", knob, kindLinear, kindLinear, false, 7.265625f, 0, 10, 0, 1},
    {2, "Level", knob, kindLinear, kindLinear, false, 9.609375f, 0, 10, 0, 1},
    {3, "Boost", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// "Boost" is the one switch among these and is applied as a flag. The table's fractional defaults
// are multiples of 10/128, 78, 93 and 123 of them, and reach the setters as fractions of 1: the
// level of 9.609375 becomes 0.9609375.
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
// "Mode" is applied with flagWhenOne, like "Boost Active" of effect 33, and not with the plain
// flag used by "Boost" of effect 90. The three knobs keep the default mode.
constexpr KnobOf<FullwaveOCDKernel> fullwaveKnobs[] = {
    {0, &FullwaveOCDKernel::setTone},
    {1, &FullwaveOCDKernel::setVolume},
    {2, &FullwaveOCDKernel::setDrive},
    {3, &FullwaveOCDKernel::setMode, Applied::flagWhenOne},
};
// Index 0 is "LP" and index 1 "HP", so the default of 1 shows "HP". Swapping the names would
// change only the text, not the sound, and the display would then name the wrong voicing.
constexpr const char* fullwaveModeTexts[] = {"LP", "HP"};
// The id has to be that of "Mode". Unlike the other labelled parameters here, this one also has a
// number format in its row.
constexpr ChoiceLabels fullwaveLabels[] = {{3, fullwaveModeTexts}};
constexpr KernelRecipe<FullwaveOCDKernel> fullwave{.knobs = fullwaveKnobs};

// Rows stand in groups and not in order of index, so an effect must be found by .index and never
// by its place. bypassId has to repeat the id of the table's "Bypass" row. Effects 74 and 75 have
// a bypass default of 0 and start engaged; the others start bypassed. The array is constexpr even
// though the crusher's table is filled at start-up, because a row refers to the table without
// reading it. Static initializers in other translation units must not rely on those crusher
// defaults yet.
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
    {.index = 1,
     .className = "Fuzz",
     .typeName = "Fuzz",
     .parameters = fuzzParameters,
     .bypassId = 2,
     .make = &kernelModel<FuzzKernel, fuzz>},
    {.index = 36,
     .className = "FuzzFace",
     .typeName = "FuzzAge",
     .parameters = fuzzFaceParameters,
     .bypassId = 2,
     .make = &kernelModel<FuzzKernel, fuzzFace>},
    {.index = 34,
     .className = "BigMuff",
     .typeName = "Big Pig",
     .parameters = bigMuffParameters,
     .bypassId = 3,
     .make = &kernelModel<BigMuffKernel, bigMuff>},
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
    {.index = 53,
     .className = "HaldenBooster",
     .typeName = "Booster",
     .parameters = haldenBoosterParameters,
     .bypassId = 1,
     .make = &kernelModel<HaldenBoosterKernel, haldenBooster>},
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
    {.index = 58,
     .className = "Crusher",
     .typeName = "Crusher",
     .parameters = crusherParameters,
     .bypassId = 4,
     .make = &kernelModel<CrusherKernel, crusher>},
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
    {.index = 61,
     .className = "Feedback",
     .typeName = "Feedback",
     .parameters = feedbackParameters,
     .bypassId = 5,
     .conditions = feedbackConditions,
     .make = &kernelModel<FeedbackKernel, feedback>},
};
} // namespace

// Hands out a view of the rows and copies nothing. The array has static storage, so the span stays
// valid for the life of the program and the caller has nothing to free.
std::span<const ModelRow> Catalogue::driveEffects()
{
    // The span takes its length from the array type, so a new row shows up here without a count to
    // update.
    return rows;
}

} // namespace Models
