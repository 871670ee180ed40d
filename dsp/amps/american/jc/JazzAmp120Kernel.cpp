/*
 * Splits one input into a power-stage left output and a chorus right output, block piece by piece.
 * The channel holds the signal state and the reverb's wet block, while this code fixes the order
 * of its steps and the final clipping.
 */
#include "dsp/amps/american/jc/JazzAmp120Kernel.h"

#include "dsp/blocks/filters/Decibels.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr JcAmpChannel::Numbers channelNumbers{
    .inputTrimDb = -17.965504f, .diodePoints = 101, .diodeRange = 0.7f, .chorusBoost = false};
const float chorusGain = TK::dbToGain(22.0f);
// The output trim of either side times the post trim of 0 dB, the clip level and the final trim.
const float outputTrim = TK::dbToGain(-7.241376f) * TK::dbToGain(0.0f);
const float clipLevel = TK::dbToGain(-2.0f);
const float finalTrim = TK::dbToGain(-3.413795f);

// Clipping precedes the final trim, so peaks end at 0.794 * 0.675, about 0.536.
void trimAndClip(float* y, int n)
{
    for (int i = 0; i < n; ++i)
        y[i] = std::clamp(y[i] * outputTrim, -clipLevel, clipLevel) * finalTrim;
}
} // namespace

JazzAmp120Kernel::JazzAmp120Kernel() : channel(channelNumbers) {}

void JazzAmp120Kernel::process(const float* const* in, float* const* out, int n)
{
    const bool oneBuffer = out[0] == out[1];
    if (!canProcess())
    {
        // A shared buffer is cleared once.
        for (int side = 0; side < (oneBuffer ? 1 : 2); ++side)
            std::fill(out[side], out[side] + std::max(n, 0), 0.0f);
        return;
    }
    inPieces(n, maximumBlockSize(),
             [&](int at, int count)
             { processOutputs(in[0] + at, oneBuffer ? scratchBuffer(1) : out[0] + at, out[1] + at, count); });
}

void JazzAmp120Kernel::processOutputs(const float* in, float* left, float* right, int n)
{
    float* a = scratchBuffer(0);
    channel.processPreamp(in, a, n);
    std::copy(a, a + n, left);
    // Reverb and chorus both read the preamp signal in left, so they must run before the power
    // stage overwrites it.
    const bool reverbRan = channel.runReverb(left, n);
    const bool chorusRan = channel.runChorus(left, right, n);
    if (chorusRan) applyBlockGain(right, n, chorusGain);
    channel.processPowerStage(left, left, n);
    if (!chorusRan) std::copy(left, left + n, right);
    // The wet block is valid only if the reverb ran for this piece.
    if (reverbRan)
    {
        channel.addReverb(left, n);
        channel.addReverb(right, n);
    }
    trimAndClip(left, n);
    trimAndClip(right, n);
}

} // namespace QN::ZRB::FX::VN3
