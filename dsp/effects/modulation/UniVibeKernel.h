#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>
#include <cstdint>

// A photocell vibe: four first-order all-pass stages with unequal capacitors, all set by one
// light-dependent resistance that a sine LFO moves through a lamp-and-photocell table. Vibrato plays
// the shifted signal alone, chorus mixes it with the dry one; fixed peaking filters shape the output.
// The stages are redesigned once every four samples.
struct UniVibeKernel : EffectKernel
{
    static constexpr int grid = 4; // samples between two stage designs
    static constexpr int lfoSize = 65;
    static constexpr int lightSize = 17;
    static constexpr float lightLow = 1.345f; // the drive at the table's first and last entry
    static constexpr float lightHigh = 2.985f;
    // The photocell's resistance in ohms at drive 1.345 + 0.1025 i.
    static constexpr std::array<float, lightSize> lightValues = {
        796597.0f, 652576.0f, 514971.0f, 391727.0f, 268483.0f, 176118.0f, 113804.0f, 77607.0f, 54522.0f,
        38418.0f,  27241.0f,  20022.0f,  15127.0f,  11824.0f,  9288.0f,   7321.0f,   5792.0f};

    float rate = 1.0f; // Hz
    float intensity = 0.5f;
    float volume = 1.0f;
    bool chorusMode = false;
    int32_t lfoCounter = 0;
    float lfoIncrement = 0.0f;
    float rateSetting = 0.0f;
    int32_t subBlockPosition = 0;
    std::array<QN::ZRB::TK::FirstOrderSection, 4> stages;
    QN::ZRB::TK::BiquadSection toneFilterA;
    QN::ZRB::TK::BiquadSection toneFilterB;
    QN::ZRB::TK::BiquadSection chorusFilter;
    QN::ZRB::TK::TransferCurveTable lfoTable;   // one sine cycle over [0, 1]
    QN::ZRB::TK::TransferCurveTable lightTable; // drive to photocell resistance

    void prepare();
    void release();
    void reset();
    void setSampleRate(float hz);
    // The knob position 0..1: 1 to 8 Hz.
    void setRate(float x);
    void setTargetGain(float x) { intensity = x; }
    void setVolume(float x) { volume = 2.0f * x * x; }
    void setMode(float flag) { chorusMode = flag != 0.0f; }
    // in may equal out.
    void process(const float* in, float* out, int n);
    // The four stages for the photocell resistance r (ohms); their states are kept.
    void designStages(float r);

private:
    void updateIncrement();
    float advanceLfo(int steps);
    void processChunk(const float* in, float* out, int n);
};
