#pragma once

#include "dsp/amps/british-crunch/PushPullPowerStage.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/NonlinearPortStage.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/amps/framework/OversampledCurveStep.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TwoStepLaneStateSpace.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// A four-channel preamp on the push-pull power section: channels 0 and 1 share a clipping path (a
// two-state network clipped by a diode-like element, then a stored curve), channels 2 and 3 a valve path
// (two triodes); channel voicing filters, gain and volume in 2 dB steps, a Bass Shift switch and a
// four-band active equaliser with stepped controls. The knobs arrive as whole numbers. The clipping
// section and the triodes run at four times the rate while the preamp oversampling is on, the power
// section while the power-amp oversampling is on; both start on.
class BritValvePreKernel : public AmpKernelFrame<BritValvePreKernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = false,
                                          .oversampling = OversamplingRoute::kernelSetter,
                                          .workBlocks = 4,
                                          .preampOversamplingAtStart = true,
                                          .powerAmpOversamplingAtStart = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    using ClippingStage = NonlinearPortStage<2>;

    // Another channel (0..3) redesigns the channel's filters and clears every state; the same one does
    // nothing.
    void setChannel(float channel);
    int channel() const { return selected; }
    // Steps 0..20: a gain of 2 x - 40 dB. Nothing is redesigned.
    void setGain(float step);
    void setVolume(float step);
    // Steps -6..6 of the equaliser's bands.
    void setBass(float step);
    void setMiddle(float step);
    void setTreble(float step);
    void setPresence(float step);
    void setBassShift(float on);

    float gain() const { return gainLevel; }
    float volume() const { return volumeLevel; }
    const std::array<int, 4>& toneSteps() const { return steps; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void applyOversampling();
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void designFilters();
    void designChannelFilters();
    void designClippingRateFilters();
    void designToneNetwork();
    void designClippingStage();
    void designPowerStage();
    void setStep(int band, float step);
    float clippingRate() const { return preampOversampling() ? 4.0f * sampleRate() : sampleRate(); }
    int preampCode() const { return preampOversampling() ? 2 : 0; }
    void clipPath(float* out, int n);
    void clipSection(float* samples, int count);
    void valvePath(float* out, int n);

    bool bassShift = false;
    int selected = 0;
    TK::BiquadSection voicingPeak;
    TK::ThirdOrderSection inputVoicing, firstCoupling, secondCoupling;
    TK::FirstOrderSection valveHighpass, channel0Highpass;
    TK::BiquadSection channel0PostClip, postFilter, valveLowShelfA, valveLowShelfB, clipPeak, clipHighShelf,
        clipLowShelf;
    TK::StateSpaceFilter10d toneNetwork;
    TK::TwoStepLaneStateSpace<10> toneNetworkSteps;
    TK::TransferCurveTable firstTriode, secondTriode, postClip;
    ClippingStage clipping;
    OversampledCurveStep firstStep, secondStep;
    OversampledBlock clipRate, powerRate;
    PushPullPowerStage power;
    float gainLevel = 0.1f, volumeLevel = TK::dbToGain(-18.0f);
    std::array<int, 4> steps{}; // bass, middle, treble, presence
};

} // namespace QN::ZRB::FX::VN3
