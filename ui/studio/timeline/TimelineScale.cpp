/*
 * Converts between points, samples and beats by ratios of the whole project: its width, its
 * samples (duration times rate) and its beats (duration times tempo over 60). Snapping works the
 * grid out afresh on each call, so it follows the current zoom. The two free functions compare
 * sample positions with the project's end but answer in tenths of a second.
 */
#include "ui/studio/timeline/TimelineScale.h"

#include <algorithm>
#include <cmath>

namespace
{
float divided(float numerator, float denominator)
{
    return denominator != 0.0f ? numerator / denominator : 0.0f;
}
} // namespace

float TimelineScale::getSampleByX(float x) const
{
    return divided(duration * sampleRate * x, width);
}

float TimelineScale::getXBySample(float sample) const
{
    return divided(width * sample, duration * sampleRate);
}

float TimelineScale::getXByBeat(float beat) const
{
    return divided(width, duration * bpm / 60.0f) * beat;
}

float TimelineScale::getSampleByBeat(float beat) const
{
    return divided(duration * sampleRate, duration * bpm / 60.0f) * beat;
}

float TimelineScale::getBeatBySample(float sample) const
{
    return divided(duration * bpm / 60.0f * sample, duration * sampleRate);
}

std::optional<TimelineScale::Grid> TimelineScale::getGrid() const
{
    const float tenths = duration * 10.0f;
    const float beats = tenths * bpm / 60.0f; // ten times the project's beats
    const auto pointsPerTenthBeat = float(double(width) / double(beats));
    const int divisions = pointsPerTenthBeat >= 4.0f   ? 16
                          : pointsPerTenthBeat >= 3.0f ? 8
                          : pointsPerTenthBeat >= 2.0f ? 4
                                                       : 1;
    const float lines = std::nearbyint(beats * float(divisions));
    // A zero tempo or duration gives zero lines and leaves here, before the division by beats; the
    // negated test also catches NaN.
    if (!(lines >= 1.0f)) return std::nullopt;
    // Without the factor 4 / divisions this is one beat: 22050 samples at 44100 and 120 BPM. One
    // division then gives a bar of 88200, and 16 give a quarter beat of 5512.5.
    return Grid{tenths * sampleRate / beats * 4.0f / float(divisions), lines};
}

// Line i holds [round(step i - step / 2), round(that + step)), rounding to the nearest with ties to even;
// the first line whose interval holds the position wins. Only the lines next to position / step can hold
// it, so only those are tried.
float TimelineScale::getSnappedSample(float sample) const
{
    const auto grid = getGrid();
    if (!grid) return sample;
    const float nearest = std::floor(sample / grid->step + 0.5f);
    const float last = std::min(nearest + 1.0f, grid->lines - 1.0f);
    for (float line = std::max(nearest - 1.0f, 0.0f); line <= last; ++line)
    {
        const float start = std::nearbyint(grid->step * line - grid->step / 2.0f);
        if (start <= sample && sample < std::nearbyint(grid->step + start)) return grid->step * line;
    }
    return sample;
}

std::optional<int64_t> lengthForPlayHead(int64_t projectLength, float sampleRate, int32_t position)
{
    // The length is in tenths and the integer division drops any part of a second, so 605 counts
    // as 60 s.
    const auto limit = int64_t(float(projectLength / 10) * sampleRate);
    if (position <= limit) return std::nullopt;
    return int64_t(std::fma(float(position) / sampleRate, 10.0f, 60.0f));
}

std::optional<int64_t> lengthForProjectEnd(float duration, float sampleRate, int64_t endSample)
{
    if (endSample <= int64_t(duration * sampleRate)) return std::nullopt;
    // The 60 s are added as samples: an end at 61 s becomes 121 s, returned as 1210.
    const auto end = int64_t(std::fma(sampleRate, 60.0f, float(endSample)));
    return int64_t(float(end) / sampleRate * 10.0f);
}
