#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/amps/framework/StoredCurve.h"
#include "dsp/blocks/filters/ContinuousSystem.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/reverb/SpringReverbStage.h"

namespace QN::ZRB::FX::VN3
{

// The tube head with tremolo and spring reverb: input gain and shelf, the tremolo, the Volume network, a
// second shelf, one triode curve, the reverb's send, the Bass/Contour/Treble stack, the reverb's return
// and the MidBoost bell and low-pass. The power half is one saturating curve and a 15 Hz high-pass. Both
// curves run 4x between half-band filters while their oversampling is on.
class QV1200Kernel : public AmpKernelFrame<QV1200Kernel>
{
public:
    static constexpr AmpContract contract{.halves = AmpHalves::throughBuffer,
                                          .scratchBuffers = 1,
                                          .interStageGainDb = 5.0f,
                                          .preampClearsOnlyWhenSwitchedOn = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();
    static constexpr const char* springResponse = "ZRBResLegacy/Solis1200/SpringReverb.wav";

    static const StoredCurve stageCurve, powerCurve;

    QV1200Kernel();

    void setVolume(float x);
    void setTreble(float x);
    void setBass(float x);
    void setContour(float x);
    void setRate(float x);
    void setDepth(float x) { depth = x; }
    void setReverb(float x);
    void setMidBoost(float on);

    // The tone stack's continuous system at the stored knobs.
    ContinuousSystem<4> toneStackSystem() const;
    float tremoloRate() const { return rate; }
    int tremoloPeriod() const { return period; }
    float reverbLevel() const { return reverbGain; }
    const TK::TransferCurveTable& stageTable() const { return stage.table; }
    const TK::TransferCurveTable& powerTable() const { return power.table; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp() {} // the power curve and its filter run at the base rate either way
    void allocateStages(int n) { spring.setMaxBlockSize(n); }
    void clearPreampOversampling();
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(const float* in, float* out, int n);

    void designVolume();
    void designToneStack();
    void designMidBoost();
    void tremolo(float* samples, int n);

    float volume = 0.5f, bass = 0.5f, contour = 0.5f, treble = 0.5f;
    bool midBoost = false;
    float rate = 1.4f, depth = 0.0f, reverbGain = 0.0f;
    int phase = 0, period = 1;
    TK::FirstOrderSection inputShelf{}, secondShelf{}, midBoostLowPass{}, outputHighPass{};
    TK::ThirdOrderSection volumeFilter{};
    TK::BiquadSection midBoostBell{};
    TK::TransferCurveTable lfoWave;
    OversampledStageCurve stage, power;
    TK::SpringReverbStage spring;
    TK::StateSpaceFilter4d toneStack;
};

} // namespace QN::ZRB::FX::VN3
