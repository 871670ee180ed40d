#pragma once

#include "dsp/blocks/rate/PitchDetector.h"

// The gate around the pitch detector: a pitch counts when the detector is clear enough, the signal loud
// enough and the frequency strictly between the lowest and the highest.
class PitchTracker
{
public:
    PitchTracker();

    // Sizes the detector's search range from the frequency limits.
    void setSampleRate(float fs);
    void setBlockSize(int n);
    void setLowestFrequency(float hz);
    void setHighestFrequency(float hz);
    void push(const float* in, int n) { detector.process(in, n); }
    void reset() { detector.reset(); }

    bool hasPitch() const;
    float pitchHz() const { return sampleRate / detector.period(); }
    // In input samples: twice the detector's frame.
    int latency() const { return detector.latency(); }

    float lowestFrequency() const { return lowest; }

private:
    QN::ZRB::TK::PitchDetector detector;
    float sampleRate = 0.0f;
    float clarityThreshold = 0.39f;
    float levelThreshold = 0.1f;
    float highest = 1800.0f;
    float lowest = 109.0f;
};
