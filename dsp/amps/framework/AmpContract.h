#pragma once

#include "dsp/blocks/units/KernelCapabilities.h"

namespace QN::ZRB::FX::VN3
{

// How the rig's oversampling setting reaches an amp kernel.
enum class OversamplingRoute
{
    both,         // the preamp flag, then the power-amp flag, the same value to both
    preampOnly,   // the preamp flag alone
    kernelSetter, // both flags stored, then the kernel reads them its own way (applyOversampling)
    none,         // not at all: the kernel decides from the rate, or runs at the base rate
};

// How a block runs through an amp kernel.
enum class AmpHalves
{
    inPlace,       // processPreamp from the input into the output, then processPowerAmp on the output
    throughBuffer, // processPreamp into a buffer of the frame's, processPowerAmp from it into the output
    whole,         // one processWhole from the input into the output
};

// An amp kernel's row of the contract: where it departs from the usual calls, and the buffers and the
// inter-stage level the frame keeps for it. The frame reads it once, at compile time.
struct AmpContract
{
    bool fullPowerAmpModel = false; // the rig's quality reaches the kernel's full power-amp model switch
    OversamplingRoute oversampling = OversamplingRoute::both;
    AmpHalves halves = AmpHalves::inPlace;
    int workBlocks = 0;             // the oversampling work buffer, in largest blocks (4 at 4x, 2 at 2x)
    int scratchBuffers = 0;         // buffers of one largest block (a reverb send, an intermediate result)
    float interStageGainDb = 0.0f;  // the level between the halves: the preamp ends times it, the power
                                    // amp starts divided by it (0 dB: nothing applied)
    bool preampClearsOnlyWhenSwitchedOn = false; // the preamp's half-band states are cleared as its
                                                 // oversampling turns on from off, not at every "on"
    bool preampOversamplingAtStart = false;
    bool powerAmpOversamplingAtStart = false;
    bool fullPowerAmpModelAtStart = true;

    // The record a kernel model reads: the kernel's own inputs with the two this row decides.
    constexpr TK::KernelCapabilities capabilities(TK::KernelCapabilities own = {}) const
    {
        own.oversampling = oversampling != OversamplingRoute::none;
        own.fullCircuitModel = fullPowerAmpModel;
        return own;
    }
};

} // namespace QN::ZRB::FX::VN3
