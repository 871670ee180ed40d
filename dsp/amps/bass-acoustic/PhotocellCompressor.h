#pragma once

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

namespace QN::ZRB::FX::VN3
{

// An optical compressor: the signal drives an LED whose current lights a photoresistor; the cell, with
// 100 Ω in series and 50 kΩ in parallel, is the lower leg of a divider with 330 kΩ, and the divider
// ratio, smoothed by a critically damped low-pass, is the signal's gain. The cell follows the light with a
// fast attack and a slow, light-dependent release, sample by sample: a sample is scaled through the
// resistance the previous one left. Amount 0 switches it off.
class PhotocellCompressor
{
public:
    static constexpr float darkResistance = 1.0e6f;
    // Fixed gain on the divider ratio, before the make-up gain.
    static constexpr float ratioGain = 7.6f;

    PhotocellCompressor() = default;
    PhotocellCompressor(const PhotocellCompressor&) = delete;
    PhotocellCompressor& operator=(const PhotocellCompressor&) = delete;

    // Fills the LED and cell curves and darkens the cell.
    void prepare();
    void release();
    void setSampleRate(float fs);
    void setSmoothingFrequency(float hz);
    // The amount knob's engine value in [0, 1].
    void setAmount(float x) { amount = x; }
    // Factor on the divider ratio.
    void setDetectorScale(float scale) { detectorScale = scale; }
    void setMakeupDb(float dB) { makeupDb = dB; }
    // Clears the smoothing and darkens the cell; settings and curves stay.
    void reset();
    void process(float* buffer, int n);

    // LED current in amperes at a drive in volts.
    float ledCurrent(float drive) const { return ledCurve.lookup(drive); }
    // The resistance the cell settles at under an LED current.
    float settledResistance(float light) const;
    // One sample of the cell moving toward settledResistance(light): the distance falls by 20 dB in the
    // attack or release time, which depends on the light. Returns the new resistance.
    float cellStep(float light);
    // The cell's resistance for the next sample.
    float resistance() const { return nextResistance; }

private:
    // The time in which the distance to the settled value falls by 20 dB, in ms: dimMs up to 2 mA,
    // brightMs from 40 mA, linear in the light between. The per-sample factors of both ends are kept.
    struct CellTime
    {
        float dimMs, brightMs;
        float dim = 0.0f, bright = 0.0f;
    };

    void designSmoothing();
    float stepFactor(float ms) const;
    float stepFactor(const CellTime& time, float light) const;

    float sampleRate = 0.0f;
    float amount = 0.0f;
    float detectorScale = 1.0f;
    float makeupDb = 0.0f;
    float smoothingHz = 10.0f;
    float nextResistance = darkResistance;
    // Filters the divider ratio, not the audio; in double, as a float section's poles and DC gain drift by
    // percents at a 10 Hz corner.
    TK::BiquadSectionD smoothing;
    TK::TransferCurveTable ledCurve;
    TK::BreakpointTable cellCurve; // log10 ohms over log10 amperes
    float cellState = darkResistance;
    CellTime attack{1.0f, 0.37f};
    CellTime recovery{7560.0f, 4920.0f};
};

} // namespace QN::ZRB::FX::VN3
