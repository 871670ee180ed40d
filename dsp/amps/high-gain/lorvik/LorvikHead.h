#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/high-gain/lorvik/LorvikCircuit.h"

namespace QN::ZRB::FX::VN3
{

// The frame of both Lorvik heads: the shared circuit through the frame's slots, and the controls both
// heads have alike (lead drive, reverb, equaliser, power-amp switch). A head adds its tone networks,
// channels and hooks.
template <typename Kernel> class LorvikHead : public AmpKernelFrame<Kernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = true, .workBlocks = 4, .interStageGainDb = -6.0f};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities({.lowPowerMode = true});

    void setLowPowerMode(bool on) { circuit.setLowPowerMode(on); }
    void setLeadDrive(float x) { circuit.setLeadDrive(x); }
    void setReverb(float x) { circuit.setReverbLevel(x); }
    void setEQ(float on) { eqOn = on != 0.0f; }
    void setBand1(float x) { circuit.setBand(0, x); }
    void setBand2(float x) { circuit.setBand(1, x); }
    void setBand3(float x) { circuit.setBand(2, x); }
    void setBand4(float x) { circuit.setBand(3, x); }
    void setBand5(float x) { circuit.setBand(4, x); }
    void setPowerAmp(float on) { powerAmpMode1 = on != 0.0f; }
    void setExactEnvelope(bool exact) { circuit.setExactEnvelope(exact); }

    const LorvikCircuit& shared() const { return circuit; }

protected:
    friend AmpKernelFrame<Kernel>;

    explicit LorvikHead(const LorvikCircuit::Numbers& numbers) : circuit(numbers) {}

    void buildTables() { circuit.build(); }
    void freeTables() { circuit.release(); }
    void designPowerAmp() { circuit.designSupply(this->powerAmpRate()); }
    void allocateStages(int n) { circuit.setMaxBlockSize(n); }
    void clearPreampOversampling() { circuit.clearPreampOversampling(); }
    void clearPowerAmpOversampling() { circuit.clearPowerOversampling(); }

    bool canDesign() const { return this->isPrepared() && this->sampleRate() > 0.0f; }
    // The flags of the power-amp switch, with the head's own.
    uint32_t powerAmpFlags(uint32_t head) const
    {
        return head | (powerAmpMode1 ? LorvikWhen::powerAmpMode1 : LorvikWhen::powerAmpMode0);
    }

    // The preamp after the input trim and envelope, and the power amp at the Master, with the head's
    // hooks, the section after its tone network (or null) and its presence sections.
    void runPreamp(const float* in, float* out, int n, float inputTrim, uint32_t flags,
                   TK::BiquadSection* toneLowpass)
    {
        applyBlockGain(in, out, n, inputTrim);
        circuit.inputEnvelope.process(out, out, n);
        circuit.runPreamp(out, n, flags, this->preampOversampling(), this->workBuffer(), toneLowpass,
                          [this](int id, float* s, int count) { self().runHook(id, s, count); });
    }
    void runPowerAmp(float* samples, int n, float master, uint32_t flags,
                     const LorvikCircuit::Presence& presence)
    {
        circuit.setPowerStageMode(this->powerAmpOversampling(), this->fullPowerAmpModel());
        circuit.runPowerAmp(samples, n, flags, master, eqOn, this->workBuffer(), presence,
                            [this](int id, float* s, int count) { self().runHook(id, s, count); });
    }

    LorvikCircuit circuit;
    bool eqOn = false, powerAmpMode1 = true;

private:
    Kernel& self() { return static_cast<Kernel&>(*this); }
};

} // namespace QN::ZRB::FX::VN3
