#pragma once

#include "dsp/effects/reverb/hv4/EffectDescriptor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

// Drives the effect library's effects the way their owners do: rate, block size, reset, then stereo
// process calls of the host's block size.
namespace Hv4Harness
{

struct Stereo
{
    std::vector<float> left, right;
};

template <typename Effect> void bringUp(Effect& effect, float sampleRate, int block = 64)
{
    effect.setSampleRate(sampleRate);
    effect.setMaxBlockSize(block);
    effect.reset();
}

// Plays inL/inR through the effect in host blocks of `block` frames.
template <typename Effect>
Stereo play(Effect& effect, const std::vector<float>& inL, const std::vector<float>& inR, int block = 64)
{
    Stereo out{std::vector<float>(inL.size()), std::vector<float>(inL.size())};
    for (size_t pos = 0; pos < inL.size(); pos += size_t(block))
    {
        const int n = int(std::min(inL.size() - pos, size_t(block)));
        const float* in[2] = {inL.data() + pos, inR.data() + pos};
        float* outs[2] = {out.left.data() + pos, out.right.data() + pos};
        effect.process(in, outs, n);
    }
    return out;
}

// The same mono signal on both inputs, as the amplifiers play them.
template <typename Effect> Stereo playMono(Effect& effect, const std::vector<float>& x, int block = 64)
{
    return play(effect, x, x, block);
}

// Sets parameters, lets them ramp to their targets over silence and resets, so that what follows plays
// with exactly those values from a clear state.
template <typename Effect>
void applySettled(Effect& effect, std::initializer_list<std::pair<int, float>> values)
{
    for (const auto& [id, v] : values)
        effect.setParameter(id, v);
    playMono(effect, std::vector<float>(6000, 0.0f));
    effect.reset();
}

// The first sample at which `part`, played at Dry/Wet m, is not m·wet + (1 - m)·dry, with `wet` played at
// Dry/Wet 1 and `dry` the input; the size when there is none.
inline size_t firstUnmixed(const std::vector<float>& part, const std::vector<float>& wet,
                           const std::vector<float>& dry, float m)
{
    for (size_t i = 0; i < part.size(); ++i)
        if (std::fabs(part[i] - (m * wet[i] + (1.0f - m) * dry[i])) > 1e-6f) return i;
    return part.size();
}

// One row of a descriptor as printed.
struct ExpectedEntry
{
    const char* name;
    const char* unit;
    float defaultValue;
    int32_t kind;
    float rampStep;
};

// The descriptor's identity and its entries in index order: id = index, flag 1, never tempo-syncable,
// display-only exactly for the display-only kind.
inline void expectDescriptor(const QN::ZRB::FX::HV4::Effects::EffectDescriptor& d, int32_t id,
                             const char* name, const char* shortName, std::span<const ExpectedEntry> entries)
{
    EXPECT_EQ(d.id, id);
    EXPECT_STREQ(d.name, name);
    EXPECT_STREQ(d.shortName, shortName);
    EXPECT_LE(std::string(d.shortName).size(), 8u);
    ASSERT_EQ(d.parameterCount, int32_t(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto& e = d.entries[i];
        EXPECT_EQ(e.id, int32_t(i));
        EXPECT_STREQ(e.name, entries[i].name);
        EXPECT_STREQ(e.unit, entries[i].unit);
        EXPECT_EQ(e.defaultValue, entries[i].defaultValue) << e.name;
        EXPECT_EQ(e.kind, entries[i].kind) << e.name;
        EXPECT_EQ(e.rampStep, entries[i].rampStep) << e.name;
        EXPECT_EQ(e.flag, 1);
        EXPECT_EQ(e.tempoSyncable, 0);
        EXPECT_EQ(e.displayOnly, e.kind == QN::ZRB::FX::HV4::Effects::displayOnlyParameter ? 1 : 0) << e.name;
        EXPECT_EQ(e.choiceNames != nullptr, e.kind == QN::ZRB::FX::HV4::Effects::choiceParameter) << e.name;
    }
}

inline void expectChoices(const QN::ZRB::FX::HV4::Effects::EffectParameterEntry& e,
                          std::initializer_list<const char*> names)
{
    size_t k = 0;
    for (const char* name : names)
        EXPECT_STREQ(e.choiceNames[k++], name);
    EXPECT_EQ(e.choiceNames[k], nullptr);
}

// One display value as printed: what parameter `index` shows for normalised value v.
struct ShownCase
{
    int index;
    float v, shown;
};

// Each case shows 1000 times its value; `unshown`, an index the effect does not show, leaves out alone.
template <typename Effect>
void expectDisplays(Effect& effect, std::initializer_list<ShownCase> cases, int unshown)
{
    for (const ShownCase& c : cases)
    {
        float out = -1.0f;
        EXPECT_EQ(effect.displayValue(c.index, out, c.v), 0);
        EXPECT_NEAR(out, 1000.0f * c.shown, 1e-5f * 1000.0f * c.shown + 1e-3f) << c.index;
    }
    float untouched = -1.0f;
    EXPECT_EQ(effect.displayValue(unshown, untouched, 0.5f), 1);
    EXPECT_EQ(untouched, -1.0f);
}

} // namespace Hv4Harness
