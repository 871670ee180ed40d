/*
 * Builds one microphone's response by summing weighted views and running the sum through a peak
 * filter. The setters that influence the filter redesign it at once, while axis, distance and
 * levels are simply read at the next render. The views are borrowed, so their samples must outlive
 * every render that uses them.
 */
#include "dsp/engine/cab/MicPositionStage.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace QN::ZRB::TK
{

namespace
{

// out[offset + i] += gain·view[i] for the part of the view that falls inside n samples.
void addView(float* out, int n, const IRView& view, float gain, int offset)
{
    const int count = std::min(view.length, n - offset);
    for (int i = 0; i < count; ++i)
        out[offset + i] += gain * view.samples[i];
}

} // namespace

void MicPositionStage::setEq(float frequency, float q, float maxGainDb, float reference, float exponent)
{
    eqFrequency = frequency;
    eqQ = q;
    eqMaxGainDb = maxGainDb;
    eqReference = reference;
    eqExponent = exponent;
    designEq();
}

void MicPositionStage::setLevels(float nearLevel, float farLevel)
{
    earlyLevelNear = nearLevel;
    earlyLevelFar = farLevel;
}

void MicPositionStage::setSampleRate(float rate)
{
    fs = rate;
    designEq();
}

void MicPositionStage::setPosition(float p)
{
    position = p;
    designEq();
}

void MicPositionStage::setPositionView(const float* samples, int length, int far, int offAxis)
{
    IRView& view = views[std::size_t(far + 2 * offAxis)];
    view.samples = samples;
    view.length = length;
}

// Scales the boost by how far the position lies from the reference, measured against the room on
// that side. With reference 0.5, position 0.75, exponent 1 and a 6 dB maximum, c is 0.5 and the
// boost 3 dB.
float MicPositionStage::proximityGainDb() const
{
    const float p = position;
    const float r = eqReference;
    float c = 0.0f;
    if (p > r)
        c = r > 0.99f ? 0.0f : (p - r) / (1.0f - r);
    else
        c = r < 0.01f ? 0.0f : (r - p) / r;
    return eqMaxGainDb * std::pow(std::max(1.0f - c, 0.0f), eqExponent);
}

void MicPositionStage::designEq()
{
    if (fs <= 0.0f) return; // designed again once the rate is known
    float b[3], a[2];
    designBiquadPeak(b, a, 1.0f, proximityGainDb(), eqFrequency, eqQ, fs);
    proximityEq.setCoefficients(b, a);
}

void MicPositionStage::render(float* out, int n)
{
    const float p = position;
    const float a = axis;
    const float x = earlyLevelNear + p * (earlyLevelFar - earlyLevelNear);
    // Position 0.5 and distance 20 start the early copy at sample 10; the clamp to n keeps
    // addView's count from going negative.
    const int delay = std::clamp(static_cast<int>(std::floor(p * distance)), 0, n);
    // The near, far and early weights add up to 1: at position 0.5 with the default levels they
    // are about 0.436, 0.436 and 0.129.
    const float nearGain = (1.0f - x) * (1.0f - p);
    const float farGain = (1.0f - x) * p;

    std::memset(out, 0, sizeof(float) * std::size_t(n));
    addView(out, n, views[0], (1.0f - a) * nearGain, 0);
    addView(out, n, views[2], a * nearGain, 0);
    addView(out, n, views[1], (1.0f - a) * farGain, 0);
    addView(out, n, views[3], a * farGain, 0);
    addView(out, n, views[0], (1.0f - a) * x, delay);
    addView(out, n, views[2], a * x, delay);

    // Without this the tail of the previous render would ring into the first samples of this one.
    proximityEq.clearState();
    proximityEq.process(out, out, n);
}

} // namespace QN::ZRB::TK
