/*
 * Keeps the last tapCount - 1 inputs in front of the new block, so the window of each output is
 * one contiguous run without wrapping. The history needs both the tap count and the block size;
 * init and setMaxBlockSize each size it from both and may come in either order.
 */
#include "dsp/blocks/convolution/GatherFir.h"

#include "dsp/blocks/convolution/VectorOps.h"

#include <cstring>

namespace QN::ZRB::TK
{

void GatherFir::init(int count)
{
    tapCount = count;
    reversedTaps.allocate(count);
    history.allocate(maxBlock + count - 1);
    ready = true;
}

void GatherFir::setMaxBlockSize(int n)
{
    maxBlock = n;
    history.allocate(maxBlock + tapCount - 1);
}

void GatherFir::setTaps(const float* taps, int count)
{
    reversedTaps.clear();
    for (int i = 0; i < count && i < tapCount; ++i)
        reversedTaps[tapCount - 1 - i] = taps[i];
}

void GatherFir::process(const float* in, float* out, int n)
{
    float* h = history.data();
    const auto bytes = [](int count) { return sizeof(float) * static_cast<std::size_t>(count); };
    std::memcpy(h + tapCount - 1, in, bytes(n));
    directFir(h, reversedTaps.data(), tapCount, out, n);
    // The ranges overlap when n < tapCount - 1, hence memmove: with 32 taps and n = 8, samples
    // 8..38 move to 0..30.
    std::memmove(h, h + n, bytes(tapCount - 1));
}

void GatherFir::reset()
{
    history.clear();
}

void GatherFir::release()
{
    reversedTaps.free();
    history.free();
    tapCount = 0;
    ready = false;
}

} // namespace QN::ZRB::TK
