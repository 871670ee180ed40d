/*
 * Maps the parts of a layout to prebuilt lines and drives them in step with one read position.
 * bind must come before the first block, as it builds the lines and fills the active list. In a
 * block, the lines run before the ring is read, because the head line adds into the very samples
 * about to be taken.
 */
#include "dsp/blocks/convolution/MultiSegmentProcessor.h"

namespace QN::ZRB::TK
{

void MultiSegmentProcessor::buildLines(int blockSize)
{
    segmentedLines.clear();
    ring.resize(blockSize + 8192);
    for (const int n : {8192, 4096, 2048, 1024, 512})
        segmentedLines[n] = std::make_unique<Conv::Impl::SegmentedLine>(blockSize, n, ring);
    headLine = std::make_unique<Conv::Impl::HeadLine>(blockSize, ring);
    lineBlockSize = blockSize;
}

void MultiSegmentProcessor::bind(const MultiSegmentIR& layout)
{
    // Lines are tied to B through their transforms and the ring's size, so only a change of B
    // rebuilds them.
    if (layout.blockSize != lineBlockSize) buildLines(layout.blockSize);
    activeCount = 0;
    for (const auto& segment : layout.segments)
    {
        auto& line = *segmentedLines.at(segment->fftSize);
        line.load(segment->spectra.data(), segment->partitionCount);
        active[static_cast<std::size_t>(activeCount++)] = &line;
    }
    if (!layout.headIsSilent)
    {
        // The line keeps this pointer, so the layout must outlive the binding. Loading also puts
        // the line's ring position back to 0, which the read position below has to match.
        headLine->load(layout.head.spectra.data(), layout.head.partitionCount);
        active[static_cast<std::size_t>(activeCount++)] = headLine.get();
    }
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
