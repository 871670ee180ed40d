/*
 * Writes a triangle wave block by block and keeps its phase between calls, so successive blocks
 * join without a step.
 */
#pragma once

#include <cmath>

namespace QN::ZRB::TK
{

// Phase-accumulator triangle from -1 at phase 0 up to 1 at phase 0.5 and back.
struct TriangleLfo
{
    float sampleRate = 0.0f;
    float rate = 0.0f; // Hz
    float phaseValue = 0.0f;
    float increment = 0.0f;

    void setRate(float hz)
    {
        if (hz == rate) return;
        rate = hz;
        increment = hz / sampleRate;
    }
    void setSampleRate(float fs)
    {
        if (fs == sampleRate) return;
        sampleRate = fs;
        increment = rate / fs;
    }
    float phase() const { return phaseValue; }
    void resetPhase() { phaseValue = 0.0f; }
    void process(float* out, int n)
    {
        const float inc = increment;
        float p = phaseValue;
        for (int i = 0; i < n; ++i)
        {
            // The wrap happens where the phase is used, so the stored value may pass 1: 0.9 plus
            // an increment of 0.2 is kept as 1.1 and read as 0.1.
            const float x = p > 1.0f ? p - 1.0f : p;
            p = x + inc;
            out[i] = 1.0f - 4.0f * std::fabs(x - 0.5f);
        }
        phaseValue = p;
    }
};

} // namespace QN::ZRB::TK
