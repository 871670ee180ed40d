/*
 * Mixes each input with a delayed copy whose delay swings with a table waveform read by one phase
 * shared by both channels. The setters store rate and depth and derive the per-sample values from
 * them, and setSampleRate derives them again, so it may follow the setters. init comes first, as
 * it builds the waveforms that processing looks up.
 */
#include "dsp/blocks/units/StereoChorus.h"

#include "dsp/blocks/filters/Decibels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QN::ZRB::TK
{
namespace
{

const float outputGain = dbToGain(2.0f);
constexpr int sinePoints = 33;

} // namespace

StereoChorus::~StereoChorus()
{
    if (built) release();
}

void StereoChorus::release()
{
    for (auto& line : lines)
        line.release();
    for (auto& table : waveforms)
        table.release();
    built = false;
}

void StereoChorus::init()
{
    for (auto& line : lines)
        line.allocate(1);
    const float triangleValues[] = {0.0f, 1.0f, 0.0f, -1.0f, 0.0f};
    waveforms[triangle].setTable(triangleValues, 5, -1.0f, 1.0f, 0.0f, 0.0f);
    float sineValues[sinePoints] = {};
    // The loop leaves the last point at 0, equal to the first, so the cycle closes without a step.
    for (int i = 0; i < sinePoints - 1; ++i)
        sineValues[i] = std::sin(2.0f * std::numbers::pi_v<float> * float(i) / 32.0f);
    waveforms[sine].setTable(sineValues, sinePoints, -1.0f, 1.0f, 0.0f, 0.0f);
    built = true;
}

void StereoChorus::setSampleRate(float fs)
{
    sampleRate = fs;
    for (auto& line : lines)
    {
        line.release();
        // Holds the longest delay, 12 ms plus twice the largest excursion of 4 ms: at 48 kHz, 576
        // + 2 * 192 = 960 samples in a line of 961.
        line.allocate(int(fs * 0.02f) + 1);
    }
    updateDerived();
}

void StereoChorus::updateDerived()
{
    phaseIncrement = rateHz / sampleRate;
    // Dividing by the rate keeps the pitch swing about even as the rate rises; below 1 Hz the
    // divisor stays 1, which caps the excursion. Depth 8 gives 4 ms at 1 Hz and about 0.46 ms at
    // 8.7 Hz.
    depthSamples = sampleRate * (depth / std::max(rateHz, 1.0f) * 0.001f) * 0.5f;
    centreSamples = sampleRate * 0.012f;
}

void StereoChorus::setRate(float x)
{
    rateHz = 0.1f + 8.599999f * x * x;
    updateDerived();
}

void StereoChorus::setDepth(float x)
{
    depth = 8.0f * x;
    updateDerived();
}

void StereoChorus::setMode(int mode)
{
    // The result indexes the two waveforms, so it has to stay 0 or 1.
    waveform = std::clamp(mode, int(triangle), int(sine));
}

void StereoChorus::clear()
{
    for (auto& line : lines)
        line.clear();
    phase.restart();
}

void StereoChorus::process(const float* const* in, float* const* out, int n)
{
    run<2>(in, out, n);
}

void StereoChorus::processFirst(const float* in, float* out, int n)
{
    // Advances the same phase as process, so a block goes through one or the other.
    run<1>(&in, &out, n);
}

template <int Channels> void StereoChorus::run(const float* const* in, float* const* out, int n)
{
    const TransferCurveTable& shape = waveforms[waveform];
    const float increment = phaseIncrement, centre = centreSamples, excursion = depthSamples;
    const float wetShare = mix, dryShare = 1.0f - mix;
    for (int i = 0; i < n; ++i)
    {
        const float c = shape.lookup(2.0f * phase.next(increment) - 1.0f);
        // The centre is the shortest delay, not the middle: c = 1 puts the first line at centre +
        // 2 * excursion and the second at centre, and c = -1 swaps them.
        const float delays[2] = {centre + excursion * (1.0f + c), centre + excursion * (1.0f - c)};
        float x[Channels];
        for (int k = 0; k < Channels; ++k)
            x[k] = in[k][i];
        for (int k = 0; k < Channels; ++k)
        {
            const float wet = lines[k].processSample(x[k], delays[k]);
            out[k][i] = outputGain * (wetShare * wet + dryShare * x[k]);
        }
    }
}

} // namespace QN::ZRB::TK
