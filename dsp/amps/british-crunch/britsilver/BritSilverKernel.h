#pragma once

#include "dsp/amps/british-crunch/britsilver/BritSilverClippers.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

namespace QN::ZRB::FX::VN3
{

// The silver lead head: a lead channel (gain network, second triode, the lead clipper under the Lead
// Volume pot and, with Rhythm off, the tone-matching clipper) or a clean one (gain network and the
// tone-matching or, with Rhythm on, the rhythm clipper), two shared triode stages, the tone stack with
// the master, the presence network and the supply-coupled push-pull stage (or its table waveshaper
// with the full power-amp model off). The clippers run 4x and the power stage 2x oversampled with the
// oversampling setting; both are on from construction.
class BritSilverKernel : public AmpKernelFrame<BritSilverKernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = true,
                                          .oversampling = OversamplingRoute::kernelSetter,
                                          .workBlocks = 4,
                                          .preampOversamplingAtStart = true,
                                          .powerAmpOversamplingAtStart = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    BritSilverKernel();

    void setGain(float x);
    void setLeadVolume(float x);
    void setMaster(float x);
    void setBass(float x);
    void setMid(float x);
    void setTreble(float x);
    void setPresence(float x);
    void setRythm(float on);
    void setLead(float on);

    // The lead volume pot's output into its load, 0 to 1.
    float leadVolumeFactor() const { return leadFactor; }
    // The tone stack's inputs after their tapers: bass, middle, treble, master.
    std::array<double, 4> toneStackInputs() const;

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

    void designGainNetwork();
    void designFilters();
    void designClippingStages();
    void designToneStack();
    void designPresenceNetwork();
    void updateLeadVolumeFactor();
    void clearClippers();
    // The clipper block of the channel on samples[0..n), 4x oversampled with the preamp flag.
    void runClippers(float* samples, int n);
    int clipperRateCode() const { return preampOversampling() ? 2 : 0; }

    bool rythm = true, lead = true;
    float gain = 0.5f, leadVolume = 0.9f, master = 0.7f, treble = 0.55f, mid = 0.6f, bass = 0.5f,
          presence = 0.3f;
    float leadFactor = 0.5f;
    TK::FirstOrderSection inputHighPass{}, pathLowPass{}, pathHighPass{}, tenHzHighPass{}, twoHzHighPass{};
    TK::BiquadSection brightShelf{};
    BritSilverClippers::ToneMatching toneMatching;
    BritSilverClippers::Lead leadClipper;
    BritSilverClippers::Rhythm rhythmClipper;
    TK::TransferCurveTable firstCurve, secondCurve, thirdCurve, fourthCurve;
    OversampledBlock clipping;
    TK::StateSpaceFilter3d leadGainNetwork;
    TK::StateSpaceFilter4d cleanGainNetwork;
    TK::StateSpaceFilter3d toneStack;
    TK::StateSpaceFilter8d presenceNetwork;
    FlexiPowerAmpStage<3> power;
};

} // namespace QN::ZRB::FX::VN3
