#pragma once

#include <cstdint>

namespace Platform
{

// The functions an Inter-App Audio host offers for its tempo, musical position
// and transport; each returns 0 on success.
struct InterAppHostCallbacks
{
    void* hostUserData = nullptr;
    int (*beatAndTempo)(void* user, double* currentBeat, double* tempo) = nullptr;
    int (*musicalTimeLocation)(void* user, uint32_t* deltaSampleOffsetToNextBeat, float* timeSigNumerator,
                               uint32_t* timeSigDenominator, double* currentMeasureDownBeat) = nullptr;
    int (*transportState)(void* user, bool* isPlaying, bool* transportStateChanged,
                          double* currentSampleInTimeLine, bool* isCycling, double* cycleStartBeat,
                          double* cycleEndBeat) = nullptr;
    int (*transportState2)(void* user, bool* isPlaying, bool* isRecording, bool* transportStateChanged,
                           double* currentSampleInTimeLine, bool* isCycling, double* cycleStartBeat,
                           double* cycleEndBeat) = nullptr;
};

} // namespace Platform
