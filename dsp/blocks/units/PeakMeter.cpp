/*
 * Follows the level of a signal and derives from it a block peak, a held peak and a clip flag. The
 * counters live in the struct, so holds and full-scale runs carry on across block boundaries.
 */
#include "dsp/blocks/units/PeakMeter.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::TK
{

void PeakMeter::updateSampleCounts()
{
    // Rounded down to whole samples; a count of 0 switches the timed drop off, so the held peak
    // only rises until reset.
    holdSamples = int32_t(std::floor(fs * 0.001f * holdMs));
    clipReleaseSamples = int32_t(std::floor(fs * 0.001f * clipReleaseMs));
}

void PeakMeter::setSampleRate(float sampleRate)
{
    fs = sampleRate;
    follower.setSampleRate(sampleRate);
    updateSampleCounts();
}

void PeakMeter::setHoldTime(float ms)
{
    holdMs = ms;
    updateSampleCounts();
}

void PeakMeter::reset()
{
    follower.envelope = 0.0f;
    blockPeak = heldPeak = 0.0f;
    restart = true;
    holdCounter = runCounter = releaseCounter = 0;
    clip = false;
}

void PeakMeter::process(const float* in, int n)
{
    const float attack = follower.attackCoefficient, release = follower.releaseCoefficient;
    const float gain = follower.outputGain;
    float env = follower.envelope;
    // Without a readPeak or reset in between, the peak keeps building over several blocks.
    float a = restart ? 0.0f : blockPeak;
    restart = false;
    for (int i = 0; i < n; ++i)
    {
        env = EnvelopeFollower::follow(env, std::fabs(in[i]), attack, release);
        const float g = env * gain;
        a = std::max(a, g);

        if (heldPeak <= a)
        {
            heldPeak = a;
            holdCounter = 0;
        }
        else if (holdSamples > 0 && holdCounter++ >= holdSamples)
        {
            // With holdSamples = 3, the fourth sample in a row below the held peak lets it drop.
            heldPeak = a;
            holdCounter = 0;
        }

        if (g > 1.0f)
        {
            clip = true;
            releaseCounter = 0;
        }
        if (g == 1.0f)
        {
            if (++runCounter >= fullScaleRunLimit)
            {
                clip = true;
                releaseCounter = 0;
            }
        }
        else
            runCounter = 0;

        // Each clip zeroes the counter, so with a count of 3 the flag clears three samples after
        // the last clip.
        if (clipReleaseSamples > 0 && releaseCounter++ >= clipReleaseSamples)
        {
            clip = false;
            releaseCounter = 0;
        }
    }
    follower.envelope = env;
    blockPeak = a;
}

} // namespace QN::ZRB::TK
