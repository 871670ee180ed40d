// The high-gain amps.
#include "dsp/amps/high-gain/boston/Boston100Kernel.h"
#include "dsp/amps/high-gain/corwin/CorwinV3MKernel.h"
#include "dsp/amps/high-gain/ferrow/EndelFerrowKernel.h"
#include "dsp/amps/high-gain/kv30/HaldenKV30Kernel.h"
#include "dsp/amps/high-gain/lorvik/HaldenLorvikIIIKernel.h"
#include "dsp/amps/high-gain/lorvik/HaldenLorvikIVKernel.h"
#include "dsp/amps/high-gain/powerball/EndelPowerballKernel.h"
#include "dsp/amps/high-gain/skyharbor/SkyHarborJCA100HKernel.h"
#include "dsp/amps/high-gain/skyharbor/SkyHarborJCA20HKernel.h"
#include "dsp/engine/ParameterDescriptor.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

#include <array>

namespace Models
{
namespace
{
// The Sky Harbor heads.
namespace SkyHarborRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::SkyHarborJCA100HKernel;
using QN::ZRB::FX::VN3::SkyHarborJCA20HKernel;
// The format shapes the text alone: a default Gain of 4.125 reads "4.1", while its place on the 0
// to 9 scale is 4.125 / 9, about 0.458 of the engine range.
constexpr const char* tenth = "%1.1f"; // a knob position 0.0 .. 9.0

// Amp 51: a normal and a drive channel, each with its gain and master; the knobs read 0 to 9.
constexpr ParameterRow jca100hParameters[] = {
    {0, "Gain", tenth, kindLinear, kindLinear, false, 4.125f, 0, 9, 0, 1},
    {1, "Drive Gain", tenth, kindLinear, kindLinear, false, 5, 0, 9, 0, 1},
    {2, "Bass", tenth, kindLinear, kindLinear, false, 5, 0, 9, 0.01f, 1},
    {3, "Middle", tenth, kindLinear, kindLinear, false, 5, 0, 9, 0.01f, 1},
    {4, "Treble", tenth, kindLinear, kindLinear, false, 5, 0, 9, 0, 1},
    {5, "Master", tenth, kindLinear, kindLinear, false, 3.6f, 0, 9, 0, 1},
    {6, "Drive Master", tenth, kindLinear, kindLinear, false, 3.6f, 0, 9, 0, 1},
    {7, "Presence", tenth, kindLinear, kindLinear, false, 1.32813f, 0, 9, 0, 1},
    {8, "Channel", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {9, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {10, "CabModel", whole, kindPlain, kindLinear, false, 22, 0, 4, 0, 1},
    {11, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// Ids, not array positions, tie these entries to the parameter rows. Bass and Middle have an
// engine range that starts at 0.01, so position 0 gives 0.01 and the default 5 gives 0.01 + 0.99 *
// 5 / 9 = 0.56; the other knobs start at 0. Entries without a third value use the default way of
// applying a value, and the two-position channel switch names its own.
constexpr KnobOf<SkyHarborJCA100HKernel> jca100hKnobs[] = {
    {0, &SkyHarborJCA100HKernel::setGain},
    {1, &SkyHarborJCA100HKernel::setDriveGain},
    {2, &SkyHarborJCA100HKernel::setBass},
    {3, &SkyHarborJCA100HKernel::setMiddle},
    {4, &SkyHarborJCA100HKernel::setTreble},
    {5, &SkyHarborJCA100HKernel::setMaster},
    {6, &SkyHarborJCA100HKernel::setDriveMaster},
    {7, &SkyHarborJCA100HKernel::setPresence},
    {8, &SkyHarborJCA100HKernel::setChannel, Applied::flag},
};
// Ids 0 to 8 have a setter and 9 is the bypass, so these two complete the twelve rows. A new
// parameter row needs an entry in the knob map or in this list. CabModel is also named as the
// cabId of the model's catalogue row.
constexpr int jca100hPlaceholders[] = {10, 11};
// Drive Gain and Drive Master are heard on the drive channel, Master on the normal one.
constexpr KnobCondition jca100hConditions[] = {{1, 8, 1.0f}, {6, 8, 1.0f}, {5, 8, 0.0f}};
// The recipe is a template argument of kernelModel in the catalogue row, so it has to be a
// constant expression, and so does the knob map it is built from. The conditions are not part of
// it; they go into the row directly.
constexpr KernelRecipe<SkyHarborJCA100HKernel> jca100h{.knobs = jca100hKnobs};

// Amp 71: one channel; the model starts bypassed.
constexpr ParameterRow jca20hParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 6.2f, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Middle", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {4, "Master", knob, kindLinear, kindLinear, false, 3.6f, 0, 10, 0, 1},
    {5, "Presence", knob, kindLinear, kindLinear, false, 1.32813f, 0, 10, 0, 1},
    {6, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {7, "CabModel", whole, kindPlain, kindLinear, false, 22, 0, 4, 0, 1},
    {8, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// The ids differ from the JCA100H, because this amp has no drive knobs: id 1 is Bass here and
// Drive Gain there, and 4 is Master here and Treble there. The scales differ as well: a default
// Master of 3.6 is 0.36 on this 0 to 10 knob, but 0.4 on the other head's 0 to 9 knob.
constexpr KnobOf<SkyHarborJCA20HKernel> jca20hKnobs[] = {
    {0, &SkyHarborJCA20HKernel::setGain},   {1, &SkyHarborJCA20HKernel::setBass},
    {2, &SkyHarborJCA20HKernel::setMiddle}, {3, &SkyHarborJCA20HKernel::setTreble},
    {4, &SkyHarborJCA20HKernel::setMaster}, {5, &SkyHarborJCA20HKernel::setPresence},
};
// With setters on 0 to 5 and the bypass on 6, the cab and mic ids fall on 7 and 8 instead of the
// 10 and 11 of the larger head, so the two lists can't be shared.
constexpr int jca20hPlaceholders[] = {7, 8};
// This is the one recipe among these amps that sets kernel numbers beside its knobs; the others
// leave them at their defaults. Three of the values are levels in dB and supplyScale is a plain
// factor. As an amplitude, -36.83 dB is a factor of about 0.0144, and the 8.28 dB trim is one of
// about 2.59, so a small change to a dB value shifts the level by a ratio and not by a fixed step.
constexpr KernelRecipe<SkyHarborJCA20HKernel> jca20h{.numbers = {.trimDb = 8.275864f,
                                                                 .supplyScale = 1.2011495f,
                                                                 .powerInputDb = 3.413803f,
                                                                 .outputDb = -36.82759f},
                                                     .knobs = jca20hKnobs};
} // namespace SkyHarborRows

// Amp 25: a Clean and a Lead channel, each in two gain modes; Master A serves Gain Lo, Master B Gain Hi.
namespace FerrowRow
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::EndelFerrowKernel;

// Master B has id 15 and Contour 14, after the bypass and the cab and mic rows, so the ids don't
// follow the panel's grouping. Knobs, conditions, labels and the catalogue row refer to these ids
// by number; renumbering one row means changing all of those together.
constexpr ParameterRow parameters[] = {
    {0, "Gain Clean", knob, kindLinear, kindLinear, false, 6.1f, 0, 10, 0, 1},
    {1, "Gain Lead", knob, kindLinear, kindLinear, false, 6.9f, 0, 10, 0, 1},
    {2, "Master A", knob, kindLinear, kindLinear, false, 6.3f, 0, 10, 0, 1},
    {3, "Volume Lead", knob, kindLinear, kindLinear, false, 2.7f, 0, 10, 0, 1},
    {4, "Bass", knob, kindLinear, kindLinear, false, 6.9f, 0, 10, 0, 1},
    {5, "Middle", knob, kindLinear, kindLinear, false, 6.6f, 0, 10, 0, 1},
    {6, "Treble", knob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {7, "Presence", knob, kindLinear, kindLinear, false, 6.6f, 0, 10, 0, 1},
    {8, "Channel", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {9, "Channel Mode", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {10, "Bright", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "CabModel", whole, kindPlain, kindLinear, false, 21, 0, 4, 0, 1},
    {13, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
    {14, "Contour", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {15, "Master B", knob, kindLinear, kindLinear, false, 6.3f, 0, 10, 0, 1},
};
// The map skips 11, the bypass, and 12 and 13, the placeholders, then goes on with 14 and 15.
// Channel and Channel Mode are applied as truncated values, while Bright and Contour are applied
// as flags, although all four rows are declared as 0 to 1 switches. Changing a setter's argument
// type therefore means checking the mode beside it too.
constexpr KnobOf<EndelFerrowKernel> knobs[] = {
    {0, &EndelFerrowKernel::setGainClean},
    {1, &EndelFerrowKernel::setGainLead},
    {2, &EndelFerrowKernel::setMasterA},
    {3, &EndelFerrowKernel::setVolumeLead},
    {4, &EndelFerrowKernel::setBass},
    {5, &EndelFerrowKernel::setMiddle},
    {6, &EndelFerrowKernel::setTreble},
    {7, &EndelFerrowKernel::setPresence},
    {8, &EndelFerrowKernel::setChannel, Applied::truncated},
    {9, &EndelFerrowKernel::setChannelMode, Applied::truncated},
    {10, &EndelFerrowKernel::setBright, Applied::flag},
    {14, &EndelFerrowKernel::setContour, Applied::flag},
    {15, &EndelFerrowKernel::setMasterB},
};
// The position in the array is the switch value: 0 shows "Clean" and 1 shows "Lead". The
// conditions below count the same way, with 0.0 for the clean channel's knobs and 1.0 for the lead
// ones, so swapping the names alone would make the display contradict them.
constexpr const char* channels[] = {"Clean", "Lead"};
// Position 0, the default, is "Gain Lo", the mode in which Master A is heard; position 1 is "Gain
// Hi" with Master B.
constexpr const char* modes[] = {"Gain Lo", "Gain Hi"};
// Each entry joins a parameter id to its names: 8 is Channel and 9 is Channel Mode. Both rows run
// from 0 to 1, so each needs exactly two names.
constexpr ChoiceLabels labels[] = {{8, channels}, {9, modes}};
// CabModel and MicModel have no setter in the knob map; 12 is also the cabId of the catalogue row.
constexpr int placeholders[] = {12, 13};
// Each channel's knobs on their channel, the masters and the lead presence in their modes.
constexpr KnobCondition conditions[] = {{0, 8, 0.0f}, {10, 8, 0.0f}, {1, 8, 1.0f}, {3, 8, 1.0f},
                                        {7, 8, 1.0f}, {2, 9, 0.0f},  {15, 9, 1.0f}};
// Only the knob map goes into the recipe. The type of the recipe names the kernel but not the
// number of knobs, so an entry can be added to the map without touching this line.
constexpr KernelRecipe<EndelFerrowKernel> recipe{.knobs = knobs};
} // namespace FerrowRow

// The Corwin head: three channels, each with its drive mode, Gain, Eqx and tone knobs; a shared boost,
// power select, Master and reverb.
namespace CorwinV3MRow
{
using QN::ZRB::FX::VN3::CorwinV3MKernel;
using namespace Catalogue::RowFormats;
constexpr const char* tenth = "%1.1f";

// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow parameters[] = {
    {0, "Channel", whole, kindPlain, kindPlain, false, 0, 0, 2, 0, 2},
    {1, "Drive Mode", whole, kindPlain, kindPlain, false, 1, 0, 2, 0, 2},
    {2, "Gain", tenth, kindLinear, kindLinear, false, 5.46875f, 0, 10, 0, 1},
    {3, "Eqx", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {4, "Bass", tenth, kindLinear, kindLinear, false, 2.5f, 0, 10, 0, 1},
    {5, "Mid", tenth, kindLinear, kindLinear, false, 7.34375f, 0, 10, 0, 1},
    {6, "Treble", tenth, kindLinear, kindLinear, false, 7.73438f, 0, 10, 0, 1},
    {7, "Presence", tenth, kindLinear, kindLinear, false, 7.34375f, 0, 10, 0, 1},
    {8, "Volume", tenth, kindLinear, kindLinear, false, 6.09375f, 0, 10, 0, 1},
    {9, "Drive Mode", whole, kindPlain, kindPlain, false, 2, 0, 2, 0, 2},
    {10, "Gain", tenth, kindLinear, kindLinear, false, 4.14063f, 0, 10, 0, 1},
    {11, "Eqx", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "Bass", tenth, kindLinear, kindLinear, false, 5.3125f, 0, 10, 0, 1},
    {13, "Mid", tenth, kindLinear, kindLinear, false, 7.26563f, 0, 10, 0, 1},
    {14, "Treble", tenth, kindLinear, kindLinear, false, 7.26563f, 0, 10, 0, 1},
    {15, "Presence", tenth, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {16, "Volume", tenth, kindLinear, kindLinear, false, 8.51563f, 0, 10, 0, 1},
    {17, "Drive Mode", whole, kindPlain, kindPlain, false, 0, 0, 2, 0, 2},
    {18, "Gain", tenth, kindLinear, kindLinear, false, 6.79688f, 0, 10, 0, 1},
    {19, "Eqx", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {20, "Bass", tenth, kindLinear, kindLinear, false, 5.54688f, 0, 10, 0, 1},
    {21, "Mid", tenth, kindLinear, kindLinear, false, 7.34375f, 0, 10, 0, 1},
    {22, "Treble", tenth, kindLinear, kindLinear, false, 8.125f, 0, 10, 0, 1},
    {23, "Presence", tenth, kindLinear, kindLinear, false, 7.89063f, 0, 10, 0, 1},
    {24, "Volume", tenth, kindLinear, kindLinear, false, 3.28125f, 0, 10, 0, 1},
    {25, "Boost", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {26, "Boost Level", tenth, kindLinear, kindLinear, false, 6.09375f, 0, 10, 0, 6},
    {27, "Power Select", whole, kindPlain, kindPlain, false, 1, 2, 0, 2, 0},
    {28, "Master", tenth, kindLinear, kindLinear, false, 4.84375f, 0, 10, 0, 1},
    {29, "Reverb", tenth, kindLinear, kindLinear, false, 0.703125f, 0, 10, 0, 1},
    {30, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {33, "", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {34, "", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {31, "CabModel", whole, kindPlain, kindLinear, false, 45, 0, 4, 0, 1},
    {32, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// Each channel's knobs at its ids: the first of its eight ids, then Drive Mode, Gain, Eqx, Bass, Mid,
// Treble, Presence and Volume in turn.
template <int C> constexpr std::array<KnobOf<CorwinV3MKernel>, 8> channelKnobs()
{
    // Id 0 is the channel selector, so the blocks of eight start at 1. C = 0 gives ids 1 to 8, C =
    // 1 gives 9 to 16 and C = 2 gives 17 to 24, with no gap between the blocks.
    constexpr int first = 1 + 8 * C;
    // The channel is a template argument of every setter, so each entry points to a function made
    // for one channel and no channel number has to be passed along with the value. The offsets
    // must follow the order of the parameter rows: for C = 1, first + 2 is 11, which is that
    // channel's Eqx. The outer braces are for the returned array, its inner storage and then each
    // entry.
    return {{{first, &CorwinV3MKernel::setDriveMode<C>, Applied::truncated},
             {first + 1, &CorwinV3MKernel::setGain<C>},
             {first + 2, &CorwinV3MKernel::setEqx<C>, Applied::flag},
             {first + 3, &CorwinV3MKernel::setBass<C>},
             {first + 4, &CorwinV3MKernel::setMid<C>},
             {first + 5, &CorwinV3MKernel::setTreble<C>},
             {first + 6, &CorwinV3MKernel::setPresence<C>},
             {first + 7, &CorwinV3MKernel::setVolume<C>}}};
}
// The lambda is called on the spot, which lets loops fill the map and still gives a compile-time
// constant, as the recipe below needs. The result holds the selector, 3 * 8 channel knobs and five
// shared controls, 30 entries in all, and each entry's index equals its parameter id.
constexpr auto knobs = []
{
    // The size is fixed by hand. All thirty slots are written below, 0, then 1 to 24, then 25 to
    // 29; a larger size without a matching assignment would leave a value-initialised entry with
    // id 0 and a null setter.
    std::array<KnobOf<CorwinV3MKernel>, 30> all{};
    // The selector's row has the same display and engine range, 0 to 2, so its truncated value is
    // the channel number counted from 0, the same count as the template argument C.
    all[0] = {0, &CorwinV3MKernel::setChannel, Applied::truncated};
    // One call is needed per channel because C must be known at compile time; a loop variable
    // could not be used as the template argument.
    const std::array<std::array<KnobOf<CorwinV3MKernel>, 8>, 3> channels{channelKnobs<0>(), channelKnobs<1>(),
                                                                         channelKnobs<2>()};
    // The target index repeats the id formula of channelKnobs. With c = 1 and k = 2 it is 1 + 8 +
    // 2 = 11, and the entry copied there carries id 9 + 2 = 11. The last pass, c = 2 and k = 7,
    // fills slot 24, just below the boost at 25.
    for (size_t c = 0; c < 3; ++c)
        for (size_t k = 0; k < 8; ++k)
            all[1 + 8 * c + k] = channels[c][k];
    // From here on come the controls that all three channels share; none of them appears in the
    // conditions below.
    all[25] = {25, &CorwinV3MKernel::setBoost, Applied::flag};
    // The one knob of this amp with an engine range of 0 to 6 instead of 0 to 1: the default
    // 6.09375 on the 0 to 10 scale becomes 6.09375 * 0.6, about 3.66.
    all[26] = {26, &CorwinV3MKernel::setBoostLevel};
    // The parameter row writes both ranges from 2 down to 0, so 2 still pairs with 2 and 0 with 0,
    // and the default 1 is the middle choice. Turning round only one of the two ranges would
    // mirror the selection.
    all[27] = {27, &CorwinV3MKernel::setPowerSelect, Applied::truncated};
    // Each channel also has a Volume of its own, at ids 8, 16 and 24; this Master is the single
    // one behind the shared id 28.
    all[28] = {28, &CorwinV3MKernel::setMaster};
    all[29] = {29, &CorwinV3MKernel::setReverb};
    // Returned by value, so the constant owns its entries and nothing refers back to the lambda's
    // locals.
    return all;
}();
// The parameter table lists 33 and 34 before 31 and 32, so a row's position is not its id in that
// stretch: id 31 stands at position 33, counted from 0. The list here holds ids. Together with the
// thirty knobs and the bypass at 30 it accounts for all 35 rows.
constexpr int placeholders[] = {31, 32, 33, 34};
// The knobs of channels 1 and 2 are heard on their channels (the selector takes its plain value).
constexpr auto conditions = []
{
    // Eight conditions for channel 1 fill the first half and eight for channel 2 the second.
    // Channel 0's knobs, ids 1 to 8, get no entry.
    std::array<KnobCondition, 16> all{};
    for (int k = 0; k < 8; ++k)
    {
        // For k = 0 to 7 this covers ids 9 to 16, the block that channelKnobs<1> starts at 1 + 8 *
        // 1. whileId 0 is the Channel selector, and 1.0 is its value for that channel.
        all[size_t(k)] = {.id = 9 + k, .whileId = 0, .whilePosition = 1.0f};
        // The same step for ids 17 to 24 with the selector at 2. If a channel block ever grows
        // past eight knobs, these bases, the loop bound and the array size must change along with
        // channelKnobs.
        all[size_t(8 + k)] = {.id = 17 + k, .whileId = 0, .whilePosition = 2.0f};
    }
    return all;
}();
// The map is a std::array here and a plain array for the other amps; the recipe's knobs field
// takes either.
constexpr KernelRecipe<CorwinV3MKernel> recipe{.knobs = knobs};
} // namespace CorwinV3MRow

// The Lorvik heads: the III with one channel of switched voicings, the IV with three channels.
namespace LorvikRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::HaldenLorvikIIIKernel;
using QN::ZRB::FX::VN3::HaldenLorvikIVKernel;

// Amp 33.
constexpr ParameterRow iiiParameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 6.6f, 0, 10, 0, 1},
    {1, "Bright", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {2, "Treble", knob, kindLinear, kindLinear, false, 7.8f, 0, 10, 0, 1},
    {3, "Treble Shift", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {4, "Bass", knob, kindLinear, kindLinear, false, 5.6f, 0, 10, 0, 1},
    {5, "Bass Shift", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {6, "Middle", knob, kindLinear, kindLinear, false, 4.5f, 0, 10, 0, 1},
    {7, "Rhythm", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {8, "Master", knob, kindLinear, kindLinear, false, 9, 0, 10, 0, 1},
    {9, "Deep", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {10, "Lead", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {11, "Lead Drive", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {12, "Lead Master", knob, kindLinear, kindLinear, false, 8, 0, 10, 0, 1},
    {13, "Lead Bright", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {14, "Reverb", knob, kindLinear, kindLinear, false, 1.7f, 0, 10, 0, 0.1f},
    {15, "Presence", knob, kindLinear, kindLinear, false, 3.1f, 0, 10, 0, 1},
    {16, "EQ", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {17, "Band 1", knob, kindLinear, kindLinear, false, 7.5f, 0, 10, 0, 1},
    {18, "Band 2", knob, kindLinear, kindLinear, false, 5.2f, 0, 10, 0, 1},
    {19, "Band 3", knob, kindLinear, kindLinear, false, 3.9f, 0, 10, 0, 1},
    {20, "Band 4", knob, kindLinear, kindLinear, false, 5.8f, 0, 10, 0, 1},
    {21, "Band 5", knob, kindLinear, kindLinear, false, 6.5f, 0, 10, 0, 1},
    {22, "Power Amp", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {23, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {24, "CabModel", whole, kindPlain, kindLinear, false, 27, 0, 4, 0, 1},
    {25, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// The nine switches in this map are all applied with flagWhenOne, and the continuous knobs use the
// default. Reverb has the narrow engine range 0 to 0.1: its default 1.7 of 10 reaches 0.017,
// whereas Volume at 6.6 reaches 0.66. Treating Reverb like the other knobs would make its setter
// receive values ten times as large.
constexpr KnobOf<HaldenLorvikIIIKernel> iiiKnobs[] = {
    {0, &HaldenLorvikIIIKernel::setVolume},
    {1, &HaldenLorvikIIIKernel::setBright, Applied::flagWhenOne},
    {2, &HaldenLorvikIIIKernel::setTreble},
    {3, &HaldenLorvikIIIKernel::setTrebleShift, Applied::flagWhenOne},
    {4, &HaldenLorvikIIIKernel::setBass},
    {5, &HaldenLorvikIIIKernel::setBassShift, Applied::flagWhenOne},
    {6, &HaldenLorvikIIIKernel::setMiddle},
    {7, &HaldenLorvikIIIKernel::setRhythm, Applied::flagWhenOne},
    {8, &HaldenLorvikIIIKernel::setMaster},
    {9, &HaldenLorvikIIIKernel::setDeep, Applied::flagWhenOne},
    {10, &HaldenLorvikIIIKernel::setLead, Applied::flagWhenOne},
    {11, &HaldenLorvikIIIKernel::setLeadDrive},
    {12, &HaldenLorvikIIIKernel::setLeadMaster},
    {13, &HaldenLorvikIIIKernel::setLeadBright, Applied::flagWhenOne},
    {14, &HaldenLorvikIIIKernel::setReverb},
    {15, &HaldenLorvikIIIKernel::setPresence},
    {16, &HaldenLorvikIIIKernel::setEQ, Applied::flagWhenOne},
    {17, &HaldenLorvikIIIKernel::setBand1},
    {18, &HaldenLorvikIIIKernel::setBand2},
    {19, &HaldenLorvikIIIKernel::setBand3},
    {20, &HaldenLorvikIIIKernel::setBand4},
    {21, &HaldenLorvikIIIKernel::setBand5},
    {22, &HaldenLorvikIIIKernel::setPowerAmp, Applied::flagWhenOne},
};
// The setters cover 0 to 22 without a gap and the bypass is 23, which leaves these two. The
// channel voicings are separate switches here, so this amp declares no conditions and each knob is
// listed without a dependency on another.
constexpr int iiiPlaceholders[] = {24, 25};
// The namespace serves two amps, so the names carry a prefix, and the catalogue has to pair this
// recipe with the III kernel: kernelModel takes the kernel type and the recipe as two separate
// arguments.
constexpr KernelRecipe<HaldenLorvikIIIKernel> iii{.knobs = iiiKnobs};

// Amp 34: Rhythm 1, Rhythm 2 and Lead (Channel 0, 1, 2), each with its Master.
constexpr ParameterRow ivParameters[] = {
    {0, "Bright", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {1, "TrebleRhy1", knob, kindLinear, kindLinear, false, 4.6f, 0, 10, 0, 1},
    {2, "TrebleRhy2", knob, kindLinear, kindLinear, false, 8.4f, 0, 10, 0, 1},
    {3, "TrebleShiftRhy", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {4, "BassRhy", knob, kindLinear, kindLinear, false, 2.4f, 0, 10, 0, 1},
    {5, "MiddleRhy", knob, kindLinear, kindLinear, false, 7.8f, 0, 10, 0, 1},
    {6, "GainRhy1", knob, kindLinear, kindLinear, false, 9.6f, 0, 10, 0, 1},
    {7, "GainRhy2", knob, kindLinear, kindLinear, false, 8.4f, 0, 10, 0, 1},
    {8, "TrebleLead", knob, kindLinear, kindLinear, false, 6.8f, 0, 10, 0, 1},
    {9, "TrebleShiftLead", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {10, "BassLead", knob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {11, "MiddleLead", knob, kindLinear, kindLinear, false, 7.6f, 0, 10, 0, 1},
    {12, "GainLead", knob, kindLinear, kindLinear, false, 6.7f, 0, 10, 0, 1},
    {13, "MidGain", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {14, "Master 1", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {15, "Master 2", knob, kindLinear, kindLinear, false, 6.2f, 0, 10, 0, 1},
    {16, "Master 3", knob, kindLinear, kindLinear, false, 6.2f, 0, 10, 0, 1},
    {17, "Channel", whole, kindPlain, kindPlain, false, 2, 0, 2, 0, 2},
    {38, "Channel", whole, kindLinear, kindLinear, false, 1, 0, 1, 0, 1},
    {18, "LeadDrive", knob, kindLinear, kindLinear, false, 4.6f, 0, 10, 0, 1},
    {19, "LeadMaster", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {20, "LeadBright", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {21, "Reverb", knob, kindLinear, kindLinear, false, 0.8f, 0, 10, 0, 0.1f},
    {22, "EQ", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {23, "Band 1", knob, kindLinear, kindLinear, false, 7.5f, 0, 10, 0, 1},
    {24, "Band 2", knob, kindLinear, kindLinear, false, 5.2f, 0, 10, 0, 1},
    {25, "Band 3", knob, kindLinear, kindLinear, false, 3.9f, 0, 10, 0, 1},
    {26, "Band 4", knob, kindLinear, kindLinear, false, 5.8f, 0, 10, 0, 1},
    {27, "Band 5", knob, kindLinear, kindLinear, false, 6.5f, 0, 10, 0, 1},
    {28, "PresenceRhy1", knob, kindLinear, kindLinear, false, 2.4f, 0, 10, 0, 1},
    {29, "PresenceRhy2", knob, kindLinear, kindLinear, false, 5.3f, 0, 10, 0, 1},
    {30, "PresenceRhy1Pulled", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {31, "PresenceLead", knob, kindLinear, kindLinear, false, 2.7f, 0, 10, 0, 1},
    {32, "PresenceLeadPulled", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {33, "Power Amp", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {34, "Pentodes", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {35, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {36, "CabModel", whole, kindPlain, kindLinear, false, 31, 0, 4, 0, 1},
    {37, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// The map has 34 entries and skips 19, a placeholder, and 35, the bypass. Channel is applied
// truncated because it has three values, 0 to 2. Pentodes is the one switch applied with
// flagUnlessOne; the other nine use flagWhenOne, so copying a neighbouring line for it would
// change what the kernel receives. Reverb again spans 0 to 0.1: the default 0.8 becomes 0.008.
constexpr KnobOf<HaldenLorvikIVKernel> ivKnobs[] = {
    {0, &HaldenLorvikIVKernel::setBright, Applied::flagWhenOne},
    {1, &HaldenLorvikIVKernel::setTrebleRhy1},
    {2, &HaldenLorvikIVKernel::setTrebleRhy2},
    {3, &HaldenLorvikIVKernel::setTrebleShiftRhy, Applied::flagWhenOne},
    {4, &HaldenLorvikIVKernel::setBassRhy},
    {5, &HaldenLorvikIVKernel::setMiddleRhy},
    {6, &HaldenLorvikIVKernel::setGainRhy1},
    {7, &HaldenLorvikIVKernel::setGainRhy2},
    {8, &HaldenLorvikIVKernel::setTrebleLead},
    {9, &HaldenLorvikIVKernel::setTrebleShiftLead, Applied::flagWhenOne},
    {10, &HaldenLorvikIVKernel::setBassLead},
    {11, &HaldenLorvikIVKernel::setMiddleLead},
    {12, &HaldenLorvikIVKernel::setGainLead},
    {13, &HaldenLorvikIVKernel::setMidGain, Applied::flagWhenOne},
    {14, &HaldenLorvikIVKernel::setMaster1},
    {15, &HaldenLorvikIVKernel::setMaster2},
    {16, &HaldenLorvikIVKernel::setMaster3},
    {17, &HaldenLorvikIVKernel::setChannel, Applied::truncated},
    {18, &HaldenLorvikIVKernel::setLeadDrive},
    {20, &HaldenLorvikIVKernel::setLeadBright, Applied::flagWhenOne},
    {21, &HaldenLorvikIVKernel::setReverb},
    {22, &HaldenLorvikIVKernel::setEQ, Applied::flagWhenOne},
    {23, &HaldenLorvikIVKernel::setBand1},
    {24, &HaldenLorvikIVKernel::setBand2},
    {25, &HaldenLorvikIVKernel::setBand3},
    {26, &HaldenLorvikIVKernel::setBand4},
    {27, &HaldenLorvikIVKernel::setBand5},
    {28, &HaldenLorvikIVKernel::setPresenceRhy1},
    {29, &HaldenLorvikIVKernel::setPresenceRhy2},
    {30, &HaldenLorvikIVKernel::setPresenceRhy1Pulled, Applied::flagWhenOne},
    {31, &HaldenLorvikIVKernel::setPresenceLead},
    {32, &HaldenLorvikIVKernel::setPresenceLeadPulled, Applied::flagWhenOne},
    {33, &HaldenLorvikIVKernel::setPowerAmp, Applied::flagWhenOne},
    {34, &HaldenLorvikIVKernel::setPentodes, Applied::flagUnlessOne},
};
// "LeadMaster" and the second "Channel" are declared and reach nothing.
constexpr int ivPlaceholders[] = {19, 38, 36, 37};
// The rhythm controls are heard on their channel (Channel 0 or 1).
constexpr float rhythm1 = 0.0f, rhythm2 = 1.0f;
// An entry reads as follows: the control id is heard while the parameter whileId stands at
// whilePosition. The Channel that counts is id 17, the one with a setter, and not 38, which has
// the same name. Master 1 (14) goes with value 0 and Master 2 (15) with 1. The lead controls, such
// as 8 to 12 and 16, have no entry. With the default Channel of 2, none of the listed conditions
// holds.
constexpr KnobCondition ivConditions[] = {
    {.id = 0, .whileId = 17, .whilePosition = rhythm1},  {.id = 1, .whileId = 17, .whilePosition = rhythm1},
    {.id = 2, .whileId = 17, .whilePosition = rhythm2},  {.id = 3, .whileId = 17, .whilePosition = rhythm2},
    {.id = 4, .whileId = 17, .whilePosition = rhythm1},  {.id = 5, .whileId = 17, .whilePosition = rhythm1},
    {.id = 6, .whileId = 17, .whilePosition = rhythm1},  {.id = 7, .whileId = 17, .whilePosition = rhythm2},
    {.id = 14, .whileId = 17, .whilePosition = rhythm1}, {.id = 15, .whileId = 17, .whilePosition = rhythm2},
    {.id = 28, .whileId = 17, .whilePosition = rhythm1}, {.id = 29, .whileId = 17, .whilePosition = rhythm2},
    {.id = 30, .whileId = 17, .whilePosition = rhythm2},
};
// It differs from the III recipe in its kernel type as well as its map, since each setter pointer
// belongs to one kernel class; a map of the other amp would not compile here.
constexpr KernelRecipe<HaldenLorvikIVKernel> iv{.knobs = ivKnobs};
} // namespace LorvikRows

// The two-channel Powerball: channel I clean or crunch, channel II lead low or high, each with its own
// knobs; the switches act on the gain networks and tone stacks.
namespace EndelPowerballRow
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::EndelPowerballKernel;

// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow parameters[] = {
    {0, "Gain Clean", knob, kindLinear, kindLinear, false, 4.3f, 0, 10, 0, 1},
    {1, "Gain Lead", knob, kindLinear, kindLinear, false, 6.2f, 0, 10, 0, 1},
    {2, "Volume Clean", knob, kindLinear, kindLinear, false, 6.8f, 0, 10, 0, 1},
    {3, "Volume Crunch", knob, kindLinear, kindLinear, false, 5.2f, 0, 10, 0, 1},
    {4, "Volume Low", knob, kindLinear, kindLinear, false, 5.2f, 0, 10, 0, 1},
    {5, "Volume High", knob, kindLinear, kindLinear, false, 5.2f, 0, 10, 0, 1},
    {6, "Bass Clean", knob, kindLinear, kindLinear, false, 4.4f, 0, 10, 0, 1},
    {7, "Bass Lead", knob, kindLinear, kindLinear, false, 6.8f, 0, 10, 0, 1},
    {8, "Middle", knob, kindLinear, kindLinear, false, 2.7f, 0, 10, 0, 1},
    {9, "Middle Open", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {10, "Middle Focused", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {11, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "CabModel", whole, kindPlain, kindLinear, false, 20, 0, 4, 0, 1},
    {13, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
    {14, "Treble Clean", knob, kindLinear, kindLinear, false, 5.5f, 0, 10, 0, 1},
    {15, "Treble Crunch", knob, kindLinear, kindLinear, false, 5.7f, 0, 10, 0, 1},
    {16, "Treble Lead", knob, kindLinear, kindLinear, false, 4.1f, 0, 10, 0, 1},
    {17, "Presence", knob, kindLinear, kindLinear, false, 3.2f, 0, 10, 0, 1},
    {18, "Depth", knob, kindLinear, kindLinear, false, 3, 0, 10, 0, 1},
    {19, "Channel", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {20, "Open Focused", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {21, "Gain Low/High", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {22, "Bright", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {23, "Bottom", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {24, "Bottom Low", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {25, "Bottom High", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {26, "Master", knob, kindLinear, kindLinear, false, 5.1f, 0, 10, 0, 1},
};
// The ids jump from 10 to 14, past the bypass at 11 and the placeholders at 12 and 13. All seven
// switches, 19 to 25, are applied as flags. Bottom, Bottom Low and Bottom High are three
// independent switches with their own setters, so they can be on in any combination as far as this
// map goes.
constexpr KnobOf<EndelPowerballKernel> knobs[] = {
    {0, &EndelPowerballKernel::setGainClean},
    {1, &EndelPowerballKernel::setGainLead},
    {2, &EndelPowerballKernel::setVolumeClean},
    {3, &EndelPowerballKernel::setVolumeCrunch},
    {4, &EndelPowerballKernel::setVolumeLow},
    {5, &EndelPowerballKernel::setVolumeHigh},
    {6, &EndelPowerballKernel::setBassClean},
    {7, &EndelPowerballKernel::setBassLead},
    {8, &EndelPowerballKernel::setMiddle},
    {9, &EndelPowerballKernel::setMiddleOpen},
    {10, &EndelPowerballKernel::setMiddleFocused},
    {14, &EndelPowerballKernel::setTrebleClean},
    {15, &EndelPowerballKernel::setTrebleCrunch},
    {16, &EndelPowerballKernel::setTrebleLead},
    {17, &EndelPowerballKernel::setPresence},
    {18, &EndelPowerballKernel::setDepth},
    {19, &EndelPowerballKernel::setChannel, Applied::flag},
    {20, &EndelPowerballKernel::setOpenFocused, Applied::flag},
    {21, &EndelPowerballKernel::setGainLowHigh, Applied::flag},
    {22, &EndelPowerballKernel::setBright, Applied::flag},
    {23, &EndelPowerballKernel::setBottom, Applied::flag},
    {24, &EndelPowerballKernel::setBottomLow, Applied::flag},
    {25, &EndelPowerballKernel::setBottomHigh, Applied::flag},
    {26, &EndelPowerballKernel::setMaster},
};
// The cab and mic ids lie in the middle of the table here, between Middle Focused and Treble
// Clean, so don't expect the last rows to be the placeholders.
constexpr int placeholders[] = {12, 13};
// "I" belongs to value 0 and "II", the default, to value 1. The conditions rely on the same
// numbering: the clean knobs 0, 2, 6 and 14 are heard at 0.0.
constexpr const char* channels[] = {"I", "II"};
// Value 1 is "Focused", which is the position that the condition on Middle Focused (10) asks for.
constexpr const char* voicings[] = {"Open", "Focused"};
// Value 1 is "High". Volume Crunch (3) and Treble Crunch (15) each need it together with channel
// I, which is why both ids occur twice in the conditions below.
constexpr const char* gainModes[] = {"Low", "High"};
// Three of the seven switches get names; Bright and the Bottom switches have no entry. Each name
// list has two texts for a row that runs from 0 to 1.
constexpr ChoiceLabels labels[] = {{19, channels}, {20, voicings}, {21, gainModes}};
// Channel I's knobs are heard in channel I, the crunch ones in its High mode, "Volume High" in channel
// II's High mode and "Middle Focused" with Focused.
constexpr KnobCondition conditions[] = {
    {0, 19, 0.0f},  {2, 19, 0.0f},  {6, 19, 0.0f},  {8, 19, 0.0f},  {14, 19, 0.0f},
    {22, 19, 0.0f}, {23, 19, 0.0f}, {3, 19, 0.0f},  {3, 21, 1.0f},  {15, 19, 0.0f},
    {15, 21, 1.0f}, {5, 21, 1.0f},  {10, 20, 1.0f},
};
// Two conditions on one id hold together: Volume Crunch is heard with 19 at 0 and 21 at 1, so at
// the default settings, where 19 is 1 and 21 is 0, neither holds. They go into the catalogue row;
// the recipe carries the setters alone.
constexpr KernelRecipe<EndelPowerballKernel> recipe{.knobs = knobs};
} // namespace EndelPowerballRow

// The compact BOSTON 100: an input level, four modes, the echo and chorus switches and an output
// attenuation; "Output Gain" and "Mode" are declared a second time as knobs that reach nothing.
namespace Boston100Row
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::Boston100Kernel;

// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow parameters[] = {
    {0, "Input Gain", knob, kindLinear, kindLinear, false, 1, 0, 1, 0, 1},
    {1, "Output Gain", whole, kindPlain, kindPlain, false, 0, 0, 2, 0, 2},
    {2, "Mode", whole, kindPlain, kindPlain, false, 0, 0, 3, 0, 3},
    {3, "Echo", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {4, "Chorus", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {5, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {6, "Output Gain", whole, kindLinear, kindLinear, false, 0, 0, 1, 0, 1},
    {7, "Mode", whole, kindLinear, kindLinear, false, 0, 0, 1, 0, 1},
    {8, "CabModel", whole, kindPlain, kindLinear, false, 57, 0, 4, 0, 1},
};
// Input Gain is shown on the same 0 to 1 scale that the engine uses, unlike the 0 to 10 knobs of
// the other amps, so the default 1 is its full position. Output Gain and Mode are selectors with
// three and four values and are applied truncated; Echo and Chorus are applied as flags.
constexpr KnobOf<Boston100Kernel> knobs[] = {
    {0, &Boston100Kernel::setInputGain},
    {1, &Boston100Kernel::setOutputGain, Applied::truncated},
    {2, &Boston100Kernel::setMode, Applied::truncated},
    {3, &Boston100Kernel::setEcho, Applied::flag},
    {4, &Boston100Kernel::setChorus, Applied::flag},
};
// 6 and 7 bear the names of the working controls 1 and 2, so a lookup by name would be ambiguous
// and only the id tells them apart. 8 is CabModel; this amp declares no MicModel row.
constexpr int placeholders[] = {6, 7, 8};
// Value 0 is "MAX", the default, and each higher step names a lower level. The three texts match
// the row's range of 0 to 2, so a further step needs both a wider range and another text.
constexpr const char* outputSteps[] = {"MAX", "-5dB", "-10dB"};
// Four names for the range 0 to 3. Value 0, "DIST", is the default, so the order here must stay
// that of the numbers passed to setMode.
constexpr const char* modes[] = {"DIST", "EDGE", "CLN1", "CLN2"};
// Shared by the two effect switches, whose rows run from 0 for "OFF" to 1 for "ON".
constexpr const char* offOn[] = {"OFF", "ON"};
// The labels go to the working ids 1 and 2 and not to their namesakes 6 and 7.
constexpr ChoiceLabels labels[] = {{1, outputSteps}, {2, modes}, {3, offOn}, {4, offOn}};
// The conditions are absent for this amp, both here and in its catalogue row: no knob is marked as
// depending on the mode or on a switch.
constexpr KernelRecipe<Boston100Kernel> recipe{.knobs = knobs};
} // namespace Boston100Row

// The KV30: two channels that never play together, each with its own power model and reverb level.
namespace HaldenKV30Rows
{
using QN::ZRB::FX::VN3::HaldenKV30Kernel;
using namespace Catalogue::RowFormats;

// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow parameters[] = {
    {0, "Volume 1", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {1, "Treble 1", knob, kindLinear, kindLinear, false, 7.2f, 0, 10, 0, 1},
    {2, "Bass 1", knob, kindLinear, kindLinear, false, 5.7f, 0, 10, 0, 1},
    {3, "Reverb 1", knob, kindLinear, kindLinear, false, 2.7f, 0, 10, 0, 1},
    {4, "Cut 1", knob, kindLinear, kindLinear, false, 3.4f, 0, 10, 0, 1},
    {5, "Master 1", knob, kindLinear, kindLinear, false, 3.4f, 0, 10, 0, 1},
    {6, "Gain 2", knob, kindLinear, kindLinear, false, 7.2f, 0, 10, 0, 1},
    {7, "Treble 2", knob, kindLinear, kindLinear, false, 5.9f, 0, 10, 0, 1},
    {8, "Bass 2", knob, kindLinear, kindLinear, false, 7.1f, 0, 10, 0, 1},
    {9, "Reverb 2", knob, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {10, "Master 2", knob, kindLinear, kindLinear, false, 7.5f, 0, 10, 0, 1},
    {11, "Channel", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "Cut Master", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {13, "Gain Boost", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {14, "Top Boost", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {15, "Color", whole, kindPlain, kindPlain, false, 1, 0, 2, 0, 2},
    {16, "Power 1", whole, kindPlain, kindPlain, false, 1, 0, 2, 0, 2},
    {17, "Power 2", whole, kindPlain, kindPlain, false, 1, 0, 2, 0, 2},
    {18, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {19, "CabModel", whole, kindPlain, kindLinear, false, 30, 0, 4, 0, 1},
    {20, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
    {21, "Color", whole, kindLinear, kindLinear, false, 1, 0, 1, 0, 1},
    {22, "Power 1", whole, kindLinear, kindLinear, false, 1, 0, 1, 0, 1},
    {23, "Power 2", whole, kindLinear, kindLinear, false, 1, 0, 1, 0, 1},
};
// Channel 1 has ids 0 to 5 and channel 2 has 6 to 10, each with its own setters, so no setter
// needs to be told which channel it serves. Cut Master is applied with flagUnlessOne while the
// other three switches use flagWhenOne. Color, Power 1 and Power 2 have three values each and are
// applied truncated.
constexpr KnobOf<HaldenKV30Kernel> knobs[] = {
    {0, &HaldenKV30Kernel::setVolume1},
    {1, &HaldenKV30Kernel::setTreble1},
    {2, &HaldenKV30Kernel::setBass1},
    {3, &HaldenKV30Kernel::setReverb1},
    {4, &HaldenKV30Kernel::setCut1},
    {5, &HaldenKV30Kernel::setMaster1},
    {6, &HaldenKV30Kernel::setGain2},
    {7, &HaldenKV30Kernel::setTreble2},
    {8, &HaldenKV30Kernel::setBass2},
    {9, &HaldenKV30Kernel::setReverb2},
    {10, &HaldenKV30Kernel::setMaster2},
    {11, &HaldenKV30Kernel::setChannel, Applied::flagWhenOne},
    {12, &HaldenKV30Kernel::setCutMaster, Applied::flagUnlessOne},
    {13, &HaldenKV30Kernel::setGainBoost, Applied::flagWhenOne},
    {14, &HaldenKV30Kernel::setTopBoost, Applied::flagWhenOne},
    {15, &HaldenKV30Kernel::setColor, Applied::truncated},
    {16, &HaldenKV30Kernel::setPower1, Applied::truncated},
    {17, &HaldenKV30Kernel::setPower2, Applied::truncated},
};
// Besides the cab and mic, 21 to 23 repeat the names Color, Power 1 and Power 2 with a range of
// only 0 to 1. The selectors that reach the kernel are 15 to 17, which run from 0 to 2.
constexpr int placeholders[] = {19, 20, 21, 22, 23};
// Each channel's controls are heard while it plays; Cut 1 while Cut Master is off, Master 1 while it is on.
constexpr KnobCondition conditions[] = {
    {4, 12, 0.0f},  {5, 12, 1.0f},  {0, 11, 0.0f},  {1, 11, 0.0f},  {2, 11, 0.0f},
    {3, 11, 0.0f},  {4, 11, 0.0f},  {5, 11, 0.0f},  {12, 11, 0.0f}, {14, 11, 0.0f},
    {16, 11, 0.0f}, {6, 11, 1.0f},  {7, 11, 1.0f},  {8, 11, 1.0f},  {9, 11, 1.0f},
    {10, 11, 1.0f}, {13, 11, 1.0f}, {15, 11, 1.0f}, {17, 11, 1.0f},
};
// The names are one higher than the values: "1" is value 0 and "2" is value 1. The conditions use
// the values, so 0.0 on id 11 means the channel shown as "1".
constexpr const char* channels[] = {"1", "2"};
// Color is heard on the second channel only. Its default value 1 shows as "HI 1", not as the first
// name in the list.
constexpr const char* colors[] = {"TWD", "HI 1", "HI 2"};
// One list serves both power selectors, since each runs from 0 to 2; the default 1 shows "30W" on
// either channel. A choice meant for one channel would need a list of its own.
constexpr const char* powers[] = {"15W", "30W", "40W"};
// Ids 15, 16 and 17 are the selectors with setters; their namesakes 21 to 23 get no labels. The
// four plain switches other than Channel and the bypass need no entry to be applied, as labels are
// not part of the recipe.
constexpr ChoiceLabels labels[] = {{11, channels}, {15, colors}, {16, powers}, {17, powers}};
// Cut 1 (4) and Master 1 (5) each have two conditions above, one on Cut Master and one on the
// channel. At the defaults, 11 and 12 are both 0, so both conditions of Cut 1 hold, while Master 1
// lacks the one that wants 12 at 1.
constexpr KernelRecipe<HaldenKV30Kernel> recipe{.knobs = knobs};
} // namespace HaldenKV30Rows

// One row per amp, in rising order of index. The designators must keep the order in which ModelRow
// declares its fields, and a field left out takes its default, as cabLink does in the rows that
// don't set it to 1.0. bypassId and cabId repeat numbers from the amp's parameter table, so
// renumbering there must be carried over here. The kernel and the recipe given to kernelModel have
// to belong together. An index is unique within this table only: the filter effects also have a
// 71.
constexpr ModelRow rows[] = {
    {.index = 12, .className = "SalernoSLO100", .typeName = "SLO-100"},
    {.index = 17, .className = "RadleyWarhead", .typeName = "Metal W"},
    {.index = 24,
     .className = "EndelPowerball",
     .typeName = "Endel Powerball",
     .parameters = EndelPowerballRow::parameters,
     .bypassId = 11,
     .cabId = 12,
     .cabLink = 1.0f,
     .placeholders = EndelPowerballRow::placeholders,
     .conditions = EndelPowerballRow::conditions,
     .labels = EndelPowerballRow::labels,
     .make = &kernelModel<EndelPowerballRow::EndelPowerballKernel, EndelPowerballRow::recipe>},
    {.index = 25,
     .className = "EndelFerrow",
     .typeName = "Endel E650",
     .parameters = FerrowRow::parameters,
     .bypassId = 11,
     .cabId = 12,
     .cabLink = 1.0f,
     .placeholders = FerrowRow::placeholders,
     .conditions = FerrowRow::conditions,
     .labels = FerrowRow::labels,
     .make = &kernelModel<FerrowRow::EndelFerrowKernel, FerrowRow::recipe>},
    {.index = 32,
     .className = "HaldenKV30",
     .typeName = "KV30",
     .parameters = HaldenKV30Rows::parameters,
     .bypassId = 18,
     .cabId = 19,
     .cabLink = 1.0f,
     .placeholders = HaldenKV30Rows::placeholders,
     .conditions = HaldenKV30Rows::conditions,
     .labels = HaldenKV30Rows::labels,
     .make = &kernelModel<HaldenKV30Rows::HaldenKV30Kernel, HaldenKV30Rows::recipe>},
    {.index = 33,
     .className = "HaldenLorvikIII",
     .typeName = "Lorvik III",
     .parameters = LorvikRows::iiiParameters,
     .bypassId = 23,
     .cabId = 24,
     .placeholders = LorvikRows::iiiPlaceholders,
     .make = &kernelModel<LorvikRows::HaldenLorvikIIIKernel, LorvikRows::iii>},
    {.index = 34,
     .className = "HaldenLorvikIV",
     .typeName = "Lorvik IV",
     .parameters = LorvikRows::ivParameters,
     .bypassId = 35,
     .cabId = 36,
     .cabLink = 1.0f,
     .placeholders = LorvikRows::ivPlaceholders,
     .conditions = LorvikRows::ivConditions,
     .make = &kernelModel<LorvikRows::HaldenLorvikIVKernel, LorvikRows::iv>},
    {.index = 50,
     .className = "CorwinV3M",
     .typeName = "Corwin V3M",
     .parameters = CorwinV3MRow::parameters,
     .bypassId = 30,
     .cabId = 31,
     .placeholders = CorwinV3MRow::placeholders,
     .conditions = CorwinV3MRow::conditions,
     .make = &kernelModel<CorwinV3MRow::CorwinV3MKernel, CorwinV3MRow::recipe>},
    {.index = 51,
     .className = "SkyHarborJCA100H",
     .typeName = "Sky Harbor JCA100H",
     .parameters = SkyHarborRows::jca100hParameters,
     .bypassId = 9,
     .cabId = 10,
     .placeholders = SkyHarborRows::jca100hPlaceholders,
     .conditions = SkyHarborRows::jca100hConditions,
     .make = &kernelModel<SkyHarborRows::SkyHarborJCA100HKernel, SkyHarborRows::jca100h>},
    {.index = 52, .className = "RadleyRG100", .typeName = "Penwick 100"},
    {.index = 62,
     .className = "Boston100",
     .typeName = "BOSTON 100",
     .parameters = Boston100Row::parameters,
     .bypassId = 5,
     .cabId = 8,
     .placeholders = Boston100Row::placeholders,
     .labels = Boston100Row::labels,
     .make = &kernelModel<Boston100Row::Boston100Kernel, Boston100Row::recipe>},
    {.index = 71,
     .className = "SkyHarborJCA20H",
     .typeName = "Sky Harbor JCA20H",
     .parameters = SkyHarborRows::jca20hParameters,
     .bypassId = 6,
     .cabId = 7,
     .placeholders = SkyHarborRows::jca20hPlaceholders,
     .make = &kernelModel<SkyHarborRows::SkyHarborJCA20HKernel, SkyHarborRows::jca20h>},
};
} // namespace

// The single way to the table from outside, since the rows themselves have internal linkage. The
// filter effects expose theirs through a function of the same shape.
std::span<const ModelRow> Catalogue::highGainAmps()
{
    // The span takes its length from the array, so a new row is counted without further change. It
    // only views the rows and owns nothing; they have static storage, so the view stays valid
    // after the call. Because the table is a compile-time constant, it is also ready for code that
    // runs while other globals are being initialised.
    return rows;
}

} // namespace Models
