#pragma once

#include "dsp/amps/american/calder/TriodePairStages.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// A five-knob American head ("Presence", "Middle", "Bass", "Treble", "Volume"): an input network shaped
// by the Volume pot, two table triodes with a Volume-dependent coupling between them, a passive
// three-knob stack, the supply-coupled push-pull section (or its table waveshaper with the full circuit
// model off) and a presence network after it. The triodes run 4x and the power section 2x oversampled
// with the oversampling setting.
class CalderBrolloKernel : public AmpKernelFrame<CalderBrolloKernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    CalderBrolloKernel();

    void setVolume(float x);
    void setBass(float x);
    void setMiddle(float x);
    void setTreble(float x);
    void setPresence(float x);

    // The continuous three-knob stack.
    static void writeToneStack(TK::StateSpaceFilter3d& stack, float bass, float middle, float treble);

    float volumeValue() const { return volume; }
    const TriodeCurveStage& triode(int i) const { return stages.triode(i); }
    const TK::BiquadSection& presencePeak() const { return peak; }
    const TK::FirstOrderSection& presenceShelf() const { return shelf; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables() { stages.release(); }
    void designStages();
    void designPowerAmp() { stages.power.setOversampling(powerAmpOversampling()); }
    void allocateStages(int n) { stages.power.setMaxBlockSize(n); }
    void clearPreampOversampling() { stages.clearTriodes(); }
    void applyFullPowerAmpModel() { stages.power.setFullCircuitModel(fullPowerAmpModel()); }
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void designVolume();
    void designToneStack();
    void designPresence();

    float volume = 0.34375f, bass = 0.34398443f, middle = 0.8621875f, treble = 0.3501421f,
          presence = 0.3245739f;
    TK::ThirdOrderSection volumeSection{};
    TK::FirstOrderSection highPass{}, coupling{}, lowPass{}, shelf{};
    TK::BiquadSection peak{};
    TriodePairStages<TK::StateSpaceFilter3d> stages;
};

} // namespace QN::ZRB::FX::VN3
