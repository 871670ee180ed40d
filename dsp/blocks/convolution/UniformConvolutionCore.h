#pragma once

#include "dsp/blocks/convolution/AlignedBuffer.h"
#include "dsp/blocks/convolution/OutputRing.h"
#include "dsp/blocks/fft/RealFFT.h"
#include "dsp/blocks/convolution/UniformPartitionedIR.h"

#include <memory>

namespace QN::ZRB::TK
{

/** Runs a uniform partitioned response on blocks of B samples: each input block is transformed once and
    its products with all partitions are accumulated into a spectral delay line of slots, one of which
    is transformed back and overlap-added per block. */
class UniformConvolutionCore
{
public:
    void bind(const UniformPartitionedIR& layout);
    void processBlock(const float* in, float* out);
    void reset();
    void release();

private:
    struct Shape
    {
        int blockSize = 0, fftSize = 0, partitionCount = 0;
        bool operator==(const Shape&) const = default;
    };

    float* slot(int index) { return slots.data() + index * slotStride; }

    const UniformPartitionedIR* layout = nullptr;
    Shape boundShape;
    AlignedBuffer transformBuffer;
    AlignedBuffer slots;
    int slotStride = 0;
    int slotCount = 0;
    int slotStep = 0;
    int slotPosition = 0;
    std::unique_ptr<RealFFT> fft;
    OutputRing ring;
};

} // namespace QN::ZRB::TK
