#pragma once

namespace QN::ZRB::TK
{

// How a kernel takes the rig tempo for a synced note.
enum class TempoSyncForm
{
    none,
    divisionAndType, // setTempoSync(division, type, bpm)
    noteNumber,      // setTempoSync(3 division + type, bpm)
};

// What a kernel offers the model that drives it beyond its knobs and its life cycle. A kernel states
// it as `static constexpr KernelCapabilities capabilities{...}` (a kernel without one offers nothing);
// each flag stands for the method named beside it, and the model calls that method only where the
// flag is set. A flag set without its method, or a method without its flag, does not compile in a
// kernel model.
struct KernelCapabilities
{
    bool lowPowerMode = false;     // setLowPowerMode(bool): a lighter reverb on a low-power device
    bool oversampling = false;     // setOversampling(bool): the rig's oversampling setting
    bool fullCircuitModel = false; // setFullCircuitModel(bool): the rig's full-quality setting
    TempoSyncForm tempoSync = TempoSyncForm::none;
    bool publishedMeter = false; // runtimeValue(): a value the screens show while it plays
    bool preparesKnobs = false;  // prepareKnob(setter, value): builds on the main thread what a knob needs
    bool channelCounts = false;  // prepare(inputs, outputs): prepared for one or two channels each way
    bool channelLists = false;   // process(const float* const*, float* const*, n): both channels of a block
    bool pitchEngine = false;    // setEngine(PitchEngine*): runs on the rig's shared pitch engine
    bool twoOutputs = false;     // writes a second output of its own whatever it is prepared for

    constexpr bool operator==(const KernelCapabilities&) const = default;
};

} // namespace QN::ZRB::TK
