#pragma once

#include "dsp/effects/reverb/hv4/EffectDescriptor.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace QN::ZRB::FX::HV4::Effects
{

// The runtime value of one parameter.
struct EffectParameterState
{
    float current = 0.0f;  // the value the effect uses
    float target = 0.0f;   // the value last requested
    float synced = 0.0f;   // the tempo-synchronised value, a length in samples
    float unsynced = 0.0f; // the value saved while tempo sync is on
    float rampStep = 0.0f;
    uint8_t changed = 1;       // current moved in the last sub-block, or everything is forced
    int32_t divisionCode = 10; // a quarter note
};

// The length in samples of tempo division `code` at `tempo` beats per minute; codes outside the table
// give the whole note.
float syncedNoteLength(int32_t code, float tempo, float sampleRate);

// What an automated effect knows about its parameters, rate, tempo and sub-blocks, apart from the
// sub-block driver that calls into the effect (AutomatedEffect).
class EffectParameterBank
{
public:
    explicit EffectParameterBank(const EffectDescriptor& descriptor);

    // Sets the target of the first parameter with this id; false (nothing changes) when none has it.
    // Nothing is clamped.
    bool setParameter(int32_t id, float value);

    float getTempo() const { return tempo; }
    bool isTempoSync() const { return tempoSync; }
    void computeSyncedValue(int index);

    const EffectDescriptor& effectDescriptor() const { return *descriptor; }
    const EffectParameterState& parameterState(int index) const { return states[size_t(index)]; }
    int subBlockFrames() const { return subBlockSize; }

protected:
    float value(int index) const { return states[size_t(index)].current; }
    bool changed(int index) const { return states[size_t(index)].changed != 0; }

    // Recomputes every tempo-syncable value; with tempo sync on, each becomes its parameter's target.
    void resyncTempoValues();
    // Stores the switch; false when it was already set so. Each tempo-syncable parameter jumps to its synced
    // value (on) or back to its saved one (off), and the next sub-block jumps every parameter.
    bool switchTempoSync(bool on);
    void markAllChanged();
    // One sub-block of n frames: each parameter off its target ramps by at most its step per frame, or jumps;
    // true when any moved.
    bool advanceParameters(int n);

    float sampleRate = 44100.0f;
    int32_t subBlockSize = 64;
    uint8_t prepared = 0;
    float tempo = 60.0f;
    uint8_t tempoSync = 0;
    uint8_t forceUpdate = 0;

private:
    bool ramps(int index) const;

    const EffectDescriptor* descriptor;
    std::vector<EffectParameterState> states;
};

} // namespace QN::ZRB::FX::HV4::Effects
