#include "dsp/blocks/convolution/MultiSegmentProcessor.h"

namespace QN::ZRB::TK
{

void MultiSegmentProcessor::buildLines(int blockSize)
{
    wholeLines.clear();
    segmentedLines.clear();
    ring.resize(blockSize + 8192);
    for (const int n : {8192, 4096, 2048, 1024, 512})
        segmentedLines[n] = std::make_unique<Conv::Impl::SegmentedLine>(blockSize, n, ring);
    for (const int n : {512, 256})
        wholeLines[n] = std::make_unique<Conv::Impl::WholeLine>(blockSize, n, ring);
    lineBlockSize = blockSize;
}

void MultiSegmentProcessor::bind(const MultiSegmentIR& layout)
{
    if (layout.blockSize != lineBlockSize) buildLines(layout.blockSize);
    activeCount = 0;
    for (const auto& segment : layout.segments)
    {
        auto& line = *segmentedLines.at(segment->fftSize);
        line.load(segment->spectra.data(), segment->partitionCount);
        active[static_cast<std::size_t>(activeCount++)] = &line;
    }
    auto& head = *wholeLines.at(layout.headFftSize);
    head.load(layout.headSpectrum);
    active[static_cast<std::size_t>(activeCount++)] = &head;
    readPosition = 0;
    ring.clear();
}

void MultiSegmentProcessor::processBlock(const float* in, float* out)
{
    for (int i = 0; i < activeCount; ++i)
        active[static_cast<std::size_t>(i)]->pushBlock(in);
    ring.readAt(readPosition, out, lineBlockSize);
    readPosition = ring.advance(readPosition, lineBlockSize);
}

void MultiSegmentProcessor::reset()
{
    for (int i = 0; i < activeCount; ++i)
        active[static_cast<std::size_t>(i)]->reset();
    readPosition = 0;
    ring.clear();
}

} // namespace QN::ZRB::TK
