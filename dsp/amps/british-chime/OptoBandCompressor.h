#pragma once

#include "dsp/amps/british-chime/SmoothedGain.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/EnvelopeFollower.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// A feed-forward compressor of one band whose gain element is a light-dependent resistor R in a divider
// with a series resistance Rs: a peak follower of the band's level lifts the cell's control voltage
// from its rest of 1.75 V, a stored curve gives R, and the band is scaled by R/(R + Rs), normalised so
// that the cell at rest passes the band at unity. Every changeable gain is a SmoothedGain stepped per
// sample. Single precision, mono.
class OptoBandCompressor
{
public:
    static constexpr float restVoltage = 1.75f;
    // The divider's series resistance per unit of setSeriesResistance, and the value prepare sets.
    static constexpr float ohmsPerSeriesUnit = 100000.0f;
    static constexpr float defaultSeriesSetting = 0.03448276f;
    // The detector gain per unit of setDetectorGain.
    static constexpr float detectorGainScale = 11.372995f;

    OptoBandCompressor();

    // Builds the resistance curve and the gains' curves; the series resistance returns to its default.
    void prepare();
    void release();
    void setSampleRate(float fs);
    // Settles the gains at their targets, the normalising gain at 1 (it then glides to its target), and
    // the cell at rest.
    void reset();

    void setDetectorGain(float x) { detectorGain.setTarget(x * detectorGainScale); }
    // Rs = x x 100 kOhm.
    void setSeriesResistance(float x);
    // Follower times in ms; 0 or less is instant.
    void setAttack(float ms) { detector.setAttack(ms); }
    void setRelease(float ms) { detector.setRelease(ms); }
    void setOutputGainDb(float dB);
    // Not smoothed.
    void setDetectorInputGainDb(float dB);

    // in may equal out.
    void process(const float* in, float* out, int n);
    // a's block x and b's block y in place, the two bands in the lanes of one vector while both hold
    // their gains (every band's cell is the same curve), each on its own otherwise: the numbers of
    // a.process and b.process.
    static void processPair(OptoBandCompressor& a, float* x, OptoBandCompressor& b, float* y, int n);

    // The cell's resistance after the last sample, in ohm.
    float resistance() const { return cellResistance; }

private:
    // The four smoothed gains' values for one sample.
    struct Gains
    {
        float input, detector, normalising, output;
    };
    Gains stepGains();
    bool holdsEveryGain();
    template <typename GainsAt> void run(const float* in, float* out, int n, const GainsAt& gainsAt);
    std::array<SmoothedGain*, 4> everyGain();

    TK::TransferCurveTable resistanceCurve;
    float restResistance = 0.0f;
    float cellResistance = 0.0f;
    float seriesResistance = 0.0f;
    SmoothedGain normalisingGain;
    float detectorInputGain = 1.0f;
    TK::EnvelopeFollower detector;
    SmoothedGain inputGain;
    SmoothedGain outputGain;
    SmoothedGain detectorGain;
};

} // namespace QN::ZRB::FX::VN3
