/*
 * Describes amp heads 58 and 59 entirely as constant data. For each head a parameter table gives
 * the controls and their ranges, a knob map sends engine values to kernel setters, and a recipe
 * wraps that map for the maker function. The id is what joins these pieces: each table id is
 * either in the knob map, in the placeholder list or named as the bypass, so adding or renumbering
 * a control means changing the table together with one of those. The ModelRow at the end ties the
 * pieces to the model's index.
 */
#pragma once

// The heads on the table-driven push-pull power section: the Red Pig and the valve preamp.
#include "dsp/amps/british-crunch/pushpull/BritValvePreKernel.h"
#include "dsp/amps/british-crunch/pushpull/RedPigKernel.h"
#include "dsp/engine/ModelRow.h"
#include "dsp/engine/ParameterDescriptor.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models::BritishCrunchRows
{
namespace PushPullRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::BritValvePreKernel;
using QN::ZRB::FX::VN3::RedPigKernel;

// Amp 58: the two-channel head. "Channel" (id 3) is the channel code itself; the "Bridge" and "Channel"
// switches (ids 4 and 11) set it from both their stored values.
// id, name, format, display kind, engine curve, switch, default, display range, engine range
inline constexpr ParameterRow redPigParameters[] = {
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
// The gains and tone controls arrive as fractions, so "Gain Bright" at its default 4 of 10 reaches
// the kernel as 0.4. The three selectors are truncated instead, since their setters take a
// position and not an amount.
inline constexpr KnobOf<RedPigKernel> redPigKnobs[] = {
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
// The cab and mic choices have table rows but no setter in the knob map.
inline constexpr int redPigPlaceholders[] = {9, 10};
// The recipe is a template argument of kernelModel, so each head gets a maker function of its own.
inline constexpr KernelRecipe<RedPigKernel> redPigRecipe{.knobs = redPigKnobs};

// Amp 59: the four-channel preamp. Its knobs reach the kernel as whole steps: Volume's engine value is
// twice its display, the tone knobs' the display less 6. Id 2 and the second "Channel" (id 13) reach
// nothing.
inline constexpr const char* tenth = "%1.1f";
// The rows are not in id order, so a row's position must not be taken for its id. Volume shows
// tenths although the kernel takes whole steps: the default 5.8 becomes 11.6 and arrives as 11. A
// tone knob at its default 6 arrives as 0, the middle of -6 to 6.
inline constexpr ParameterRow britValvePreParameters[] = {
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
// Channel has the same display and engine range, so its code 0 to 3 passes through unscaled. Bass
// Shift is a two-way switch and goes in as a flag.
inline constexpr KnobOf<BritValvePreKernel> britValvePreKnobs[] = {
    {1, &BritValvePreKernel::setChannel, Applied::truncated},
    {3, &BritValvePreKernel::setVolume, Applied::truncated},
    {4, &BritValvePreKernel::setGain, Applied::truncated},
    {5, &BritValvePreKernel::setBass, Applied::truncated},
    {6, &BritValvePreKernel::setMiddle, Applied::truncated},
    {7, &BritValvePreKernel::setTreble, Applied::truncated},
    {8, &BritValvePreKernel::setPresence, Applied::truncated},
    {9, &BritValvePreKernel::setBassShift, Applied::flag},
};
// Ids 2 and 13 stay in the table without a setter, next to the cab and mic ids 10 and 11.
inline constexpr int britValvePrePlaceholders[] = {2, 13, 10, 11};
inline constexpr KernelRecipe<BritValvePreKernel> britValvePreRecipe{.knobs = britValvePreKnobs};
} // namespace PushPullRows

// The cab id is named here as well as in the placeholders: the row knows which parameter selects
// the cab, while the kernel gets no call for it.
inline constexpr ModelRow redPig{.index = 58,
                                 .className = "RedPig",
                                 .typeName = "Red Pig",
                                 .parameters = PushPullRows::redPigParameters,
                                 .bypassId = 0,
                                 .cabId = 9,
                                 .placeholders = PushPullRows::redPigPlaceholders,
                                 .make = &kernelModel<PushPullRows::RedPigKernel, PushPullRows::redPigRecipe>};
// The cab id is 10 here, not 9 as on the Red Pig, because id 9 is this head's Bass Shift.
inline constexpr ModelRow britValvePre{
    .index = 59,
    .className = "BritValvePre",
    .typeName = "Brit Valve Pre",
    .parameters = PushPullRows::britValvePreParameters,
    .bypassId = 0,
    .cabId = 10,
    .placeholders = PushPullRows::britValvePrePlaceholders,
    .make = &kernelModel<PushPullRows::BritValvePreKernel, PushPullRows::britValvePreRecipe>};
} // namespace Models::BritishCrunchRows
