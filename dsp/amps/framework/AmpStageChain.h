#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/AmpTremoloStage.h"
#include "dsp/amps/framework/FlexiAmpVN3.h"
#include "dsp/blocks/reverb/SpringReverbStage.h"

#include <memory>
#include <optional>

namespace QN::ZRB::FX::VN3
{

// The three stages of one amp: any preamp, tone stack and power amp combine.
struct AmpStages
{
    std::unique_ptr<FlexiAmpVN3::PreAmp> pre;
    std::unique_ptr<FlexiAmpVN3::ToneEq> tone;
    std::unique_ptr<FlexiAmpVN3::PowerAmp> power;
};

template <typename Pre, typename Tone, typename Power> AmpStages makeAmpStages()
{
    return {std::make_unique<Pre>(), std::make_unique<Tone>(), std::make_unique<Power>()};
}

// The numbers an amp chain is built with.
struct AmpStageChainNumbers
{
    AmpStages (*stages)() = nullptr;
    bool tremolo = false;     // the built-in tremolo follows the reverb send
    float outputFactor = 1.0f; // a fixed gain after the power amp
};

// An amp assembled from stages: the preamp (running its attached tone stack),
// a spring reverb fed by the preamp and mixed back in, the tremolo where the
// amp has one, the power amp and a fixed output factor. Every stage gets each
// life-cycle call; the knob inputs are the stages' own setters. The preamp and
// the power amp keep their own oversampling and full-model flags. The reverb's
// response is built only once its knob has been raised above 0 (see prepareKnob).
class AmpStageChain : public AmpKernelFrame<AmpStageChain>
{
public:
    static constexpr AmpContract contract{
        .fullPowerAmpModel = true, .oversampling = OversamplingRoute::kernelSetter, .scratchBuffers = 1};
    static constexpr TK::KernelCapabilities capabilities =
        contract.capabilities({.lowPowerMode = true, .preparesKnobs = true});

    using Numbers = AmpStageChainNumbers;
    static constexpr const char* springReverbName = "ZRBResLegacy/SpringReverbs/CalderSRVintage.wav";

    explicit AmpStageChain(const Numbers& numbers);

    void setLowPowerMode(bool on) { springReverb.setLowPowerMode(on); }

    void setGain(float x) { stages.pre->setGain(x); }
    void setInputGainDb(float dB) { stages.pre->setInputGainDb(dB); }
    void setBass(float x) { stages.tone->setBass(x); }
    void setMid(float x) { stages.tone->setMid(x); }
    void setTreble(float x) { stages.tone->setTreble(x); }
    void setPresence(float x) { stages.tone->setPresence(x); }
    // Stored every time; 0 also silences the reverb so that a later raise starts clean.
    void setReverb(float x);
    // Main thread, before the knob input `set` receives x on the audio thread: builds what that value
    // needs. A reverb raised above 0 has its response built here the first time, so that the audio
    // thread finds it ready; until it is, the reverb adds nothing.
    void prepareKnob(void (AmpStageChain::*set)(float), float x);
    void setSpeed(float x);
    void setDepth(float x);
    void setVolume(float x) { stages.power->setVolume(x); }

    float reverbLevel() const { return level; }
    const TK::SpringReverbStage& reverb() const { return springReverb; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void allocateStages(int n);
    void applyOversampling();
    void applyFullPowerAmpModel() { stages.power->setFullCircuitModel(fullPowerAmpModel()); }
    void clearState();
    // The preamp, the reverb send and the tremolo; then the power amp and the output factor in place.
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    // Calls f on the preamp, the tone stack and the power amp.
    template <typename F> void forEachStage(F f)
    {
        f(*stages.pre);
        f(*stages.tone);
        f(*stages.power);
    }

    AmpStages stages;
    float outputFactor;
    float level = 0.0f;
    TK::SpringReverbStage springReverb;
    std::optional<TK::AmpTremoloStage> tremolo;
};

} // namespace QN::ZRB::FX::VN3
