#include "dsp/blocks/convolution/MultiSegmentIR.h"

#include "dsp/blocks/fft/RealFFT.h"

#include <algorithm>

namespace QN::ZRB::TK
{

std::vector<int> MultiSegmentIR::segmentSizesFor(int blockSize, int length, int leadingZeros)
{
    if (blockSize == 32) return length >= 8192 ? std::vector<int>{1024, 512} : std::vector<int>{512};
    // Long responses (the amps' springs at half rate): three segments. Each segment costs two transforms
    // per period, more than the partitions that the 2048 and 512 segments take over from those left out.
    // One that is silent up to the 1024 segment's start (a spring after its transit delay) needs no 512
    // segment and no head: two segments, the 1024 one's extra partitions costing less than the transforms
    // of the 2048 and 512 segments.
    if (length >= 49152)
        return leadingZeros >= segmentStart(1024, blockSize) ? std::vector<int>{8192, 1024}
                                                             : std::vector<int>{8192, 2048, 512};
    if (length >= 32768) return {8192, 4096, 2048, 1024, 512};
    if (length >= 8192) return {2048, 1024, 512};
    if (length >= 4096) return {1024, 512};
    return {512};
}

MultiSegmentIR::MultiSegmentIR(const float* samples, int length, int blockSize_)
    : blockSize(blockSize_), irLength(length)
{
    const auto leadingZeros = static_cast<int>(
        std::find_if(samples, samples + length, [](float x) { return x != 0.0f; }) - samples);
    int end = length;
    for (const int fftSize : segmentSizesFor(blockSize, length, leadingZeros))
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
    headIsSilent = leadingZeros >= headLength;
}

} // namespace QN::ZRB::TK
