#pragma once

#include "dsp/blocks/rate/IncrementalRealFFT.h"
#include "dsp/blocks/rate/PitchDetector.h"

#include <vector>

namespace QN::ZRB::TK
{

// Cuts a stream into non-overlapping frames of N samples, windows each with a
// periodic Hann window and runs forward transform, spectrum hook and inverse
// transform on it while the next frame arrives: the forward transform during
// the first half of the next frame, the inverse during the second half.
class FFTFrameProcessor
{
public:
    explicit FFTFrameProcessor(PitchDetector::Impl::FFTProcessor* hook) : spectrumHook(hook) {}

    void configure(int n, int windowMode);
    void setRawOutput(bool raw) { normalise = !raw; }
    void reset();

    // True when this call completed at least one result.
    bool process(const float* in, int n);

    // The latest completed result, N + 2 floats.
    const float* result() const { return resultFrame; }
    int latency() const { return 2 * size; }

private:
    void rotate();

    bool normalise = true;
    int size = 0;
    int windowMode = 1;
    int writeIndex = 0;
    std::vector<float> buffers[3];
    std::vector<float> window;
    float* inputFrame = nullptr;
    float* workFrame = nullptr;
    float* resultFrame = nullptr;
    IncrementalRealFFT forward;
    IncrementalRealFFT inverse;
    PitchDetector::Impl::FFTProcessor* spectrumHook = nullptr;
};

} // namespace QN::ZRB::TK
