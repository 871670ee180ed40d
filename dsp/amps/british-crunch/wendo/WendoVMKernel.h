#pragma once

#include "dsp/amps/british-crunch/wendo/WendoVMPowerStage.h"
#include "dsp/amps/british-crunch/wendo/WendoVMTriodeStages.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/blocks/filters/ChunkedSystem.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/rate/Halfband.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// A four-channel valve head built as circuits: channel input networks, up to three nodal triode stages
// solved per sample (the last one two triodes solved jointly), channel 1's volume network or the tone
// stack of channels 2 to 4, a downward expander keyed by the raw input, and a push-pull pentode output
// section with its sagging, rippling supply. Each channel has three modes that switch parts of its
// circuits. Preamp and power stage run at 2x while oversampling is on and the rate is at most 48 kHz.
// The kernel holds, per channel, the values of its current mode (volume, mid shift, gate); the model
// keeps every mode's and sends the current ones.
class WendoVMKernel : public AmpKernelFrame<WendoVMKernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = false,
                                          .oversampling = OversamplingRoute::kernelSetter,
                                          .workBlocks = 2,
                                          .scratchBuffers = 1,
                                          .preampOversamplingAtStart = true,
                                          .powerAmpOversamplingAtStart = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();
    static constexpr float outputGain = 0.012f;
    static constexpr double preampSupply = 300.0, lastStageSupply = 320.0;

    struct Channel
    {
        int mode = 0;
        float gain = 0.5f, bass = 0.5f, mid = 0.5f, treble = 0.5f, volume = 0.5f;
        bool midShift = false;
        float gate = 0.5f;
    };

    WendoVMKernel();

    void setChannel(int channel);
    void setMode(int channel, int mode);
    void setGain(int channel, float v);
    void setBass(int channel, float v) { setToneKnob(channel, &Channel::bass, v); }
    void setMid(int channel, float v) { setToneKnob(channel, &Channel::mid, v); }
    void setTreble(int channel, float v) { setToneKnob(channel, &Channel::treble, v); }
    void setVolume(int channel, float v);
    void setMidShift(int channel, bool on);
    void setGateThreshold(int channel, float v);
    void setGateEnabled(bool on) { gateOn = on; }
    void setMasterVolume1(float v) { masterVolume1 = v; }
    void setMasterVolume2(float v) { masterVolume2 = v; }
    void setMasterSection(bool second) { secondMaster = second; }
    void setPresence(float v);
    void setResonance(float v);

    int channel() const { return active; }
    const Channel& channelValues(int c) const { return channels[size_t(c)]; }
    bool gateEnabled() const { return gateOn; }
    float gateThreshold() const { return threshold; }
    bool preampOversamplingActive() const { return preampActive; }
    bool powerOversamplingActive() const { return powerActive; }
    float masterGain() const { return secondMaster ? masterVolume2 : masterVolume1; }
    // The gain the expander applies, in dB, at the detector's mean square m.
    float gateGainDb(float meanSquare) const;

    const WendoStageA& stageA() const { return triodeA; }
    const WendoStageB& stageB() const { return triodeB; }
    const WendoStageC& stageC() const { return triodeC; }
    const WendoStageD& stageD() const { return triodeD; }
    const TK::StateSpaceFilter4d& toneStack() const { return tone; }
    const TK::FirstOrderSectionD& channel1Output() const { return channel1Volume; }
    const WendoVMPowerStage& powerStage() const { return power; }
    // Which feed stage D rests for: 0 the input clipper, 1 stage A, 2 stage B.
    int stageDFeed() const;
    const WendoRest<7, 4>& stageDRest(int feed) const { return stageDRests[size_t(feed)]; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void applyOversampling();
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    const Channel& current() const { return channels[size_t(active < 0 || active > 3 ? 3 : active)]; }
    double preampRate() const { return preampActive ? 2.0 * double(sampleRate()) : double(sampleRate()); }
    double powerRate() const { return powerActive ? 2.0 * double(sampleRate()) : double(sampleRate()); }
    bool designed() const { return isPrepared() && sampleRate() > 0.0f; }

    void setToneKnob(int channel, float Channel::*knob, float v);
    void designChannel1Input();
    void designChannel2CleanInput();
    void designSharedInput();
    void designTriodeStageA();
    void designTriodeStageB();
    void designTriodeStageC();
    void designTriodeStageD();
    void tabulateStageB();
    void tabulateStageC();
    void writeRestingStageC();
    int stageBCoupling() const;
    void designChannel1Output();
    void designToneStack();
    void designPowerStage();
    void updateGateThreshold();
    void restTriodeStageD();
    void settleRests();
    void runTriodeChain(float* samples, int n);
    void runStagesAAndD(float* samples, int n);
    void runStagesCBAndD(float* samples, int n);
    void applyGate(const float* key, float* samples, int n);
    bool sharedInputCapacitors(double& ca, double& cb) const;

    int active = 0;
    std::array<Channel, 4> channels{};
    bool gateOn = false, secondMaster = false, oversamplingWanted = true;
    bool preampActive = false, powerActive = false;
    float masterVolume1 = 0.5f, masterVolume2 = 0.5f, presence = 0.5f, resonance = 0.5f;
    float threshold = -60.0f, gateCoefficient = 0.0f, gateMeanSquare = 0.0f;
    float gateScale = TK::dbToGain(63.0f); // the gain per unit of the detector's RMS below the threshold

    TK::StateSpaceFilter9d channel1Input;
    TK::StateSpaceFilter7d channel2CleanInput;
    TK::StateSpaceFilter6d sharedInput; // designed here, run as sharedRun
    WendoStageA triodeA;
    WendoStageB triodeB;
    WendoStageC triodeC;
    WendoStageD triodeD;
    // Stage C's currents with Rc shorted, at the default gain (recoupled for the others).
    TriodePortTable stageCPorts;
    std::array<TriodePortTable, 4> stageBPorts; // stage B's currents for each coupling (stageBCoupling)
    TK::FirstOrderSectionD channel1Volume{};
    TK::StateSpaceFilter4d tone;
    // The shared input network as it runs: in chunks, in float, so that its recursion is no chain a sample
    // ahead of the triode stages'.
    TK::ChunkedSystem<6> sharedRun;
    TK::FirstOrderSection outputHighpass{}, outputLowpass{};
    WendoVMPowerStage power;
    // The stages' rests: the stated ones refined to the circuits' DC operating points (stage D's for
    // each feed).
    WendoRest<4, 2> restA{};
    WendoRest<6, 2> restB{};
    WendoRest<8, 2> restC{};
    std::array<WendoRest<7, 4>, 3> stageDRests{};
    TK::HalfbandState preampUp{}, preampDown{}, powerUp{}, powerDown{};
};

} // namespace QN::ZRB::FX::VN3
