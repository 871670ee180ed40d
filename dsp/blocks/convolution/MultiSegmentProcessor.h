#pragma once

#include "dsp/blocks/convolution/HeadLine.h"
#include "dsp/blocks/convolution/MultiSegmentIR.h"
#include "dsp/blocks/convolution/OutputRing.h"
#include "dsp/blocks/convolution/SegmentedLine.h"

#include <array>
#include <map>
#include <memory>

namespace QN::ZRB::TK
{

/** Runs a multi-segment response on blocks of B samples: one line per segment and one for the head, all
    adding into one output ring, from which B finished samples are read per block without delay. */
class MultiSegmentProcessor
{
public:
    static constexpr int maxLines = 8;

    void bind(const MultiSegmentIR& layout);
    void processBlock(const float* in, float* out);
    void reset();

private:
    void buildLines(int blockSize);

    OutputRing ring;
    int lineBlockSize = 0;
    std::array<Conv::Impl::MultiSegmentedComponent*, maxLines> active{};
    int activeCount = 0;
    std::unique_ptr<Conv::Impl::HeadLine> headLine;
    std::map<int, std::unique_ptr<Conv::Impl::SegmentedLine>> segmentedLines;
    int readPosition = 0;
};

} // namespace QN::ZRB::TK
