#pragma once

#include "dsp/amps/british-chime/tamber/TamberStageCurve.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/british-chime/tamber/TamberModePowerStages.h"
#include "dsp/amps/framework/OversampledCurveStep.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The Pair Brel head: two channels with a Volume, a Gain and a Tone each, chosen by the Channel switch, and
// a Power switch (7 W or 15 W) that exchanges every triode curve, the phase inverter's, the power stage
// with its supply voltage and rest state, and the output level. Two triode stages, the phase inverter and
// the channel's tone filter and shelf, then the push-pull stage on its supply, always the full circuit.
class TamberPairbrelKernel : public AmpKernelFrame<TamberPairbrelKernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = true, .preampClearsOnlyWhenSwitchedOn = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    enum Power
    {
        sevenWatts,
        fifteenWatts,
    };

    // Per power mode: stage 1, stage 2 of channel 0 and of channel 1, the phase inverter.
    static constexpr std::array<std::array<TamberStageCurve, 4>, 2> stageCurves{{
        {{{1401, -4, 10, 0, -0.243419796, 67.645, -29.5, -116.1},
          {1401, -4, 10, 0, -0.0277989693, 69.162, -29.6, -117.3},
          {1401, -4, 10, 0, -0.026893001, 64.983, -29.1, -115.0},
          {6001, -3, 3, 0.0286123026, 0.530281365, -23.52, 17.5, 25.01}}},
        {{{1401, -4, 10, 0, -0.633988202, 91.075, -30.3, -160.3},
          {1401, -4, 10, 0, -0.131413311, 92.023, -30.4, -163.2},
          {1401, -4, 10, 0.0106811626, -0.127789438, 86.917, -29.9, -160.1},
          {6001, -3, 3, 0.0305197909, 0.530281365, -31.73, 18.65, 33.22}}},
    }};

    TamberPairbrelKernel();

    void setChannel0Volume(float x);
    void setChannel0Gain(float x);
    void setChannel0Tone(float x);
    void setChannel1Volume(float x);
    void setChannel1Gain(float x);
    void setChannel1Tone(float x);
    // The model's switches, as flags (value != 0).
    void setPower(float flag);
    void setChannel(float flag);

    int power() const { return powerStages.mode(); }
    int channel() const { return selected; }
    float channelLevel(int c) const { return channels[size_t(c)].level; }
    const FlexiPowerAmpStage<2>& powerStage(int m) const { return powerStages.stage(m); }

private:
    friend AmpKernelFrame;

    // One channel's knobs and the filters they set.
    struct Channel
    {
        float gain = 0.5f, tone = 0.5f, volume = 0.0f, level = 0.5f;
        TK::BiquadSection gainNetwork{};
        TK::FirstOrderSection toneFilter{}, shelf{};
    };

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp();
    void allocateStages(int n) { powerStages.setMaxBlockSize(n); }
    void clearPreampOversampling();
    void clearPowerAmpOversampling() { powerStages.reset(); }
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void designFixedFilters();
    void designChannel0Network();
    void designChannel1Network();
    void designTone(Channel& c);
    void designChannel1Shelf();
    int oversamplingCode() const { return preampOversampling() ? 2 : 0; }

    int selected = 0;
    std::array<Channel, 2> channels;
    TK::FirstOrderSection inputLowpass{}, inputShelf{}, dcBlocker10{}, dcBlocker7{};
    // [mode][stage 1, stage 2 channel 0, stage 2 channel 1, phase inverter]
    std::array<std::array<TK::TransferCurveTable, 4>, 2> curves;
    OversampledCurveStep stage1Step, stage2Step, phaseInverterStep;
    TamberModePowerStages powerStages;
};

} // namespace QN::ZRB::FX::VN3
