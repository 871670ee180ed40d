#pragma once

#include "dsp/blocks/filters/Float4.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace QN::ZRB::TK
{

struct TransferCurveTable;

// A transfer curve with flat ends whose uniform grid has a point at x = 0 (a stage's rest point), read
// relative to that point. A read from the lower end of the range rounds x - xMin to the float steps of
// the range, so inputs below one such step (a few millionths for a range of a few units) read the rest
// value; measured from 0 the position keeps the input's own precision and the smallest signals pass with
// the curve's slope. Beyond the range the end values hold (ContinuedAbove adds the slope above the range);
// NaN reads the first entry. Not copyable.
class RestCentredCurve
{
public:
    RestCentredCurve() = default;
    RestCentredCurve(const RestCentredCurve&) = delete;
    RestCentredCurve& operator=(const RestCentredCurve&) = delete;

    // Copies a built table of n >= 2 entries of a curve through (0, 0) whose grid has a point at 0, less
    // the value at that point: a grid whose ends are floats lies a rounding off 0 there and reads the
    // curve a few hundredths of a step away, which would be a rest value of its own. The slope below is
    // taken as 0.
    void build(const TransferCurveTable& curve);
    void release();

    [[gnu::always_inline]] float operator()(float x) const
    {
        float t = scale * x;
        t = t > lowest ? t : lowest;
        t = t < highest ? t : highest;
        // Truncation of a non-negative position; a cell that rounds up by one reads a fraction just
        // below 0 from it, on the same straight line to within the curve's bend over that sliver.
        const auto cell = int32_t(t + restIndex);
        const Entry& e = entries[cell];
        return e.value + (t - float(cell - int32_t(restIndex))) * e.step;
    }

    // The same on four values at once, lane for lane.
    [[gnu::always_inline]] Float4 operator()(Float4 x) const
    {
        Float4 t = scale * x;
        const Float4 bottom = Float4{} + lowest, top = Float4{} + highest;
        t = t > bottom ? t : bottom;
        t = t < top ? t : top;
        const Lanes4 cell = __builtin_convertvector(t + restIndex, Lanes4);
        const Float4 fraction = t - __builtin_convertvector(cell - int32_t(restIndex), Float4);
        // Each lane's entry is one 8-byte load; two shuffles part the values from the steps.
        const auto entry = [this, &cell](int lane)
        {
            EntryLanes e;
            std::memcpy(&e, &entries[cell[lane]], sizeof e);
            return e;
        };
        const Float4 low = __builtin_shufflevector(entry(0), entry(1), 0, 1, 2, 3);
        const Float4 high = __builtin_shufflevector(entry(2), entry(3), 0, 1, 2, 3);
        return __builtin_shufflevector(low, high, 0, 2, 4, 6) +
               fraction * __builtin_shufflevector(low, high, 1, 3, 5, 7);
    }

    int32_t restCell() const { return int32_t(restIndex); }
    // The table's upper end and its slope beyond, which the reads above leave out (they hold the end).
    float upperEnd() const { return top; }
    float slopeAboveEnd() const { return slopeAbove; }

private:
    struct Entry
    {
        float value;
        float step; // to the next entry, 0 at the last
    };
    using EntryLanes = float __attribute__((vector_size(8))); // an Entry as value, step

    float scale = 0.0f;
    float restIndex = 0.0f; // the grid point at 0
    float lowest = 0.0f;    // -restIndex
    float highest = 0.0f;   // last index - restIndex
    float top = 0.0f, slopeAbove = 0.0f;
    std::unique_ptr<Entry[]> entries;
};

// The curve continued above its range by the table's slope there.
struct ContinuedAbove
{
    const RestCentredCurve& curve;

    [[gnu::always_inline]] float operator()(float x) const
    {
        const float over = x - curve.upperEnd();
        return curve(x) + curve.slopeAboveEnd() * (over > 0.0f ? over : 0.0f);
    }
    [[gnu::always_inline]] Float4 operator()(Float4 x) const
    {
        const Float4 over = x - curve.upperEnd();
        return curve(x) + curve.slopeAboveEnd() * (over > 0.0f ? over : Float4{});
    }
};

} // namespace QN::ZRB::TK
