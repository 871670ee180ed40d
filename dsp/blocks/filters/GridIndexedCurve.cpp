#include "dsp/blocks/filters/GridIndexedCurve.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/TableIndex.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace QN::ZRB::TK
{
namespace
{
using Float8 = Simd::Float8;
using Lanes8 = Simd::Lanes8;

[[gnu::always_inline]] inline Float8 finiteLanes(Float8 v)
{
    const Float8 largest = Simd::splat(FLT_MAX), zero{};
    return v > largest ? largest : (v < -largest ? -largest : (v == v ? v : zero));
}
} // namespace

void GridIndexedCurve::allocate(int pointCount, int steps)
{
    capacity = std::max(pointCount, 2);
    room = std::max(steps, 2);
    points = std::make_unique<BreakpointTable::Entry[]>(size_t(capacity));
    grid = std::make_unique<Step[]>(size_t(room));
    lastPoint = lastStep = 0;
}

void GridIndexedCurve::release()
{
    points.reset();
    grid.reset();
    capacity = room = lastPoint = lastStep = 0;
}

// The steps walk the points from one to the next: a pass over both.
void GridIndexedCurve::index(const BreakpointTable& table)
{
    if (!grid || !table.built || table.count < 2 || table.count > capacity) return;
    const BreakpointTable::Entry* e = table.entries.get();
    lastPoint = table.lastIndex;
    std::copy(e, e + table.count, points.get());
    lo = e[0].x;
    hi = e[lastPoint].x;
    low = e[0].y;
    high = e[lastPoint].y;
    slopeBelow = table.slopeBelow;
    slopeAbove = table.slopeAbove;
    const double span = double(hi) - double(lo);
    double shortest = span;
    for (int k = 0; k < lastPoint; ++k)
        shortest = std::min(shortest, double(e[k + 1].x) - double(e[k].x));
    // Points that do not ascend (a shear that folds the curve) leave the steps at their room.
    const double needed = shortest > 0.0 ? std::ceil(span / shortest) : double(room);
    const int steps = int(std::clamp(needed, 2.0, double(room)));
    lastStep = steps - 1;
    scale = float(double(steps) / span);
    int32_t next = 1; // the first point past the step's start
    const float none = std::numeric_limits<float>::quiet_NaN();
    for (int k = 0; k < steps; ++k)
    {
        const double start = double(lo) + span * double(k) / double(steps),
                     end = start + span / double(steps);
        while (next < lastPoint && double(e[next].x) <= start)
            ++next;
        const bool more = next < lastPoint && double(e[next + 1].x) < end;
        grid[size_t(k)] = {e[next].x, e[next].y, e[next - 1].slope,
                           next < lastPoint && !more ? e[next].slope : (more ? none : 0.0f)};
    }
}

// From the step's first point, x's cell by the table's walk, read from its start.
float GridIndexedCurve::walk(float x, int32_t step) const
{
    const float xp = grid[size_t(step)].x;
    const BreakpointTable::Entry* e = points.get();
    int32_t k =
        int32_t(std::lower_bound(e, e + lastPoint, xp, [](const auto& p, float v) { return p.x < v; }) - e);
    while (k > 0 && e[k].x > x)
        --k;
    while (k < lastPoint - 1 && e[k + 1].x <= x)
        ++k;
    return e[k].y + (x - e[k].x) * e[k].slope;
}

float GridIndexedCurve::lookup(float x) const
{
    if (!(x > lo)) return low + slopeBelow * finiteValue(x - lo);
    if (!(x < hi)) return high + slopeAbove * finiteValue(x - hi);
    const auto k = int32_t((x - lo) * scale);
    const int32_t step = k < lastStep ? k : lastStep;
    const Step& s = grid[size_t(step)];
    const float d = x - s.x;
    const float read = s.y + d * (d < 0.0f ? s.below : s.above);
    return read == read ? read : walk(x, step);
}

// Eight reads a pass: the eight steps in 16-byte loads, transposed into points, values and slopes.
// Lanes beyond the ends read step 0 and take their continuation; a pass where a lane meets a step of
// several points reads lane by lane.
VANTOR_SIMD_KERNEL void GridIndexedCurve::process(const float* in, float* out, int n) const
{
    if (!grid) return;
    const Float8 lower = Simd::splat(lo), upper = Simd::splat(hi), zero{};
    const Lanes8 lastIndex{lastStep, lastStep, lastStep, lastStep, lastStep, lastStep, lastStep, lastStep};
    const Step* steps = grid.get();
    using Quad = float __attribute__((vector_size(16)));
    const auto stepsAt = [steps](int32_t a, int32_t b)
    {
        Quad first, second;
        std::memcpy(&first, steps + uint32_t(a), sizeof first);
        std::memcpy(&second, steps + uint32_t(b), sizeof second);
        return __builtin_shufflevector(first, second, 0, 1, 2, 3, 4, 5, 6, 7);
    };
    int t = 0;
    for (; t + 8 <= n; t += 8)
    {
        const Float8 x = Simd::load(in + t);
        const Lanes8 inside = (x > lower) & (x < upper);
        const Float8 position = (x - lower) * scale;
        Lanes8 k = __builtin_convertvector(inside ? position : zero, Lanes8);
        k = k < lastIndex ? k : lastIndex;
        const Float8 s04 = stepsAt(k[0], k[4]), s15 = stepsAt(k[1], k[5]), s26 = stepsAt(k[2], k[6]),
                     s37 = stepsAt(k[3], k[7]);
        const Float8 lo01 = __builtin_shufflevector(s04, s15, 0, 8, 1, 9, 4, 12, 5, 13);
        const Float8 lo23 = __builtin_shufflevector(s26, s37, 0, 8, 1, 9, 4, 12, 5, 13);
        const Float8 hi01 = __builtin_shufflevector(s04, s15, 2, 10, 3, 11, 6, 14, 7, 15);
        const Float8 hi23 = __builtin_shufflevector(s26, s37, 2, 10, 3, 11, 6, 14, 7, 15);
        const Float8 px = __builtin_shufflevector(lo01, lo23, 0, 1, 8, 9, 4, 5, 12, 13);
        const Float8 py = __builtin_shufflevector(lo01, lo23, 2, 3, 10, 11, 6, 7, 14, 15);
        const Float8 below = __builtin_shufflevector(hi01, hi23, 0, 1, 8, 9, 4, 5, 12, 13);
        const Float8 above = __builtin_shufflevector(hi01, hi23, 2, 3, 10, 11, 6, 7, 14, 15);
        const Float8 d = x - px;
        Float8 read = py + d * (d < zero ? below : above);
        if (Simd::anyLane(~inside))
        {
            const Float8 ends = x >= upper ? high + slopeAbove * finiteLanes(x - upper)
                                           : low + slopeBelow * finiteLanes(x - lower);
            read = inside ? read : ends;
        }
        if (Simd::anyLane(read != read))
            for (int j = 0; j < 8; ++j)
                read[j] = lookup(x[j]);
        Simd::store(out + t, read);
    }
    for (; t < n; ++t)
        out[t] = lookup(in[t]);
}

} // namespace QN::ZRB::TK
