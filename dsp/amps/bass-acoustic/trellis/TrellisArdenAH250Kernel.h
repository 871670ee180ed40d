#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/StoredCurve.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <array>
#include <atomic>

namespace QN::ZRB::FX::VN3
{

// The solid-state bass head: the gain knob into two op-amp stage curves around the "MiddleCut" voicing,
// an eleven-band graphic equaliser (ten peaking bands in two groups that clip at 15 V, a treble shelf at
// the top) with its level, a fixed voicing filter, then the power curve, the level knob and an
// asymmetric output clipper between 15 Hz high-passes. A three-light meter holds the peak of the stage
// output and the two equaliser groups; reading light A ends the hold.
class TrellisArdenAH250Kernel : public AmpKernelFrame<TrellisArdenAH250Kernel>
{
public:
    // The three meter taps.
    static constexpr AmpContract contract{
        .oversampling = OversamplingRoute::none, .scratchBuffers = 3, .interStageGainDb = -20.0f};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities({.publishedMeter = true});

    static constexpr int bandCount = 10;
    static constexpr float groupRail = 15.0f;
    static const StoredCurve stage1Curve, stage2Curve, powerCurve, outputClipCurve;

    // A band's peaking section at a slider position: its centre in Hz, bandwidth in octaves and peak
    // gain in dB.
    struct BandShape
    {
        double centreHz, octaves, peakDb;
    };
    static BandShape bandShape(int band, float slider);
    static float gainFactorOf(float knob);
    static float eqLevelDb(float knob, bool equaliserIn);

    TrellisArdenAH250Kernel();

    void setGraphicEq(float on);
    void setMiddleCut(float on);
    void setGain(float x);
    void setLevel(float x) { level = x; }
    template <int band> void setBand(float slider) { setBandSlider(band, slider); }
    void setBand15000Hz(float slider);
    void setEqLevel(float x);

    // The LED current of a light at the held peak: 1 light B, 0 light C, any other light A, which also
    // ends the hold.
    float runtimeValue(int which = 2) const;
    float heldPeak() const { return peak.load(std::memory_order_relaxed); }

    const TK::BiquadSection& band(int i) const { return bands[size_t(i)]; }
    const TK::FirstOrderSection& shelfSection() const { return shelfFilter; }
    const TK::ThirdOrderSectionD& middleCutSection() const { return middleCutFilter; }
    const TK::ThirdOrderSectionD& voicingSection() const { return voicingFilter; }
    const TK::TransferCurveTable& table(int i) const { return curves[size_t(i)]; }
    const TK::TransferCurveTable& meterCurve(int light) const { return meterCurves[size_t(light)]; }
    float eqLevelGain() const { return eqGain; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void setBandSlider(int band, float slider);
    void designBand(int band);
    void designMiddleCut();
    void designShelf();
    void runGroup(float* samples, int n, int first, float* tap);
    void followMeter(int n);

    float gainKnob = 0.5f;
    bool middleCut = true;
    bool graphicEq = true;
    std::array<float, bandCount> sliders{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    float shelfSlider = 0.5f;
    float eqLevelKnob = 0.5f;
    float gainFactor = 1.0f;
    float eqGain = 1.0f;
    float level = 0.5f;
    float envelope = 0.0f;
    float attackCoefficient = 0.0f, releaseCoefficient = 0.0f;
    mutable std::atomic<float> peak{0.0f};
    TK::FirstOrderSection highPassA{}, highPassB{}, shelfFilter{};
    TK::ThirdOrderSectionD middleCutFilter{}, voicingFilter{};
    std::array<TK::BiquadSection, bandCount> bands{};
    std::array<TK::TransferCurveTable, 4> curves; // stage 1, stage 2, power, output clip
    std::array<TK::TransferCurveTable, 3> meterCurves; // lights A, B, C
};

} // namespace QN::ZRB::FX::VN3
