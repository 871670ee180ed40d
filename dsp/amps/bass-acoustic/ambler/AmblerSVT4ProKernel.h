#pragma once

#include "dsp/amps/bass-acoustic/NineBandGraphicEq.h"
#include "dsp/amps/bass-acoustic/PhotocellCompressor.h"
#include "dsp/amps/bass-acoustic/SelectableMidEq.h"
#include "dsp/amps/bass-acoustic/UltraHighSwitchFilter.h"
#include "dsp/amps/bass-acoustic/UltraLowSwitchFilter.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/BassTrebleToneStack.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/amps/framework/StoredCurve.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/OptoLimiterCell.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/EnvelopeFollower.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The tube-preamp, solid-state-power bass head: an input filter (pad, a treble shelf, a 16 kHz
// low-pass), three inverting triode stages with the optical compressor, the bright filter and the gain
// knob after the first and the "Ultra Lo"/"Ultra Hi" switches after the second, then the bass/treble
// stack, the five-position mid and the nine-band equaliser. The power half runs the optical limiter and
// a hard clip at -2 dB full scale. Two lights: the limiter's, and the preamp clip light that follows the
// highest of the three stage outputs through an LED's current. The stages run 4x while oversampling is
// on. "Mute" writes silence and leaves every state and light as it is.
class AmblerSVT4ProKernel : public AmpKernelFrame<AmblerSVT4ProKernel>
{
public:
    // One flag, and it clears the stages' half-band states only as it turns on.
    static constexpr AmpContract contract{.oversampling = OversamplingRoute::preampOnly,
                                          .halves = AmpHalves::whole,
                                          .scratchBuffers = 1,
                                          .preampClearsOnlyWhenSwitchedOn = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities({.publishedMeter = true});

    static const StoredCurve stage1Curve, stage2Curve, stage3Curve;
    static constexpr float outputCeiling = 0.7943282f; // -2 dB full scale

    AmblerSVT4ProKernel();

    void setPad(float on);
    void setBright(float on);
    void setGain(float x) { gain = x; }
    void setMaster(float x) { master = x; }
    void setCompAmount(float x) { compressor.setAmount(x); }
    void setUltraHi(float on) { ultraHigh.setEnabled(on != 0.0f); }
    void setUltraLo(float on) { ultraLow.setEnabled(on != 0.0f); }
    void setBass(float x) { toneStack.setBass(x); }
    void setTreble(float x) { toneStack.setTreble(x); }
    void setMid(float x) { mid.setLevel(x); }
    // The engine value 0 to 1 selects one of five centres: 4x rounded, halves away from zero.
    void setFrequency(float x);
    // Mode 0 is the limiter's plain path (and no limit light); otherwise the optical cell.
    void setLimit(float mode);
    void setEqBypass(float on) { eqEnabled = on != 0.0f; }
    void setEqGain(float dB) { eq.setOutputGainDb(dB); }
    template <int band> void setBand(float slider) { eq.setBandGain(band, slider); }
    void setMute(float on) { muted = on != 0.0f; }

    bool limitLight() const { return limitOn; }
    bool clipLight() const { return clipOn; }
    // 1 while the selected light is on: the limit light for a non-zero argument, else the clip light.
    float runtimeValue(int which = 0) const { return (which != 0 ? limitOn : clipOn) ? 1.0f : 0.0f; }

    const TK::BiquadSection& inputSection() const { return inputFilter; }
    const TK::BiquadSection& brightSection() const { return brightFilter; }
    const TK::TransferCurveTable& stageTable(int i) const { return stages[size_t(i)].table; }
    const TK::TransferCurveTable& clipLedTable() const { return clipLedCurve; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void clearPreampOversampling();
    void clearState();
    void processWhole(const float* in, float* out, int n);
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    static bool storeSwitch(bool& flag, float on);
    void designInputFilter();
    void designBrightFilter();
    void updateLimitLight(float level);
    void updateClipLight(float* peaks, int n);

    bool pad = false, bright = false;
    float gain = 0.40625f;
    float master = 0.4375f;
    bool eqEnabled = true;
    bool limitEnabled = false;
    bool muted = false;
    bool limitOn = false, clipOn = false;
    TK::BiquadSection inputFilter{}, brightFilter{};
    std::array<OversampledStageCurve, 3> stages;
    std::array<TK::FirstOrderSection, 3> couplings{};
    PhotocellCompressor compressor;
    UltraLowSwitchFilter ultraLow;
    UltraHighSwitchFilter ultraHigh;
    BassTrebleToneStack toneStack;
    SelectableMidEq mid;
    NineBandGraphicEq eq;
    TK::OptoLimiterCell limiter;
    TK::EnvelopeFollower limitMeter, clipMeter;
    TK::TransferCurveTable clipLedCurve;
};

} // namespace QN::ZRB::FX::VN3
