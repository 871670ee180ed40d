#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace QN::ZRB::TK
{

// Gain stage with a decaying peak of its output, one per input channel of the
// audio layer. The peak falls 20 dB in the release time.
class InputGainStage
{
public:
    float gain = 1.0f;
    float peak = 0.0f;

    void markPrepared() { initialised = true; }
    void setReleaseTime(float seconds) { release = seconds; }
    void setSampleRate(float hz)
    {
        fs = hz;
        recomputeDecay();
    }
    void setBlockSize(int n)
    {
        blockSize = n;
        recomputeDecay();
        work.assign(size_t(std::max(n, 0)), 0.0f);
    }

    void process(const float* in, float* out, int n)
    {
        if (n != cachedBlock)
        {
            blockDecay = std::pow(decay, float(n));
            cachedBlock = n;
        }
        float p = peak * blockDecay;
        for (int i = 0; i < n; ++i)
        {
            out[i] = in[i] * gain;
            p = std::max(p, std::fabs(out[i]));
        }
        peak = p;
    }

private:
    void recomputeDecay() { decay = fs > 0.0f ? std::pow(0.1f, 1.0f / (release * fs)) : 0.0f; }

    bool initialised = false;
    float fs = 0.0f;
    int blockSize = 0;
    float decay = 0.0f;
    float blockDecay = 0.0f;
    int cachedBlock = -1;
    float release = 0.3f;
    std::vector<float> work;
};

} // namespace QN::ZRB::TK
