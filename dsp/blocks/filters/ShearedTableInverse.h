#pragma once

#include "dsp/blocks/filters/OctavePortGrid.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace QN::ZRB::TK
{

// A table's element behind a resistance r: its current y(q) at the voltage q = x + r y(x) across both,
// exactly as the table reads it. The table is straight between its points (and beyond its ends), so the
// sheared curve is straight between the points' q_k = x_k + r y_k, and a read is the line of the cell
// that holds q. Buckets on an OctavePortGrid's points (2^-10 of an octave of |q| + 2 V apart: 2 mV near
// 0, widening in proportion to |q|) each keep the lines on either side of the one q_k
// they may hold and where it lies, so that a read is one load, one comparison and one multiply-add. That
// holds where the sheared cells, dx (1 + r y'), are wider than the buckets: near 0 for points 2 mV or
// more apart, and further out where the resistance's drop widens them; a table for which a bucket within
// the reach would hold two of the q_k is refused. Allocated in prepare; filled after each change of r,
// without allocating.
class ShearedTableInverse
{
public:
    // Buckets on each side from 0 to `reach` and cells for a table of `points` points.
    void allocate(float reach, int points)
    {
        perSide = Points::pointsWithin(reach);
        buckets = std::make_unique<Bucket[]>(2 * size_t(perSide));
        cells = std::make_unique<Cell[]>(size_t(points) + 3);
        capacity = points;
        top = distance(perSide - 1); // a bucket short of the last, so that q's rounding stays inside
    }
    void release()
    {
        buckets.reset();
        cells.reset();
        capacity = 0;
        top = 0.0f;
    }
    bool isBuilt() const { return cells != nullptr; }

    // The cells of `table` behind r > 0 and the buckets; false for a table of more points than allocated
    // or one whose sheared cells are narrower than a bucket they meet, which must then not be read.
    bool fill(const TransferCurveTable& table, double r)
    {
        const int last = table.lastIndex;
        if (last + 1 > capacity) return false;
        const double step = 1.0 / double(table.scale);
        const auto at = [&](int k) { return double(table.xMin) + step * k + r * double(table.table[k]); };
        const auto slopeOf = [r](double s) { return s / (1.0 + r * s); }; // dy/dq of a slope dy/dx
        constexpr double infinity = std::numeric_limits<double>::infinity();
        cells[0] = {-infinity, at(0), double(table.table[0]), slopeOf(double(table.slopeBelow))};
        for (int k = 0; k < last; ++k)
        {
            const double y0 = double(table.table[k]), y1 = double(table.table[k + 1]);
            cells[size_t(k + 1)] = {at(k), at(k), y0, (y1 - y0) / (at(k + 1) - at(k))};
        }
        const double end =
            double(table.xMax) + r * double(table.table[last]); // where the table's end line starts
        cells[size_t(last + 1)] = {at(last), end, double(table.table[last]),
                                   slopeOf(double(table.slopeAbove))};
        cells[size_t(last + 2)] = {infinity, 0.0, 0.0, 0.0}; // past every q: never read
        // Each bucket's cell at its lower end and the next, the cell index following the edges outwards;
        // the one after that must start beyond the bucket's upper end.
        bool apart = true;
        const auto bucketAt = [&](int32_t j, double upper)
        {
            const Cell &c = cells[size_t(j)], &n = cells[size_t(j + 1)];
            apart = apart && (j + 2 > last + 2 || cells[size_t(j + 2)].start >= upper);
            return Bucket{n.start,
                          {{{c.y - c.anchor * c.slope, c.slope}, {n.y - n.anchor * n.slope, n.slope}}}};
        };
        int32_t j = cellAt(0.0, 0);
        for (int32_t b = 0; b < perSide; ++b)
        {
            const double edge = double(distance(b));
            while (cells[size_t(j + 1)].start <= edge)
                ++j;
            buckets[size_t(b)] = bucketAt(j, double(distance(b + 1)));
        }
        j = cellAt(0.0, 0);
        for (int32_t b = 0; b < perSide; ++b)
        {
            const double edge = -double(distance(b + 1));
            while (j > 0 && cells[size_t(j)].start > edge)
                --j;
            buckets[size_t(perSide + b)] = bucketAt(j, -double(distance(b)));
        }
        return apart;
    }

    // Whether q lies within the buckets' reach (false for NaN).
    [[gnu::always_inline]] bool covers(double q) const { return std::abs(q) < double(top); }

    // The current at a q the buckets cover, and its slope over q.
    [[gnu::always_inline]] double readInside(double q, double& slope) const
    {
        const Bucket& b = buckets[size_t(int32_t(Points::pointOf(float(q))) + (q < 0.0 ? perSide : 0))];
        // The line picked by index, not by a branch: which one holds follows the signal, and mispredicts.
        const Line& line = b.lines[q >= b.split ? 1 : 0];
        slope = line.slope;
        return line.intercept + q * slope;
    }

private:
    // A cell: where it starts in q, its line's anchor (q and y) and slope.
    struct Cell
    {
        double start, anchor, y, slope;
    };
    // A bucket: the q past which the upper line holds, and its lines, the lower then the upper, each as
    // intercept and slope over q.
    struct Line
    {
        double intercept, slope;
    };
    struct Bucket
    {
        double split;
        std::array<Line, 2> lines;
    };

    using Points = OctavePortGrid; // the buckets' edges are its points
    static float distance(int32_t k) { return Points::distance(k); }

    // The last cell starting at or below q, searched upwards from j.
    int32_t cellAt(double q, int32_t j) const
    {
        while (cells[size_t(j + 1)].start <= q)
            ++j;
        return j;
    }

    std::unique_ptr<Bucket[]> buckets;
    std::unique_ptr<Cell[]> cells;
    int32_t perSide = 0, capacity = 0;
    float top = 0.0f;
};

} // namespace QN::ZRB::TK
