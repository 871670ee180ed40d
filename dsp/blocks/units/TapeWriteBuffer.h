#pragma once

#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace QN::ZRB::TK
{

// A tape loop written ahead of its playback point: each sample is spread by a Kaiser-windowed sinc into
// the slots a delay ahead of where the point stood when the sample was recorded, the kernel stretched by the
// ratio of this delay to the last, so that a changing delay bends the pitch the way a changing tape speed
// does. The playback point clears each slot it leaves, so the loop holds only what is still to be played. The
// delay is kept inside [minimumDelay, maxDelay() - 10] (NaN is the minimum) and the stretch inside [0.5, 2],
// so no write leaves the loop or lands behind the playback point.
struct TapeWriteBuffer
{
    static constexpr float minimumDelay = 32.0f;

    bool prepared = false;
    int32_t writePosition = 0;
    int32_t size = 0;
    float previousDelay = 1.0f;
    TransferCurveTable kernelTable;
    SampleBuffer samples;

    // size = n + 1 zeroed slots; builds the kernel table.
    void allocate(int n);
    int32_t maxDelay() const { return size - 1; }
    // Silences the loop and sets the delay the next stretch is measured from.
    void clear(float delay);
    void release();

    // How many samples the playback point may read before the same samples are written, when none of
    // their delays is below `shortest`: every such write lands beyond what those reads pass.
    int32_t readsAhead(float shortest) const { return std::max(1, int32_t(heldDelay(shortest)) - 22); }

    // Records r at `delay` samples ahead of where the playback point stood `behind` samples ago.
    void write(float r, float delay, int32_t behind)
    {
        if (float(maxDelay()) - 10.0f < minimumDelay) return;
        float* data = samples.data.get();
        const float s = heldDelay(delay);
        const float u = std::clamp(s / previousDelay, 0.5f, 2.0f);
        const float hi = 5.0f * u;
        const auto whole = int32_t(s);
        // The taps read the kernel one unit apart: at one fraction of a cell, every `unit` entries.
        const float first = kernelTable.scale * ((s - float(whole)) * u - hi - kernelTable.xMin);
        const auto cell = int32_t(std::floor(first));
        const float fraction = first - float(cell);
        const auto unit = int32_t(kernelTable.scale);
        const float* k = kernelTable.table.get();
        const int32_t base = writePosition - behind;
        int32_t p = (base < 0 ? base + size : base) + whole + int32_t(hi);
        const auto taps = int32_t(std::ceil(2.0f * hi));
        for (int32_t m = 0, i = cell; m < taps; ++m, --p, i += unit)
            if (i >= 0 && i < kernelTable.lastIndex)
                data[p >= size ? p - size : p] += r * (k[i] + fraction * (k[i + 1] - k[i]));
        previousDelay = s;
    }

    // Clears the slot under the playback point, moves the point on by one and returns what it reads.
    float read()
    {
        float* data = samples.data.get();
        data[writePosition] = 0.0f;
        writePosition = writePosition + 1 == size ? 0 : writePosition + 1;
        return data[writePosition];
    }

private:
    float heldDelay(float delay) const
    {
        return delay >= minimumDelay ? std::min(delay, float(maxDelay()) - 10.0f) : minimumDelay;
    }
};

} // namespace QN::ZRB::TK
