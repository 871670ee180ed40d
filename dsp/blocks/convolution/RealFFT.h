#pragma once

#include "dsp/blocks/convolution/AlignedBuffer.h"

#include <cstdint>

struct fftwf_plan_s;

namespace QN::ZRB::TK
{

/** The real FFT of power-of-two size n, in place on packed buffers of n + 2 floats.

    Packed spectrum: [0] is bin 0 (DC), [1] is bin n/2 (Nyquist), [2k] and [2k + 1] the real and imaginary
    parts of bin k for k = 1 … n/2 − 1. The two floats after the first n are slack: their contents are the
    same after a transform as before.

    `forward` is the plain DFT, X[k] = Σ x[t]·e^(−2πikt/n); `inverse` its exact inverse (scaled by 1/n).

    Construction plans the transform and may block on the process-wide planner lock: never construct on
    the audio thread. A transform allocates and locks nothing; one instance transforms on one thread at a
    time. */
class RealFFT
{
public:
    explicit RealFFT(int n);
    ~RealFFT();

    RealFFT(const RealFFT&) = delete;
    RealFFT& operator=(const RealFFT&) = delete;

    void forward(float* buffer);
    void inverse(float* buffer);

    int getSize() const { return static_cast<int>(size); }

private:
    using Plan = fftwf_plan_s*;
    /** Transforms of a buffer with the scratch's alignment, through the slack floats. */
    void forwardAligned(float* buffer);
    void inverseAligned(float* buffer);

    AlignedBuffer scratch;
    Plan forwardPlan = nullptr;
    Plan inversePlan = nullptr;
    std::uint32_t size;
    std::uint32_t halfSize;
    float inverseScale;
};

} // namespace QN::ZRB::TK
