#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The small single-channel amp with Volume and Tone: an input shelf, two triode stage curves around
// the network that carries both pots, each stage followed by a coupling high-pass, then the Flexi power
// section on its own numbers (a solved table on a supply with its diode, or a waveshaper with the full
// circuit model off). The stage curves run 4x oversampled, the power section 2x, with the oversampling
// setting.
class CalderTindleKernel : public AmpKernelFrame<CalderTindleKernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    CalderTindleKernel();

    // Both rebuild the network every time, equal value or not.
    void setTone(float x);
    void setVolume(float x);

    float tonePosition() const { return tone; }
    float volumePosition() const { return volume; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp() { power.setOversampling(powerAmpOversampling()); }
    void allocateStages(int n) { power.setMaxBlockSize(n); }
    void clearPreampOversampling();
    void applyFullPowerAmpModel() { power.setFullCircuitModel(fullPowerAmpModel()); }
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n) { power.process(samples, n); }

    void designSections();
    void rebuildToneNetwork();

    float volume = 0.4838906f;
    float tone = 0.5703906f;
    TK::FirstOrderSection inputShelf{}, firstHighpass{}, secondHighpass{};
    OversampledStageCurve firstCurve, secondCurve;
    TK::StateSpaceFilter5d toneNetwork;
    FlexiPowerAmpStage<2> power;
};

} // namespace QN::ZRB::FX::VN3
