#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/units/LevelMeter.h"
#include "platform/base/LockFreeRing.h"
#include "tools/tuners/BasicTuner.h"
#include "tools/tuners/TunerWaveFrame.h"

#include <atomic>
#include <vector>

namespace QN::ZRB::TK
{

// The precision tuner: its own basic tuner finds the note; a narrow band-pass
// at that note's target pitch (in one of eight temperaments around a root key)
// is timed at its zero crossings to a fraction of a cent. Deviation values and
// oscilloscope frames reach the screens through two lock-free FIFOs.
//
// `process` and `analyse` run on the audio thread. The settings are atomics
// written by the main thread and read by the audio thread; the readings cross
// back through the FIFOs and the atomic frequency, mean and flags.
class PrecisionTunerEngine
{
public:
    static constexpr int noNote = 12;
    static constexpr float noReading = -1.1f;
    static constexpr int temperamentCount = 8;
    static const float temperamentCents[temperamentCount][12];

    PrecisionTunerEngine();

    void init();
    void release();
    // Main thread, while the engine is not processing.
    void setSampleRate(float hz);
    void setMaxBlockSize(int n);

    // Audio thread. The input is not changed; output receives the deviation
    // in hundredths of a semitone per sample, or noReading.
    void process(const float* input, float* output, int n);
    // process into the engine's own output buffer.
    void analyse(const float* buffer, int n);

    // Main thread: settings.
    // Input gain in dB.
    void setSensitivityDb(float dB);
    void setOscilloscopeEnabled(bool on) { oscilloscopeEnabled.store(on, std::memory_order_relaxed); }
    // Values per second, clamped to [1, sample rate]; true when it needed no
    // clamp. Takes effect at the next setSampleRate.
    bool setDecimation(float rate);
    // Points per oscilloscope frame, clamped to [1, 5000].
    void setWaveDecimation(int points);
    void setTemperament(int t);
    void setRootKey(int key);
    void setReference(float hz);
    void setTransposition(int semitones) { transposition.store(semitones, std::memory_order_relaxed); }

    // Main thread: readings.
    bool getNote(int* note, int* octave, float* cents);
    float getFrequency() const { return frequency.load(std::memory_order_relaxed); }
    // The next value or frame (null when none), valid until the next call.
    const float* popValue();
    const TunerWaveFrame* popFrame();
    bool hasNewValue() const { return newValue.load(std::memory_order_relaxed); }
    bool hasNewWave() const { return newWave.load(std::memory_order_relaxed); }

    // Target pitch of a note (0 = A ... 11 = A flat) in an octave.
    float targetFrequencyOf(int note, int octave) const;
    // The note that a basic reading (note, cents in (-50, 50]) belongs to in
    // the current temperament.
    int chooseTemperedNote(int note, float cents) const;
    float targetFrequency() const { return target; }
    int captureLengthSamples() const { return captureLength; }

private:
    float offsetOf(int note) const;
    void retarget(int note, int octave);
    void designBandPass();
    void captureWave(const float* in, int n);
    void pushFrame();
    void measurePeriod(float* out, int n);
    void smooth(float* out, int n);

    bool initialised = false;
    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    int capturePosition = 0;
    std::vector<float> captureBuffer;
    std::vector<float> upsampledBuffer;
    std::vector<float> waveBuffer;
    float crossingTimes[3] = {};
    int crossingCount = 0;
    float captureFraction = 0.0f;
    float cents = -1.1f;
    std::atomic<float> frequency{0.0f};
    std::atomic<float> blockMean{noReading};
    int framesCaptured = 0;
    float lastSample = 0.0f;
    int timeOrigin = -1;
    std::vector<float> workBuffer;
    std::vector<float> measureBuffer;
    std::vector<float> outputBuffer;
    float periodSamples = 0.0f;
    int captureLength = 0;
    float capturePhase = 0.0f;
    float periodsPerCapture = 2.0f;
    BiquadSection bandPass{};
    BiquadSection smoother{};
    float target = 440.0f;
    BasicTuner basicTuner;
    std::atomic<int> currentNote{0};
    int currentOctave = 0;
    int samplesSinceNoteChange = 0;
    float settleTime = 0.2f;
    int smootherCounter = 0;
    float smoothedValue = 0.0f;
    int smootherDecimation = 1;
    bool restartSmoother = false;
    Platform::LockFreeRing<TunerWaveFrame> waveFifo{1};
    Platform::LockFreeRing<float> valueFifo{249, 0.0f};
    int valueCounter = 0;
    int valueInterval = 1;
    std::atomic<float> valueRate{130.0f};
    std::atomic<bool> oscilloscopeEnabled{true};
    std::atomic<int> waveLength{272};
    std::atomic<int> temperament{0};
    std::atomic<int> rootKey{3};
    std::atomic<float> referencePitch{440.0f};
    std::atomic<int> transposition{0};
    std::atomic<float> sensitivityGain{1.0f};
    LevelMeter inputMeter;
    std::atomic<bool> newWave{false};
    std::atomic<bool> newValue{false};
};

} // namespace QN::ZRB::TK
