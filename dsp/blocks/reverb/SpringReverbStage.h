#pragma once

#include "dsp/blocks/convolution/ConvolutionProcessor.h"
#include "dsp/blocks/filters/EllipticRateChangeFilter.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/tables/SharedTables.h"

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace QN::ZRB::TK
{

// The amps' built-in spring reverb; it produces the wet signal only.
// Normal mode: the input is halved in rate, convolved with a recorded spring
// response at half the sample rate and brought back to the full rate.
// Low-power mode: a band-pass, a presence peak and four parallel feedback combs.
// Any block length works: the half-rate phase carries over from one call to the next.
//
// The response is acquired and bound when the rate is set, or, with binding on demand, only once it
// has been requested (on the main thread, which builds it at once when the rate is known); until then
// normal mode has nothing to run and isReady() is false. Binding never happens on the audio thread.
class SpringReverbStage
{
public:
    SpringReverbStage();
    ~SpringReverbStage();
    SpringReverbStage(const SpringReverbStage&) = delete;
    SpringReverbStage& operator=(const SpringReverbStage&) = delete;

    // Stores the response name and builds the engine.
    void init(const std::string& impulseResponseName);
    // Designs the filters and combs for fs and binds the response, acquired at fs / 2, unless it is
    // bound on demand and not requested yet.
    void setSampleRate(float fs);
    // Binding on demand: the response waits for requestResponse().
    void setBindOnDemand(bool on) { bindOnDemand = on; }
    // Main thread: from now on the response is wanted; bound at once if the rate is set and it is not.
    void requestResponse();
    // Whether process() has something to run: in low-power mode always, in normal mode once the
    // response is bound (safe from the audio thread).
    bool isReady() const { return lowPower || responseBound.load(std::memory_order_acquire); }
    void setMaxBlockSize(int n);
    void setLowPowerMode(bool on);
    bool isLowPowerMode() const { return lowPower; }
    void clear();
    // in and out are distinct; n is at most the maximum block size.
    void process(const float* in, float* out, int n);
    void release();

    bool isInitialised() const { return initialised; }
    // Whether a response is bound (normal mode plays silence without one).
    bool hasImpulseResponse() const;
    const Convolver* convolver() const { return hasImpulseResponse() ? engine->irHandle->product : nullptr; }

    // The 2:1 rate-change low-pass pair around the half-rate convolution.
    void designRateChangeFilters(float fs);
    void clearRateChangeFilters();

private:
    struct FeedbackComb
    {
        std::vector<float> buffer;
        float feedback = 0.0f;
        int32_t readIndex = 0;
        int32_t writeIndex = 0;
        int32_t length = 0;
    };
    struct Engine
    {
        BiquadSection bandPass{};
        BiquadSection presence{};
        std::array<FeedbackComb, 4> combs;
        SharedTables::ConvIRHandle irHandle = nullptr;
        ConvolutionProcessor processor;
    };

    void processLowPower(const float* in, float* out, int n);
    void processResponse(const float* in, float* out, int n);
    // Acquires the response at half the rate, binds it to the processor and publishes it as bound.
    void bindResponse();
    void unbindResponse();

    bool initialised = false;
    float sampleRate = 0.0f;
    int32_t maxBlock = 0;
    bool lowPower = false;
    std::unique_ptr<Engine> engine;
    SampleBuffer stageBuffer;
    SampleBuffer convBuffer;
    std::string irName;
    EllipticRateChangeFilter decimator;
    EllipticRateChangeFilter interpolator;
    int halfRatePhase = 0; // 0: the next input sample is kept by the decimator
    bool bindOnDemand = false;
    bool responseWanted = false;
    std::atomic<bool> responseBound{false};
};

} // namespace QN::ZRB::TK
