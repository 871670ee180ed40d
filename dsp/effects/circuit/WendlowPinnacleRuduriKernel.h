#pragma once

#include "dsp/blocks/filters/ChunkedSystem.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/effects/common/EffectKernel.h"

#include <span>

// A high-gain distortion pedal at the sample rate: an input attenuation and pre-emphasis, three
// inverting soft-clipping gain stages (a fixed gain, then a sampled curve) with first-order shaping
// between them, two first-order sections whose pole and zero follow the Gain pot, the passive Tone
// and Contour network (six states, or seven with Mode on), a fixed output equaliser, a hard clip at
// 4.5 and the volume. The linear sections between two curves, and those after the last, run as one
// chunked system each (the sections hold the designs).
struct WendlowPinnacleRuduriKernel : EffectKernel
{
    static constexpr int stageCurvePoints = 1601;
    static constexpr float stageCurveMin = -1.106696f;
    static constexpr float stageCurveMax = 1.844493f;
    static constexpr int finalCurvePoints = 1436;
    static constexpr float finalCurveMin = -0.601f;
    static constexpr float finalCurveMax = 0.834f;
    static constexpr float finalCurveSlopeAbove = -0.0025034272f;
    static constexpr float clipLevel = 4.5f;

    QN::ZRB::TK::TransferCurveTable stageCurve;
    QN::ZRB::TK::TransferCurveTable finalStageCurve;
    QN::ZRB::TK::BiquadSection inputPeak;
    QN::ZRB::TK::FirstOrderSection inputLowShelf, inputHighShelf, stage1HighShelf, stage2HighShelf,
        stage2LowShelf, gainSection1, gainSection2, stage3Highpass, stage3HighShelf, toneInputShelf;
    QN::ZRB::TK::BiquadSection outputPeak, outputLowShelf, outputHighShelf;
    QN::ZRB::TK::StateSpaceFilter6d toneStack6;
    QN::ZRB::TK::StateSpaceFilter7d toneStack7;
    QN::ZRB::TK::ChunkedSystem<4> inputRun;  // input peak and shelves
    QN::ZRB::TK::ChunkedSystem<5> stage2Run; // stage 1's shelf, the Gain sections, stage 2's shelves
    QN::ZRB::TK::ChunkedSystem<2> stage3Run; // stage 3's high-pass and shelf
    QN::ZRB::TK::ChunkedSystem<13> toneRun6; // tone input shelf, six-state stack, output equaliser
    QN::ZRB::TK::ChunkedSystem<14> toneRun7; // the same with the seven-state stack
    float gain = 0.5f;
    float volume = 0.5f;
    float tone = 0.5f;
    float contour = 0.5f;
    float outputScale = 26.21f;
    float inputAttenuation = 0.05559f;
    float outputTrim = 0.7943282f;
    int32_t mode = 0; // 1: the seven-state tone stack
    bool boostActive = false;

    // The curves' samples, completed once through their telling values.
    static std::span<const float> stageCurveValues();
    static std::span<const float> finalStageCurveValues();

    WendlowPinnacleRuduriKernel();

    // Loads both curves and allocates both tone stacks (rebuilding the selected one when the rate is
    // already known).
    void prepare();
    void release();
    void reset();
    // Redesigns everything unless the rate is the stored one.
    void setSampleRate(float hz);
    void setMaxBlockSize(int32_t frames);

    // "Gain" 0 to 0.99: moves the zeros and poles of the two Gain sections.
    void setGain(float v);
    void setVolume(float v);
    void setTone(float v);
    void setContour(float v);
    // Mode on (1) or off (0): which tone stack runs.
    void setMode(float on);
    // Boost on (1): the first two stages gain 17 and 18 dB in place of 12 and 12.
    void setBoostActive(float on);

    // in may equal out.
    void process(const float* in, float* out, int n);

private:
    void designGainFilters();
    void designFixedFilters();
    void updateToneStack();
};
