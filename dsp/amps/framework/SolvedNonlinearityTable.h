#pragma once

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/filters/TableIndex.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace QN::ZRB::FX::VN3
{

// The pre-solved behaviour of a tube power stage: three outputs (the output
// sample and two supply currents) as a function of the drive and two circuit
// node voltages. Nine curves over the drive axis sit on a 3 x 3 grid of node
// voltage breakpoints; a lookup interpolates linearly along the drive axis and
// bilinearly between the four surrounding curves. Outside the drive range the
// table holds its end values; node voltages outside the grid read its edge, NaN
// its lowest breakpoint.
class SolvedNonlinearityTable
{
public:
    static constexpr int curveCount = 9;
    static constexpr int outputCount = 3;

    SolvedNonlinearityTable() = default;
    ~SolvedNonlinearityTable() = default;
    SolvedNonlinearityTable(const SolvedNonlinearityTable&) = delete;
    SolvedNonlinearityTable& operator=(const SolvedNonlinearityTable&) = delete;

    // outM[c] points to the n values of output M on curve c = 3 * j + k, the
    // curve of the breakpoint pair (axis1[k], axis2[j]). The data is copied.
    // Rebuilding with the same n reuses the arrays.
    void build(int n, const float* const out0[curveCount], const float* const out1[curveCount],
               const float* const out2[curveCount], const float axis1[3], const float axis2[3], float lo, float hi);

    // A read as a bilinear form in the fractions t1, t2 of the node voltages between their breakpoints:
    // output m is lane m of a + t1 b + t2 (c + t1 d), lane 3 the combination of outputs 1 and 2 that
    // combineCurrents set (0 until then). a to d depend on the drive and the grid quadrant only.
    struct Read
    {
        float t1, t2;
        TK::Float4 a, b, c, d;

        TK::Float4 outputs() const { return a + t1 * b + t2 * (c + t1 * d); }
    };

    [[gnu::always_inline]] Read read(float x, float s1, float s2) const { return readAt(x, s1, s2); }

    // A drive's place on the drive axis: the offset of its grid point's row of entries and its distance
    // from the point (0 beyond the drive range, which reads the end point's values).
    struct DrivePlace
    {
        int32_t row;
        float dx;
    };
    // The places of the drives x[0..n), found ahead of a loop of reads, eight at a time: the drive axis
    // depends on the input alone, so that the loop's reads need not find it.
    [[gnu::always_inline]] void findPlaces(const float* x, int n, int32_t* rows, float* dx) const;
    // The same read as read(x, s1, s2) for the drive x whose place this is.
    [[gnu::always_inline]] Read read(DrivePlace place, float s1, float s2) const
    {
        return readAt(place, s1, s2);
    }
    [[gnu::always_inline]] void lookup(float x, float s1, float s2, float out[outputCount]) const
    {
        const TK::Float4 outputs = read(x, s1, s2).outputs();
        for (int m = 0; m < outputCount; ++m)
            out[m] = outputs[m];
    }

    // Sets lane 3 of every grid point, value and slope, to wA·(output 1) + wB·(output 2): a read's lane 3
    // is then that sum of its outputs 1 and 2 to float rounding, at no cost of its own.
    void combineCurrents(float wA, float wB);

    void release();

    int count() const { return n; }
    float lowerDrive() const { return lo; }
    float upperDrive() const { return hi; }

private:
    // The read of a drive given as its value or as its place.
    template <class Drive> [[gnu::always_inline]] Read readAt(Drive x, float s1, float s2) const;
    // Reads the cell of the grid whose lower breakpoints are axis1[q1] and axis2[q2].
    template <int q1, int q2> [[gnu::always_inline]] Read readQuadrant(float x, float s1c, float s2c) const;
    template <int q1, int q2>
    [[gnu::always_inline]] Read readQuadrant(DrivePlace place, float s1c, float s2c) const;
    // The read of the cell from the values at the drive of its corners (q1, q2), (q1 + 1, q2), (q1, q2 + 1)
    // and (q1 + 1, q2 + 1).
    template <int q1, int q2>
    [[gnu::always_inline]] Read fromCorners(const TK::Float4 value[4], float s1c, float s2c) const;

    // Values at a grid point and their forward slopes towards the next point, lane m for output m.
    struct Entry
    {
        TK::Float4 val;
        TK::Float4 slope;
    };

    int n = 0;
    int last = 0;
    float lastPosition = 0.0f; // last as a float
    std::array<float, 3> axis1{};
    std::array<float, 3> axis2{};
    std::array<float, 2> inv1{};
    std::array<float, 2> inv2{};
    float scale = 0.0f;
    float lo = 0.0f;
    float hi = 0.0f;
    // Grid point i of curve c at [i * curveCount + c]: a read finds its four corners next to each other.
    std::unique_ptr<Entry[]> entries;
    std::unique_ptr<float[]> grid;
};

// The quadrant of the grid is taken by branches, each with its own copy of the read: the node voltages
// cross a breakpoint seldom, so the branches are foreseen and the corner loads need not wait for the
// voltages that the circuit's chain delivers last.
template <class Drive>
[[gnu::always_inline]] inline SolvedNonlinearityTable::Read SolvedNonlinearityTable::readAt(Drive x, float s1,
                                                                                            float s2) const
{
    const float s1c = TK::clampOrLow(s1, axis1[0], axis1[2]);
    const float s2c = TK::clampOrLow(s2, axis2[0], axis2[2]);
    if (s2c >= axis2[1])
        return s1c >= axis1[1] ? readQuadrant<1, 1>(x, s1c, s2c) : readQuadrant<0, 1>(x, s1c, s2c);
    return s1c >= axis1[1] ? readQuadrant<1, 0>(x, s1c, s2c) : readQuadrant<0, 0>(x, s1c, s2c);
}

template <int q1, int q2>
[[gnu::always_inline]] inline SolvedNonlinearityTable::Read SolvedNonlinearityTable::readQuadrant(float x, float s1c,
                                                                                                  float s2c) const
{
    constexpr int corner[4] = {3 * q2 + q1, 3 * q2 + q1 + 1, 3 * q2 + q1 + 3, 3 * q2 + q1 + 4};
    TK::Float4 value[4];
    TK::TableCell cell;
    if (TK::insideCell((x - lo) * scale, lastPosition, cell))
    {
        const int i = cell.index;
        const float dx = x - grid[size_t(i)];
        const Entry* row = &entries[size_t(i) * curveCount];
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            value[k] = row[corner[k]].val + dx * row[corner[k]].slope;
    }
    else
    {
        const int i = x <= lo ? 0 : last; // NaN reads the top end
        const Entry* row = &entries[size_t(i) * curveCount];
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            value[k] = row[corner[k]].val;
    }

    return fromCorners<q1, q2>(value, s1c, s2c);
}

template <int q1, int q2>
[[gnu::always_inline]] inline SolvedNonlinearityTable::Read
SolvedNonlinearityTable::readQuadrant(DrivePlace place, float s1c, float s2c) const
{
    constexpr int corner[4] = {3 * q2 + q1, 3 * q2 + q1 + 1, 3 * q2 + q1 + 3, 3 * q2 + q1 + 4};
    TK::Float4 value[4];
    const Entry* row = &entries[size_t(place.row)];
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k)
        value[k] = row[corner[k]].val + place.dx * row[corner[k]].slope;
    return fromCorners<q1, q2>(value, s1c, s2c);
}

