#pragma once

#include "dsp/blocks/units/DelayLine.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/common/EffectKernel.h"

#include <cstdint>

// An automatic volume swell. An onset detector watches the peaks of 5 ms windows; on each new attack
// the gain ducks to the "Depth" level within 15 ms and then swells back to full along a raised cosine
// over "Time" (or a note value of the tempo). The audio runs 100 ms behind, so that the duck is in
// place before the attack reaches the output.
struct SwellKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.tempoSync =
                                                                      QN::ZRB::TK::TempoSyncForm::noteNumber};

    static constexpr int historyCapacity = 32;
    static constexpr float lookAheadSeconds = 0.1f;

    enum FaderState : int32_t
    {
        full = 0,
        ducked = 1,
        swelling = 2,
        ducking = 3,
    };

    // The onset detector.
    int32_t windowLength = 0; // samples per detection window
    int32_t windowCounter = 0;
    float windowPeak = 0.0f;
    float peakSmoothing = 0.7498942f;
    float smoothedPeak = 0.0f;
    float threshold = 1.0f;
    float history[historyCapacity] = {}; // the smoothed peaks of the last windows above the threshold
    int32_t historyLength = 8;
    int32_t historyCount = 0;
    bool onsetFlag = false;
    float windowTime = 0.005f;
    float riseRatio = 2.0f;
    // The gain fader.
    float faderRate = 0.0f;
    float fullLevel = 1.0f;
    float duckLevel = 1.0f;
    float swellTime = 1.0f; // seconds
    float duckTime = 0.015f;
    float gain = 1.0f;
    float fadeStart = 1.0f;
    float fadeTarget = 1.0f;
    float fadeProgress = 0.0f;
    float fadeIncrement = 0.0f;
    int32_t faderState = full;
    QN::ZRB::TK::DelayLine delayLine; // the look-ahead
    bool bpmSync = false;
    float tempo = 100.0f;
    float timeMs = 0.0f;
    int32_t noteIndex = 10; // 3 division + type: a dotted quarter note

    void prepare();
    void release();
    void reset();
    // Sizes the look-ahead for 100 ms at the rate.
    void setSampleRate(float hz);
    void setMaxBlockSize(int32_t) {}
    void setDepth(float dB);
    void setTime(float ms);
    void setSensitivity(float dB);
    void setBpmSync(float flag);
    // The note value as 3 division + type, and the tempo in BPM.
    void setTempoSync(int32_t index, float bpm);
    // in may equal out.
    void process(const float* in, float* out, int n);

private:
    bool detectOnset(float x);
    void windowEnded();
    void startFade(int32_t state, float target, float seconds);
    float nextGain(bool onset);
    void updateTime();
};
