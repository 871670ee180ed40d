#pragma once

#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/blocks/units/EnvelopeFollower.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{

// The push-pull pentode section of a Xenode V2 head, 6L6 or EL34, on the
// Flexi power-amp mechanism with its supply circuit, followed by its output
// filters, and the supply-sag compressor and final shelf around the voicing.
class HaldenXenodeV2PowerStage
{
public:
    // peakAfterStage adds the +2 dB peak at 2.4 kHz after the output filters.
    explicit HaldenXenodeV2PowerStage(bool peakAfterStage);

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int frames);
    void setOversampling(bool on);
    void setFullCircuitModel(bool on);
    // Selects the tube type and starts it from its operating point.
    void setPentodeType(bool el34);
    void clearSag() { sag.envelope = 0.0f; }

    // The tubes and their supply, in place.
    void processTubes(float* samples, int n);
    // In place and in one pass, sample by sample: the output filters and the stage gain (the clean
    // channel comes out 15 dB louder), the power-mode gain, the supply sag when it is on, the voicing
    // sections of the amp and the final shelf.
    template <typename... Voicing>
    void processOutput(float* samples, int n, bool cleanChannel, float powerModeGain, bool sagOn,
                       Voicing&... voicing);

    // The supply node voltages the selected tubes read.
    float supplyVoltage(int node) const { return selected().tableNodeVoltage(node); }

private:
    // x / (1 + 1.2589 e) with e the 10 ms envelope of |x|.
    struct SagStep
    {
        float envelope, attack, release;
        float tick(float x)
        {
            envelope = TK::EnvelopeFollower::follow(envelope, std::abs(x), attack, release);
            return x / (1.0f + envelope * depth);
        }
        static const float depth;
    };

    float stageGain(bool cleanChannel) const;
    static const float finalTrim;
    template <typename Body> void withOutputSections(const Body& body);

    FlexiPowerAmpStage<3>& selected() { return el34 ? el34Stage : sixL6Stage; }
    const FlexiPowerAmpStage<3>& selected() const { return el34 ? el34Stage : sixL6Stage; }

    bool peakAfterStage;
    bool el34 = false;
    float sampleRate = 0.0f;
    FlexiPowerAmpStage<3> sixL6Stage;
    FlexiPowerAmpStage<3> el34Stage;
    TK::FirstOrderSection tilt{};   // unity at DC, -9 dB above 5.6 kHz
    TK::BiquadSection peak{};       // +2 dB at 2.4 kHz
    TK::BiquadSection finalShelf{}; // +8.5 dB above 8.95 kHz
    TK::EnvelopeFollower sag;
};

template <typename Body> void HaldenXenodeV2PowerStage::withOutputSections(const Body& body)
{
    if (peakAfterStage)
        body(tilt, peak);
    else
        body(tilt);
}

template <typename... Voicing>
void HaldenXenodeV2PowerStage::processOutput(float* samples, int n, bool cleanChannel, float powerModeGain,
                                             bool sagOn, Voicing&... voicing)
{
    TK::GainStep stage{stageGain(cleanChannel)}, powerMode{powerModeGain}, trim{finalTrim};
    withOutputSections(
        [&](auto&... output)
        {
            if (!sagOn)
            {
                TK::processInSeries(samples, samples, n, output..., stage, powerMode, voicing..., trim,
                                    finalShelf);
                return;
            }
            SagStep step{sag.envelope, sag.attackCoefficient, sag.releaseCoefficient};
            TK::processInSeries(samples, samples, n, output..., stage, powerMode, step, voicing..., trim,
                                finalShelf);
            sag.envelope = step.envelope;
        });
}

} // namespace QN::ZRB::FX::VN3
