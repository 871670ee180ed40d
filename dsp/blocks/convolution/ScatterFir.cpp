/*
 * Convolves in the time domain by spreading each input sample forward over a ring of output sums.
 * Both the taps and the maximum block size must be set before process, in either order, since the
 * ring's length depends on both.
 */
#include "dsp/blocks/convolution/ScatterFir.h"

#include "dsp/blocks/convolution/VectorOps.h"

#include <algorithm>
#include <cstring>

namespace QN::ZRB::TK
{

void ScatterFir::allocateRing()
{
    // The last sample of a block reaches maxBlock + tapCount − 2 places ahead, so no write laps
    // unread output.
    ringLength = maxBlock + tapCount;
    ring.allocate(ringLength);
    position = 0;
}

void ScatterFir::setMaxBlockSize(int n)
{
    maxBlock = n;
    if (tapCount >= 1) allocateRing();
}

void ScatterFir::setTaps(const float* newTaps, int count)
{
    // Only growth reallocates; an equal or smaller count keeps the ring and its pending output.
    if (count > tapCount)
    {
        taps.allocate(count);
        tapCount = count;
        if (maxBlock > 0) allocateRing();
    }
    tapCount = count;
    std::memcpy(taps.data(), newTaps, sizeof(float) * static_cast<std::size_t>(count));
}

void ScatterFir::process(const float* in, float* out, int n)
{
    float* r = ring.data();
    int c = position;
    for (int i = 0; i < n; ++i)
    {
        // With a ring of 96, c = 90 and 32 taps, 6 products go to the end and 26 to the start.
        const int run = std::min(tapCount, ringLength - c);
        addScaled(r + c, taps.data(), in[i], run);
        addScaled(r, taps.data() + run, in[i], tapCount - run);
        c = c + 1 == ringLength ? 0 : c + 1;
    }
    const int first = std::min(n, ringLength - position);
    const auto bytes = [](int count) { return sizeof(float) * static_cast<std::size_t>(count); };
    std::memcpy(out, r + position, bytes(first));
    // Places already read must be zero before later samples add into them.
    std::memset(r + position, 0, bytes(first));
    std::memcpy(out + first, r, bytes(n - first));
    std::memset(r, 0, bytes(n - first));
    position = (position + n) % ringLength;
}

void ScatterFir::clear()
{
    if (tapCount > 0)
    {
        ring.clear();
        position = 0;
    }
}

} // namespace QN::ZRB::TK
