/*
 * Resamples a stream by moving a fractional read position over carried and new samples. Each block
 * is a call of inputNeeded and then one of process, with the step unchanged between them, since
 * process reuses the counts stored by the first.
 */
#include "dsp/blocks/rate/ResamplingBuffer.h"

#include "dsp/blocks/rate/CatmullRom.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::TK
{

ResamplingBuffer::ResamplingBuffer(int maxLength) : maximumLength(maxLength)
{
    allocate();
    reset();
}

void ResamplingBuffer::allocate()
{
    data.assign(size_t(std::ceil(float(std::max(maximumLength, 0)) / minimumRatio)) + 4, 0.0f);
}

void ResamplingBuffer::reset()
{
    readPosition = 1.0f;
    filled = 1;
    data[0] = 0.0f;
}

void ResamplingBuffer::setMaxLength(int m)
{
    if (m != maximumLength)
    {
        maximumLength = m;
        allocate();
    }
    reset();
}

int ResamplingBuffer::inputNeeded(int outputs)
{
    outputCount = outputs;
    float p = readPosition;
    for (int i = 1; i < outputs; ++i)
        p += step;
    // The last output reads up to index int(p) + 2. After a reset, four outputs at step 1 end at p
    // = 4 and need 7 - 1 = 6 samples.
    needed = int(p) - filled + 3;
    return needed;
}

void ResamplingBuffer::process(float* out, const float* src)
{
    std::copy(src, src + needed, data.begin() + filled);
    const int total = filled + needed;

    float p = readPosition;
    for (int i = 0; i < outputCount; ++i)
    {
        const int j = int(p);
        const float* d = data.data() + j;
        out[i] = catmullRom(d[-1], d[0], d[1], d[2], p - float(j));
        p += step;
    }

    // The next block reads from int(p) - 1 on. In the case above p is now 5, so keep = 3, shift =
    // 4 and the position returns to 1. If a long step passes the end of the data, nothing is kept
    // and shift is the whole total.
    const int keep = std::max(0, int(p - step) - int(p) + 4);
    const int shift = std::min(int(p) - 1, int(p - step) + 3);
    std::copy(data.begin() + (total - keep), data.begin() + total, data.begin());
    filled = keep;
    readPosition = p - float(shift);
}

} // namespace QN::ZRB::TK
