#pragma once

#include "dsp/amps/bass-acoustic/NineBandGraphicEq.h"
#include "dsp/amps/bass-acoustic/kvl/ActiveMidFilter.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/BassTrebleToneStack.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/OptoLimiterCell.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/EnvelopeFollower.h"

#include <atomic>

namespace QN::ZRB::FX::VN3
{

// The solid-state bass head: a pad and an op-amp gain stage whose feedback capacitor rolls the treble off
// as the gain rises, a second stage around the active mid circuit (both clip hard at 14 V), the
// bass/treble stack, a 15 Hz high-pass and the nine-band equaliser; the power half runs the optical
// limiter and a hard clip at -2 dB full scale. The clip light follows the higher of the two stage
// outputs through an LED's current.
class KVL500Kernel : public AmpKernelFrame<KVL500Kernel>
{
public:
    // The stages' peaks for the clip light.
    static constexpr AmpContract contract{.oversampling = OversamplingRoute::none, .scratchBuffers = 1};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities({.publishedMeter = true});

    static constexpr float railVolts = 14.0f;

    KVL500Kernel();

    void setGain(float x);
    void setPad(float on);
    void setBass(float x) { toneStack.setBass(x); }
    void setMid(float x) { activeMid.setMid(x); }
    void setTreble(float x) { toneStack.setTreble(x); }
    void setMaster(float x) { master = x; }
    void setLimit(float on) { limiter.setMode(on != 0.0f ? 1 : 0); }
    void setEqualiser(float on) { eqEnabled = on != 0.0f; }
    template <int band> void setBand(float slider) { eq.setBandGain(band, slider); }

    // 1 while the clip light is on.
    float runtimeValue() const { return clipLight.load(std::memory_order_relaxed) ? 1.0f : 0.0f; }

    const TK::FirstOrderSection& inputSection() const { return inputFilter; }
    const TK::TransferCurveTable& clipLedTable() const { return clipLedCurve; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void designInputFilter();
    void updateClipLight(float* peaks, int n);

    float gain = 0.5f;
    bool pad = false;
    float master = 0.5f;
    bool eqEnabled = false;
    std::atomic<bool> clipLight = false; // read by the display's thread
    TK::FirstOrderSection inputFilter{};
    ActiveMidFilter activeMid;
    BassTrebleToneStack toneStack;
    TK::BiquadSection lowCut{};
    TK::OptoLimiterCell limiter;
    NineBandGraphicEq eq;
    TK::TransferCurveTable clipLedCurve;
    TK::EnvelopeFollower clipMeter;
};

} // namespace QN::ZRB::FX::VN3
