#include "dsp/effects/pitch/PitchTracker.h"

PitchTracker::PitchTracker()
{
    detector.setDecimation(4);
}

void PitchTracker::setSampleRate(float fs)
{
    if (fs == sampleRate) return;
    sampleRate = fs;
    setHighestFrequency(highest);
    setLowestFrequency(lowest);
}

void PitchTracker::setBlockSize(int n)
{
    detector.setMaxBlockSize(n);
}

void PitchTracker::setLowestFrequency(float hz)
{
    lowest = hz;
    if (sampleRate > 0.0f && hz > 0.0f) detector.setAnalysisLength(int(2.0f * sampleRate / hz));
}

void PitchTracker::setHighestFrequency(float hz)
{
    highest = hz;
    if (sampleRate > 0.0f && hz > 0.0f) detector.setMinLag(int(sampleRate / hz));
}

bool PitchTracker::hasPitch() const
{
    if (!(detector.clarity() > clarityThreshold && detector.level() > levelThreshold)) return false;
    const float f = pitchHz();
    return f > lowest && f < highest;
}
