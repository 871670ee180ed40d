#pragma once

#include "tools/songplayer/TimeStretchKernel.h"

namespace QN::ZRB::TK
{

// The speed stage of the song player: the stretch kernel while the factor differs from 1, a plain copy
// otherwise. Per block: `inputFramesFor(n)`, fill that many input frames, then `process`.
class TimeStretcher
{
public:
    void setSampleRate(float rate) { kernel.setSampleRate(rate); }
    void setSegmentRate(float segmentsPerSecond) { kernel.setSegmentRate(segmentsPerSecond); }
    void setSearchStride(int k) { kernel.setSearchStride(k); }
    void setBlockSize(int frames);
    void setTimeRatio(float factor);
    int inputFramesFor(int n);
    void process(LAF::StereoBufferPair in, LAF::StereoBufferPair out);

    bool isStretching() const { return stretching; }
    float effectiveFactor() const { return effective; }

private:
    TimeStretchKernel kernel;
    int blockSize = 0;
    float requested = 1.0f;
    int inputCount = -1;
    int outputCount = -1;
    float effective = 1.0f;
    bool stretching = false;
};

} // namespace QN::ZRB::TK
