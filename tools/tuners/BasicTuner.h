#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/MainsNotch.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace QN::ZRB::TK
{

// Zero-crossing tuner of the live rig. Mains hum is taken out of the input,
// which is then repeated four times and low-passed; the lengths of eight consecutive crossing intervals give
// a period estimate, which counts once it agrees with enough recent ones, and the reading is the median of
// the last five accepted estimates. Each estimate is checked against the filtered input itself: a period
// the waveform does not repeat at is dropped, and one that only spans a harmonic is stretched to the
// fundamental's whole multiple. A gate clears the reading after a stretch of silence.
//
// `process` runs on the audio thread; `getNote` and `getFrequency` may be
// called from another thread. The words both sides touch are atomics.
class BasicTuner
{
public:
    BasicTuner();

    void setSampleRate(float fs);
    // Largest block `process` may receive.
    void setMaxBlockSize(int n);
    void process(const float* in, int n);

    // Refreshes the reading when due and names its note (0 = A ... 11 = A flat),
    // octave and deviation; the outputs are written only when true.
    bool getNote(int* note, int* octave, float* cents);
    float getFrequency() const { return frequency.load(std::memory_order_relaxed); }

    void setReferencePitch(float hz) { referencePitch.store(hz, std::memory_order_relaxed); }
    void setUpdateRate(float perSecond) { updateRate = perSecond; }
    void setSilenceTime(float seconds) { silenceTime = seconds; }
    void setMinimumAgreement(int n) { minimumAgreement = n; }
    void setGateOpenLevel(float dB);
    void setGateCloseLevel(float dB);

    // Current period in 1/32 input samples; 0 for no reading.
    int32_t periodEstimate() const { return period.load(std::memory_order_relaxed); }

private:
    int32_t estimatePeriod() const;
    int64_t windowSum(int start, int length) const;
    int32_t meanWindow(int length) const;
    int64_t closestNeighbours(int length) const;
    void clearReading();
    bool acceptEstimate(int32_t e);
    void countValue(float v);
    int32_t fundamentalOf(int32_t e) const;
    float correlation(int lag) const;
    int correlationWindow() const { return longestPeriod / 2; }
    static constexpr int maxMultiple = 8;

    float sampleRate = 44100.0f;
    int32_t blockSize = 0;
    std::atomic<int32_t> period{0};
    int32_t crossingCount = 0;
    int32_t rawIndex = 0;
    int32_t acceptedIndex = 0;
    bool previousNonNegative = false;
    int32_t windowTolerance = 12;
    int32_t historyTolerance = 2;
    int32_t minimumAgreement = 1;
    float gateOpenLevel = 0.01f;
    std::atomic<float> referencePitch{440.0f};
    std::atomic<float> frequency{0.0f};
    std::atomic<uint32_t> samplesSinceRefresh{0};
    float updateRate = 3.0f;
    float silenceTime = 1.0f;
    bool gateOpen = false;
    float gateCloseLevel = 0.001f;
    uint32_t samplesBelowLevel = 0;
    int32_t slots[8] = {};
    int32_t rawHistory[5] = {};
    int32_t acceptedHistory[5] = {};
    std::vector<float> work;
    std::vector<float> dehummed;
    std::vector<float> recent; // the filtered input at the input rate, a ring
    int32_t recentIndex = 0;
    int32_t longestPeriod = 0; // of the lowest note shown, in input samples
    MainsNotch mainsNotch;
    BiquadSection lowPass{};
};

} // namespace QN::ZRB::TK
