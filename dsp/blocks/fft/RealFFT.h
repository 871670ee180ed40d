#pragma once

#include "dsp/blocks/convolution/AlignedBuffer.h"

#include <cstdint>

struct fftwf_plan_s;

namespace QN::ZRB::TK
{

/** The real FFT of power-of-two size n, in place on packed buffers of n + 2 floats.

    Packed spectrum: [0] is bin 0 (DC), [1] is bin n/2 (Nyquist), [2k] and [2k + 1] the real and imaginary
    parts of bin k for k = 1 … n/2 − 1. The two floats after the first n are slack that a transform never
    reads or writes. Buffers aligned like AlignedBuffer transform without an extra copy.

    `forward` is the plain DFT, X[k] = Σ x[t]·e^(−2πikt/n); `inverse` its exact inverse (scaled by 1/n).

    Construction takes the shared plans of its size from FftPlanner and may block on its lock: never
    construct on the audio thread. A transform allocates and locks nothing; one instance transforms on one
   thread at a time. */
class RealFFT
{
public:
    explicit RealFFT(int n);

    RealFFT(const RealFFT&) = delete;
    RealFFT& operator=(const RealFFT&) = delete;

    void forward(float* buffer);
    void inverse(float* buffer);

    int getSize() const { return static_cast<int>(size); }

private:
    using Plan = fftwf_plan_s*;
    /** Whether the plans may run on `buffer` directly (FFTW needs the alignment they were made with). */
    bool isPlanAligned(float* buffer);

    /** The shared plans run out of place between a signal and a spectrum in FFTW's order; `signal` also
        serves callers' buffers without the plans' alignment. */
    AlignedBuffer spectrum;
    AlignedBuffer signal;
    Plan forwardPlan = nullptr;
    Plan inversePlan = nullptr;
    std::uint32_t size;
    std::uint32_t halfSize;
    float inverseScale;
};

} // namespace QN::ZRB::TK
