#pragma once

#include "dsp/blocks/filters/SampleBuffer.h"

#include <algorithm>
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
    // The kernel's entries and their steps to the next entry, by phase: the entries one unit apart that one
    // sample's taps read, stored in the order of the slots they land in.
    SampleBuffer phaseEntries;
    SampleBuffer phaseSteps;
    SampleBuffer samples;

    // size = n + 1 zeroed slots; builds the kernel's phases.
    void allocate(int n);
    int32_t maxDelay() const { return size - 1; }
    // Silences the loop and sets the delay the next stretch is measured from.
    void clear(float delay);
    void release();

    // How many samples the playback point may read before the same samples are written, when none of
    // their delays is below `shortest`: every such write lands beyond what those reads pass.
    int32_t readsAhead(float shortest) const { return std::max(1, int32_t(heldDelay(shortest)) - 22); }

    // Records r[k] at delays[k] samples ahead of where the playback point stood behind - k samples ago,
    // for k < n, in order.
    void write(const float* r, const float* delays, int n, int32_t behind);
    void write(float r, float delay, int32_t behind) { write(&r, &delay, 1, behind); }

    // Clears the slot under the playback point, moves the point on by one and returns what it reads.
    float read()
    {
        float* data = samples.data.get();
        data[writePosition] = 0.0f;
        writePosition = writePosition + 1 == size ? 0 : writePosition + 1;
        return data[writePosition];
    }
    // n reads at once, into out.
    void read(float* out, int n);

private:
    float heldDelay(float delay) const
    {
        return delay >= minimumDelay ? std::min(delay, float(maxDelay()) - 10.0f) : minimumDelay;
    }
};

} // namespace QN::ZRB::TK
