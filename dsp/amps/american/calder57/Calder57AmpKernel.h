#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/BlockGain.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/blocks/filters/Decibels.h"

namespace QN::ZRB::FX::VN3
{

// The amp kernels whose power half is a '57-family power stage: an input trim, the preamp half (its
// curves at 4x up to 48 kHz and 2x up to 96 kHz by the oversampling setting), the power stage at the
// base rate or 2x up to 96 kHz, an output trim. The trims between the halves cancel and are not applied.
// Above 96 kHz turning oversampling on keeps both halves' codes. Kernel is the concrete kernel, which
// adds its knob setters and may bring slots of its own around these.
// Preamp: prepare, release, reset, setSampleRate, setMaxBlockSize, setOversampling(code),
// oversamplingCode(), process(samples, n) in place. Power: a Calder57PowerStage, or one designed ahead
// (PreparedPotStages), whose pot Kernel::setPresence turns and is then prepared on the main thread.
template <typename Kernel, typename Preamp, typename Power> class Calder57AmpKernel : public AmpKernelFrame<Kernel>
{
public:
    static constexpr AmpContract contract{.oversampling = OversamplingRoute::kernelSetter, .workBlocks = 2};
    static constexpr bool potPrepared = requires(Power & p) { p.preparePot(0.0f); };
    static constexpr TK::KernelCapabilities capabilities =
        contract.capabilities({.preparesKnobs = potPrepared});

    int preampOversamplingCode() const { return preamp.oversamplingCode(); }
    int powerOversamplingCode() const { return powerCode; }

    // Main thread, before the knob input `set` receives x on the audio thread: the power stage designed
    // ahead for the Presence it will have.
    void prepareKnob(void (Kernel::*set)(float), float x) requires potPrepared
    {
        if (set == &Kernel::setPresence) power.preparePot(x);
    }

protected:
    // The trims in dB; the preamp is made from the remaining arguments.
    template <typename... PreampArguments>
    Calder57AmpKernel(float inputTrimDb, float outputTrimDb, const PreampArguments&... preampArguments)
        : preamp(preampArguments...), inputTrim(TK::dbToGain(inputTrimDb)),
          outputTrim(TK::dbToGain(outputTrimDb))
    {
    }

    void buildTables()
    {
        preamp.prepare();
        power.prepare();
    }

    void freeTables()
    {
        preamp.release();
        power.release();
    }

    // Both halves at the rate, then the halves cleared (the circuits restart).
    void designStages()
    {
        const float fs = this->sampleRate();
        preamp.setSampleRate(fs);
        power.setSampleRate(powerCode == 1 ? 2.0f * fs : fs);
        Calder57AmpKernel::clearState();
    }

    void allocateStages(int n) { preamp.setMaxBlockSize(n); }

    // Both halves' codes by the rate, then the halves designed again.
    void applyOversampling()
    {
        const bool on = this->preampOversampling();
        const float fs = this->sampleRate();
        if (!on)
            preamp.setOversampling(0);
        else if (fs <= 48000.0f)
            preamp.setOversampling(2);
        else if (fs <= 96000.0f)
            preamp.setOversampling(1);
        if (!on)
            powerCode = 0;
        else if (fs <= 96000.0f)
            powerCode = 1;
        if (this->isPrepared()) Calder57AmpKernel::designStages();
    }

    // The preamp cleared, the power circuit back to its operating point, the converters cleared (what
    // they hold of the last blocks would play after the reset).
    void clearState()
    {
        preamp.reset();
        power.reset();
        powerRate.clear();
    }

    void processPreamp(const float* in, float* out, int n)
    {
        applyBlockGain(in, out, n, inputTrim);
        preamp.process(out, n);
    }

    void processPowerAmp(float* samples, int n)
    {
        powerRate.process(samples, this->workBuffer(), n, powerCode,
                          [this](float* block, int count) { power.process(block, count); });
        applyBlockGain(samples, n, outputTrim);
    }

    Preamp preamp;
    Power power;

private:
    friend AmpKernelFrame<Kernel>;

    int powerCode = 0;
    float inputTrim;
    float outputTrim;
    OversampledBlock powerRate;
};

} // namespace QN::ZRB::FX::VN3
