#pragma once

#include "dsp/blocks/filters/FilterSection.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace QN::ZRB::TK
{

class RealFFT;

// Suppresses acoustic feedback at the start of the rig chain. On request it
// measures the input, finds the loudest frequency and places a narrow notch
// there; up to four notches filter every block.
//
// `process` runs on the audio thread; the manager's operations run on the
// main thread. Statuses, frequencies and flags are single atomic words; a notch
// redesign and the clearing of a measurement are requested by the main thread
// and carried out by the audio thread at the start of its next block, so no
// block runs with a half-written notch or a half-cleared measurement.
class FeedbackKiller
{
public:
    static constexpr int notchCount = 4;

    enum NotchStatus : int32_t
    {
        free = 0,
        released = 1,
        active = 2
    };

    FeedbackKiller();
    ~FeedbackKiller();
    FeedbackKiller(const FeedbackKiller&) = delete;
    FeedbackKiller& operator=(const FeedbackKiller&) = delete;

    // Main thread, while the killer is not processing.
    void configure(int analysisSize, int overlap, int analysesPerDecision, float smoothing,
                   float thresholdDb);
    void release();
    bool isConfigured() const { return configured; }

    void setSampleRate(float hz);
    void setMaxBlockSize(int frames) { maxBlockSize = frames; }

    // Audio thread; input and output may be the same buffer.
    void process(const float* input, float* output, int frames);

    // Main thread.
    void startMeasurement(bool start);
    void setBypassed(bool bypassed);
    bool isBypassed() const { return bypassedFlag.load(std::memory_order_relaxed); }
    bool isMeasuring() const { return measuring.load(std::memory_order_acquire) == 1; }
    int notchStatus(int i) const { return notches[i].status.load(std::memory_order_relaxed); }
    void setNotchStatus(int i, int status) { notches[i].status.store(status, std::memory_order_relaxed); }
    float notchFrequency(int i) const { return notches[i].frequency.load(std::memory_order_relaxed); }
    void setNotchFrequency(int i, float hz);

private:
    struct Notch
    {
        BiquadSection filter{};
        std::atomic<int32_t> status{free};
        std::atomic<float> frequency{0.0f};
    };

    void applyRequests();
    void designActiveNotches();
    void clearMeasurement();
    void analyse();
    void detect();

    bool configured = false;
    std::atomic<float> sampleRate{44100.0f};
    int maxBlockSize = 0;
    int size = 0;
    int halfSize = 0;
    int collected = 0;
    int writePosition = 0;
    int overlap = 2;
    int analysed = 0;
    int analysesPerDecision = 2;
    float smoothing = 0.0f;
    float thresholdDb = -100.0f;
    std::atomic<int32_t> measuring{0};
    std::atomic<bool> bypassedFlag{false};
    std::atomic<bool> redesignRequested{false};
    std::atomic<bool> clearRequested{false};
    std::vector<float> work;
    std::vector<float> history;
    std::vector<float> spectrum;
    std::vector<float> smoothed;
    std::unique_ptr<RealFFT> transform;
    Notch notches[notchCount];
};

} // namespace QN::ZRB::TK
