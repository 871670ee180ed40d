#pragma once

#include "dsp/amps/british-chime/MultibandOptoCompressor.h"
#include "dsp/amps/british-chime/xj-orbel/FrontPedal.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/Halfband.h"

#include <array>
#include <memory>

namespace QN::ZRB::FX::VN3
{

// A small battery head behind a drive pedal at fixed settings, with a fixed voicing EQ and a two-band
// opto compressor after it. The head: a preamp curve crossfaded between a full and a flat battery, a
// phase splitter whose two halves couple each phase to the bias, the output-stage curve on each phase
// and an output network that takes their difference. "Battery" sets the crossfade and scales the bias
// and the level between 66.6 % and 99.9 %. The rig's oversampling runs the three curves at 4x.
class XJOrbelKernel : public AmpKernelFrame<XJOrbelKernel>
{
public:
    static constexpr AmpContract contract{.oversampling = OversamplingRoute::preampOnly,
                                          .halves = AmpHalves::whole,
                                          .preampOversamplingAtStart = true,
                                          .fullPowerAmpModelAtStart = false};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    // The pedal in front: made by the rig; without one the head plays the input as it is.
    struct Numbers
    {
        std::unique_ptr<FrontPedal> (*makePedal)() = nullptr;
    };

    XJOrbelKernel() = default;
    explicit XJOrbelKernel(const Numbers& numbers);

    // 0 flat .. 1 full; read from the next block on. The networks' operating point moves with it at
    // once, so a change does not thump.
    void setBattery(float x);

    // The supply factor at the battery level: 0.666 + 0.333 battery.
    float supplyFactor() const { return 0.666f + 0.333f * battery; }
    // The states of the splitter's two halves and of the output network.
    std::array<double, 4> networkStates() const
    {
        return {inPhaseCoupling.x[0], invertedCoupling.x[0], outputNetwork.x[0], outputNetwork.x[1]};
    }
    const TK::TransferCurveTable& fullBatteryCurve() const { return fullCurve; }
    const TK::TransferCurveTable& flatBatteryCurve() const { return flatCurve; }
    const TK::TransferCurveTable& outputStageCurve() const { return outputCurve; }

private:
    friend AmpKernelFrame;
    using Coupling = TK::LinearStateSpaceFilter<1, double, 2>;

    void buildTables();
    void freeTables();
    void designStages();
    void allocateStages(int n);
    void clearState();
    void processWhole(const float* in, float* out, int n);

    void designCouplings();
    void designVoicingEq();
    void setUpCompressor();
    void processAmp(const float* src, float* dst, int n);
    void splitAndShape(float* samples, int n);

    // The preamp's two curves crossfaded, as the oversampler reads them: one value, or the four oversampled
    // values at once (lane for lane the one-value reads).
    struct CrossfadedCurves
    {
        const TK::TransferCurveTable &full, &flat;
        float fullWeight, flatWeight;
        template <typename V> V operator()(V v) const
        {
            return fullWeight * full.lookup(v) + flatWeight * flat.lookup(v);
        }
    };

    // Where every state of the head sits for a silent input at a battery level: the inputs and outputs
    // of the three curves (the half-band states hold their value) and the three networks' states.
    struct OperatingPoint
    {
        float preamp, phaseA, phaseB, shapedA, shapedB;
        double inPhase, inverted;
        std::array<double, 2> output;
    };
    OperatingPoint operatingPoint(float level);
    // Adds `to` minus `from` to every state (all of them linear in the signal).
    void moveOperatingPoint(const OperatingPoint& from, const OperatingPoint& to);

    std::unique_ptr<FrontPedal> pedal;
    Coupling inPhaseCoupling, invertedCoupling;
    TK::StateSpaceFilter2dTwoInput outputNetwork;
    TK::TransferCurveTable fullCurve, flatCurve, outputCurve;
    TK::SampleBuffer work;
    TK::HalfbandState preampUp{}, preampDown{}, phaseAUp{}, phaseADown{}, phaseBUp{}, phaseBDown{};
    float inputGain = 1.0f;
    float outputGain = 0.05623414f;
    float battery = 1.0f;
    std::array<TK::BiquadSection, 6> voicingEq{};
    MultibandOptoCompressor compressor;
};

} // namespace QN::ZRB::FX::VN3
