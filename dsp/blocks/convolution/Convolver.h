#pragma once

#include "dsp/blocks/convolution/HeadTailIR.h"
#include "dsp/blocks/convolution/MultiSegmentIR.h"
#include "dsp/blocks/convolution/UniformPartitionedIR.h"

#include <memory>

namespace QN::ZRB::TK
{

using HeadTailUniformIR = HeadTailIR<UniformPartitionedIR>;
using HeadTailMultiSegmentIR = HeadTailIR<MultiSegmentIR>;

/** An impulse response prepared for partitioned convolution: copied, cut and transformed once at
    construction, then read-only, so any number of ConvolutionProcessor objects may share it.

    Kind (fixed at construction from the length and the zero-latency flag):
    - 0: length ≤ 8191, uniform partitions; a bound processor has a latency of B samples;
    - 1: length ≥ 8192, multi-segment; latency B;
    - 2: length ≤ 8191, direct head of B taps and a kind-0 tail; no latency;
    - 3: length ≥ 8192, direct head of B taps and a kind-1 tail; no latency.
    B = min(maxBlockSize, length). Construction transforms and allocates: never on the audio thread. */
class Convolver
{
public:
    static constexpr int longResponseLength = 8192;

    Convolver(const float* samples, int length, bool zeroLatency, int maxBlockSize);
    ~Convolver();

    Convolver(const Convolver&) = delete;
    Convolver& operator=(const Convolver&) = delete;

    /** For kind 2: new taps of the construction length, in the existing layout. Other kinds: nothing. */
    void replaceImpulse(const float* samples, int length);

    int getKind() const { return kind; }
    int getBlockSize() const { return blockSize; }
    /** Delay of a bound processor's output, in samples. */
    int getLatency() const { return kind == 0 || kind == 1 ? blockSize : 0; }

    /** The layout of the kind; only the accessor of `getKind` may be called. */
    const UniformPartitionedIR& uniformLayout() const { return *uniform; }
    const MultiSegmentIR& multiSegmentLayout() const { return *multiSegment; }
    const HeadTailUniformIR& headTailUniformLayout() const { return *headTailUniform; }
    const HeadTailMultiSegmentIR& headTailMultiSegmentLayout() const { return *headTailMultiSegment; }

private:
    int kind;
    int blockSize;
    std::unique_ptr<UniformPartitionedIR> uniform;
    std::unique_ptr<MultiSegmentIR> multiSegment;
    std::unique_ptr<HeadTailUniformIR> headTailUniform;
    std::unique_ptr<HeadTailMultiSegmentIR> headTailMultiSegment;
};

} // namespace QN::ZRB::TK
