// The bass and acoustic amps.
#include "dsp/amps/bass-acoustic/acoustic/AcousticSolidStateFreeKernel.h"
#include "dsp/amps/bass-acoustic/acoustic360/Acoustic360Kernel.h"
#include "dsp/amps/bass-acoustic/acoustic/AcousticSolidStateFullKernel.h"
#include "dsp/amps/bass-acoustic/acoustic/AcousticTubeKernel.h"
#include "dsp/amps/bass-acoustic/ambler/AmblerB15WKernel.h"
#include "dsp/amps/bass-acoustic/ambler/AmblerSVT4ProKernel.h"
#include "dsp/amps/bass-acoustic/gw150/GW150MBKernel.h"
#include "dsp/amps/bass-acoustic/heritage/AmblerB15HeritageKernel.h"
#include "dsp/amps/bass-acoustic/kvl/KVL500Kernel.h"
#include "dsp/amps/bass-acoustic/kvl/KVLCLKernel.h"
#include "dsp/amps/bass-acoustic/qv1200/QV1200Kernel.h"
#include "dsp/amps/bass-acoustic/trellis/TrellisArdenAH250Kernel.h"
#include "dsp/amps/bass-acoustic/tubebass/AmblerSVTVRKernel.h"
#include "dsp/amps/bass-acoustic/tubebass/AmblerV4BRKernel.h"
#include "dsp/effects/delay/TapeEchoKernel.h"
#include "dsp/effects/modulation/FlangerKernel.h"
#include "dsp/effects/reverb/hv4/HallReverb.h"
#include "dsp/effects/reverb/hv4/RoomReverb.h"
#include "dsp/effects/reverb/hv4/VNSpringReverb.h"
#include "dsp/engine/ParameterDescriptor.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

#include <array>
#include <memory>

