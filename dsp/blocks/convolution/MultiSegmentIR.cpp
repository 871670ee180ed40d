#include "dsp/blocks/convolution/MultiSegmentIR.h"

#include "dsp/blocks/fft/RealFFT.h"

#include <algorithm>

namespace QN::ZRB::TK
{

std::vector<int> MultiSegmentIR::segmentSizesFor(int blockSize, int length)
{
    if (blockSize == 32) return length >= 8192 ? std::vector<int>{1024, 512} : std::vector<int>{512};
    // Long responses (the amps' springs at half rate): three segments. Each segment costs two transforms
    // per period, more than the partitions that the 2048 and 512 segments take over from those left out.
    if (length >= 49152) return {8192, 2048, 512};
    if (length >= 32768) return {8192, 4096, 2048, 1024, 512};
    if (length >= 8192) return {2048, 1024, 512};
    if (length >= 4096) return {1024, 512};
    return {512};
}

MultiSegmentIR::MultiSegmentIR(const float* samples, int length, int blockSize_)
    : blockSize(blockSize_), irLength(length)
{
    int end = length;
    for (const int fftSize : segmentSizesFor(blockSize, length))
    {
        const int first = std::min(segmentStart(fftSize, blockSize), end);
        RealFFT fft(fftSize);
        auto& segment = segments.emplace_back(std::make_unique<IRSegment>());
        segment->build(fft, samples + first, end - first, fftSize / 2);
        end = first;
    }
    headLength = end;
    RealFFT headFft(2 * blockSize);
    head.build(headFft, samples, headLength, blockSize);
    headIsSilent = std::all_of(samples, samples + headLength, [](float x) { return x == 0.0f; });
}

} // namespace QN::ZRB::TK
