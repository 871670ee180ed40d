#pragma once

#include "dsp/blocks/rate/PitchDetector.h"

#include <vector>

// The gate around the pitch detector: a pitch counts when the detector is clear enough, the signal loud
// enough and the frequency strictly between the lowest and the highest. The detector's period is
// refined at the full rate on the frames it analysed: their autocorrelation divided by its window's
// (which leaves a pure tone's cosine undistorted) is searched around the detector's estimate. The
// detector works on a decimated spectrum whose window taper pulls a broad peak (a pure tone's) by tens of
// cents; the refined period holds a tone to a fraction of a cent.
class PitchTracker
{
public:
    PitchTracker();

    // Sizes the detector's search range from the frequency limits.
    void setSampleRate(float fs);
    void setBlockSize(int n);
    void setLowestFrequency(float hz);
    void setHighestFrequency(float hz);
    void push(const float* in, int n);
    void reset();

    bool hasPitch() const;
    float pitchHz() const { return sampleRate / periodValue; }
    // In input samples: twice the detector's frame.
    int latency() const { return detector.latency(); }

    float lowestFrequency() const { return lowest; }

private:
    void configureRefinement();
    float refinedPeriod(float estimate);
    double autocorrelation(int lag) const;

    QN::ZRB::TK::PitchDetector detector;
    float sampleRate = 0.0f;
    float clarityThreshold = 0.39f;
    float levelThreshold = 0.1f;
    float highest = 1800.0f;
    float lowest = 109.0f;
    float periodValue = 100.0f;
    std::vector<float> history; // the last two detector frames of input, a ring
    int written = 0;            // the ring's next slot
    std::vector<float> window, windowed;
};
