/*
 * Keeps a current and a target value per parameter and moves one towards the other once per
 * sub-block. Setters write only the target; advanceParameters then ramps or jumps the current
 * value and sets the changed flags that the effect reads. Tempo-syncable parameters also hold a
 * length in samples, which replaces their value while sync is on.
 */
#include "dsp/effects/reverb/hv4/EffectParameterBank.h"

#include <algorithm>
#include <array>

namespace QN::ZRB::FX::HV4::Effects
{
namespace
{
struct NoteDivision
{
    float denominator; // 64 .. 1
    float factor;      // 1 straight, 1.5 triplet, 2/3 dotted
};

constexpr float triplet = 1.5f;
constexpr float dotted = 0.6666667f;

// The index is the division code, so the order must stay. It is not regular: from code 17 on,
// dotted comes before triplet, and the 64th variants stand last.
constexpr std::array<NoteDivision, 21> divisions{{
    {64, 1},      {32, 1},      {32, triplet}, {32, dotted}, {16, 1},      {16, triplet}, {16, dotted},
    {8, 1},       {8, triplet}, {8, dotted},   {4, 1},       {4, triplet}, {4, dotted},   {2, 1},
    {2, triplet}, {2, dotted},  {1, 1},        {1, dotted},  {1, triplet}, {64, dotted},  {64, triplet},
}};
} // namespace

float syncedNoteLength(int32_t code, float tempo, float sampleRate)
{
    const NoteDivision d =
        code >= 0 && code < int32_t(divisions.size()) ? divisions[size_t(code)] : NoteDivision{1, 1};
    // The factor divides, so 1.5 shortens a note and 2/3 lengthens it. At 120 bpm and 48000 Hz,
    // code 10 gives 2880000 / 120 = 24000 samples and code 9, a dotted eighth, about 18000.
    return sampleRate * 60.0f / (tempo * d.factor * d.denominator * 0.25f);
}

EffectParameterBank::EffectParameterBank(const EffectDescriptor& descriptor)
    : descriptor(&descriptor), states(size_t(descriptor.parameterCount))
{
    for (int i = 0; i < descriptor.parameterCount; ++i)
    {
        const EffectParameterEntry& entry = descriptor.entries[i];
        EffectParameterState& s = states[size_t(i)];
        s.current = s.target = s.unsynced = entry.defaultValue;
        if (entry.tempoSyncable)
        {
            s.divisionCode = 10;
            computeSyncedValue(i);
        }
        s.rampStep = entry.rampStep;
        s.changed = 1;
    }
}

bool EffectParameterBank::setParameter(int32_t id, float value)
{
    for (int i = 0; i < descriptor->parameterCount; ++i)
        if (descriptor->entries[i].id == id)
        {
            states[size_t(i)].target = value;
            return true;
        }
    return false;
}

void EffectParameterBank::computeSyncedValue(int index)
{
    // Keeps the last synced length and avoids dividing by zero.
    if (tempo <= 0.0f) return;
    EffectParameterState& s = states[size_t(index)];
    s.synced = syncedNoteLength(s.divisionCode, tempo, sampleRate);
}

void EffectParameterBank::resyncTempoValues()
{
    for (int i = 0; i < descriptor->parameterCount; ++i)
    {
        if (!descriptor->entries[i].tempoSyncable) continue;
        computeSyncedValue(i);
        if (!tempoSync) continue;
        states[size_t(i)].target = states[size_t(i)].synced;
        states[size_t(i)].changed = 1;
    }
}

bool EffectParameterBank::switchTempoSync(bool on)
{
    if (uint8_t(on) == tempoSync) return false;
    tempoSync = uint8_t(on);
    for (int i = 0; i < descriptor->parameterCount; ++i)
    {
        if (!descriptor->entries[i].tempoSyncable) continue;
        EffectParameterState& s = states[size_t(i)];
        // Must be saved before the next line overwrites it. A ramp under way is saved where it
        // stands, not at its target.
        if (on) s.unsynced = s.current;
        s.current = s.target = on ? s.synced : s.unsynced;
        s.changed = 1;
    }
    forceUpdate = 1;
    return true;
}

void EffectParameterBank::markAllChanged()
{
    for (auto& s : states)
        s.changed = 1;
}

bool EffectParameterBank::ramps(int index) const
{
    const EffectParameterEntry& entry = descriptor->entries[index];
    // Choice lists have a kind above 0 and jump, since values between two choices mean nothing.
    return states[size_t(index)].rampStep > 0.0f && !forceUpdate && !(tempoSync && entry.tempoSyncable) &&
           entry.kind <= 0;
}

bool EffectParameterBank::advanceParameters(int n)
{
    bool moved = false;
    for (int i = 0; i < descriptor->parameterCount; ++i)
    {
        EffectParameterState& s = states[size_t(i)];
        // Rebuilt on each sub-block, so a flag set by markAllChanged lasts only until here; the
        // effect has to update before that.
        s.changed = s.current != s.target;
        if (!s.changed) continue;
        moved = true;
        if (ramps(i))
        {
            // With a step of 0.0002 and 64 frames the limit is 0.0128: a move from 0.5 to 0.52
            // goes to 0.5128, then to 0.52.
            const float most = s.rampStep * float(n);
            s.current += std::clamp(s.target - s.current, -most, most);
        }
        else
            s.current = s.target;
    }
    forceUpdate = 0;
    return moved;
}

} // namespace QN::ZRB::FX::HV4::Effects
