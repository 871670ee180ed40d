#pragma once

#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/filters/TableIndex.h"

#include <array>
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

    [[gnu::always_inline]] Read read(float x, float s1, float s2) const;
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
    // Reads the cell of the grid whose lower breakpoints are axis1[q1] and axis2[q2].
    template <int q1, int q2> [[gnu::always_inline]] Read readQuadrant(float x, float s1c, float s2c) const;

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
[[gnu::always_inline]] inline SolvedNonlinearityTable::Read SolvedNonlinearityTable::read(float x, float s1,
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

    Read r;
    r.t1 = (s1c - axis1[q1]) * inv1[q1];
    r.t2 = (s2c - axis2[q2]) * inv2[q2];
    r.a = value[0];
    r.b = value[1] - value[0];
    r.c = value[2] - value[0];
    r.d = (value[3] - value[2]) - r.b;
    return r;
}

} // namespace QN::ZRB::FX::VN3
