#pragma once

#include <vector>

namespace QN::ZRB::TK
{

// Streaming resampler with a variable step and four-point cubic
// (Catmull-Rom) interpolation. Per block the owner asks how many input samples
// the next n outputs need, produces exactly that many and hands them over; the
// few samples the next block's interpolation still needs are carried over.
class ResamplingBuffer
{
public:
    explicit ResamplingBuffer(int maximumLength);

    void reset();
    // Rebuilds for blocks of up to m outputs (steps up to 8).
    void setMaxLength(int m);
    // Output rate relative to the input: step = 1 / r input samples per output.
    void setRatio(float r) { step = 1.0f / r; }
    float currentStep() const { return step; }

    int inputNeeded(int outputs);
    // Consumes inputNeeded() samples of src and writes the outputs asked for.
    void process(float* out, const float* src);

private:
    void allocate();

    std::vector<float> data;
    float readPosition = 1.0f;
    int filled = 1;
    float step = 1.0f;
    int outputCount = 0;
    int needed = 0;
    int maximumLength = 0;
    static constexpr float minimumRatio = 0.125f;
};

} // namespace QN::ZRB::TK
