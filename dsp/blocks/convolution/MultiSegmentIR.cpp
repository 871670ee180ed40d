#include "dsp/blocks/convolution/MultiSegmentIR.h"

#include "dsp/blocks/fft/RealFFT.h"

#include <algorithm>
#include <cstring>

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
    headFftSize = 1;
    while (headFftSize < blockSize + headLength)
        headFftSize *= 2;
    headStorage.allocate(headFftSize + 2);
    std::memcpy(headStorage.data(), samples, sizeof(float) * static_cast<std::size_t>(headLength));
    RealFFT(headFftSize).forward(headStorage.data());
    headSpectrum = headStorage.data();
}

} // namespace QN::ZRB::TK
