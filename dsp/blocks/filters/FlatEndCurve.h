#pragma once

#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <cstring>
#include <memory>

namespace QN::ZRB::TK
{

// A transfer curve with flat ends (both end slopes 0) read without branches, one value or four at once:
// every entry is stored beside the step to the next one (0 after the last), a position is clamped into
// the table and NaN reads the first entry. A read gives, lane for lane, TransferCurveTable::lookup's
// value: inside the range the same arithmetic, beyond it the end value plus 0 either way. Built from a
// table when its owner is prepared; not copyable.
class FlatEndCurve
{
public:
    FlatEndCurve() = default;
    FlatEndCurve(const FlatEndCurve&) = delete;
    FlatEndCurve& operator=(const FlatEndCurve&) = delete;

    // Copies a built table of n >= 2 entries whose end slopes are 0 (or one read only inside its range).
    void build(const TransferCurveTable& curve);
    void release();

    float operator()(float x) const { return atPosition(scale * (x - xMin), last); }
    Float4 operator()(Float4 x) const { return atPosition(scale * (x - xMin), last); }

    // The read at the position t in entries (x = xMin + t / scale) limited to [0, top], 0 <= top <= the
    // last entry's; NaN reads the first entry. For a caller that maps its input to positions itself.
    float atPosition(float position, float top) const
    {
        const float t = clampedPosition(position, top);
        const auto i = int32_t(t);
        const Entry& e = entries[i];
        return e.value + (t - float(i)) * e.step;
    }
    Float4 atPosition(Float4 position, float top) const
    {
        const Float4 t = clampedPosition(position, top);
        const Lanes4 i = __builtin_convertvector(t, Lanes4);
        const Float4 fraction = t - __builtin_convertvector(i, Float4);
        // Each lane's entry is one 8-byte load; two shuffles part the values from the steps.
        const auto entry = [this, &i](int lane)
        {
            EntryLanes e;
            std::memcpy(&e, &entries[uint32_t(i[lane])], sizeof e);
            return e;
        };
        const Float4 low = __builtin_shufflevector(entry(0), entry(1), 0, 1, 2, 3);
        const Float4 high = __builtin_shufflevector(entry(2), entry(3), 0, 1, 2, 3);
        const Float4 value = __builtin_shufflevector(low, high, 0, 2, 4, 6);
        const Float4 step = __builtin_shufflevector(low, high, 1, 3, 5, 7);
        return value + fraction * step;
    }

private:
    struct Entry
    {
        float value;
        float step; // to the next entry
    };
    using EntryLanes = float __attribute__((vector_size(8))); // an Entry as value, step

    // t limited to [0, top]; NaN gives 0.
    static float clampedPosition(float t, float top)
    {
        const float low = t > 0.0f ? t : 0.0f;
        return low < top ? low : top;
    }
    static Float4 clampedPosition(Float4 t, float highest)
    {
        const Float4 zero{}, top = Float4{} + highest;
#if defined(__SSE__)
        // The same two selections as single instructions: maxps gives its second operand for NaN.
        return __builtin_ia32_minps(__builtin_ia32_maxps(t, zero), top);
#else
        const Float4 low = t > zero ? t : zero;
        return low < top ? low : top;
#endif
    }

    float xMin = 0.0f;
    float scale = 0.0f;
    float last = 0.0f;
    std::unique_ptr<Entry[]> entries;
};

} // namespace QN::ZRB::TK
