#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/units/DelayLine.h"
#include "dsp/blocks/units/ParameterSmoother.h"

#include <cstdint>

namespace QN::ZRB::TK
{

// A mono feedback echo of up to one second with smoothed delay time, dry and wet levels, a 2.3 kHz
// low-pass on every repeat and optional tempo synchronisation. The wet output is the filtered echo; the
// signal entering the line is bounded to ±3 so that a runaway feedback loop stays finite.
class TempoDelay
{
public:
    TempoDelay() = default;
    TempoDelay(const TempoDelay&) = delete;
    TempoDelay& operator=(const TempoDelay&) = delete;
    ~TempoDelay();

    void init();
    void setSampleRate(float fs);
    void setTimeMs(float ms);
    void setTempoSync(int division, int type, float bpm);
    void setSyncEnabled(bool flag);
    void setFeedback(float g) { feedbackGain = g; }
    void setWetLevel(float x) { wetSmoother.target = x * x; }
    void setDryLevel(float x) { drySmoother.target = x * x; }
    void clear();
    void process(const float* in, float* out, int n);
    void release();

    bool isInitialised() const { return initialised; }
    float delayTarget() const { return delaySmoother.target; }
    int maxDelaySamples() const { return maxDelay; }

private:
    void updateDelayTarget();

    bool initialised = false;
    float sampleRate = 0.0f;
    float timeMs = 0.0f;
    float tempo = 0.0f;
    ParameterSmoother delaySmoother; // samples
    int32_t noteDivision = 2;        // 1/8
    int32_t noteType = 0;
    bool sync = false;
    int32_t maxDelay = 0;
    float feedbackGain = 0.0f;
    float feedbackSample = 0.0f;
    ParameterSmoother drySmoother;
    ParameterSmoother wetSmoother;
    DelayLine line;
    BiquadSection feedbackFilter; // pass-through until the sample rate is set
};

} // namespace QN::ZRB::TK
