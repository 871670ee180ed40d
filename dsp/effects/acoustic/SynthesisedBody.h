#pragma once

#include <span>
#include <vector>

// An impulse response synthesised as a guitar body or pickup: silence (or given first samples), a
// transient of a given value at a given sample, then a sum of exponentially damped modes and a short decaying
// noise tail, every later sample kept below the transient in magnitude. The same description always gives the
// same samples.
struct BodyMode
{
    float hz, decaySeconds, amplitude;
};

struct BodyDescription
{
    int length;
    int peakAt;
    float peakValue;
    std::span<const BodyMode> modes;
    float tailLevel, tailSeconds;
    unsigned seed;
    std::span<const float> firstSamples = {}; // written over the start of the response
};

// The response at 44100 Hz.
std::vector<float> synthesiseBody(const BodyDescription& body);
