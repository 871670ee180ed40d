#pragma once

#include "dsp/amps/high-gain/ConvolverRateStage.h"
#include "dsp/blocks/convolution/NonUniformConvolver.h"

#include <vector>

namespace QN::ZRB::FX::VN3
{

// Convolves a mono signal with an impulse response recorded at one rate while the engine runs at
// another, without latency of its own. At equal rates it convolves with the response as it is. When the
// engine runs at four (or two) times the response's rate or more and the response is longer than 512
// samples, the convolution runs at a quarter (or a half) of the engine rate between the rate stage's
// filters, which cuts the cost of a long response by that factor and delays the output by their delay;
// the response is resampled to that reduced rate unless it is recorded at it. Otherwise the response is
// resampled to the engine rate. The response is kept as given, so a change of rate works from it again.
//
// Life cycle: prepare → setImpulse and setSampleRate (either order; the first load waits for both) →
// setMaxBlockSize → reset → process …; setImpulse, setSampleRate and setMaxBlockSize allocate and run off
// the audio thread, process and reset on it.
class RateAdaptiveConvolver
{
public:
    static constexpr int shortResponse = 512; // responses this long or shorter are never run reduced

    void prepare();
    void release();
    // Copies length samples recorded at impulseRate; preZeros and postZeros pad the response when it is
    // resampled.
    void setImpulse(const float* samples, int length, int preZeros, int postZeros, float impulseRate);
    void setSampleRate(float rate);
    void setMaxBlockSize(int n);
    void reset();
    // n <= the maximum block size; in may equal out.
    void process(const float* in, float* out, int n);

    // 1 at the engine rate, else 2 or 4.
    int reduction() const { return stage.getFactor(); }
    // The rate the convolution runs at, and the delay of the output in samples at the engine rate.
    float getProcessingRate() const { return processingRate; }
    int latency() const { return stage.latency(); }

private:
    void update();
    void load(const float* taps, int count);
    void resampleTo(float target);

    float rate = 0.0f;
    int maxBlockSize = 0;
    float impulseRate = 0.0f;
    int preZeros = 0, postZeros = 0;
    float processingRate = 0.0f;
    TK::NonUniformConvolver convolver;
    ConvolverRateStage stage;
    std::vector<float> impulse, resampled;
    std::vector<float> reducedIn, reducedOut;
};

} // namespace QN::ZRB::FX::VN3
