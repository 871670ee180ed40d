#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/high-gain/lorvik/LorvikCircuit.h"
#include "dsp/blocks/filters/FilterSection.h"

namespace QN::ZRB::FX::VN3
{

// The single-channel Lorvik head: the IV's lead stack as its one tone stack and a Volume network after
// it, then "Lead" switches in the lead gain path and "Rhythm" picks between the two rhythm voicings (or
// adds a shelf to the lead path); "Deep", "Bass Shift" and "Bright" add their networks. The presence
// peak, the graphic equaliser and the power stage on its sagging supply follow.
class HaldenLorvikIIIKernel : public AmpKernelFrame<HaldenLorvikIIIKernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = true, .workBlocks = 4, .interStageGainDb = -6.0f};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities({.lowPowerMode = true});
    static constexpr const char* springResponse = "ZRBResLegacy/HaldenWexleyLorvik3/SpringReverb.wav";

    HaldenLorvikIIIKernel();

    void setLowPowerMode(bool on) { circuit.setLowPowerMode(on); }

    void setVolume(float x);
    void setBright(float on);
    void setTreble(float x);
    void setTrebleShift(float on);
    void setBass(float x);
    void setBassShift(float on);
    void setMiddle(float x);
    void setRhythm(float on);
    void setMaster(float x) { masterGain = x; }
    void setDeep(float on);
    // Switches the lead path in or out and restarts the reverb from silence.
    void setLead(float on);
    void setLeadDrive(float x) { circuit.setLeadDrive(x); }
    void setLeadMaster(float x) { leadMaster = x; }
    void setLeadBright(float on) { leadBright = on != 0.0f; }
    void setReverb(float x) { circuit.setReverbLevel(x); }
    void setPresence(float x);
    void setEQ(float on) { eqOn = on != 0.0f; }
    void setBand1(float x) { circuit.setBand(0, x); }
    void setBand2(float x) { circuit.setBand(1, x); }
    void setBand3(float x) { circuit.setBand(2, x); }
    void setBand4(float x) { circuit.setBand(3, x); }
    void setBand5(float x) { circuit.setBand(4, x); }
    void setPowerAmp(float on) { powerAmpMode1 = on != 0.0f; }

    const LorvikCircuit& shared() const { return circuit; }
    const TK::FirstOrderSection& volumeFilter() const { return volumeLowpass; }

private:
    friend AmpKernelFrame;

    void buildTables() { circuit.build(); }
    void freeTables() { circuit.release(); }
    void designStages();
    void designPowerAmp() { circuit.designSupply(powerAmpRate()); }
    void allocateStages(int n) { circuit.setMaxBlockSize(n); }
    void clearPreampOversampling() { circuit.clearPreampOversampling(); }
    void clearPowerAmpOversampling() { circuit.clearPowerOversampling(); }
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    bool canDesign() const { return isPrepared() && sampleRate() > 0.0f; }
    void updateToneStack() { circuit.setLeadToneStack(treble, bass, middle, lead && trebleShift); }
    void updateVolumeFilter();
    void updatePresence();
    uint32_t flags() const;
    void runHook(int id, float* samples, int n);

    float volume = 0.1f, treble = 0.5f, bass = 0.5f, middle = 0.5f, leadMaster = 0.5f, presence = 0.0f;
    float masterGain = 1.0f;
    bool bright = false, trebleShift = false, bassShift = false, rhythm = false, deep = false, lead = false;
    bool leadBright = false, eqOn = false, powerAmpMode1 = false;
    LorvikCircuit circuit;
    TK::FirstOrderSection volumeLowpass{};
    TK::BiquadSection presencePeak{};
};

} // namespace QN::ZRB::FX::VN3
