/*
 * Feeds the input plus a scaled copy of the chain's previous output through the active stages,
 * then mixes the result with the input. Every 64 samples the oscillator's voltage becomes a
 * resistance, which sets one coefficient shared by all stages. The speed and intensity setters
 * only change what later samples and updates read. A sample rate must be set before processing,
 * since the stage design divides by it.
 */
#include "dsp/effects/modulation/Phazer10Kernel.h"

#include <algorithm>
#include <cmath>

using namespace QN::ZRB::TK;

namespace
{
constexpr float capacitance = 5e-8f; // 50 nF per first-order section
constexpr float parallelResistance = 20000.0f;

// r0..r3 of each intensity: light offset, light scale, feedback, stage count.
struct IntensityRow
{
    float r0, r1, r2, r3;
};
constexpr IntensityRow intensityRows[] = {
    {0.296875f, 0.3984375f, 0.0f, 0.6015625f},
    {0.2734375f, 0.4453125f, 0.625f, 0.3046875f},
    {0.2734375f, 0.515625f, 0.0f, 0.3046875f},
    {0.234375f, 0.515625f, 0.4375f, 0.40625f},
};
} // namespace

void Phazer10Kernel::RelaxationOscillator::updateTiming()
{
    const float b = sampleRate * resistance * 1e-5f; // tau in samples
    const float newRise = b * 0.2876821f, newFall = b * 0.4054651f;
    const float oldSum = rise + fall;
    // Skipped while both durations are still zero, which would divide by zero.
    if (oldSum != 0.0f) position *= (newRise + newFall) / oldSum;
    rise = newRise;
    fall = newFall;
}

float Phazer10Kernel::RelaxationOscillator::step()
{
    const float b = sampleRate * resistance * 1e-5f;
    position += float(updatePeriod);
    // Runs from 3 V at position 0 to 4.5 V at the end of the rise, where the exponential is 3/4,
    // so the fall continues without a jump.
    if (position <= rise) return 9.0f * (1.0f - (2.0f / 3.0f) * std::exp(-position / b));
    if (position < rise + fall) return 4.5f * std::exp(-(position - rise) / b);
    // The overshoot is dropped, so a cycle lasts a whole number of update periods.
    position = 0.0f;
    return 2.9999998f;
}

Phazer10Kernel::Phazer10Kernel()
{
    for (BiquadSection& stage : stages)
        stage.init();
}

void Phazer10Kernel::reset()
{
    lfo.position = 0.0f;
    samplesToUpdate = 0;
    feedbackSample = 0.0f;
    for (BiquadSection& stage : stages)
        stage.clearState();
}

void Phazer10Kernel::setSampleRate(float fs)
{
    sampleRate = fs;
    designStages();
    lfo.sampleRate = fs;
    lfo.updateTiming();
    setTimingResistance();
    reset();
    // Loads the starting row too, because setIntensity returns early for an unchanged index.
    applyIntensity();
}

void Phazer10Kernel::setIntensity(float index)
{
    const int i = int(index);
    // The comparison rejects fractions: 1.5 truncates to 1 and differs.
    if (float(i) != index || i < 0 || i > 3 || i == intensityIndex) return;
    intensityIndex = i;
    applyIntensity();
}

void Phazer10Kernel::setSpeed(float x)
{
    speed = x;
    setTimingResistance();
}

void Phazer10Kernel::setTimingResistance()
{
    lfo.resistance = (1.0f - std::pow(speed, 0.2f)) * 1000000.0f + 7500.0f;
    lfo.updateTiming();
}

void Phazer10Kernel::applyIntensity()
{
    const IntensityRow& row = intensityRows[intensityIndex];
    lightOffset = 0.42f + 0.45f * row.r0;
    lightScale = 1.33f * row.r1 * row.r1;
    feedbackGain = row.r2;
    // Gives 6, 4, 4 and 5 stages; row 0 is int(5.41 + 1.5) = 6.
    stageCount = int(9.0f * row.r3 + 1.5f);
}

float Phazer10Kernel::resistanceAt(float v) const
{
    // A higher voltage brings x nearer 0 and lowers the resistance: intensity 0 at 3.75 V gives x
    // = -1.427, r about 2002 ohms and 1820 in parallel.
    const float x =
        std::clamp(4.5f * lightOffset + (v - 3.75f) * lightScale + 0.5820937f - 4.5f, -2.2f, 0.0f);
    const float x2 = x * x;
    const float r = std::pow(10.0f, 2.4330206f + x2 * (0.60157216f + x2 * (-0.26543498f + x2 * 0.08817466f)));
    return r * parallelResistance / (r + parallelResistance);
}

// Every stage takes the coefficients, so that stages an intensity change brings in start current.
void Phazer10Kernel::designStages()
{
    const float t = 1.0f / sampleRate;
    const float rc = 2.0f * stageResistance * capacitance;
    const float c = (rc - t) / (rc + t);
    for (BiquadSection& stage : stages)
        stage.setCoefficientValues(c * c, -2.0f * c, 1.0f, -2.0f * c, c * c);
}

void Phazer10Kernel::process(const float* in, float* out, int n)
{
    for (int i = 0; i < n; ++i)
    {
        if (samplesToUpdate == 0)
        {
            stageResistance = resistanceAt(lfo.step());
            designStages();
            samplesToUpdate = updatePeriod;
        }
        --samplesToUpdate;
        const float e = in[i];
        // Feedback is one sample late, avoiding a delay-free loop.
        float u = e + feedbackGain * feedbackSample;
        for (int s = 0; s < stageCount; ++s)
            u = stages[size_t(s)].tick(u);
        feedbackSample = u;
        out[i] = dryGain * e + wetGain * feedbackSample;
    }
}
