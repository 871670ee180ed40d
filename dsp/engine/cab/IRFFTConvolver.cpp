/*
 * Convolves two responses by multiplying their spectra. Each input is zero-padded to 2·n points,
 * so the result of at most 2·n − 1 samples fits without wrapping round. setSize has to run before
 * convolve, which needs the buffers and the transform it creates.
 */
#include "dsp/engine/cab/IRFFTConvolver.h"

#include "dsp/blocks/convolution/SpectrumProduct.h"

#include <algorithm>
#include <cstring>

namespace QN::ZRB::TK
{

void IRFFTConvolver::setSize(int n)
{
    size = n;
    first.allocate(2 * n + 4);
    second.allocate(2 * n + 4);
    product.allocate(2 * n + 4);
    fft = std::make_unique<RealFFT>(2 * n);
}

void IRFFTConvolver::release()
{
    size = 0;
    first.free();
    second.free();
    product.free();
    fft.reset();
}

void IRFFTConvolver::transform(AlignedBuffer& buffer, const float* x, int length)
{
    const int count = std::clamp(length, 0, size);
    float* d = buffer.data();
    std::memcpy(d, x, sizeof(float) * std::size_t(count));
    // Also wipes what the last call left behind: with n = 4 and 3 input samples, 9 of the 12
    // floats are cleared.
    std::memset(d + count, 0, sizeof(float) * std::size_t(2 * size + 4 - count));
    fft->forward(d);
}

void IRFFTConvolver::convolve(const float* a, int lengthA, const float* b, int lengthB, float* out, int count)
{
    transform(first, a, lengthA);
    transform(second, b, lengthB);
    spectrumMultiply(product.data(), first.data(), second.data(), 2 * size);
    fft->inverse(product.data());
    std::memcpy(out, product.data(), sizeof(float) * std::size_t(std::clamp(count, 0, 2 * size)));
}

} // namespace QN::ZRB::TK
