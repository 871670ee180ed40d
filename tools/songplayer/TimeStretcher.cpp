/*
 * Chooses for each block between the stretch kernel and a plain copy, by whether the factor the
 * kernel settled on is exactly 1.
 */
#include "tools/songplayer/TimeStretcher.h"

#include <algorithm>

namespace QN::ZRB::TK
{

void TimeStretcher::setBlockSize(int frames)
{
    blockSize = frames;
    kernel.setBlockSize(frames);
}

void TimeStretcher::setTimeRatio(float factor)
{
    requested = factor;
    effective = kernel.setStretchFactor(factor);
    stretching = effective != 1.0f;
}

int TimeStretcher::inputFramesFor(int n)
{
    inputCount = stretching ? kernel.inputFramesFor(n) : std::max(0, int(float(n) / requested + 0.5f));
    outputCount = n;
    return inputCount;
}

void TimeStretcher::process(LAF::StereoBufferPair in, LAF::StereoBufferPair out)
{
    if (stretching)
        kernel.process(in, out);
    else
    {
        std::copy_n(in.left, outputCount, out.left);
        std::copy_n(in.right, outputCount, out.right);
    }
    // A count of -1 means no request is open; std::copy_n copies nothing for a negative count, so
    // an unpaired call in the copying branch leaves out untouched.
    inputCount = outputCount = -1;
}

} // namespace QN::ZRB::TK
