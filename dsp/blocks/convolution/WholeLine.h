#pragma once

#include "dsp/blocks/convolution/MultiSegmentedComponent.h"

namespace QN::ZRB::TK::Conv::Impl
{

/** The head of a multi-segment response: every block is convolved with it in one transform of size N
    and added at the block's own position. */
class WholeLine final : public MultiSegmentedComponent
{
public:
    WholeLine(int blockSize, int fftSize, OutputRing& ring);

    /** Binds the head spectrum (N + 2 floats, not owned). */
    void load(const float* spectrum);
    void pushBlock(const float* block) override;
    void reset() override { ringPosition = 0; }

private:
    const float* headSpectrum = nullptr;
    int ringPosition = 0;
};

} // namespace QN::ZRB::TK::Conv::Impl
