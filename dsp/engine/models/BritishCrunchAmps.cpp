// The British crunch and lead amps.
#include "dsp/amps/british-crunch/brit9000/Brit9000Kernel.h"
#include "dsp/amps/british-crunch/britsilver/BritSilverKernel.h"
#include "dsp/amps/british-crunch/britsilver/VarroMarlowJCMKernel.h"
#include "dsp/amps/british-crunch/marlow/Brit8000Kernel.h"
#include "dsp/amps/british-crunch/marlow/MarlowJTM45Kernel.h"
#include "dsp/amps/british-crunch/marlow/VarroMarlowAFDKernel.h"
#include "dsp/amps/british-crunch/pushpull/BritValvePreKernel.h"
#include "dsp/amps/british-crunch/pushpull/RedPigKernel.h"
#include "dsp/amps/british-crunch/sj50/SJ50Kernel.h"
#include "dsp/amps/british-crunch/wendo/WendoVMHead.h"
#include "dsp/engine/ParameterDescriptor.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

#include <array>
#include <utility>

namespace Models
{
namespace
{
// The Marlow heads: the two-channel '45, the AFD 100 and the 8000.
namespace MarlowRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::Brit8000Kernel;
using QN::ZRB::FX::VN3::MarlowJTM45Kernel;
using QN::ZRB::FX::VN3::VarroMarlowAFDKernel;

// Amp 10: one channel, the AFD voicing switch; knob7 to knob9 are kept but reach no sound.
constexpr ParameterRow afdParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 7.1f, 0, 10, 0, 1},
    {2, "Middle", knob, kindLinear, kindLinear, false, 3.2f, 0, 10, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {4, "Presence", knob, kindLinear, kindLinear, false, 8.7f, 0, 10, 0, 1},
    {5, "Master", knob, kindLinear, kindLinear, false, 6.4f, 0, 10, 0, 1},
    {6, "AFD", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {7, "knob7", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {8, "knob8", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 24, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// Binds parameter ids to kernel setters. The first field is the id from afdParameters, not a
// position in the table, so the two lists have to agree on ids. A setter receives the engine
// value: Bass at its default 7.1 on the 0 to 10 display arrives as 0.71. The AFD switch goes
// through Applied::truncated, so its setter gets a whole 0 or 1. Bypass (id 10) has no entry here
// because the model row names it as bypassId.
constexpr KnobOf<VarroMarlowAFDKernel> afdKnobs[] = {
    {0, &VarroMarlowAFDKernel::setGain},
    {1, &VarroMarlowAFDKernel::setBass},
    {2, &VarroMarlowAFDKernel::setMiddle},
    {3, &VarroMarlowAFDKernel::setTreble},
    {4, &VarroMarlowAFDKernel::setPresence},
    {5, &VarroMarlowAFDKernel::setMaster},
    {6, &VarroMarlowAFDKernel::setAFD, Applied::truncated},
};
// Ids that exist in afdParameters but have no setter in afdKnobs. Together with the seven knobs
// and the bypass id they cover all thirteen parameters, so a parameter added above belongs in one
// of these places too.
constexpr int afdPlaceholders[] = {7, 8, 9, 11, 12};
// The recipe is a template argument of kernelModel in the rows table, so it has to be known at
// compile time. KernelRecipe is typed by the kernel, which ties these setters to
// VarroMarlowAFDKernel.
constexpr KernelRecipe<VarroMarlowAFDKernel> afd{.knobs = afdKnobs};

// Amp 15: two channels with a volume each, alone or bridged: the Channel and Bridge switches choose the
// mode together.
constexpr ParameterRow jtm45Parameters[] = {
    {0, "Presence", knob, kindLinear, kindLinear, false, 5.8f, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 9.2f, 0, 10, 0, 1},
    {2, "Mid", knob, kindLinear, kindLinear, false, 8, 0, 10, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 5.4f, 0, 10, 0, 1},
    {4, "High Treble", knob, kindLinear, kindLinear, false, 3.6f, 0, 10, 0, 1},
    {5, "Normal", knob, kindLinear, kindLinear, false, 6.1f, 0, 10, 0, 1},
    {6, "Channel", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {8, "CabModel", whole, kindPlain, kindLinear, false, 13, 0, 4, 0, 1},
    {9, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
    {10, "Bridge", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
// Ids 6 and 10 are the two switches that choose the mode together, so the sounding mode depends on
// both setters and not on the last one called. The ids jump from 6 to 10 because 7 is the bypass
// and 8 and 9 are placeholders.
constexpr KnobOf<MarlowJTM45Kernel> jtm45Knobs[] = {
    {0, &MarlowJTM45Kernel::setPresence},      {1, &MarlowJTM45Kernel::setBass},
    {2, &MarlowJTM45Kernel::setMid},           {3, &MarlowJTM45Kernel::setTreble},
    {4, &MarlowJTM45Kernel::setHighTreble},    {5, &MarlowJTM45Kernel::setNormal},
    {6, &MarlowJTM45Kernel::setChannelSwitch}, {10, &MarlowJTM45Kernel::setBridgeSwitch},
};
// One text per position of a switch that runs from 0 to 1, so the array needs exactly two entries
// in that order. They repeat the names of the two volume knobs, ids 4 and 5, and should change
// with them.
constexpr const char* jtm45Channels[] = {"High Treble", "Normal"};
// Ties the two texts to parameter 6, the Channel switch. The Bridge switch, id 10, gets no labels.
// This is the one model in the rows table that sets the labels field.
constexpr ChoiceLabels jtm45Labels[] = {{6, jtm45Channels}};
// CabModel and MicModel, which have no entry in jtm45Knobs. The cabinet id is also given to the
// model row as cabId.
constexpr int jtm45Placeholders[] = {8, 9};
// Pairs the setters with their kernel type. The parameter table, the labels and the placeholders
// are not part of the recipe; they reach the model through its row.
constexpr KernelRecipe<MarlowJTM45Kernel> jtm45{.knobs = jtm45Knobs};

// Amp 72: one channel, the Sensitivity switch adds the first stage.
constexpr ParameterRow brit8000Parameters[] = {
    {0, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {1, "Sensitivity", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {2, "Presence", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Bass", knob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {4, "Middle", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Treble", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {6, "Master", knob, kindLinear, kindLinear, false, 5.5f, 0, 10, 0, 1},
    {7, "Preamp", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {8, "CabModel", whole, kindPlain, kindLinear, false, 66, 0, 4, 0, 1},
    {9, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// Bypass is id 0 in this model, so the knob ids start at 1. Sensitivity is truncated to a whole 0
// or 1, while the other six pass their fraction on: Master at its default 5.5 arrives as 0.55.
constexpr KnobOf<Brit8000Kernel> brit8000Knobs[] = {
    {1, &Brit8000Kernel::setSensitivity, Applied::truncated},
    {2, &Brit8000Kernel::setPresence},
    {3, &Brit8000Kernel::setBass},
    {4, &Brit8000Kernel::setMiddle},
    {5, &Brit8000Kernel::setTreble},
    {6, &Brit8000Kernel::setMaster},
    {7, &Brit8000Kernel::setPreamp},
};
// These two ids have no setter in brit8000Knobs. With the seven knobs and bypass id 0 they account
// for all ten parameters.
constexpr int brit8000Placeholders[] = {8, 9};
// Used as a template argument by the row with index 72, the last one in the rows table.
constexpr KernelRecipe<Brit8000Kernel> brit8000{.knobs = brit8000Knobs};
} // namespace MarlowRows

// The lead heads built from one set of gain, clipper, tone and supply circuits: the JCM and the Silver.
namespace BritSilverRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::BritSilverKernel;

// Amp 57: the silver lead head, Gain and Lead Volume, the tone stack with Master, Presence, and the
// "Rythm" and "Lead" switches.
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow parameters[] = {
    {1, "Gain", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Lead Volume", knob, kindLinear, kindLinear, false, 9, 0, 10, 0, 1},
    {3, "Master", knob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {4, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Mid", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {6, "Treble", knob, kindLinear, kindLinear, false, 5.5f, 0, 10, 0, 1},
    {7, "Presence", knob, kindLinear, kindLinear, false, 3, 0, 10, 0, 1},
    {8, "Rythm", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {9, "Lead", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {0, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {10, "CabModel", whole, kindPlain, kindLinear, false, 53, 0, 4, 0, 1},
    {11, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// The entries follow the ids 1 to 9, and bypass id 0 is left to the model row. The two switches
// pass through Applied::flag, unlike the switches of the Marlow heads, which are truncated or
// passed with the default conversion. Keep the conversion together with its setter when an entry
// is copied between heads.
constexpr KnobOf<BritSilverKernel> knobs[] = {
    {1, &BritSilverKernel::setGain},
    {2, &BritSilverKernel::setLeadVolume},
    {3, &BritSilverKernel::setMaster},
    {4, &BritSilverKernel::setBass},
    {5, &BritSilverKernel::setMid},
    {6, &BritSilverKernel::setTreble},
    {7, &BritSilverKernel::setPresence},
    {8, &BritSilverKernel::setRythm, Applied::flag},
    {9, &BritSilverKernel::setLead, Applied::flag},
};
// Ids without a setter here. Cabinet id 10 must agree with the cabId of the row with index 57.
constexpr int placeholders[] = {10, 11};
// The plain name recipe is reused in several namespaces of this file, so the rows table has to
// qualify it. The kernel type in KernelRecipe separates this one from the others.
constexpr KernelRecipe<BritSilverKernel> recipe{.knobs = knobs};
} // namespace BritSilverRows

namespace VarroMarlowJCMRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::VarroMarlowJCMKernel;

// Amp 11: the two-channel JCM head, Gain, the tone stack, Presence, Lead Master and Master, and the
// "Lead Ch." and "Rhythm" switches.
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow parameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 6.3f, 0, 10, 0, 1},
    {2, "Middle", knob, kindLinear, kindLinear, false, 3.2f, 0, 10, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 7.6f, 0, 10, 0, 1},
    {4, "Presence", knob, kindLinear, kindLinear, false, 6.5f, 0, 10, 0, 1},
    {5, "Lead Master", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {6, "Master", knob, kindLinear, kindLinear, false, 6.5f, 0, 10, 0, 1},
    {7, "Lead Ch.", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {8, "Rhythm", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 10, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// Lead Master (id 5) and Master (id 6) are separate knobs with separate setters, and the Lead Ch.
// and Rhythm switches (ids 7 and 8) go through Applied::flag. The ids stop at 8, since 9 is a
// placeholder and 10 is the bypass.
constexpr KnobOf<VarroMarlowJCMKernel> knobs[] = {
    {0, &VarroMarlowJCMKernel::setGain},
    {1, &VarroMarlowJCMKernel::setBass},
    {2, &VarroMarlowJCMKernel::setMiddle},
    {3, &VarroMarlowJCMKernel::setTreble},
    {4, &VarroMarlowJCMKernel::setPresence},
    {5, &VarroMarlowJCMKernel::setLeadMaster},
    {6, &VarroMarlowJCMKernel::setMaster},
    {7, &VarroMarlowJCMKernel::setLeadCh, Applied::flag},
    {8, &VarroMarlowJCMKernel::setRhythm, Applied::flag},
};
// knob9 is listed next to the cabinet and microphone ids because knobs has no setter for it.
// Giving it one means removing 9 from this list as well. Id 10 is skipped, being the bypass.
constexpr int placeholders[] = {9, 11, 12};
// Carries the nine setters above to the row with index 11.
constexpr KernelRecipe<VarroMarlowJCMKernel> recipe{.knobs = knobs};
} // namespace VarroMarlowJCMRows

// The heads on the table-driven push-pull power section: the Red Pig and the valve preamp.
namespace PushPullRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::BritValvePreKernel;
using QN::ZRB::FX::VN3::RedPigKernel;

// Amp 58: the two-channel head. "Channel" (id 3) is the channel code itself; the "Bridge" and "Channel"
// switches (ids 4 and 11) set it from both their stored values.
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow redPigParameters[] = {
    {1, "Gain Bright", knob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {2, "Gain Normal", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {6, "Mid", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {7, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {8, "Presence", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Channel", whole, kindPlain, kindPlain, false, 3, 0, 3, 0, 3},
    {11, "Channel", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {4, "Bridge", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {0, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {9, "CabModel", whole, kindPlain, kindLinear, false, 54, 0, 4, 0, 1},
    {10, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// Ids 3, 4 and 11 all end in the same channel code: id 3 writes it directly, and the two switches
// derive it from their stored pair. Whichever of the three setters runs last therefore decides the
// channel, so a change to the order of calls can change the sound. All three are truncated,
// because a channel code is a whole number.
constexpr KnobOf<RedPigKernel> redPigKnobs[] = {
    {1, &RedPigKernel::setGainBright},
    {2, &RedPigKernel::setGainNormal},
    {3, &RedPigKernel::setChannelMode, Applied::truncated},
    {4, &RedPigKernel::setBridge, Applied::truncated},
    {11, &RedPigKernel::setChannelSwitch, Applied::truncated},
    {5, &RedPigKernel::setBass},
    {6, &RedPigKernel::setMid},
    {7, &RedPigKernel::setTreble},
    {8, &RedPigKernel::setPresence},
};
// Only the cabinet and the microphone. The two parameters that share the name Channel, ids 3 and
// 11, both have setters in this head, unlike those of the valve preamp below.
constexpr int redPigPlaceholders[] = {9, 10};
// Carries the nine setters to the row with index 58. The names here have a prefix because two
// heads share this namespace.
constexpr KernelRecipe<RedPigKernel> redPigRecipe{.knobs = redPigKnobs};

// Amp 59: the four-channel preamp. Its knobs reach the kernel as whole steps: Volume's engine value is
// twice its display, the tone knobs' the display less 6. Id 2 and the second "Channel" (id 13) reach
// nothing.
constexpr const char* tenth = "%1.1f";
// Volume spreads 0 to 10 on the display over 0 to 20 in the engine, so one whole engine step is
// half a display unit and the text needs a decimal. The default 5.8 gives 11.6, which reaches the
// kernel as 11. The tone knobs move one engine step per display unit: the default 6 gives 0, and
// the display's 0 gives -6.
constexpr ParameterRow britValvePreParameters[] = {
    {1, "Channel", whole, kindPlain, kindPlain, false, 0, 0, 3, 0, 3},
    {13, "Channel", whole, kindLinear, kindLinear, false, 0, 0, 1, 0, 1},
    {2, "", whole, kindPlain, kindPlain, false, 0, 0, 4, 0, 4},
    {3, "Volume", tenth, kindLinear, kindLinear, false, 5.8f, 0, 10, 0, 20},
    {4, "Gain", rounded, kindLinear, kindLinear, false, 10, 0, 20, 0, 20},
    {5, "Bass", rounded, kindLinear, kindLinear, false, 6, 0, 12, -6, 6},
    {6, "Middle", rounded, kindLinear, kindLinear, false, 6, 0, 12, -6, 6},
    {7, "Treble", rounded, kindLinear, kindLinear, false, 6, 0, 12, -6, 6},
    {8, "Presence", rounded, kindLinear, kindLinear, false, 6, 0, 12, -6, 6},
    {9, "Bass Shift", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {0, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {10, "CabModel", whole, kindPlain, kindLinear, false, 52, 0, 4, 0, 1},
    {11, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// Seven of the eight entries are truncated, as this kernel works in whole steps even for its
// continuous knobs; without that, Volume would arrive with a fraction such as 11.6. Bass Shift is
// an on/off switch and uses Applied::flag instead. The channel comes from id 1 alone, in the range
// 0 to 3.
constexpr KnobOf<BritValvePreKernel> britValvePreKnobs[] = {
    {1, &BritValvePreKernel::setChannel, Applied::truncated},
    {3, &BritValvePreKernel::setVolume, Applied::truncated},
    {4, &BritValvePreKernel::setGain, Applied::truncated},
    {5, &BritValvePreKernel::setBass, Applied::truncated},
    {6, &BritValvePreKernel::setMiddle, Applied::truncated},
    {7, &BritValvePreKernel::setTreble, Applied::truncated},
    {8, &BritValvePreKernel::setPresence, Applied::truncated},
    {9, &BritValvePreKernel::setBassShift, Applied::flag},
};
// The list is not in id order: first the unnamed parameter 2 and the second Channel, 13, then the
// cabinet and the microphone. Ids 2 and 13 stay in the parameter table although no setter takes
// them.
constexpr int britValvePrePlaceholders[] = {2, 13, 10, 11};
// Carries the eight setters to the row with index 59.
constexpr KernelRecipe<BritValvePreKernel> britValvePreRecipe{.knobs = britValvePreKnobs};
} // namespace PushPullRows

// The 9000 with its two power-amp variants.
namespace Brit9000Row
{
using QN::ZRB::FX::VN3::Brit9000Kernel;
using namespace Catalogue::RowFormats;

// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow parameters[] = {
    {1, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Preamp", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Gain", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {4, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Middle", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {6, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {7, "Presence", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {8, "Power Select", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {9, "CabModel", whole, kindPlain, kindLinear, false, 51, 0, 4, 0, 1},
    {10, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
    {0, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
// Seven continuous knobs pass 0 to 1 from a 0 to 10 display, so their common default of 5 arrives
// as 0.5. Power Select picks between the two power-amp variants and is truncated to 0 or 1; its
// default is 1.
constexpr KnobOf<Brit9000Kernel> knobs[] = {
    {1, &Brit9000Kernel::setVolume},   {2, &Brit9000Kernel::setPreamp},
    {3, &Brit9000Kernel::setGain},     {4, &Brit9000Kernel::setBass},
    {5, &Brit9000Kernel::setMiddle},   {6, &Brit9000Kernel::setTreble},
    {7, &Brit9000Kernel::setPresence}, {8, &Brit9000Kernel::setPowerSelect, Applied::truncated},
};
// Cabinet and microphone, which have no setter above. The bypass is id 0 although its parameter
// row comes last.
constexpr int placeholders[] = {9, 10};
// Carries the eight setters to the row with index 56.
constexpr KernelRecipe<Brit9000Kernel> recipe{.knobs = knobs};
} // namespace Brit9000Row

// The four-channel head: per channel a mode and the tone knobs, per channel and mode a volume, a gate
// and a master-section switch, per master section a volume, Resonance and Presence. The head keeps every
// mode's values and passes the kernel those of the current channel and modes.
namespace WendoRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::WendoVMHead;

// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow parameters[] = {
    {45, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {49, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {53, "Mid", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {57, "Gain", knob, kindLinear, kindLinear, false, 4.5f, 0, 10, 0, 1},
    {33, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {34, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {35, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {61, "Gate", whole, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {62, "Gate", whole, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {63, "Gate", whole, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {11, "Mode", whole, kindPlain, kindPlain, false, 2, 0, 2, 0, 2},
    {15, "Master", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {16, "Master", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {17, "Master", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {46, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {50, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {54, "Mid", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {58, "Gain", knob, kindLinear, kindLinear, false, 4.5f, 0, 10, 0, 1},
    {36, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {37, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {38, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {64, "Gate", whole, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {65, "Gate", whole, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {66, "Gate", whole, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {12, "Mode", whole, kindPlain, kindPlain, false, 2, 0, 2, 0, 2},
    {18, "Master", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {19, "Master", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {20, "Master", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {47, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {51, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {55, "Mid", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {59, "Gain", knob, kindLinear, kindLinear, false, 4.5f, 0, 10, 0, 1},
    {39, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {40, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {41, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {67, "Gate", whole, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {68, "Gate", whole, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {69, "Gate", whole, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {13, "Mode", whole, kindPlain, kindPlain, false, 2, 0, 2, 0, 2},
    {21, "Master", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {22, "Master", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {23, "Master", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {27, "Mid Shift", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {28, "Mid Shift", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {29, "Mid Shift", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {48, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {52, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {56, "Mid", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {60, "Gain", knob, kindLinear, kindLinear, false, 4.5f, 0, 10, 0, 1},
    {42, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {43, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {44, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {70, "Gate", whole, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {71, "Gate", whole, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {72, "Gate", whole, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {14, "Mode", whole, kindPlain, kindPlain, false, 2, 0, 2, 0, 2},
    {24, "Master", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {25, "Master", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {26, "Master", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {30, "Mid Shift", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {31, "Mid Shift", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {32, "Mid Shift", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {5, "Resonance", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {7, "Presence", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Master Volume", knob, kindLinear, kindLinear, false, 4.5f, 0, 10, 0, 1},
    {6, "Resonance", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {8, "Presence", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {4, "Master Volume", knob, kindLinear, kindLinear, false, 4.5f, 0, 10, 0, 1},
    {9, "Channel", whole, kindPlain, kindPlain, false, 3, 0, 3, 0, 3},
    {10, "Channel", whole, kindLinear, kindLinear, false, 1, 0, 1, 0, 1},
    {0, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {1, "CabModel", whole, kindPlain, kindLinear, false, 55, 0, 4, 0, 1},
    {2, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};

// Calls f.template operator()<I>() for I = 0 .. N - 1.
template <int... I, typename F> constexpr void each(std::integer_sequence<int, I...>, F f)
{
    (f.template operator()<I>(), ...);
}
// Holds no data at run time. Its type carries the numbers 0 to 3, which each() unpacks into
// template arguments, so channels are counted from 0 here while the comments count them from 1.
constexpr auto channels = std::make_integer_sequence<int, 4>{};
// The three modes of a channel as 0 to 2. perModeId has the same count written into it as a
// factor, so the two must change together.
constexpr auto modes = std::make_integer_sequence<int, 3>{};
// Parameter ids of per-mode settings lie in blocks: three consecutive ids for a channel, then the
// next channel's three. The first argument is the block's starting id: 15 for the master switches,
// 27 for the mid shifts, 33 for the volumes and 61 for the gates. Channel and mode count from 0
// and are not checked, so a value out of range lands in a neighbouring block.
constexpr int perModeId(int first, int channel, int mode)
{
    // The gate of the third channel in its second mode is 61 + 3 * 2 + 1 = 68.
    return first + 3 * channel + mode;
}

// Builds the table at compile time by calling the lambda on the spot. The setters are templates
// over channel and mode, so those numbers must be constants; an ordinary loop variable could not
// name them, and this is why each() is used.
constexpr auto knobs = []
{
    using H = WendoVMHead;
    // The size is the exact number of add() calls: 7 for the head as a whole, 4 * 5 per channel, 4
    // * 3 * 3 per channel and mode, and 2 * 3 mid shifts, which makes 69. One call too many
    // indexes past the end and stops the compilation. One too few compiles and leaves a default
    // entry at the end, so recount when adding a knob.
    std::array<KnobOf<H>, 69> k{};
    size_t at = 0;
    // Appends one entry and moves the position on. The explicit pointer type gives the compiler
    // the signature to select when it is handed the name of a template instance. Entries pass
    // their value unchanged unless a call asks for another conversion.
    const auto add = [&](int id, void (H::*set)(float), Applied applied = Applied::value)
    { k[at++] = {id, set, applied}; };
    // The ids 3 to 8 alternate between the two master sections: odd ids belong to the first, even
    // ids to the second. The volume setters carry the section in their name counted from 1, while
    // the Resonance and Presence templates count it from 0, so setResonanceOf<1> goes with
    // setMasterVolume2Of.
    add(3, &H::setMasterVolume1Of);
    add(4, &H::setMasterVolume2Of);
    add(5, &H::setResonanceOf<0>);
    add(6, &H::setResonanceOf<1>);
    add(7, &H::setPresenceOf<0>);
    add(8, &H::setPresenceOf<1>);
    add(9, &H::setChannelSelect, Applied::truncated);
    // Per-channel ids are a starting id plus the channel, so the fourth channel, C = 3, has mode
    // 14, bass 48, treble 52, mid 56 and gain 60. Mid Shift exists for the last two channels only,
    // hence C - 2: its ids run from 27 to 32. The if constexpr keeps setMidShiftOf from being
    // instantiated for the first two channels, where the formula would also give 21 to 26, the ids
    // of master switches.
    each(channels,
         [&]<int C>
         {
             add(11 + C, &H::setModeOf<C>, Applied::truncated);
             add(45 + C, &H::setBassOf<C>);
             add(49 + C, &H::setTrebleOf<C>);
             add(53 + C, &H::setMidOf<C>);
             add(57 + C, &H::setGainOf<C>);
             each(modes,
                  [&]<int M>
                  {
                      add(perModeId(15, C, M), &H::setMasterOf<C, M>);
                      add(perModeId(33, C, M), &H::setVolumeOf<C, M>);
                      add(perModeId(61, C, M), &H::setGateOf<C, M>);
                      if constexpr (C >= 2) add(perModeId(27, C - 2, M), &H::setMidShiftOf<C, M>);
                  });
         });
    return k;
}();

// A channel's knobs are heard while it is selected, a mode's while it is its channel's mode; the second
// master section while the default channel and mode (channel 4, mode 2) select it, and a master switch
// while the two sections' volumes differ. Channel 1's volume in mode 0 reaches no sound: that mode's
// volume network passes the same level at every volume.
constexpr int quietVolume = perModeId(33, 0, 0);
// The cabinet, the microphone, the second Channel parameter and one volume. Id 33 is the exception
// in this list, as it also has a setter in knobs: the head stores its value like the other
// volumes, but it changes nothing that can be heard.
constexpr int placeholders[] = {1, 2, 10, quietVolume};
// Gives 15 + 3 * 3 + 2 = 26. The 3 and the 2 repeat the defaults of Channel (id 9) and of the
// fourth channel's Mode (id 14) in the parameter table; if either default changes, this id has to
// follow, or the conditions on the second master section point at a switch that is not in use.
constexpr int defaultMasterSwitch = perModeId(15, 3, 2);
// Built by a lambda run at compile time, like knobs. Here plain loops are enough, because an entry
// holds only ids and a position and names no template instance.
constexpr auto conditions = []
{
    // The exact number of entries: 3 for the second master section, then 26 for each of four
    // channels (5 channel knobs and 3 modes with 7 entries), less 2 for the quiet volume, plus 12
    // for the mid shifts, which makes 117. As with knobs, too many entries fail to compile, while
    // too few leave default ones at the end.
    std::array<KnobCondition, 117> c{};
    size_t at = 0;
    // An entry says that the knob id is heard while the knob whileId stands at position. A knob
    // with several entries needs all of them to hold at once.
    const auto add = [&](int id, int whileId, float position) { c[at++] = {id, whileId, position}; };
    // Volume, Resonance and Presence of the second master section. Only the master switch of the
    // default channel and mode is named, so these entries hold on the assumption that ids 9 and 14
    // stand at their defaults.
    for (int id : {4, 6, 8})
        add(id, defaultMasterSwitch, 1.0f);
    // n is also the position of the Channel parameter (id 9), which runs from 0 to 3 in the
    // engine, so it can be stored without conversion.
    for (int n = 0; n < 4; ++n)
    {
        // The channel's mode and its four tone and gain knobs depend on the channel alone, as they
        // are shared by its three modes. For n = 1 these are ids 12, 46, 50, 54 and 58, heard
        // while id 9 is at 1.
        for (int id : {11 + n, 45 + n, 49 + n, 53 + n, 57 + n})
            add(id, 9, float(n));
        // Settings held per channel and mode need two conditions, one for the channel and one for
        // the mode selected in it.
        for (int m = 0; m < 3; ++m)
        {
            // Both master volumes default to 4.5, and so do the Resonance and Presence pairs to 5,
            // so at the defaults a master switch would move between two equal sections. Putting
            // the second volume (id 4) at 1 makes them differ. This comes on top of the channel
            // and mode conditions that the loop below adds for the same switch.
            add(perModeId(15, n, m), 4, 1.0f);
            // Starting ids of the blocks that exist for all four channels: master switches,
            // volumes and gates. The mid shifts are handled apart because only two channels have
            // them.
            for (int first : {15, 33, 61})
            {
                // Skips id 33 alone, which is a placeholder, since no channel or mode would make
                // it audible. This is what takes 2 off the entry count; without the skip the table
                // would overflow.
                if (perModeId(first, n, m) == quietVolume) continue;
                // For the gate with id 68, n = 2 and m = 1: this entry asks for id 9 at 2, and the
                // next one asks for id 13, that channel's Mode, at 1.
                add(perModeId(first, n, m), 9, float(n));
                add(perModeId(first, n, m), 11 + n, float(m));
            }
            // The same limit as the if constexpr in knobs. The two must agree, or a condition
            // would be attached to the id of a master switch.
            if (n >= 2)
            {
                // The last mid shift, n = 3 and m = 2, is id 27 + 3 + 2 = 32; it needs id 9 at 3
                // and id 14 at 2.
                add(perModeId(27, n - 2, m), 9, float(n));
                add(perModeId(27, n - 2, m), 11 + n, float(m));
            }
        }
    }
    return c;
}();
// Only the setters go into the recipe. The placeholders and conditions above are given to the
// model row directly.
constexpr KernelRecipe<WendoVMHead> recipe{.knobs = knobs};
} // namespace WendoRows

// The SJ50: a clean and a lead channel with their own tone settings, all circuits.
namespace SJ50Rows
{
using QN::ZRB::FX::VN3::SJ50Kernel;
using namespace Catalogue::RowFormats;

// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow parameters[] = {
    {1, "Pre Gain", knob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {2, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Mid", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {4, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Post Gain", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {6, "Pre Gain", knob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {7, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {8, "Mid", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {9, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {10, "Post Gain", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {13, "Presence", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {14, "Resonance", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {0, "Channel", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {11, "Bright", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "Crunch", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {15, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {16, "CabModel", whole, kindPlain, kindLinear, false, 56, 0, 4, 0, 1},
    {17, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
using Tone = SJ50Kernel::Tone;
// Short names for the kernel's own channel constants, used as template arguments below. The
// conditions table does not use them: it states positions of the Channel switch, 0 for clean and 1
// for lead.
constexpr int clean = SJ50Kernel::clean, lead = SJ50Kernel::lead;
// Both channels share one setter template for the tone knobs: the first argument picks the
// channel's settings and the second, a pointer to member, picks the field, so ids 2 to 4 and 7 to
// 9 differ only in their arguments. The gains have setters of their own. The three switches, ids
// 0, 11 and 12, go through Applied::flag.
constexpr KnobOf<SJ50Kernel> knobs[] = {
    {0, &SJ50Kernel::setChannel, Applied::flag},
    {1, &SJ50Kernel::setCleanPreGain},
    {2, &SJ50Kernel::setTone<clean, &Tone::bass>},
    {3, &SJ50Kernel::setTone<clean, &Tone::mid>},
    {4, &SJ50Kernel::setTone<clean, &Tone::treble>},
    {5, &SJ50Kernel::setCleanPostGain},
    {6, &SJ50Kernel::setLeadPreGain},
    {7, &SJ50Kernel::setTone<lead, &Tone::bass>},
    {8, &SJ50Kernel::setTone<lead, &Tone::mid>},
    {9, &SJ50Kernel::setTone<lead, &Tone::treble>},
    {10, &SJ50Kernel::setLeadPostGain},
    {11, &SJ50Kernel::setBright, Applied::flag},
    {12, &SJ50Kernel::setCrunch, Applied::flag},
    {13, &SJ50Kernel::setPresence},
    {14, &SJ50Kernel::setResonance},
};
// Cabinet and microphone. Presence and Resonance (ids 13 and 14) are in neither this list nor the
// conditions, as they serve both channels.
constexpr int placeholders[] = {16, 17};
// Each channel's knobs are heard while it plays.
constexpr KnobCondition conditions[] = {
    {1, 0, 0.0f}, {2, 0, 0.0f}, {3, 0, 0.0f}, {4, 0, 0.0f},  {5, 0, 0.0f},  {11, 0, 0.0f}, {12, 0, 0.0f},
    {6, 0, 1.0f}, {7, 0, 1.0f}, {8, 0, 1.0f}, {9, 0, 1.0f}, {10, 0, 1.0f},
};
// Carries the fifteen setters to the row with index 60.
constexpr KernelRecipe<SJ50Kernel> recipe{.knobs = knobs};
} // namespace SJ50Rows

// One row per amp, tying together the tables above; the index matches the amp number given in
// their comments. Parameter, placeholder and condition tables are not typed by kernel, so a table
// taken from the wrong namespace would still compile. bypassId and cabId are parameter ids, not
// positions: in the BritSilver row, bypassId 0 refers to the tenth entry of its table. Designated
// initializers must keep the order of the struct's members, so labels and conditions go between
// placeholders and make.
constexpr ModelRow rows[] = {
    {.index = 10,
     .className = "VarroMarlowAFD",
     .typeName = "AFD 100",
     .parameters = MarlowRows::afdParameters,
     .bypassId = 10,
     .cabId = 11,
     .placeholders = MarlowRows::afdPlaceholders,
     .make = &kernelModel<MarlowRows::VarroMarlowAFDKernel, MarlowRows::afd>},
    {.index = 11,
     .className = "VarroMarlowJCM",
     .typeName = "JCM Varro",
     .parameters = VarroMarlowJCMRows::parameters,
     .bypassId = 10,
     .cabId = 11,
     .placeholders = VarroMarlowJCMRows::placeholders,
     .make = &kernelModel<VarroMarlowJCMRows::VarroMarlowJCMKernel, VarroMarlowJCMRows::recipe>},
    {.index = 15,
     .className = "MarlowJTM45",
     .typeName = "QV Gold",
     .parameters = MarlowRows::jtm45Parameters,
     .bypassId = 7,
     .cabId = 8,
     .placeholders = MarlowRows::jtm45Placeholders,
     .labels = MarlowRows::jtm45Labels,
     .make = &kernelModel<MarlowRows::MarlowJTM45Kernel, MarlowRows::jtm45>},
    {.index = 56,
     .className = "Brit9000",
     .typeName = "Brit 9000",
     .parameters = Brit9000Row::parameters,
     .bypassId = 0,
     .cabId = 9,
     .placeholders = Brit9000Row::placeholders,
     .make = &kernelModel<QN::ZRB::FX::VN3::Brit9000Kernel, Brit9000Row::recipe>},
    {.index = 57,
     .className = "BritSilver",
     .typeName = "Brit Silver",
     .parameters = BritSilverRows::parameters,
     .bypassId = 0,
     .cabId = 10,
     .placeholders = BritSilverRows::placeholders,
     .make = &kernelModel<BritSilverRows::BritSilverKernel, BritSilverRows::recipe>},
    {.index = 58,
     .className = "RedPig",
     .typeName = "Red Pig",
     .parameters = PushPullRows::redPigParameters,
     .bypassId = 0,
     .cabId = 9,
     .placeholders = PushPullRows::redPigPlaceholders,
     .make = &kernelModel<PushPullRows::RedPigKernel, PushPullRows::redPigRecipe>},
    {.index = 59,
     .className = "BritValvePre",
     .typeName = "Brit Valve Pre",
     .parameters = PushPullRows::britValvePreParameters,
     .bypassId = 0,
     .cabId = 10,
     .placeholders = PushPullRows::britValvePrePlaceholders,
     .make = &kernelModel<PushPullRows::BritValvePreKernel, PushPullRows::britValvePreRecipe>},
    {.index = 60,
     .className = "SJ50",
     .typeName = "SJ50",
     .parameters = SJ50Rows::parameters,
     .bypassId = 15,
     .cabId = 16,
     .placeholders = SJ50Rows::placeholders,
     .conditions = SJ50Rows::conditions,
     .make = &kernelModel<SJ50Rows::SJ50Kernel, SJ50Rows::recipe>},
    {.index = 61,
     .className = "WendoVM",
     .typeName = "VM",
     .parameters = WendoRows::parameters,
     .bypassId = 0,
     .cabId = 1,
     .placeholders = WendoRows::placeholders,
     .conditions = WendoRows::conditions,
     .make = &kernelModel<WendoRows::WendoVMHead, WendoRows::recipe>},
    {.index = 72,
     .className = "Brit8000",
     .typeName = "Brit 8000",
     .parameters = MarlowRows::brit8000Parameters,
     .bypassId = 0,
     .cabId = 8,
     .placeholders = MarlowRows::brit8000Placeholders,
     .make = &kernelModel<MarlowRows::Brit8000Kernel, MarlowRows::brit8000>},
};
} // namespace

// The way out of the unnamed namespace for all the tables above; other code can reach them only
// through these rows.
std::span<const ModelRow> Catalogue::britishCrunchAmps()
{
    // The span refers to the array without copying it. The array has static storage, so the result
    // stays valid after the call and for as long as the program runs.
    return rows;
}

} // namespace Models
