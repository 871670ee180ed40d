#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/EnvelopeFollower.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>
#include <vector>

// A wah pedal with a built-in distortion. The switchable distortion is a very high-gain stage: a
// rising shelf and a lowpass, the drive, a hard asymmetric clip to [-3, 3.6], a lowpass and a
// highpass and the level. The wah is a peaking section and a first-order lowpass read from 81
// coefficient sets designed per sample rate along five curves of the pedal position (1 to 10). The
// pedal glides to a new position across one block, or in auto mode the input's envelope pulls it
// from its setting towards position 1. With the distortion on, a fixed equaliser follows the wah.
struct VarroDistWahKernel : EffectKernel
{
    static constexpr int tablePositions = 81;
    static constexpr float clipLow = -3.0f;
    static constexpr float clipHigh = 3.6f;

    struct PeakSet
    {
        float b[3];
        float a[2];
    };
    struct LowpassSet
    {
        float b[2];
        float a[1];
    };

    bool distortionOn = true;
    float inputGain = 1.0f;
    float outputGain = 1.0f; // applied squared
    QN::ZRB::TK::FirstOrderSection preLowpass;
    QN::ZRB::TK::FirstOrderSection preShelf;
    float driveGain = 1.0f;
    QN::ZRB::TK::FirstOrderSection clipHighpass;
    QN::ZRB::TK::FirstOrderSection clipLowpass;
    float volume = 0.5f;
    float distortionLevel = 0.125f;
    float pedal = 1.0f;
    float currentPedal = 1.0f; // the position the wah was last loaded for in manual mode
    bool autoWah = false;
    QN::ZRB::TK::EnvelopeFollower wahEnvelope;
    QN::ZRB::TK::TransferCurveTable wahCurveFrequency;
    QN::ZRB::TK::TransferCurveTable wahCurveBandwidth;
    QN::ZRB::TK::TransferCurveTable wahCurveGain;
    QN::ZRB::TK::TransferCurveTable wahCurveLowpassFrequency;
    QN::ZRB::TK::TransferCurveTable wahCurveLowpassGain;
    QN::ZRB::TK::BiquadSection wahPeak;
    QN::ZRB::TK::FirstOrderSection wahLowpass;
    std::array<PeakSet, tablePositions> peakCoefficients{};
    std::array<LowpassSet, tablePositions> lowpassCoefficients{};
    std::vector<float> envelopeBuffer;
    QN::ZRB::TK::FirstOrderSection postHighpass;
    QN::ZRB::TK::BiquadSection postDip;
    QN::ZRB::TK::BiquadSection postPeak;
    QN::ZRB::TK::FirstOrderSection postLowpass;

    VarroDistWahKernel();

    // Loads the wah curves and sets the input and output gains.
    void prepare();
    void release();
    // Clears every filter state and the envelope.
    void reset();
    // Designs every section and the wah tables; needs the curves of prepare.
    void setSampleRate(float hz);
    void setMaxBlockSize(int32_t frames);

    // "Pedal": the position 1 to 10; outside it the first or last table entry.
    void setPedal(float position);
    // "Gain" 0 to 1: the drive is its fourth power.
    void setGain(float v);
    // "Volume" 0 to 1: the distortion's level is its cube.
    void setVolume(float v);
    // "Auto" on (1) or off (0).
    void setAutoSwitch(float on);
    // Turning the distortion on clears every filter state.
    void setDistortionOn(float on);

    // The table entry of a position: 0 at or below 1 (and for NaN), 80 at or above 10.
    static int tableIndex(float position);
    // Copies the wah coefficients of a position into the running sections; their states stay.
    void loadWahCoefficients(float position);
    // The position auto mode plays for the envelope value e: from the pedal towards 1 as e rises
    // from 0.05 to 0.5.
    float autoPosition(float envelope) const;

    // in may equal out.
    void process(const float* in, float* out, int n);

private:
    void buildWahTables();
    // Runs the follower over the block; returns its first value.
    float followEnvelope(const float* in, int n);
    void distort(float* out, int n);
    // The whole chain at the loaded wah position, the gains at either end included.
    void runSteady(const float* in, float* out, int n, QN::ZRB::TK::GainStep gainIn,
                   QN::ZRB::TK::GainStep gainOut);
    // The wah gliding across the block (and the equaliser after it when the distortion is on).
    void glideWah(float* out, int n);
};
