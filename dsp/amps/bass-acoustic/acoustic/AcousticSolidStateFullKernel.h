#pragma once

#include "dsp/amps/bass-acoustic/acoustic/TwoSlotAcousticAmp.h"
#include "dsp/amps/framework/AmpKernelFrame.h"

namespace QN::ZRB::FX::VN3
{

// The solid-state amp for acoustic guitar with two effect slots: input gain clipped hard at ±1, bass,
// mid, treble and presence, the optional low cut, the volume, then the reverb slot and the time slot.
class AcousticSolidStateFullKernel : public AmpKernelFrame<AcousticSolidStateFullKernel>, public TwoSlotAcousticAmp
{
public:
    static constexpr AmpContract contract{.oversampling = OversamplingRoute::none, .halves = AmpHalves::whole};
    static constexpr TK::KernelCapabilities capabilities =
        contract.capabilities({.tempoSync = TK::TempoSyncForm::divisionAndType});

    AcousticSolidStateFullKernel() : AcousticSolidStateFullKernel(Numbers{}) {}
    explicit AcousticSolidStateFullKernel(const Numbers& numbers) : TwoSlotAcousticAmp(numbers) {}

    void setGain(float x) { gain = solidStateGain(x); }
    void setVolume(float x) { volume = solidStateVolume(x); }

private:
    friend AmpKernelFrame;

    void buildTables() { prepareParts(); }
    void freeTables() { releaseParts(); }
    void designStages() { designParts(sampleRate()); }
    void allocateStages(int n) { allocateParts(n); }
    void clearState() { clearParts(); }
    void processWhole(const float* in, float* out, int n);
};

} // namespace QN::ZRB::FX::VN3
