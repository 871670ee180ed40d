#pragma once

#include <cstdint>

namespace QN::ZRB::FX::HV4::Effects
{

// Parameter kinds of the effect library.
inline constexpr int32_t continuousParameter = 0;
inline constexpr int32_t choiceParameter = 2;
inline constexpr int32_t displayOnlyParameter = -1;

// The largest change per sample of a ramped parameter in the library's effects: a full-scale move takes
// 5000 samples.
inline constexpr float libraryRampStep = 0.0002f;

// One parameter of an effect class, static and never freed.
struct EffectParameterEntry
{
    int32_t id;
    const char* name;
    // Normalised 0..1, or a choice index for choice lists.
    float defaultValue;
    const char* unit;
    uint8_t flag;
    uint8_t tempoSyncable;
    int32_t kind;
    // Null-terminated, for choice lists only.
    const char* const* choiceNames;
    float rampStep;
    uint8_t displayOnly;
};

// The static description of an effect class: its identity and its parameters in index order.
struct EffectDescriptor
{
    int32_t id;
    const char* name;
    const char* shortName;
    int32_t parameterCount;
    const EffectParameterEntry* entries;
};

} // namespace QN::ZRB::FX::HV4::Effects
