#pragma once

#include "dsp/amps/high-gain/lorvik/LorvikChain.h"

#include <span>

namespace QN::ZRB::FX::VN3
{

// The hooks of the Lorvik paths: steps a head runs itself.
namespace LorvikHook
{
enum : int
{
    toneNetwork,    // the head's tone network
    reverb,         // the spring-reverb send
    leadDrive,      // "Lead Drive" as a linear factor
    leadLevel,      // the lead path's closing level
    leadEnvelope,   // the envelope-controlled peak of the lead output
    powerStage,     // the power stage on its supply, or its curve
    outputHighpass, // the output high-pass
    rhythm1Voicing, // the IV's gain-dependent output shelves
    rhythm2Low,
    rhythm2Mid,
    rhythm2High,
    rhythm1Presence, // the IV's Rhythm 1 presence shelf, after the voicing
};
}

// The sections a head designs and keeps, which run in the passes of the path filters beside them.
namespace LorvikHeld
{
enum : int
{
    leadDriveShelf, // the lead drive's shelf, after its factor
    toneLowpass,    // the IV's Gain low-pass of the lead channel, the III's Volume low-pass
    presenceFirst,  // the presence network before the power stage, up to three sections
    presenceSecond,
    presenceThird,
    count,
};
}

// The signal paths of both Lorvik heads as steps; what only one head or one channel plays waits for its
// flag. The front: the input boost of the rhythm paths, the III's "Bass Shift", stage A, the tone
// network, two shelves and stage B.
std::span<const LorvikStep> lorvikFrontPath();
// The lead gain path from the lead drive to its closing level.
std::span<const LorvikStep> lorvikLeadPath();
// The two rhythm voicings (first and second) from the shelves after stage B to the end of the preamp.
std::span<const LorvikStep> lorvikRhythmPath();
// The power amp after the Master and the equaliser: trims, presence, power stage, output voicing.
std::span<const LorvikStep> lorvikPowerPath();

} // namespace QN::ZRB::FX::VN3