template <int q1, int q2>
[[gnu::always_inline]] inline SolvedNonlinearityTable::Read
SolvedNonlinearityTable::fromCorners(const TK::Float4 value[4], float s1c, float s2c) const
{
    Read r;
    r.t1 = (s1c - axis1[q1]) * inv1[q1];
    r.t2 = (s2c - axis2[q2]) * inv2[q2];
    r.a = value[0];
    r.b = value[1] - value[0];
    r.c = value[2] - value[0];
    r.d = (value[3] - value[2]) - r.b;
    return r;
}

// Each lane as the per-sample read finds it: inside the range the cell of (x - lo) scale and the distance
// from its grid point lo + i / scale (the grid's own value); beyond it the end point and no distance.
[[gnu::always_inline]] inline void SolvedNonlinearityTable::findPlaces(const float* x, int n, int32_t* rows,
                                                                       float* dx) const
{
    using TK::Simd::Float8;
    using TK::Simd::Lanes8;
    const Float8 low = TK::Simd::splat(lo), perCell = TK::Simd::splat(scale), zero{};
    const Lanes8 top = Lanes8{} + last * curveCount;
    int k = 0;
    for (; k + 8 <= n; k += 8)
    {
        const Float8 v = TK::Simd::load(x + k), t = (v - low) * perCell;
        const Lanes8 inside = (t >= zero) & (t < TK::Simd::splat(lastPosition));
        const Lanes8 i = __builtin_convertvector(inside ? t : zero, Lanes8);
        const Float8 point = low + __builtin_convertvector(i, Float8) / perCell;
        const Lanes8 row = inside ? i * curveCount : (v <= low ? Lanes8{} : top);
        std::memcpy(rows + k, &row, sizeof row);
        TK::Simd::store(dx + k, inside ? v - point : zero);
    }
    for (; k < n; ++k)
    {
        TK::TableCell cell;
        const bool inside = TK::insideCell((x[k] - lo) * scale, lastPosition, cell);
        rows[k] = inside ? cell.index * curveCount : (x[k] <= lo ? 0 : last * curveCount);
        dx[k] = inside ? x[k] - grid[size_t(cell.index)] : 0.0f;
    }
}

} // namespace QN::ZRB::FX::VN3
