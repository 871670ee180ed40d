#pragma once

#include "dsp/blocks/convolution/SincLowpassFir.h"
#include "dsp/blocks/rate/RationalResampler.h"

#include <vector>

namespace QN::ZRB::TK
{

/** Converts a whole impulse response once, off the audio thread, from the rate it was recorded at to the
    running rate: equal rates pass straight through; otherwise a rational resampler converts it, after a
    delay-compensated windowed-sinc low-pass when the rate goes down, and the result is scaled by
    fromRate/toRate so that the response keeps its frequency response.

    Life cycle: init → process once → release. */
class IrResampler
{
public:
    /** The taps and zero crossings the impulse-response factories use. */
    static constexpr int factoryTaps = 128;
    static constexpr int factoryZeroCrossings = 16;

    IrResampler() = default;
    ~IrResampler();

    IrResampler(const IrResampler&) = delete;
    IrResampler& operator=(const IrResampler&) = delete;

    /** `inputLength`: the longest source `process` will take; `taps`: of the low-pass (0: none). */
    void init(int inputLength, int taps, int zeroCrossings, float fromRate, float toRate);
    /** Writes round(sourceLength·toRate/fromRate) samples (at most destinationLength, rounded down to a
        multiple of 4) and zeroes the rest of the destination. Source and destination may be one buffer. */
    void process(const float* source, int sourceLength, float* destination, int destinationLength);
    void release();

    bool isPassThrough() const { return passThrough; }

private:
    static constexpr int filterChunk = 1024;

    bool initialised = false;
    bool usesFilter = false;
    bool upsampling = false;
    bool passThrough = false;
    int halfTaps = 0;
    int inputLength = 0;
    float fromRate = 0.0f;
    float toRate = 0.0f;
    std::vector<float> workBuffer;
    SincLowpassFir filter;
    RationalResampler resampler;
};

} // namespace QN::ZRB::TK
