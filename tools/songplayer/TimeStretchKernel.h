#pragma once

#include "dsp/blocks/audiofile/StereoBufferPair.h"
#include "dsp/blocks/units/RingBuffer.h"

#include <vector>

namespace QN::ZRB::TK
{

// Changes the length of stereo audio without changing its pitch: a segment-wise overlap-add whose splice
// points are found by a correlation search (a synchronised overlap-add). Every segment of N input samples
// becomes about M = N x factor output samples, by repeating (longer) or skipping (shorter) a stretch of
// one period found in the segment, with a raised-cosine crossfade of N/4 samples at the splice.
//
// Sized by `configure` (sample rate, segment rate, block size); `process` allocates nothing.
class TimeStretchKernel
{
public:
    void setSampleRate(float rate);
    void setSegmentRate(float segmentsPerSecond);
    void setBlockSize(int frames);
    // Correlation uses every 2^k-th sample.
    void setSearchStride(int k) { strideExponent = k; }
    // Rounds the factor to a whole number of output samples a segment, brings the output buffer to the
    // prefill that factor needs and returns the factor in effect. Factors are held in 0.5..2.
    float setStretchFactor(float factor);
    float effectiveFactor() const { return effective; }
    // Input frames to supply for the next n output frames.
    int inputFramesFor(int n);
    void reset();
    // Takes the input frames last asked for and writes n output frames.
    void process(LAF::StereoBufferPair in, LAF::StereoBufferPair out);

    int segmentLength() const { return segment; }
    int crossfadeLength() const { return crossfade; }

private:
    void configure();
    void runSegment();
    void lengthenSegment(int target);
    void shortenSegment(int target);
    // The lag of greatest correlation of g[from + j] with g[from - offset - l + j] over j < span, l < lags.
    int bestLag(int from, int offset, int span, int lags) const;
    void emitUnchanged();
    void emit(const float* left, const float* right, int n);
    void crossfadeInto(int a, int b);

    RingBuffer inputLeft, inputRight, outputLeft, outputRight;
    int maxBlockSize = 0;
    float sampleRate = 44100.0f;
    float segmentRate = 20.0f;
    int segment = 0;   // N
    int crossfade = 0; // L
    int strideExponent = 0;
    float effective = 1.0f;
    int target = 0; // M
    int prefill = 0;
    int segmentCarry = 0;
    float inputCarry = 0.0f;
    int inputFrames = 0;
    int outputFrames = 0;
    std::vector<float> fade;
    std::vector<float> crossLeft, crossRight;
    std::vector<float> workLeft, workRight, guide;
};

} // namespace QN::ZRB::TK
