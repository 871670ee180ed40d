#pragma once

#include "dsp/blocks/convolution/AlignedBuffer.h"
#include "dsp/blocks/fft/RealFFT.h"

#include <memory>

namespace QN::ZRB::TK
{

// The linear convolution of two responses of at most n samples each through one real FFT of 2·n points.
// setSize allocates; convolve does not.
class IRFFTConvolver
{
public:
    void setSize(int n);
    void release();

    // out[0 … count) = the first count samples of a * b. Inputs longer than n are cut to n, count to 2·n.
    void convolve(const float* a, int lengthA, const float* b, int lengthB, float* out, int count);

    int getSize() const { return size; }

private:
    void transform(AlignedBuffer& buffer, const float* x, int length);

    int size = 0;
    AlignedBuffer first;
    AlignedBuffer second;
    AlignedBuffer product;
    std::unique_ptr<RealFFT> fft;
};

} // namespace QN::ZRB::TK
