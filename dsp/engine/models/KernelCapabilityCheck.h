#pragma once

#include "dsp/blocks/units/KernelCapabilities.h"

#include <concepts>

class PitchEngine;

// The methods behind each kernel capability, and the record of those a kernel has, to hold against
// the record it declares.
namespace Models
{

using QN::ZRB::TK::KernelCapabilities;
using QN::ZRB::TK::TempoSyncForm;

template <typename K>
concept HasLowPowerMode = requires(K& k)
{
    k.setLowPowerMode(true);
};
template <typename K>
concept HasOversampling = requires(K& k)
{
    k.setOversampling(true);
};
template <typename K>
concept HasFullCircuitModel = requires(K& k)
{
    k.setFullCircuitModel(true);
};
template <typename K>
concept HasTempoSyncByDivision = requires(K& k)
{
    k.setTempoSync(0, 0, 120.0f);
};
template <typename K>
concept HasTempoSyncByNote = requires(K& k)
{
    k.setTempoSync(0, 120.0f);
};
template <typename K>
concept HasPublishedMeter = requires(const K& k)
{
    k.runtimeValue();
};
template <typename K>
concept HasPrepareKnob = requires(K& k, void (K::*set)(float))
{
    k.prepareKnob(set, 0.0f);
};
template <typename K>
concept HasChannelCounts = requires(K& k)
{
    k.prepare(1, 1);
};
template <typename K>
concept HasChannelLists = requires(K& k, const float* const* in, float* const* out)
{
    k.process(in, out, 1);
};
template <typename K>
concept HasPitchEngine = requires(K& k, PitchEngine* engine)
{
    k.setEngine(engine);
};

// The record a kernel declares, none where it declares nothing.
template <typename K> constexpr KernelCapabilities declaredCapabilities()
{
    if constexpr (requires { K::capabilities; })
        return K::capabilities;
    else
        return {};
}

// The record of the methods the kernel has. Writing two outputs has no method of its own: it is
// taken as declared.
template <typename K> constexpr KernelCapabilities foundCapabilities()
{
    return {.lowPowerMode = HasLowPowerMode<K>,
            .oversampling = HasOversampling<K>,
            .fullCircuitModel = HasFullCircuitModel<K>,
            .tempoSync = HasTempoSyncByDivision<K> ? TempoSyncForm::divisionAndType
                         : HasTempoSyncByNote<K>   ? TempoSyncForm::noteNumber
                                                   : TempoSyncForm::none,
            .publishedMeter = HasPublishedMeter<K>,
            .preparesKnobs = HasPrepareKnob<K>,
            .channelCounts = HasChannelCounts<K>,
            .channelLists = HasChannelLists<K>,
            .pitchEngine = HasPitchEngine<K>,
            .twoOutputs = declaredCapabilities<K>().twoOutputs};
}

} // namespace Models
