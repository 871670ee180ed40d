#pragma once

#include "dsp/amps/british-chime/tamber/TamberModePowerStages.h"
#include "dsp/amps/british-chime/tamber/TamberStageCurve.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/OversampledCurveStep.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The Wimbrel head: Volume, Tone and Gain, and an Output switch between 7 W and 15 W that exchanges the
// three triode curves, the power stage (its tubes, waveshaper, supply voltage and rest state) as a set.
// Three stages with the two Gain networks between them, a high-pass and the Tone section, then the
// push-pull stage on its supply. The stage curves run 4x with preamp oversampling on (their half-band
// states belong to the stages, not to the modes), the power stage 2x with power-amp oversampling on.
class TamberWimbrelKernel : public AmpKernelFrame<TamberWimbrelKernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    // Per mode (7 W, 15 W): the three stages; the first two invert (their slope at 0 as the Pair Brel's
    // like stages have it), the third does not.
    static constexpr std::array<std::array<TamberStageCurve, 3>, 2> stageCurves{{
        {{{1401, -4, 10, 0, 0, 67.6447, -29.5, -116.092},
          {1401, -4, 10, 0, 0, 69.1619, -29.6, -117.326},
          {6001, -3, 3, 0, 0, -23.5198, 17.5, 25.0126}}},
        {{{1401, -4, 10, 0, 0, 91.0749, -30.3, -162.356},
          {1401, -4, 10, 0, 0, 92.0231, -30.4, -163.161},
          {6001, -3, 3, 0, 0, -31.7269, 18.65, 33.2231}}},
    }};

    TamberWimbrelKernel();

    void setVolume(float x);
    void setTone(float x);
    void setGain(float x);
    // 0 for 7 W, 1 for 15 W (the model truncates the switch).
    void setOutput(float mode);

    int output() const { return powerStages.mode(); }
    const FlexiPowerAmpStage<2>& powerStage(int m) const { return powerStages.stage(m); }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp();
    void allocateStages(int n) { powerStages.setMaxBlockSize(n); }
    void clearPreampOversampling();
    void clearPowerAmpOversampling() { powerStages.reset(); }
    void applyFullPowerAmpModel() { powerStages.setFullCircuitModel(fullPowerAmpModel()); }
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void designGainNetworks();
    void designTone();
    int oversamplingCode() const { return preampOversampling() ? 2 : 0; }

    float gain = 0.63f, tone = 0.5f, volume = 0.30579248f;
    TK::FirstOrderSection inputLowpass{}, inputShelf{}, preampHighpass{}, toneSection{}, outputHighpass{};
    TK::BiquadSection gainNetwork1{}, gainNetwork2{};
    std::array<std::array<TK::TransferCurveTable, 3>, 2> curves;
    std::array<OversampledCurveStep, 3> steps;
    TamberModePowerStages powerStages;
};

} // namespace QN::ZRB::FX::VN3
