#include "dsp/effects/pitch/PitchTracker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
    if (sampleRate > 0.0f && hz > 0.0f)
    {
        detector.setAnalysisLength(int(2.0f * sampleRate / hz));
        configureRefinement();
    }
}

void PitchTracker::setHighestFrequency(float hz)
{
    highest = hz;
    if (sampleRate > 0.0f && hz > 0.0f) detector.setMinLag(int(sampleRate / hz));
}

// A Hann window over the detector's last two frames.
void PitchTracker::configureRefinement()
{
    const int frame = 2 * detector.fftSize();
    history.assign(size_t(frame), 0.0f);
    window.resize(size_t(frame));
    windowed.assign(size_t(frame), 0.0f);
    for (int t = 0; t < frame; ++t)
        window[size_t(t)] = float(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (t + 0.5) / frame));
    reset();
}

void PitchTracker::reset()
{
    detector.reset();
    std::fill(history.begin(), history.end(), 0.0f);
    written = 0;
    periodValue = detector.period();
}

void PitchTracker::push(const float* in, int n)
{
    const int size = int(history.size());
    for (int i = 0; i < n && size > 0; ++i)
    {
        history[size_t(written)] = in[i];
        written = written + 1 == size ? 0 : written + 1;
    }
    if (detector.process(in, n)) periodValue = refinedPeriod(detector.period());
}

// The windowed frames' autocorrelation at a lag over the window's own.
double PitchTracker::autocorrelation(int lag) const
{
    const int frame = int(windowed.size());
    double sum = 0.0, windowSum = 0.0;
    for (int t = 0; t + lag < frame; ++t)
    {
        sum += double(windowed[size_t(t)]) * windowed[size_t(t + lag)];
        windowSum += double(window[size_t(t)]) * window[size_t(t + lag)];
    }
    return sum / windowSum;
}

// The ring holds the frame the detector's result describes (it reports two frames after a frame's first
// sample) and the one after it. The largest normalised autocorrelation within 7 % of the estimate (the
// detector misses a low pure tone by up to 6 %), interpolated by a parabola through its neighbours; the
// estimate stands when that largest value lies at the edge of the search or is not positive.
float PitchTracker::refinedPeriod(float estimate)
{
    const int frame = int(windowed.size());
    if (frame == 0 || !(estimate > 2.0f)) return estimate;
    for (int t = 0; t < frame; ++t)
        windowed[size_t(t)] = window[size_t(t)] * history[size_t((written + t) % frame)];
    const int lo = std::max(2, int(std::floor(estimate * 0.93f)));
    const int hi = std::min(frame / 2, int(std::ceil(estimate * 1.07f)));
    if (hi - lo < 2) return estimate;
    int best = lo;
    double bestValue = autocorrelation(lo);
    for (int lag = lo + 1; lag <= hi; ++lag)
        if (const double r = autocorrelation(lag); r > bestValue)
        {
            best = lag;
            bestValue = r;
        }
    if (best == lo || best == hi || !(bestValue > 0.0)) return estimate;
    const double before = autocorrelation(best - 1), after = autocorrelation(best + 1);
    const double curvature = before - 2.0 * bestValue + after;
    if (!(curvature < 0.0)) return estimate;
    return float(best + 0.5 * (before - after) / curvature);
}

bool PitchTracker::hasPitch() const
{
    if (!(detector.clarity() > clarityThreshold && detector.level() > levelThreshold)) return false;
    const float f = pitchHz();
    return f > lowest && f < highest;
}
