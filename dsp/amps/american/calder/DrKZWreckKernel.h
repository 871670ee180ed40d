#pragma once

#include "dsp/amps/american/calder/TriodePairStages.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// A small American head with four knobs ("Cut", "Bass", "Treble", "Volume"): two table triodes around
// a Volume network, a passive bass/treble stack, a treble-cut shelf, and a push-pull power section on a
// valve-rectified supply, always solved as a circuit. The triodes run 4x and the power circuit 2x
// oversampled with the oversampling setting.
class DrKZWreckKernel : public AmpKernelFrame<DrKZWreckKernel>
{
public:
    static constexpr AmpContract contract{.preampClearsOnlyWhenSwitchedOn = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    DrKZWreckKernel();

    // Each returns at once when the value is unchanged and redesigns only its own section.
    void setVolume(float x);
    void setBass(float x);
    void setTreble(float x);
    void setCut(float x);

    // The continuous bass/treble stack (bass raised to 0.01 at least).
    static void writeToneStack(TK::StateSpaceFilter4d& stack, float bass, float treble);

    float bassValue() const { return bass; }
    const TriodeCurveStage& triode(int i) const { return stages.triode(i); }
    const TK::FirstOrderSection& cutShelf() const { return cut; }
    const TK::ThirdOrderSection& volumeNetwork() const { return volumeSection; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables() { stages.release(); }
    void designStages();
    void allocateStages(int n) { stages.power.setMaxBlockSize(n); }
    void clearPreampOversampling() { stages.clearTriodes(); }
    // The power stage redesigns its circuit itself, on a change only.
    void designPowerAmp() { stages.power.setOversampling(powerAmpOversampling()); }
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n) { stages.power.process(samples, n); }

    void designVolume();
    void designToneStack();
    void designCut();

    float volume = 0.5f, bass = 0.5f, treble = 0.5f, cutValue = 0.0f;
    TK::FirstOrderSection inputCoupling{}, lowPass{}, secondCoupling{}, highPass{}, cut{};
    TK::ThirdOrderSection volumeSection{};
    TriodePairStages<TK::StateSpaceFilter4d> stages;
};

} // namespace QN::ZRB::FX::VN3
