#pragma once

#include "dsp/blocks/convolution/NonUniformConvolver.h"

namespace QN::ZRB::TK
{

/** A linear-phase low-pass: a Hann-windowed sinc of `taps` taps (delay taps/2 samples) run by a
    NonUniformConvolver without latency.

    Life cycle: init → setMaxBlockSize → setSampleRate → process … → release. */
class SincLowpassFir
{
public:
    SincLowpassFir() = default;
    ~SincLowpassFir();

    SincLowpassFir(const SincLowpassFir&) = delete;
    SincLowpassFir& operator=(const SincLowpassFir&) = delete;

    /** Writes the `count` taps for cutoff `cutoff` Hz at `sampleRate`. */
    static void design(float* taps, int count, float cutoff, float sampleRate);

    void init(int taps, float cutoff);
    void setMaxBlockSize(int n);
    /** Designs the taps for `fs` and loads them; the filter starts silent. */
    void setSampleRate(float fs);
    /** n ≤ the maximum block size; `in` and `out` may be the same buffer. */
    void process(const float* in, float* out, int n);
    /** Zeroes n samples of `buffer` and filters them in place: the rest of the output of an ended signal. */
    void processSilence(float* buffer, int n);
    void reset();
    void release();

    bool isReady() const { return ready; }

private:
    bool ready = false;
    float sampleRate = 0.0f;
    int maxBlock = 0;
    float cutoff = 0.0f;
    int taps = 0;
    NonUniformConvolver convolver;
};

} // namespace QN::ZRB::TK
