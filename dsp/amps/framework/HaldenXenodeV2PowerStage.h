#pragma once

#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/units/EnvelopeFollower.h"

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

    // Tubes, supply and output filters, in place; the clean channel comes out 15 dB louder.
    void processStage(float* samples, int n, bool cleanChannel);
    // x / (1 + 1.2589 e) with e the 10 ms envelope of |x|.
    void processSag(float* samples, int n);
    void processFinalShelf(float* samples, int n);

    // The supply node voltages the selected tubes read.
    float supplyVoltage(int node) const { return selected().tableNodeVoltage(node); }

private:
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

} // namespace QN::ZRB::FX::VN3
