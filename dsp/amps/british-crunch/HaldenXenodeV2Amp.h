#pragma once

#include "dsp/amps/british-crunch/HaldenXenodeV2PowerStage.h"
#include "dsp/amps/british-crunch/HaldenXenodeV2Preamp.h"
#include "dsp/amps/framework/AmpKernelFrame.h"

namespace QN::ZRB::FX::VN3
{

// A three-channel high-gain head: a clean channel "1" with Push and two
// high-gain channels "2" and "3" with three modes each, every channel with its
// own knobs and only the selected one processed, into one pentode power amp
// with a supply-sag switch and a power-mode switch. The preamp and the power
// stage keep their own oversampling flags, the power stage its full-model flag.
class HaldenXenodeV2Amp : public AmpKernelFrame<HaldenXenodeV2Amp>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = true,
                                          .oversampling = OversamplingRoute::kernelSetter};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    struct Numbers
    {
        bool peakAfterPowerStage = false; // the dual head's +2 dB at 2.4 kHz
    };

    explicit HaldenXenodeV2Amp(const Numbers& numbers);

    void setGain1(float x);
    void setGain2(float x);
    void setGain3(float x);
    void setBass1(float x);
    void setBass2(float x);
    void setBass3(float x);
    void setMid1(float x);
    void setMid2(float x);
    void setMid3(float x);
    void setTreble1(float x);
    void setTreble2(float x);
    void setTreble3(float x);
    void setPresence1(float x);
    void setPresence2(float x);
    void setPresence3(float x);
    void setMaster1(float x) { knobs.master[0] = x; }
    void setMaster2(float x) { knobs.master[1] = x; }
    void setMaster3(float x) { knobs.master[2] = x; }
    void setChannel(float x);
    void setPush(float x);
    void setMode1(float x);
    void setMode2(float x);
    void setXenode(float x);
    void setPowerMode(float x) { knobs.spongy = x != 1.0f; }
    void setPentodeType(float x);

    const HaldenXenodeV2Knobs& storedKnobs() const { return knobs; }
    float supplyVoltage(int node) const { return power.supplyVoltage(node); }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void allocateStages(int n) { power.setMaxBlockSize(n); }
    void applyOversampling();
    void applyFullPowerAmpModel() { power.setFullCircuitModel(fullPowerAmpModel()); }
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);
    // Stores a changed value and reports whether it changed.
    static bool store(float& field, float value);
    void setGain(int channel, float x);
    void setToneKnob(std::array<float, 3>& knob, int channel, float value);

    HaldenXenodeV2Knobs knobs;
    HaldenXenodeV2Preamp preamp{knobs};
    HaldenXenodeV2PowerStage power;
};

namespace HaldenTripleXenodeV2
{
using Amp = HaldenXenodeV2Amp;
}
namespace HaldenDualXenodeV2
{
using Amp = HaldenXenodeV2Amp;
}

} // namespace QN::ZRB::FX::VN3