namespace Models
{
namespace
{
// The all-tube bass head and the default bass amp, one kernel class each with its own panel.
namespace KVLRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::GW150MBKernel;
using QN::ZRB::FX::VN3::KVL500Kernel;
using QN::ZRB::FX::VN3::KVLCLKernel;

// Amp 64: "Freq" selects the mid's centre from five, shown 1 to 5.
constexpr ParameterRow kvlclParameters[] = {
    {0, "UltraHi", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {1, "UltraLo", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {2, "Bass", knob, kindLinear, kindLinear, false, 5.078125f, 0, 10, 0, 1},
    {3, "Mid", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {4, "Freq", nullptr, kindLinear, kindLinear, false, 2, 0, 4, 0, 1},
    {5, "Treble", knob, kindLinear, kindLinear, false, 5.703125f, 0, 10, 0, 1},
    {6, "Master", knob, kindLinear, kindLinear, false, 4.921875f, 0, 10, 0, 1},
    {7, "Gain", knob, kindLinear, kindLinear, false, 5.234375f, 0, 10, 0, 1},
    {8, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {9, "CabModel", whole, kindPlain, kindLinear, false, 59, 0, 4, 0, 1},
    {10, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
// Each entry ties a parameter id to the kernel setter it drives, and the optional third field
// names how the value is adapted on the way. The "Freq" row maps its shown 0 to 4 onto an engine 0
// to 1, so the selector needs the factor of four back: the default 2 becomes 0.5 and then 2 again.
// Rounding matters here, because a value a hair under 0.75 would drop to position 2 instead of 3
// if it were truncated.
constexpr KnobOf<KVLCLKernel> kvlclKnobs[] = {
    {0, &KVLCLKernel::setUltraHigh, Applied::flag},
    {1, &KVLCLKernel::setUltraLow, Applied::flag},
    {2, &KVLCLKernel::setBass},
    {3, &KVLCLKernel::setMid},
    {4, &KVLCLKernel::setMidFrequency, Applied::quadrupledRounded},
    {5, &KVLCLKernel::setTreble},
    {6, &KVLCLKernel::setMaster},
    {7, &KVLCLKernel::setGain},
};
// Ids listed here are rows of the panel with no setter in the knob table. Bypass (8) has no setter
// either, but it is named through bypassId in the model row, so it stays out of this list.
constexpr int kvlclPlaceholders[] = {9, 10};
// Indexed by selector position, so the text is one higher than the position: the default position
// 2 reads "3". The list needs five entries to cover positions 0 to 4.
constexpr const char* kvlclCentres[] = {"1", "2", "3", "4", "5"};
// The 4 is the id of "Freq", not the number of labels; it has to follow the row if the panel is
// renumbered.
constexpr ChoiceLabels kvlclLabels[] = {{4, kvlclCentres, true}};
// The centre is heard with the mid off its flat middle.
constexpr KnobCondition kvlclConditions[] = {{.id = 4, .whileId = 3, .whilePosition = 1.0f}};
// The recipe is passed as a template argument to kernelModel in the model rows at the end, so it
// and the knob table it names must stay compile-time constants. The conditions, labels and
// placeholders are not part of it; they go into the model row directly.
constexpr KernelRecipe<KVLCLKernel> kvlcl{.knobs = kvlclKnobs};

// Amp 4: "Mid Freq." reaches the selector truncated (its top position only at the knob's end); "knob8"
// and "knob9" reach no sound.
constexpr ParameterRow bassParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 4.9f, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {2, "Mid", knob, kindLinear, kindLinear, false, 6.2f, 0, 10, 0, 1},
    {3, "Mid Freq.", knob, kindLinear, kindLinear, false, 6.3f, 0, 10, 0, 4},
    {4, "Treble", knob, kindLinear, kindLinear, false, 8.8f, 0, 10, 0, 1},
    {5, "Volume", knob, kindLinear, kindLinear, false, 7.9f, 0, 10, 0, 1},
    {6, "Lo", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "Hi", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {8, "knob8", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 23, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
// Drives the same kernel class as amp 64 through a different panel, so the ids do not carry over:
// id 0 is the gain here and the ultra high switch there. "Volume" lands on setMaster, and "Lo" and
// "Hi" are the ultra low and ultra high switches. "Mid Freq." arrives on an engine range of 0 to 4
// and therefore needs no factor: the default 6.3 of 10 gives 2.52, which truncates to position 2.
constexpr KnobOf<KVLCLKernel> bassKnobs[] = {
    {0, &KVLCLKernel::setGain},
    {1, &KVLCLKernel::setBass},
    {2, &KVLCLKernel::setMid},
    {3, &KVLCLKernel::setMidFrequency, Applied::truncated},
    {4, &KVLCLKernel::setTreble},
    {5, &KVLCLKernel::setMaster},
    {6, &KVLCLKernel::setUltraLow, Applied::flag},
    {7, &KVLCLKernel::setUltraHigh, Applied::flag},
};
// Two live-looking knobs sit here beside the cabinet and microphone rows. Id 10 is skipped because
// it is the bypass, which the model row names by itself.
constexpr int bassPlaceholders[] = {8, 9, 11, 12};
// A separate recipe from amp 64's although the kernel class is shared; the knob table alone tells
// the two apart, so a change inside the kernel affects both amps while a change here affects amp 4
// alone.
constexpr KernelRecipe<KVLCLKernel> bass{.knobs = bassKnobs};

// Amp 63: the equaliser plays while "EqBypass" is 0; its nine sliders show -12 to 12 dB.
constexpr const char* band = "%02.1f dB";
// In each row the default and the two numbers after it are in shown units, and the last two are
// the engine range they map to. A band's 0 dB, the middle of -12 to 12, reaches the kernel as 0.5,
// and 6 dB as 0.75. "Gain" at 6.40625 of 10 becomes 0.640625. Changing a shown range without
// moving the default therefore changes the starting sound.
constexpr ParameterRow kvl500Parameters[] = {
    {0, "Limit", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {1, "EqBypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {2, "Pad", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {3, "Gain", knob, kindLinear, kindLinear, false, 6.40625f, 0, 10, 0, 1},
    {4, "Bass", knob, kindLinear, kindLinear, false, 5.078125f, 0, 10, 0, 1},
    {5, "Mid", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {6, "Treble", knob, kindLinear, kindLinear, false, 5.546875f, 0, 10, 0, 1},
    {7, "Master", knob, kindLinear, kindLinear, false, 3, 0, 10, 0, 1},
    {8, "Band40", band, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {9, "Band80", band, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {10, "Band150", band, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {11, "Band300", band, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {12, "Band600", band, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {13, "Band900", band, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {14, "Band2000", band, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {15, "Band5000", band, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {16, "Band9000", band, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {17, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {18, "CabModel", whole, kindPlain, kindLinear, false, 60, 0, 4, 0, 1},
    {19, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
// "EqBypass" and setEqualiser have opposite senses, which is why id 1 uses flagWhenZero: the
// default 0 turns the equaliser on. Using the plain flag would invert the switch. The bands follow
// the rule id = band + 8, so ids 8 to 16 reach setBand<0> to setBand<8>; the band number is a
// template argument and has to be written out for each entry.
constexpr KnobOf<KVL500Kernel> kvl500Knobs[] = {
    {0, &KVL500Kernel::setLimit, Applied::flag},
    {1, &KVL500Kernel::setEqualiser, Applied::flagWhenZero},
    {2, &KVL500Kernel::setPad, Applied::flag},
    {3, &KVL500Kernel::setGain},
    {4, &KVL500Kernel::setBass},
    {5, &KVL500Kernel::setMid},
    {6, &KVL500Kernel::setTreble},
    {7, &KVL500Kernel::setMaster},
    {8, &KVL500Kernel::setBand<0>},
    {9, &KVL500Kernel::setBand<1>},
    {10, &KVL500Kernel::setBand<2>},
    {11, &KVL500Kernel::setBand<3>},
    {12, &KVL500Kernel::setBand<4>},
    {13, &KVL500Kernel::setBand<5>},
    {14, &KVL500Kernel::setBand<6>},
    {15, &KVL500Kernel::setBand<7>},
    {16, &KVL500Kernel::setBand<8>},
};
// The cabinet and microphone rows. Inserting a panel row ahead of them moves these numbers as well
// as the bypassId and cabId in the model row.
constexpr int kvl500Placeholders[] = {18, 19};
// The sliders are heard with the equaliser in, the equaliser with a slider off its centre.
constexpr KnobCondition kvl500Conditions[] = {
    {.id = 1, .whileId = 8, .whilePosition = 1.0f},  {.id = 8, .whileId = 1, .whilePosition = 0.0f},
    {.id = 9, .whileId = 1, .whilePosition = 0.0f},  {.id = 10, .whileId = 1, .whilePosition = 0.0f},
    {.id = 11, .whileId = 1, .whilePosition = 0.0f}, {.id = 12, .whileId = 1, .whilePosition = 0.0f},
    {.id = 13, .whileId = 1, .whilePosition = 0.0f}, {.id = 14, .whileId = 1, .whilePosition = 0.0f},
    {.id = 15, .whileId = 1, .whilePosition = 0.0f}, {.id = 16, .whileId = 1, .whilePosition = 0.0f}};
// The conditions above point both ways: the switch (1) depends on the first slider (8), and that
// slider depends on the switch. They describe when a change can be heard and are not an order for
// setting values. Each names one position that makes the knob audible, such as a slider at the end
// of its travel (1.0), though others may do so too.
constexpr KernelRecipe<KVL500Kernel> kvl500{.knobs = kvl500Knobs};

// Amp 65: the solid-state head with its FET limiter ("Limiter" sets how hard it holds).
constexpr ParameterRow gw150Parameters[] = {
    {0, "LimiterOnOff", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {1, "LowCut", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {2, "Volume", knob, kindLinear, kindLinear, false, 5.15625f, 0, 10, 0, 1},
    {3, "Contour", knob, kindLinear, kindLinear, false, 3.28125f, 0, 10, 0, 1},
    {4, "HiBoost", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {5, "Treble", knob, kindLinear, kindLinear, false, 5.03125f, 0, 10, 0, 1},
    {6, "MiddleHi", knob, kindLinear, kindLinear, false, 5.015625f, 0, 10, 0, 1},
    {7, "MiddleLow", knob, kindLinear, kindLinear, false, 5.046875f, 0, 10, 0, 1},
    {8, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {9, "Output", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {10, "Limiter", knob, kindLinear, kindLinear, false, 5.546875f, 0, 10, 0, 1},
    {11, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "CabModel", whole, kindPlain, kindLinear, false, 58, 0, 4, 0, 1},
    {13, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
// Two entries have similar names and different jobs: id 0 switches the limiter and is turned into
// a flag, while id 10 is its amount and stays continuous. With the defaults the limiter is on at
// 5.546875 of 10, which reaches setLimiter as 0.5546875. The remaining knobs are continuous on an
// engine range of 0 to 1, so "Output" at 10 starts at the very top, 1.0.
constexpr KnobOf<GW150MBKernel> gw150Knobs[] = {
    {0, &GW150MBKernel::setLimiterOnOff, Applied::flag},
    {1, &GW150MBKernel::setLowCut, Applied::flag},
    {2, &GW150MBKernel::setVolume},
    {3, &GW150MBKernel::setContour},
    {4, &GW150MBKernel::setHiBoost},
    {5, &GW150MBKernel::setTreble},
    {6, &GW150MBKernel::setMiddleHi},
    {7, &GW150MBKernel::setMiddleLow},
    {8, &GW150MBKernel::setBass},
    {9, &GW150MBKernel::setOutput},
    {10, &GW150MBKernel::setLimiter},
};
// Cabinet and microphone rows; the bypass at 11 lies between the last knob and these and belongs
// to the model row.
constexpr int gw150Placeholders[] = {12, 13};
// The limiter's amount is heard with the limiter on.
constexpr KnobCondition gw150Conditions[] = {{.id = 10, .whileId = 0, .whilePosition = 1.0f}};
// Holds nothing but the knob table, since this kernel is built without an effect-unit factory,
// unlike the acoustic amps further down.
constexpr KernelRecipe<GW150MBKernel> gw150{.knobs = gw150Knobs};
} // namespace KVLRows

// The Ambler solid-state head and tube combo and the Trellis solid-state head, one kernel class each.
namespace AmblerRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::AmblerB15WKernel;
using QN::ZRB::FX::VN3::AmblerSVT4ProKernel;
using QN::ZRB::FX::VN3::TrellisArdenAH250Kernel;

// Amp 26: "Limit" at 1 takes the limiter's plain path and "EQ Bypass" at 1 plays the equaliser, so the
// defaults start with neither; "Frequency" selects one of five mid centres, shown 1 to 5.
constexpr const char* eqBand = "%02.1f dB";
// The nine bands and "EQ Gain" look alike on the panel but have different engine ranges. A band
// maps -12 to 12 onto 0 to 1, so flat is 0.5, while "EQ Gain" keeps -12 to 12 and hands over the
// shown number itself, so flat is 0. At a shown 6 a band's setter receives 0.75 and setEqGain
// receives 6. Copying a row from one to the other would change its meaning without any compile
// error.
constexpr ParameterRow svt4ProParameters[] = {
    {0, "Pad", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {1, "Gain", knob, kindLinear, kindLinear, false, 5.7f, 0, 10, 0, 1},
    {2, "Comp Amount", knob, kindLinear, kindLinear, false, 0.9f, 0, 10, 0, 1},
    {3, "Ultra Hi", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {4, "Ultra Lo", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {5, "Bass", knob, kindLinear, kindLinear, false, 5.5f, 0, 10, 0, 1},
    {6, "Mid", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {7, "Treble", knob, kindLinear, kindLinear, false, 5.9f, 0, 10, 0, 1},
    {8, "Frequency", nullptr, kindLinear, kindLinear, false, 2, 0, 4, 0, 1},
    {9, "Limit", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {10, "Master", knob, kindLinear, kindLinear, false, 8.8f, 0, 10, 0, 1},
    {11, "Band 1", eqBand, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {12, "Band 2", eqBand, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {13, "Band 3", eqBand, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {14, "Band 4", eqBand, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {15, "Band 5", eqBand, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {16, "Band 6", eqBand, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {17, "Band 7", eqBand, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {18, "Band 8", eqBand, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {19, "Band 9", eqBand, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {20, "EQ Gain", eqBand, kindLinear, kindLinear, false, 0, -12, 12, -12, 12},
    {21, "EQ Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {22, "Bright", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {23, "Mute", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {24, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {25, "CabModel", whole, kindPlain, kindLinear, false, 26, 0, 4, 0, 1},
    {26, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// The switches here test against one: flagWhenOne gives true at 1, and flagUnlessOne gives the
// reverse. "Limit" uses the latter, so its default 1 calls setLimit with false, the plain path.
// setEqBypass receives true at 1, the position in which the equaliser plays, so its argument has
// to be read by effect and not by name. "Frequency" names no adaptation, and its default 2 of 0 to
// 4 stands at 0.5 on the engine range. Bands follow id = band + 11.
constexpr KnobOf<AmblerSVT4ProKernel> svt4ProKnobs[] = {
    {0, &AmblerSVT4ProKernel::setPad, Applied::flagWhenOne},
    {1, &AmblerSVT4ProKernel::setGain},
    {2, &AmblerSVT4ProKernel::setCompAmount},
    {3, &AmblerSVT4ProKernel::setUltraHi, Applied::flagWhenOne},
    {4, &AmblerSVT4ProKernel::setUltraLo, Applied::flagWhenOne},
    {5, &AmblerSVT4ProKernel::setBass},
    {6, &AmblerSVT4ProKernel::setMid},
    {7, &AmblerSVT4ProKernel::setTreble},
    {8, &AmblerSVT4ProKernel::setFrequency},
    {9, &AmblerSVT4ProKernel::setLimit, Applied::flagUnlessOne},
    {10, &AmblerSVT4ProKernel::setMaster},
    {11, &AmblerSVT4ProKernel::setBand<0>},
    {12, &AmblerSVT4ProKernel::setBand<1>},
    {13, &AmblerSVT4ProKernel::setBand<2>},
    {14, &AmblerSVT4ProKernel::setBand<3>},
    {15, &AmblerSVT4ProKernel::setBand<4>},
    {16, &AmblerSVT4ProKernel::setBand<5>},
    {17, &AmblerSVT4ProKernel::setBand<6>},
    {18, &AmblerSVT4ProKernel::setBand<7>},
    {19, &AmblerSVT4ProKernel::setBand<8>},
    {20, &AmblerSVT4ProKernel::setEqGain},
    {21, &AmblerSVT4ProKernel::setEqBypass, Applied::flagWhenOne},
    {22, &AmblerSVT4ProKernel::setBright, Applied::flagWhenOne},
    {23, &AmblerSVT4ProKernel::setMute, Applied::flagWhenOne},
};
// Cabinet and microphone rows. The mute switch at 23 is not among them, as it has a setter and
// works apart from the bypass at 24.
constexpr int svt4ProPlaceholders[] = {25, 26};
// The sliders and the equaliser's gain are heard with the equaliser in, the equaliser with a slider off
// the middle, the mid selector with the mid off flat.
constexpr KnobCondition svt4ProConditions[] = {
    {.id = 8, .whileId = 6, .whilePosition = 1.0f},   {.id = 21, .whileId = 11, .whilePosition = 1.0f},
    {.id = 11, .whileId = 21, .whilePosition = 1.0f}, {.id = 12, .whileId = 21, .whilePosition = 1.0f},
    {.id = 13, .whileId = 21, .whilePosition = 1.0f}, {.id = 14, .whileId = 21, .whilePosition = 1.0f},
    {.id = 15, .whileId = 21, .whilePosition = 1.0f}, {.id = 16, .whileId = 21, .whilePosition = 1.0f},
    {.id = 17, .whileId = 21, .whilePosition = 1.0f}, {.id = 18, .whileId = 21, .whilePosition = 1.0f},
    {.id = 19, .whileId = 21, .whilePosition = 1.0f}, {.id = 20, .whileId = 21, .whilePosition = 1.0f}};
// The equaliser conditions above use position 1.0 for the switch where amp 63 uses 0.0, because
// the two panels' switches work in opposite directions. Conditions copied between the amps need
// that position turned round.
constexpr KernelRecipe<AmblerSVT4ProKernel> svt4Pro{.knobs = svt4ProKnobs};

// Amp 13: "Frequency" reaches the mid selector truncated, shown 1 to 5; "Amp Power" at 1 is 100 W.
constexpr ParameterRow b15wParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 6.5f, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 7.1f, 0, 10, 0, 1},
    {2, "Mid", knob, kindLinear, kindLinear, false, 4.2f, 0, 10, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 3, 0, 10, 0, 1},
    {4, "Frequency", knob, kindLinear, kindLinear, false, 2.3f, 1, 5, 0, 4},
    {5, "Ultra Lo", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {6, "Ultra Hi", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "Amp Power", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {8, "Master", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {9, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {10, "CabModel", whole, kindPlain, kindLinear, false, 11, 0, 4, 0, 1},
    {11, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// "Frequency" has shown range 1 to 5 and engine range 0 to 4, so the mapping takes off one before
// the value is truncated: the default 2.3 becomes 1.3 and then position 1, the second centre. A
// shown 4.9 still gives position 3, and the last centre needs the knob at its end. "Amp Power" is
// inverted by flagUnlessOne, so setAmpPower receives false at the default 1, the 100 W setting.
constexpr KnobOf<AmblerB15WKernel> b15wKnobs[] = {
    {0, &AmblerB15WKernel::setGain},
    {1, &AmblerB15WKernel::setBass},
    {2, &AmblerB15WKernel::setMid},
    {3, &AmblerB15WKernel::setTreble},
    {4, &AmblerB15WKernel::setFrequency, Applied::truncated},
    {5, &AmblerB15WKernel::setUltraLo, Applied::flagWhenOne},
    {6, &AmblerB15WKernel::setUltraHi, Applied::flagWhenOne},
    {7, &AmblerB15WKernel::setAmpPower, Applied::flagUnlessOne},
    {8, &AmblerB15WKernel::setMaster},
};
// The cabinet and microphone rows, with no setter behind them.
constexpr int b15wPlaceholders[] = {10, 11};
// Ordered by switch position, 0 first. The order has to agree with flagUnlessOne on id 7: position
// 0 sends true and reads "60 W", position 1 sends false and reads "100 W". Swapping the texts
// alone would make the panel show the opposite power.
constexpr const char* b15wPowers[] = {"60 W", "100 W"};
// Id 7 is "Amp Power". The labels go to the model row and change what is displayed; the value sent
// to the kernel comes from the knob table.
constexpr ChoiceLabels b15wLabels[] = {{7, b15wPowers}};
// This amp has no condition table, so its model row leaves that field at its default.
constexpr KernelRecipe<AmblerB15WKernel> b15w{.knobs = b15wKnobs};

// Amp 66: ten peaking bands and the 15 kHz shelf, shown -15 to 15 dB; "EqLevel" is heard either way.
constexpr const char* trellisBand = "%02.1f dB";
// Both ranges matter for the bands: -15 to 15 is shown, 0 to 1 reaches the kernel, so 0 dB arrives
// as 0.5 and 7.5 dB as 0.75. "GraphicEq" starts at 1 with the bands flat. "EqLevel" is an ordinary
// 0 to 10 knob and starts at 0.5 of its travel.
constexpr ParameterRow ah250Parameters[] = {
    {0, "GraphicEq", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {1, "MiddleCut", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {2, "Gain", knob, kindLinear, kindLinear, false, 7.03125f, 0, 10, 0, 1},
    {3, "Level", knob, kindLinear, kindLinear, false, 2.734375f, 0, 10, 0, 1},
    {4, "Band40Hz", trellisBand, kindLinear, kindLinear, false, 0, -15, 15, 0, 1},
    {5, "Band60Hz", trellisBand, kindLinear, kindLinear, false, 0, -15, 15, 0, 1},
    {6, "Band100Hz", trellisBand, kindLinear, kindLinear, false, 0, -15, 15, 0, 1},
    {7, "Band180Hz", trellisBand, kindLinear, kindLinear, false, 0, -15, 15, 0, 1},
    {8, "Band340Hz", trellisBand, kindLinear, kindLinear, false, 0, -15, 15, 0, 1},
    {9, "Band660Hz", trellisBand, kindLinear, kindLinear, false, 0, -15, 15, 0, 1},
    {10, "Band1300Hz", trellisBand, kindLinear, kindLinear, false, 0, -15, 15, 0, 1},
    {11, "Band2600Hz", trellisBand, kindLinear, kindLinear, false, 0, -15, 15, 0, 1},
    {12, "Band5000Hz", trellisBand, kindLinear, kindLinear, false, 0, -15, 15, 0, 1},
    {13, "Band10000Hz", trellisBand, kindLinear, kindLinear, false, 0, -15, 15, 0, 1},
    {14, "Band15000Hz", trellisBand, kindLinear, kindLinear, false, 0, -15, 15, 0, 1},
    {15, "EqLevel", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {16, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {17, "CabModel", whole, kindPlain, kindLinear, false, 61, 0, 4, 0, 1},
    {18, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// Ids 4 to 13 follow the rule id = band + 4 and reach setBand<0> to setBand<9>. The shelf at id 14
// breaks the pattern and has its own setter, so it must not be written as a tenth band index.
// "GraphicEq" is passed in its own sense, with 1 meaning in, so it needs the plain flag and no
// inversion.
constexpr KnobOf<TrellisArdenAH250Kernel> ah250Knobs[] = {
    {0, &TrellisArdenAH250Kernel::setGraphicEq, Applied::flag},
    {1, &TrellisArdenAH250Kernel::setMiddleCut, Applied::flag},
    {2, &TrellisArdenAH250Kernel::setGain},
    {3, &TrellisArdenAH250Kernel::setLevel},
    {4, &TrellisArdenAH250Kernel::setBand<0>},
    {5, &TrellisArdenAH250Kernel::setBand<1>},
    {6, &TrellisArdenAH250Kernel::setBand<2>},
    {7, &TrellisArdenAH250Kernel::setBand<3>},
    {8, &TrellisArdenAH250Kernel::setBand<4>},
    {9, &TrellisArdenAH250Kernel::setBand<5>},
    {10, &TrellisArdenAH250Kernel::setBand<6>},
    {11, &TrellisArdenAH250Kernel::setBand<7>},
    {12, &TrellisArdenAH250Kernel::setBand<8>},
    {13, &TrellisArdenAH250Kernel::setBand<9>},
    {14, &TrellisArdenAH250Kernel::setBand15000Hz},
    {15, &TrellisArdenAH250Kernel::setEqLevel},
};
// Cabinet and microphone rows, right after the bypass at 16.
constexpr int ah250Placeholders[] = {17, 18};
// The sliders are heard with the equaliser in; the switch itself, flat, by the level it gives EqLevel.
constexpr KnobCondition ah250Conditions[] = {
    {.id = 0, .whileId = 15, .whilePosition = 0.0f},
    {.id = 4, .whileId = 0, .whilePosition = 1.0f},  {.id = 5, .whileId = 0, .whilePosition = 1.0f},
    {.id = 6, .whileId = 0, .whilePosition = 1.0f},  {.id = 7, .whileId = 0, .whilePosition = 1.0f},
    {.id = 8, .whileId = 0, .whilePosition = 1.0f},  {.id = 9, .whileId = 0, .whilePosition = 1.0f},
    {.id = 10, .whileId = 0, .whilePosition = 1.0f}, {.id = 11, .whileId = 0, .whilePosition = 1.0f},
    {.id = 12, .whileId = 0, .whilePosition = 1.0f}, {.id = 13, .whileId = 0, .whilePosition = 1.0f},
    {.id = 14, .whileId = 0, .whilePosition = 1.0f}};
// In the conditions above the switch is tied to "EqLevel" at 0.0, the bottom of its travel, and
// not to a band slider: with the bands flat, the level is what makes switching audible. The band
// sliders in turn depend on the switch at 1.0.
constexpr KernelRecipe<TrellisArdenAH250Kernel> ah250{.knobs = ah250Knobs};
} // namespace AmblerRows

// The all-tube bass heads on the shared pentode power amp, and the tube head with tremolo and reverb.
namespace TubeBassRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::AmblerSVTVRKernel;
using QN::ZRB::FX::VN3::AmblerV4BRKernel;

// Amp 45: Bright and Channel Select route the input together; "Mid" shows -10..10 over its engine 0..1;
// the last three knobs reach no sound.
constexpr ParameterRow svtvrParameters[] = {
    {0, "Bright", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {1, "Channel Select", whole, kindPlain, kindPlain, false, 0, 0, 2, 0, 2},
    {2, "Ultra Hi", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {3, "Mid Select", whole, kindPlain, kindPlain, false, 0, 0, 2, 0, 2},
    {4, "Ultra Lo", whole, kindPlain, kindPlain, false, 1, 0, 2, 0, 2},
    {5, "Ultra Hi", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {6, "Ultra Lo", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "Volume", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {8, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {9, "Mid", knob, kindLinear, kindLinear, false, 0, -10, 10, 0, 1},
    {10, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {11, "Volume", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {12, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {13, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {14, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {15, "CabModel", whole, kindPlain, kindLinear, false, 42, 0, 4, 0, 1},
    {16, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
    {17, "Mid Select", whole, kindLinear, kindLinear, false, 0, 0, 1, 0, 1},
    {18, "Ultra Lo", whole, kindLinear, kindLinear, false, 1, 0, 1, 0, 1},
    {19, "Channel Select", whole, kindLinear, kindLinear, false, 0, 0, 1, 0, 1},
};
// Several panel names occur twice, so the id decides which channel is meant: "Ultra Hi" is 2 for
// channel 1 and 5 for channel 2. The two "Ultra Lo" switches also differ in kind. Channel 1's has
// positions 0, 1 and 2 and is truncated to a whole number, starting at 1, while channel 2's is a
// plain flag. Making id 4 a flag would lose one of its three positions. "Mid" at its default 0
// reaches setMid as 0.5.
constexpr KnobOf<AmblerSVTVRKernel> svtvrKnobs[] = {
    {0, &AmblerSVTVRKernel::setBright, Applied::truncated},
    {1, &AmblerSVTVRKernel::setChannelSelect, Applied::truncated},
    {2, &AmblerSVTVRKernel::setChannel1UltraHi, Applied::flag},
    {3, &AmblerSVTVRKernel::setMidSelect, Applied::truncated},
    {4, &AmblerSVTVRKernel::setChannel1UltraLo, Applied::truncated},
    {5, &AmblerSVTVRKernel::setChannel2UltraHi, Applied::flag},
    {6, &AmblerSVTVRKernel::setChannel2UltraLo, Applied::flag},
    {7, &AmblerSVTVRKernel::setChannel1Volume},
    {8, &AmblerSVTVRKernel::setChannel1Treble},
    {9, &AmblerSVTVRKernel::setMid},
    {10, &AmblerSVTVRKernel::setChannel1Bass},
    {11, &AmblerSVTVRKernel::setChannel2Volume},
    {12, &AmblerSVTVRKernel::setChannel2Treble},
    {13, &AmblerSVTVRKernel::setChannel2Bass},
};
// Ids 17, 18 and 19 bear the same names as the working selectors 3, 4 and 1, so a lookup by name
// can land on a row that drives nothing. Ids 15 and 16 are the cabinet and the microphone.
constexpr int svtvrPlaceholders[] = {15, 16, 17, 18, 19};
// Channel 2 plays while Channel Select gives it the input (at its end: channel 2 alone).
constexpr KnobCondition svtvrConditions[] = {{.id = 5, .whileId = 1, .whilePosition = 1.0f},
                                             {.id = 6, .whileId = 1, .whilePosition = 1.0f},
                                             {.id = 11, .whileId = 1, .whilePosition = 1.0f},
                                             {.id = 12, .whileId = 1, .whilePosition = 1.0f},
                                             {.id = 13, .whileId = 1, .whilePosition = 1.0f}};
// A condition's position counts along the knob's travel and is not the engine value. "Channel
// Select" runs from 0 to 2 in the engine, so the 1.0 in the conditions above stands for engine
// value 2, the end at which channel 2 plays alone, and not for the middle setting.
constexpr KernelRecipe<AmblerSVTVRKernel> svtvr{.knobs = svtvrKnobs};

// Amp 47: "Midrange" shows -10..10 over its engine 0..1; the second "Mid Select" reaches no sound.
constexpr ParameterRow v4brParameters[] = {
    {1, "Ultra Lo", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {2, "Ultra Hi", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {3, "Gain", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {4, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Midrange", knob, kindLinear, kindLinear, false, 0, -10, 10, 0, 1},
    {6, "Mid Select", whole, kindPlain, kindPlain, false, 0, 0, 2, 0, 2},
    {7, "Mid Select", whole, kindLinear, kindLinear, false, 0, 0, 1, 0, 1},
    {8, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {9, "Master", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 41, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// This panel's ids start at 1 and the table skips 7, so an entry's place in the array is not its
// id: setTreble is the seventh entry and has id 8. "Mid Select" keeps the engine range 0 to 2 and
// is truncated to a whole position. "Midrange" at its default 0 arrives as 0.5.
constexpr KnobOf<AmblerV4BRKernel> v4brKnobs[] = {
    {1, &AmblerV4BRKernel::setUltraLo, Applied::flag},
    {2, &AmblerV4BRKernel::setUltraHi, Applied::flag},
    {3, &AmblerV4BRKernel::setGain},
    {4, &AmblerV4BRKernel::setBass},
    {5, &AmblerV4BRKernel::setMidrange},
    {6, &AmblerV4BRKernel::setMidSelect, Applied::truncated},
    {8, &AmblerV4BRKernel::setTreble},
    {9, &AmblerV4BRKernel::setMaster},
};
// Id 7 sits in the middle of the working knobs and shares its name with id 6, which is the
// selector that reaches the kernel. The other two are the cabinet and microphone rows, on either
// side of nothing else but the bypass at 10 before them.
constexpr int v4brPlaceholders[] = {7, 11, 12};
// No conditions are declared for this amp, so the model row carries just the parameters, the
// placeholders and this recipe.
constexpr KernelRecipe<AmblerV4BRKernel> v4br{.knobs = v4brKnobs};

// Amp 67: the tube head with tremolo and spring reverb.
using QN::ZRB::FX::VN3::QV1200Kernel;
// "Depth" starts at 0, so the default panel has no tremolo and turning "Rate" changes nothing
// until the depth is raised. "Reverb" starts at 5.5 of 10, or 0.55 in the engine, so the spring is
// heard from the start.
constexpr ParameterRow qv1200Parameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 6.2f, 0, 10, 0, 1},
    {1, "Treble", knob, kindLinear, kindLinear, false, 1, 0, 10, 0, 1},
    {2, "Bass", knob, kindLinear, kindLinear, false, 5.3f, 0, 10, 0, 1},
    {3, "Contour", knob, kindLinear, kindLinear, false, 1, 0, 10, 0, 1},
    {4, "Rate", knob, kindLinear, kindLinear, false, 5.5f, 0, 10, 0, 1},
    {5, "Depth", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {6, "Reverb", knob, kindLinear, kindLinear, false, 5.5f, 0, 10, 0, 1},
    {7, "MidBoost", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {8, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {9, "CabModel", whole, kindPlain, kindLinear, false, 62, 0, 4, 0, 1},
    {10, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// Seven continuous knobs and one switch. "MidBoost" alone is adapted to a flag; the others use the
// engine value from 0 to 1, so a default "Volume" of 6.2 stands at 0.62.
constexpr KnobOf<QV1200Kernel> qv1200Knobs[] = {
    {0, &QV1200Kernel::setVolume}, {1, &QV1200Kernel::setTreble},
    {2, &QV1200Kernel::setBass},   {3, &QV1200Kernel::setContour},
    {4, &QV1200Kernel::setRate},   {5, &QV1200Kernel::setDepth},
    {6, &QV1200Kernel::setReverb}, {7, &QV1200Kernel::setMidBoost, Applied::flag},
};
// Cabinet and microphone rows, after the bypass at 8.
constexpr int qv1200Placeholders[] = {9, 10};
// The tremolo's rate is heard while it has depth.
constexpr KnobCondition qv1200Conditions[] = {{.id = 4, .whileId = 5, .whilePosition = 1.0f}};
// The reverb here belongs to the kernel's own knobs, so the recipe supplies no effect units as the
// acoustic amps' recipes do.
constexpr KernelRecipe<QV1200Kernel> qv1200{.knobs = qv1200Knobs};
} // namespace TubeBassRows

// The acoustic amps: the tube and the solid-state amp with a reverb slot and a time slot, and the
// solid-state amp with one effect slot and an equaliser. The rig gives them the reverbs, the tape echo
// and the flanger of the effect kernels.
namespace AcousticRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::AcousticControls;
using QN::ZRB::FX::VN3::AcousticEffectUnits;
using QN::ZRB::FX::VN3::AcousticSolidStateFreeKernel;
using QN::ZRB::FX::VN3::AcousticSolidStateFullKernel;
using QN::ZRB::FX::VN3::AcousticTubeKernel;
using QN::ZRB::FX::VN3::TimeSlotSettings;
using QN::ZRB::FX::VN3::TwoSlotAcousticAmp;
namespace HV4 = QN::ZRB::FX::HV4::Effects;

// Gives the acoustic amp kernels their effects through the AcousticEffectUnits interface, so the
// kernels need not know the concrete classes. The setters turn a slot's few values into full
// settings for a unit, and the run methods then process a block with whatever was last set.
// Settings and sound history live in the five members, so one object serves one amp.
class AcousticRigUnits final : public AcousticEffectUnits
{
public:
    // The echo and the flanger take part in prepare and release; the three reverbs are set up
    // through the sample rate, block size and reset calls alone. A new unit that has this pair of
    // calls must be added to both methods.
    void prepare() override
    {
        echo.prepare();
        flanger.prepare();
    }
    // The counterpart of prepare and covers the same two units, so that nothing prepared there is
    // left out here.
    void release() override
    {
        echo.release();
        flanger.release();
    }
    // Goes through all five units, selected or not. Changing a slot's type just picks another
    // object, so a unit left out here could bring back sound it still held from before the reset.
    void reset() override
    {
        echo.reset();
        flanger.reset();
        spring.reset();
        room.reset();
        hall.reset();
    }
    // The rate goes to every unit, since a type can change later without another call to this
    // method. A unit that missed it would run its times and rates against the wrong clock once
    // selected.
    void setSampleRate(float fs) override
    {
        echo.setSampleRate(fs);
        flanger.setSampleRate(fs);
        spring.setSampleRate(fs);
        room.setSampleRate(fs);
        hall.setSampleRate(fs);
    }
    // The size is the largest block the run methods should be given afterwards. It goes to the
    // idle units too, for the same reason as the sample rate.
    void setMaxBlockSize(int n) override
    {
        echo.setMaxBlockSize(n);
        flanger.setMaxBlockSize(n);
        spring.setMaxBlockSize(n);
        room.setMaxBlockSize(n);
        hall.setMaxBlockSize(n);
    }
    // Prepares the unit that runReverb will use for the same type; both methods must agree on the
    // numbering. The slot's level is not passed in, so each unit is set fully wet and the balance
    // with the direct sound is left to the caller. A wet setting below 1 would add a second copy
    // of the direct sound to what the caller mixes.
    void setReverb(int type, float t) override
    {
        switch (type)
        {
        case 0:
            // The spring has its own parameter names, while room and hall share ReverbControls.
            // The two sets should not be mixed, as nothing here shows their numbers to be the
            // same.
            spring.setParameter(HV4::VNSpringReverb::dryWet, 1.0f);
            spring.setParameter(HV4::VNSpringReverb::time, t);
            break;
        case 1:
            room.setParameter(HV4::ReverbControls::dryWet, 1.0f);
            room.setParameter(HV4::ReverbControls::time, t);
            break;
        // Two types share one hall object and differ in size alone: type 2 sets 1.0 and type 3
        // sets 0.0. The size has to be written on every call, otherwise going from 2 to 3 would
        // keep the large setting. Both types also share the hall's sound history, so a tail can
        // carry over between them.
        case 2:
        case 3:
            hall.setParameter(HV4::ReverbControls::dryWet, 1.0f);
            hall.setParameter(HV4::ReverbControls::time, t);
            hall.setParameter(HV4::ReverbControls::size, type == 2 ? 1.0f : 0.0f);
            break;
        // Any other number changes no unit; runReverb ignores the same numbers.
        default:
            break;
        }
    }
    // Feeds one mono block to both inputs of the chosen reverb and writes a stereo result. For a
    // type outside 0 to 3 nothing is written, so left and right keep what they held and the caller
    // must not count on silence. Call setReverb with the same type first: after setReverb(3, t),
    // running type 2 would still play the hall at size 0.
    void runReverb(int type, const float* in, float* left, float* right, int n) override
    {
        const float* inputs[2] = {in, in};
        float* outputs[2] = {left, right};
        if (type == 0) spring.process(inputs, outputs, n);
        if (type == 1) room.process(inputs, outputs, n);
        if (type == 2 || type == 3) hall.process(inputs, outputs, n);
    }
    // Maps the time slot's two knobs onto a full tape echo. Brightness, feedback and wow and
    // flutter are held at the middle, 0.5, because the amp's panel has no controls for them; the
    // time and the level come from the slot.
    void setTapeEcho(const TimeSlotSettings& s) override
    {
        echo.setBrightness(0.5f);
        // Either the tempo values or the free time is sent, not both. With sync on, the time knob
        // has no effect here; with it off, the division and tempo are left as last set in the
        // echo.
        if (s.sync)
            echo.setTempoSync(s.division, s.type, s.tempo);
        else
            echo.setTime(slotTimeMs(s.time));
        // The sync switch follows the values it selects, so the echo already has its new tempo or
        // time when the mode changes.
        echo.setBpmSync(s.sync ? 1.0f : 0.0f);
        echo.setFeedback(0.5f);
        echo.setEchoLevel(s.level);
        echo.setWowFlutter(0.5f);
    }
    // Works as setTapeEcho does, with the slot's time knob acting as a rate. Depth is fixed at
    // full and feedback at half, and the slot's level becomes the mix.
    void setFlanger(const TimeSlotSettings& s) override
    {
        flanger.setDepth(1.0f);
        flanger.setFeedback(0.5f);
        flanger.setMix(s.level);
        // Unsynced, the knob covers the lower three quarters of the flanger's rate setting: a time
        // of 0.4 gives 0.3, and the knob's end gives 0.75. Synced, the rate comes from the
        // division and tempo instead.
        if (s.sync)
            flanger.setTempoSync(s.division, s.type, s.tempo);
        else
            flanger.setRate(0.75f * s.time);
        flanger.setBpmSync(s.sync ? 1.0f : 0.0f);
    }
    // Runs in place, with the same mono buffer as input and output, so the direct signal is gone
    // afterwards except for what the echo itself passes on at its level setting.
    void runTapeEcho(float* samples, int n) override { echo.process(samples, samples, n); }
    // In place like the echo; the flanger's own mix, set from the slot's level, decides how much
    // of the input remains in the buffer.
    void runFlanger(float* samples, int n) override { flanger.process(samples, samples, n); }

private:
    // The time knob's 20 ms to 1 s.
    static float slotTimeMs(float t) { return 20.0f + 980.0f * t; }

    // Units are held by value, so they live exactly as long as this object and need no clean-up of
    // their own. Each one added must also be entered in reset, setSampleRate and setMaxBlockSize.
    HV4::VNSpringReverb spring;
    HV4::RoomReverb room;
    HV4::HallReverb hall;
    TapeEchoKernel echo;
    FlangerKernel flanger;
};

// The factory named by the three acoustic recipes. Every call builds a new set, so two amps do not
// share echo or reverb state, and the caller owns the result. As it is held through the base type,
// deleting it relies on that base having a virtual destructor.
std::unique_ptr<AcousticEffectUnits> makeUnits()
{
    return std::make_unique<AcousticRigUnits>();
}

// The knobs both two-slot amps route the same way, from the presence on.
template <typename Kernel> constexpr std::array<KnobOf<Kernel>, 16> twoSlotKnobs()
{
    // The size 16 in the return type must match the entries: ids 0 to 14 and 16. Id 15, the note
    // division, has no setter here and is given to the model rows as tempoDivisionId instead. Gain
    // and volume are taken from Kernel because each amp has its own, while the tone knobs and
    // slots use setters common to both amps. flagThenTempo on the sync is the one adaptation
    // named, and the other switches go through without one.
    return {{{0, &Kernel::setGain},
             {1, &AcousticControls::setPresence},
             {2, &Kernel::setVolume},
             {3, &AcousticControls::setBass},
             {4, &AcousticControls::setMid},
             {5, &AcousticControls::setTreble},
             {6, &TwoSlotAcousticAmp::setLowCut},
             {7, &TwoSlotAcousticAmp::setFx1Enabled},
             {8, &TwoSlotAcousticAmp::setFx1Type},
             {9, &TwoSlotAcousticAmp::setFx1Level},
             {10, &TwoSlotAcousticAmp::setFx1Time},
             {11, &TwoSlotAcousticAmp::setFx2Enabled},
             {12, &TwoSlotAcousticAmp::setFx2Type},
             {13, &TwoSlotAcousticAmp::setFx2Level},
             {14, &TwoSlotAcousticAmp::setFx2Time},
             {16, &TwoSlotAcousticAmp::setBpmSync, Applied::flagThenTempo}}};
}

// The slots' knobs are heard with their slot on; the sync with the time slot on at a type that follows
// the tempo (the delay), the note division while synced too.
constexpr float timeSlotDelay = 0.0f;
// An id that appears more than once needs all its conditions together. The division (15) has
// three: the time slot on, its type at the delay, and sync on; the sync itself (16) has the first
// two. With the tube amp's defaults, slot off and type 2, neither is heard. Both two-slot amps use
// this table, so their ids must stay the same.
constexpr KnobCondition twoSlotConditions[] = {
    {.id = 8, .whileId = 7, .whilePosition = 1},   {.id = 9, .whileId = 7, .whilePosition = 1},
    {.id = 10, .whileId = 7, .whilePosition = 1},  {.id = 12, .whileId = 11, .whilePosition = 1},
    {.id = 13, .whileId = 11, .whilePosition = 1}, {.id = 14, .whileId = 11, .whilePosition = 1},
    {.id = 16, .whileId = 11, .whilePosition = 1}, {.id = 16, .whileId = 12, .whilePosition = timeSlotDelay},
    {.id = 15, .whileId = 11, .whilePosition = 1}, {.id = 15, .whileId = 12, .whilePosition = timeSlotDelay},
    {.id = 15, .whileId = 16, .whilePosition = 1}};

// Amp 29.
constexpr ParameterRow tubeParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {1, "Presence", knob, kindLinear, kindLinear, false, 5.9f, 0, 10, 0, 1},
    {2, "Volume", knob, kindLinear, kindLinear, false, 9, 0, 10, 0, 1},
    {3, "Bass", knob, kindLinear, kindLinear, false, 5.7f, 0, 10, 0, 1},
    {4, "Mid", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Treble", knob, kindLinear, kindLinear, false, 5.8f, 0, 10, 0, 1},
    {6, "Low Cut", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "FX1 Enable", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {8, "FX1 Type", nullptr, kindLinear, kindLinear, false, 2, 0, 3, 0, 1},
    {9, "FX1 Level", knob, kindLinear, kindLinear, false, 3.1f, 0, 10, 0, 1},
    {10, "FX1 Time", knob, kindLinear, kindLinear, false, 2.2f, 0, 10, 0, 1},
    {11, "FX2 Enable", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "FX2 Type", nullptr, kindLinear, kindLinear, false, 2, 0, 3, 0, 1},
    {13, "FX2 Level", knob, kindLinear, kindLinear, false, 3.9f, 0, 10, 0, 1},
    {14, "FX2 Time", knob, kindLinear, kindLinear, false, 4.1f, 0, 10, 0, 1},
    {15, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {16, "BpmSync", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {17, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
// The template is filled in for this kernel, which picks its own setGain and setVolume. Being a
// named constant gives the recipe below something lasting to refer to, which a temporary would
// not.
constexpr auto tubeKnobs = twoSlotKnobs<AcousticTubeKernel>();
// makeUnits is passed as a function and not as a finished object, so the units are built when an
// amp is made and no static effect state exists. The bypass and the division are left to the model
// row.
constexpr KernelRecipe<AcousticTubeKernel> tube{.numbers = {.makeUnits = &makeUnits}, .knobs = tubeKnobs};

// Amp 28: "BpmSync" declared before "BpmDivisions".
constexpr ParameterRow fullParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Presence", knob, kindLinear, kindLinear, false, 8.6f, 0, 10, 0, 1},
    {2, "Volume", knob, kindLinear, kindLinear, false, 4.3f, 0, 10, 0, 1},
    {3, "Bass", knob, kindLinear, kindLinear, false, 6.4f, 0, 10, 0, 1},
    {4, "Mid", knob, kindLinear, kindLinear, false, 7.4f, 0, 10, 0, 1},
    {5, "Treble", knob, kindLinear, kindLinear, false, 7.1f, 0, 10, 0, 1},
    {6, "Low Cut", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {7, "FX1 Enable", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {8, "FX1 Type", nullptr, kindLinear, kindLinear, false, 3, 0, 3, 0, 1},
    {9, "FX1 Level", knob, kindLinear, kindLinear, false, 3.9f, 0, 10, 0, 1},
    {10, "FX1 Time", knob, kindLinear, kindLinear, false, 0.6f, 0, 10, 0, 1},
    {11, "FX2 Enable", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "FX2 Type", nullptr, kindLinear, kindLinear, false, 1, 0, 3, 0, 1},
    {13, "FX2 Level", knob, kindLinear, kindLinear, false, 2.9f, 0, 10, 0, 1},
    {14, "FX2 Time", knob, kindLinear, kindLinear, false, 4.4f, 0, 10, 0, 1},
    {16, "BpmSync", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {15, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {17, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
// The same sixteen ids as the tube amp's. The two rows that stand in another order on this panel
// do not matter to the table, because entries are matched by id and not by position.
constexpr auto fullKnobs = twoSlotKnobs<AcousticSolidStateFullKernel>();
// Differs from the tube recipe in the kernel class and its gain and volume setters; the effect
// units come from the same factory.
constexpr KernelRecipe<AcousticSolidStateFullKernel> full{.numbers = {.makeUnits = &makeUnits}, .knobs = fullKnobs};

// Amp 27: the slot's knobs are heard with it on (its default); the time with a type that has one.
constexpr ParameterRow freeParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Presence", knob, kindLinear, kindLinear, false, 6.9f, 0, 10, 0, 1},
    {2, "Volume", knob, kindLinear, kindLinear, false, 4.1f, 0, 10, 0, 1},
    {3, "Bass", knob, kindLinear, kindLinear, false, 5.9f, 0, 10, 0, 1},
    {4, "Mid", knob, kindLinear, kindLinear, false, 3.9f, 0, 10, 0, 1},
    {5, "Treble", knob, kindLinear, kindLinear, false, 7.1f, 0, 10, 0, 1},
    {6, "FX Enable", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {7, "FX Type", nullptr, kindLinear, kindLinear, false, 1, 0, 3, 0, 1},
    {8, "FX Level", knob, kindLinear, kindLinear, false, 2.2f, 0, 10, 0, 1},
    {9, "FX Time", knob, kindLinear, kindLinear, false, 1.6f, 0, 10, 0, 1},
    {10, "EQ 1", knob, kindLinear, kindLinear, false, 0, -15, 15, -1, 1},
    {11, "EQ 2", knob, kindLinear, kindLinear, false, 0, -15, 15, -1, 1},
    {12, "EQ 3", knob, kindLinear, kindLinear, false, 0, -15, 15, -1, 1},
    {13, "EQ 4", knob, kindLinear, kindLinear, false, 0, -15, 15, -1, 1},
    {14, "EQ Gain", knob, kindLinear, kindLinear, false, 0, -15, 15, -1, 1},
    {15, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
// This amp has one slot, so its ids part from the two-slot panels after the treble: id 6 is the
// slot's switch here and the low cut there. The four equaliser bands and their gain map -15 to 15
// onto -1 to 1, so flat arrives as 0 and a shown 7.5 as 0.5. That is unlike the bass amps' band
// sliders, where flat is 0.5, so a setter moved between them would need its range changed.
constexpr KnobOf<AcousticSolidStateFreeKernel> freeKnobs[] = {
    {0, &AcousticSolidStateFreeKernel::setGain},     {1, &AcousticSolidStateFreeKernel::setPresence},
    {2, &AcousticSolidStateFreeKernel::setVolume},   {3, &AcousticSolidStateFreeKernel::setBass},
    {4, &AcousticSolidStateFreeKernel::setMid},      {5, &AcousticSolidStateFreeKernel::setTreble},
    {6, &AcousticSolidStateFreeKernel::setFxEnabled}, {7, &AcousticSolidStateFreeKernel::setFxType},
    {8, &AcousticSolidStateFreeKernel::setFxLevel},  {9, &AcousticSolidStateFreeKernel::setFxTime},
    {10, &AcousticSolidStateFreeKernel::setEq1},     {11, &AcousticSolidStateFreeKernel::setEq2},
    {12, &AcousticSolidStateFreeKernel::setEq3},     {13, &AcousticSolidStateFreeKernel::setEq4},
    {14, &AcousticSolidStateFreeKernel::setEqGain},
};
constexpr float slotChorus = 0.0f;
// Position 0.0 of "FX Type" is the chorus, one type at which the time can be heard. The panel
// starts at type 1. No condition names the slot's switch because it is on by default.
constexpr KnobCondition freeConditions[] = {{.id = 9, .whileId = 7, .whilePosition = slotChorus}};
// Takes the same effect-unit factory as the two-slot amps. There is no note division on this
// panel, so its model row sets no tempo flag.
constexpr KernelRecipe<AcousticSolidStateFreeKernel> solidStateFree{.numbers = {.makeUnits = &makeUnits},
                                                                    .knobs = freeKnobs};
} // namespace AcousticRows

// The solid-state bass head with its built-in fuzz.
namespace Acoustic360Rows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::Acoustic360Kernel;

// Amp 37: the knobs show 1 to 10; "Range" shows its five positions as they are.
constexpr ParameterRow acoustic360Parameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 5.9f, 1, 10, 0, 1},
    {1, "Treble", knob, kindLinear, kindLinear, false, 5, 1, 10, 0, 1},
    {2, "Bass", knob, kindLinear, kindLinear, false, 5, 1, 10, 0, 1},
    {3, "Range", nullptr, kindLinear, kindLinear, false, 1, 1, 5, 1, 5},
    {4, "Effect", knob, kindLinear, kindLinear, false, 5, 1, 10, 0, 1},
    {5, "Bright", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {6, "Fuzz", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "Fuzz Gain", knob, kindLinear, kindLinear, false, 5, 1, 10, 0, 1},
    {8, "Fuzz Attack", knob, kindLinear, kindLinear, false, 1.8f, 1, 10, 0, 1},
    {9, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {10, "CabModel", whole, kindPlain, kindLinear, false, 33, 0, 4, 0, 1},
    {11, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
// The knobs show 1 to 10 over an engine range of 0 to 1, so a shown value loses one and is divided
// by nine. "Treble" at 5 therefore arrives as about 0.444 and not 0.5, and "Fuzz Attack" at 1.8 as
// about 0.089. "Range" has the same limits on both sides and stays at 1 to 5, so its lowest
// position is 1 and not 0.
constexpr KnobOf<Acoustic360Kernel> acoustic360Knobs[] = {
    {0, &Acoustic360Kernel::setVolume},
    {1, &Acoustic360Kernel::setTreble},
    {2, &Acoustic360Kernel::setBass},
    {3, &Acoustic360Kernel::setRange},
    {4, &Acoustic360Kernel::setEffect},
    {5, &Acoustic360Kernel::setBright, Applied::flag},
    {6, &Acoustic360Kernel::setFuzz, Applied::flag},
    {7, &Acoustic360Kernel::setFuzzGain},
    {8, &Acoustic360Kernel::setFuzzAttack},
};
// Cabinet and microphone rows, placed after the bypass at 9.
constexpr int acoustic360Placeholders[] = {10, 11};
// The fuzz's knobs are heard with the fuzz on.
constexpr KnobCondition acoustic360Conditions[] = {{.id = 7, .whileId = 6, .whilePosition = 1.0f},
                                                   {.id = 8, .whileId = 6, .whilePosition = 1.0f}};
// The fuzz is part of this kernel and is driven by ids 6 to 8 in the knob table, so the recipe
// needs no outside effect units.
constexpr KernelRecipe<Acoustic360Kernel> acoustic360{.knobs = acoustic360Knobs};
} // namespace Acoustic360Rows

// The two-channel tube bass combo with its bias switch.
namespace HeritageRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::AmblerB15HeritageKernel;

// Amp 46: "Bias Mode" comes before the knobs, so its default (fixed bias) is set first.
constexpr ParameterRow b15HeritageParameters[] = {
    {0, "Channel Select", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "Bias Mode", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Volume", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {4, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {6, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {8, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {9, "CabModel", whole, kindPlain, kindLinear, false, 43, 0, 4, 0, 1},
    {10, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// Keeps the order of the parameter rows, with the bias mode (7) right after the channel switch.
// The two channels repeat the names "Bass", "Treble" and "Volume", so the ids decide: 1 to 3 go to
// channel 1 and 4 to 6 to channel 2. The starting volumes differ, 0.6 for channel 1 and 0.5 for
// channel 2.
constexpr KnobOf<AmblerB15HeritageKernel> b15HeritageKnobs[] = {
    {0, &AmblerB15HeritageKernel::setChannelSelect, Applied::flag},
    {7, &AmblerB15HeritageKernel::setBiasMode, Applied::flag},
    {1, &AmblerB15HeritageKernel::setBass1},
    {2, &AmblerB15HeritageKernel::setTreble1},
    {3, &AmblerB15HeritageKernel::setVolume1},
    {4, &AmblerB15HeritageKernel::setBass2},
    {5, &AmblerB15HeritageKernel::setTreble2},
    {6, &AmblerB15HeritageKernel::setVolume2},
};
// Cabinet and microphone rows. The ids follow the bypass at 8, not the place of the rows in the
// table.
constexpr int b15HeritagePlaceholders[] = {9, 10};
// Channel 2's controls are heard while Channel Select feeds it.
constexpr KnobCondition b15HeritageConditions[] = {{.id = 4, .whileId = 0, .whilePosition = 1.0f},
                                                   {.id = 5, .whileId = 0, .whilePosition = 1.0f},
                                                   {.id = 6, .whileId = 0, .whilePosition = 1.0f}};
// "Channel Select" starts at 0, so by the conditions above channel 2's three knobs are silent on
// the default panel until the switch is at 1.
constexpr KernelRecipe<AmblerB15HeritageKernel> b15Heritage{.knobs = b15HeritageKnobs};
} // namespace HeritageRows

// One row joins an amp's panel to its kernel: the ids in bypassId, cabId and tempoDivisionId must
// match the parameter table named beside them. Amp 64, for example, has its bypass at 8 and its
// cabinet at 9. The acoustic amps 27 to 29 have no cabinet row and leave cabId and placeholders at
// their defaults. Fields must be written in the order ModelRow declares them, as designated
// initialisers require. The rows stand in rising index order, with gaps.
constexpr ModelRow rows[] = {
    {.index = 4,
     .className = "Bass",
     .typeName = "BassAmp",
     .parameters = KVLRows::bassParameters,
     .bypassId = 10,
     .cabId = 11,
     .placeholders = KVLRows::bassPlaceholders,
     .make = &kernelModel<KVLRows::KVLCLKernel, KVLRows::bass>},
    {.index = 13,
     .className = "AmblerB15W",
     .typeName = "B-15R",
     .parameters = AmblerRows::b15wParameters,
     .bypassId = 9,
     .cabId = 10,
     .placeholders = AmblerRows::b15wPlaceholders,
     .labels = AmblerRows::b15wLabels,
     .make = &kernelModel<AmblerRows::AmblerB15WKernel, AmblerRows::b15w>},
    {.index = 26,
     .className = "AmblerSVT4Pro",
     .typeName = "SVT 4 Pro",
     .parameters = AmblerRows::svt4ProParameters,
     .bypassId = 24,
     .cabId = 25,
     .placeholders = AmblerRows::svt4ProPlaceholders,
     .conditions = AmblerRows::svt4ProConditions,
     .make = &kernelModel<AmblerRows::AmblerSVT4ProKernel, AmblerRows::svt4Pro>},
    {.index = 27,
     .className = "AcousticSolidStateFree",
     .typeName = "Solid State 1",
     .parameters = AcousticRows::freeParameters,
     .bypassId = 15,
     .conditions = AcousticRows::freeConditions,
     .make = &kernelModel<AcousticRows::AcousticSolidStateFreeKernel, AcousticRows::solidStateFree>},
    {.index = 28,
     .className = "AcousticSolidStateFull",
     .typeName = "Solid State 2",
     .parameters = AcousticRows::fullParameters,
     .bypassId = 17,
     .conditions = AcousticRows::twoSlotConditions,
     .flags = {.tempoDivisionId = 15},
     .make = &kernelModel<AcousticRows::AcousticSolidStateFullKernel, AcousticRows::full>},
    {.index = 29,
     .className = "AcousticTube",
     .typeName = "Tube",
     .parameters = AcousticRows::tubeParameters,
     .bypassId = 17,
     .conditions = AcousticRows::twoSlotConditions,
     .flags = {.tempoDivisionId = 15},
     .make = &kernelModel<AcousticRows::AcousticTubeKernel, AcousticRows::tube>},
    {.index = 37,
     .className = "Acoustic360",
     .typeName = "360 Bass",
     .parameters = Acoustic360Rows::acoustic360Parameters,
     .bypassId = 9,
     .cabId = 10,
     .placeholders = Acoustic360Rows::acoustic360Placeholders,
     .conditions = Acoustic360Rows::acoustic360Conditions,
     .make = &kernelModel<Acoustic360Rows::Acoustic360Kernel, Acoustic360Rows::acoustic360>},
    {.index = 45,
     .className = "AmblerSVTVR",
     .typeName = "SVT-VR",
     .parameters = TubeBassRows::svtvrParameters,
     .bypassId = 14,
     .cabId = 15,
     .placeholders = TubeBassRows::svtvrPlaceholders,
     .conditions = TubeBassRows::svtvrConditions,
     .make = &kernelModel<TubeBassRows::AmblerSVTVRKernel, TubeBassRows::svtvr>},
    {.index = 46,
     .className = "AmblerB15Heritage",
     .typeName = "B15 Portaflex",
     .parameters = HeritageRows::b15HeritageParameters,
     .bypassId = 8,
     .cabId = 9,
     .placeholders = HeritageRows::b15HeritagePlaceholders,
     .conditions = HeritageRows::b15HeritageConditions,
     .make = &kernelModel<HeritageRows::AmblerB15HeritageKernel, HeritageRows::b15Heritage>},
    {.index = 47,
     .className = "AmblerV4BR",
     .typeName = "V-4B",
     .parameters = TubeBassRows::v4brParameters,
     .bypassId = 10,
     .cabId = 11,
     .placeholders = TubeBassRows::v4brPlaceholders,
     .make = &kernelModel<TubeBassRows::AmblerV4BRKernel, TubeBassRows::v4br>},
    {.index = 63,
     .className = "KVL500",
     .typeName = "KVL-500",
     .parameters = KVLRows::kvl500Parameters,
     .bypassId = 17,
     .cabId = 18,
     .placeholders = KVLRows::kvl500Placeholders,
     .conditions = KVLRows::kvl500Conditions,
     .make = &kernelModel<KVLRows::KVL500Kernel, KVLRows::kvl500>},
    {.index = 64,
     .className = "KVLCL",
     .typeName = "KVL CL",
     .parameters = KVLRows::kvlclParameters,
     .bypassId = 8,
     .cabId = 9,
     .placeholders = KVLRows::kvlclPlaceholders,
     .conditions = KVLRows::kvlclConditions,
     .labels = KVLRows::kvlclLabels,
     .make = &kernelModel<KVLRows::KVLCLKernel, KVLRows::kvlcl>},
    {.index = 65,
     .className = "GW150MB",
     .typeName = "GarrowKessel150MB",
     .parameters = KVLRows::gw150Parameters,
     .bypassId = 11,
     .cabId = 12,
     .placeholders = KVLRows::gw150Placeholders,
     .conditions = KVLRows::gw150Conditions,
     .make = &kernelModel<KVLRows::GW150MBKernel, KVLRows::gw150>},
    {.index = 66,
     .className = "TrellisArdenAH250",
     .typeName = "GreenBA250",
     .parameters = AmblerRows::ah250Parameters,
     .bypassId = 16,
     .cabId = 17,
     .placeholders = AmblerRows::ah250Placeholders,
     .conditions = AmblerRows::ah250Conditions,
     .make = &kernelModel<AmblerRows::TrellisArdenAH250Kernel, AmblerRows::ah250>},
    {.index = 67,
     .className = "QV1200",
     .typeName = "Solis 1200s",
     .parameters = TubeBassRows::qv1200Parameters,
     .bypassId = 8,
     .cabId = 9,
     .placeholders = TubeBassRows::qv1200Placeholders,
     .conditions = TubeBassRows::qv1200Conditions,
     .make = &kernelModel<TubeBassRows::QV1200Kernel, TubeBassRows::qv1200>},
};
} // namespace

// Returns a view of the table and copies nothing. The rows are constants with static storage, so
// the view stays valid for the whole run of the program. The table is in an unnamed namespace,
// which makes this function the way for other code to reach these amps; a new row appears in the
// result without any change here, since the length comes from the array.
std::span<const ModelRow> Catalogue::bassAcousticAmps()
{
    return rows;
}

} // namespace Models
