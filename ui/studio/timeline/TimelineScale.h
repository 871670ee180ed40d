#pragma once

#include <cstdint>
#include <optional>

// The studio's one time scale: the whole project duration spans the timeline's content width. All in
// single precision, as the lanes, clips, ruler and grid convert through it.
struct TimelineScale
{
    float duration = 0.0f;   // seconds
    float sampleRate = 0.0f; // samples per second
    float bpm = 0.0f;
    float width = 0.0f; // points of the timeline's content; 0 without a timeline

    // A scale without a duration, a rate, a tempo or a width answers 0 where it would divide by it.
    float getSampleByX(float x) const;
    float getXBySample(float sample) const;
    float getXByBeat(float beat) const;
    float getSampleByBeat(float beat) const;
    float getBeatBySample(float sample) const;

    // The grid for the zoom: a line every bar below 20 points a beat, every beat from 20, every half beat
    // from 30, every quarter beat from 40; none when the project holds less than one line.
    struct Grid
    {
        float step = 0.0f; // samples
        float lines = 0.0f;
    };
    std::optional<Grid> getGrid() const;
    // The position snapped to the nearest grid line; positions between two lines' intervals (their ends
    // are whole samples, which leaves a gap of up to one sample) and beyond the last line are kept.
    float getSnappedSample(float sample) const;
};

// The timeline's new length in tenths of a second when the play head has passed the length's end: its
// time plus 6 s; none while it is inside.
std::optional<int64_t> lengthForPlayHead(int64_t projectLength, float sampleRate, int32_t position);
// The timeline's new length in tenths of a second when the last clip ends past the duration: that end plus
// 60 s; none while it fits.
std::optional<int64_t> lengthForProjectEnd(float duration, float sampleRate, int64_t endSample);
