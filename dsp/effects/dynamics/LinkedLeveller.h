#pragma once

#include "dsp/blocks/units/CompressorCore.h"
#include "dsp/blocks/units/EnvelopeFollower.h"

#include <cmath>
#include <cstdint>

// The infinite-ratio peak leveller of the kernels prepared with channel counts: one follower holds the
// envelope of the levelled part of the signal at a threshold. The owner splits each channel sample into
// a levelled and a fixed part; y = (levelled·gain + fixed)·output. Mono (1, 1), mono to both outputs
// (1, 2) and linked stereo (2, 2), where the follower tracks the mean of both levelled parts and one gain
// serves both; any other layout writes nothing.
struct LinkedLeveller
{
    struct Parts
    {
        float levelled, fixed;
    };

    int32_t numInputChannels = 0;
    int32_t numOutputChannels = 0;
    float gain = 0.0f; // the gain of the last sample
    QN::ZRB::TK::EnvelopeFollower detector;

    void setLayout(int32_t inputs, int32_t outputs)
    {
        numInputChannels = inputs;
        numOutputChannels = outputs;
    }
    bool isMono() const
    {
        return numInputChannels == 1 && (numOutputChannels == 1 || numOutputChannels == 2);
    }
    bool isLinkedStereo() const { return numInputChannels == 2 && numOutputChannels == 2; }

    // split(channel, x) gives the parts of sample x of a channel. Reads both inputs of a frame before it
    // writes, so inputs may equal outputs.
    template <typename Split>
    void process(const float* const* in, float* const* out, int n, float threshold, float outputGain,
                 Split split)
    {
        const float attack = detector.attackCoefficient, release = detector.releaseCoefficient;
        const float detectorGain = detector.outputGain;
        float env = detector.envelope, g = gain;
        const auto level = [&](float d)
        {
            env = QN::ZRB::TK::EnvelopeFollower::follow(env, d, attack, release);
            g = QN::ZRB::TK::CompressorCore::gainFor(env * detectorGain, threshold, 1.0f);
        };
        if (isMono())
            for (int i = 0; i < n; ++i)
            {
                const Parts p = split(0, in[0][i]);
                level(std::fabs(p.levelled));
                const float y = (p.levelled * g + p.fixed) * outputGain;
                out[0][i] = y;
                if (numOutputChannels == 2) out[1][i] = y;
            }
        else if (isLinkedStereo())
            for (int i = 0; i < n; ++i)
            {
                const Parts l = split(0, in[0][i]), r = split(1, in[1][i]);
                level(std::fabs((l.levelled + r.levelled) * 0.5f));
                out[0][i] = (l.levelled * g + l.fixed) * outputGain;
                out[1][i] = (r.levelled * g + r.fixed) * outputGain;
            }
        detector.envelope = env;
        gain = g;
    }
};
