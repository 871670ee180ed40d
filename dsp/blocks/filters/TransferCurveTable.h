#pragma once

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/filters/TableIndex.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace QN::ZRB::TK
{

// A curve sampled at n uniform steps over [xMin, xMax], its points held as Point, read in double arithmetic
// by straight pieces with the slope of the piece and by straight lines with the given slopes outside the
// range: continuous to double precision, which an iterative solver needs to settle on it. The fields hold
// single-precision values; held in double (Point = double) a read converts nothing and gives exactly what
// the float table gives. Built when its owner is prepared, read per sample on the audio thread. Not
// copyable.
template <typename Point> struct CurveTable
{
    bool built = false;
    int32_t count = 0;
    int32_t lastIndex = 0;
    Point scale = 0; // (n - 1) / (xMax - xMin), in single precision
    Point xMin = 0;
    Point xMax = 0;
    Point slopeBelow = 0;
    Point slopeAbove = 0;
    double last = 0.0; // lastIndex in double, which the double read compares with
    std::unique_ptr<Point[]> table;

    CurveTable() = default;
    CurveTable(const CurveTable&) = delete;
    CurveTable& operator=(const CurveTable&) = delete;

    // n >= 2 points of y (computed in double, rounded to float) over [lo, hi], the point at index k at
    // lo + (hi - lo) k / (n - 1) in double; frees an earlier array first.
    template <typename Function> void build(int n, float lo, float hi, float below, float above, Function y)
    {
        release();
        store(n, lo, hi, below, above);
        table = std::make_unique<Point[]>(size_t(n));
        for (int k = 0; k < n; ++k)
            table[k] = Point(float(y(double(lo) + (double(hi) - double(lo)) * k / (n - 1))));
    }

    // Frees the array and zeroes every field; harmless on an empty table.
    void release()
    {
        table.reset();
        built = false;
        count = lastIndex = 0;
        scale = xMin = xMax = slopeBelow = slopeAbove = Point(0);
        last = 0.0;
    }

    // The value at x and the curve's slope there: the slope of x's piece inside the range, the end slope
    // outside it. NaN reads the first point. Assumes a built table.
    double lookupWithSlope(double x, double& slope) const
    {
        const double t = double(scale) * (x - double(xMin));
        if (t >= 0.0 && t < last)
        {
            const auto i = int32_t(t);
            const double a = table[i], b = table[i + 1];
            slope = (b - a) * double(scale);
            return a + (t - double(i)) * (b - a);
        }
        constexpr double largest = 1e300; // a slope of 0 times an infinite distance stays 0
        if (t >= last)
        {
            slope = slopeAbove;
            return table[count - 1] + slopeAbove * std::min(x - double(xMax), largest);
        }
        slope = slopeBelow;
        return table[0] + (t < 0.0 ? slopeBelow * std::max(x - double(xMin), -largest) : 0.0);
    }

    // Whether x and x + step read one straight piece: one cell inside the range, or the same end line
    // beyond it. On one piece the read at x + step is the read at x moved along its slope, exactly.
    bool onOnePiece(double x, double step) const
    {
        const double t = double(scale) * (x - double(xMin));
        const double end = t + double(scale) * step;
        if (t >= 0.0 && t < last) return end >= 0.0 && end < last && int32_t(t) == int32_t(end);
        return t < 0.0 ? end < 0.0 : end >= last;
    }

protected:
    // The grid of n points over [lo, hi] and the end slopes; marks the table built.
    void store(int n, float lo, float hi, float below, float above)
    {
        count = n;
        lastIndex = n - 1;
        last = double(n - 1);
        scale = float(n - 1) / (hi - lo);
        xMin = lo;
        xMax = hi;
        slopeBelow = below;
        slopeAbove = above;
        built = true;
    }
};

// The curve table of float points, with reads in single precision beside the double read: one value, four
// or eight at once. Every float reads inside the table (NaN reads the first entry, an infinity the end value
// plus its slope times the largest float).
struct TransferCurveTable : CurveTable<float>
{
    ~TransferCurveTable() { release(); }

    // Copies n values from src. Meant for a table that is not built.
    void setTable(const float* src, int n, float xMin, float xMax, float slopeBelow, float slopeAbove);
    // n zeroed values with both slopes 0; frees an earlier array first. The owner fills the entries.
    void allocate(int n, float xMin, float xMax);
    // table[i] = x_i^exponent with x_i = (1 - c)·xMin + c·xMax, c = i/(n - 1).
    void fillPower(const float& exponent, float slopeBelow, float slopeAbove);
    // table[i] = atan(x_i).
    void fillArctangent(float slopeBelow, float slopeAbove);

    // Assumes a built table with n >= 2.
    float lookup(float x) const
    {
        const float d = x - xMin;
        const float t = scale * d;
        TableCell cell;
        if (insideCell(t, lastIndex, cell)) return readCell(table.get(), cell);
        if (t >= float(lastIndex)) return table[lastIndex] + slopeAbove * finiteValue(x - xMax);
        return table[0] + slopeBelow * finiteValue(d); // below the range, or NaN
    }

    // The same on four values at once, lane for lane lookup's value: four values inside the range are
    // read together, otherwise each lane on its own. Pays where the values seldom leave the range.
    Float4 lookup(Float4 x) const
    {
        const Float4 t = scale * (x - xMin);
        if (!allLanes((t >= 0.0f) & (t < float(lastIndex))))
            return Float4{lookup(x[0]), lookup(x[1]), lookup(x[2]), lookup(x[3])};
        const Lanes4 i = __builtin_convertvector(t, Lanes4);
        const Float4 fraction = t - __builtin_convertvector(i, Float4);
        // Each lane's two entries in one load, then the four pairs split into the lower and upper entries.
        const Float4 low = __builtin_shufflevector(entryPair(i[0]), entryPair(i[1]), 0, 1, 2, 3);
        const Float4 high = __builtin_shufflevector(entryPair(i[2]), entryPair(i[3]), 0, 1, 2, 3);
        const Float4 a = __builtin_shufflevector(low, high, 0, 2, 4, 6);
        const Float4 b = __builtin_shufflevector(low, high, 1, 3, 5, 7);
        return a + fraction * (b - a);
    }

    // The same on eight values at once, lane for lane the four-value read's: worth it in a wide-vector
    // clone, where the eight share each operation.
    [[gnu::always_inline]] Simd::Float8 lookup(Simd::Float8 x) const
    {
        const Simd::Float8 t = scale * (x - xMin);
        const Simd::Lanes8 inside = (t >= 0.0f) & (t < float(lastIndex));
        if (!allLanes(__builtin_shufflevector(inside, inside, 0, 1, 2, 3) &
                      __builtin_shufflevector(inside, inside, 4, 5, 6, 7)))
        {
            const Float4 low = lookup(Float4{x[0], x[1], x[2], x[3]});
            const Float4 high = lookup(Float4{x[4], x[5], x[6], x[7]});
            return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
        }
        return interpolate(t);
    }

    // The same on eight values, lane for lane lookup's value, with the lanes outside the range read on
    // their end lines in the same pass in place of single reads: for signals that often pass the ends.
    [[gnu::always_inline]] Simd::Float8 lookupEverywhere(Simd::Float8 x) const
    {
        const Simd::Float8 d = x - xMin;
        const Simd::Float8 t = scale * d;
        const Simd::Lanes8 above = t >= float(lastIndex);
        const Simd::Lanes8 inside = (t >= 0.0f) & (t < float(lastIndex));
        const Simd::Float8 zero{};
        const Simd::Float8 read = interpolate(inside ? t : zero);
        const Simd::Float8 ends = above ? table[lastIndex] + slopeAbove * finiteLanes(x - xMax)
                                        : table[0] + slopeBelow * finiteLanes(d); // below, or NaN
        return inside ? read : ends;
    }

    // Maps n samples through the curve; in may equal out.
    void process(const float* in, float* out, int n) const;

private:
    // Linear interpolation at eight table positions t inside [0, lastIndex). The entry pairs of lanes 0, 1,
    // 4, 5 fill one vector and those of lanes 2, 3, 6, 7 another, so that the lower and upper entries split
    // out within each 128-bit half, without a shuffle across the halves.
    [[gnu::always_inline]] Simd::Float8 interpolate(Simd::Float8 t) const
    {
        const Simd::Lanes8 i = __builtin_convertvector(t, Simd::Lanes8);
        const Simd::Float8 fraction = t - __builtin_convertvector(i, Simd::Float8);
        const auto quad = [this, &i](int j)
        { return __builtin_shufflevector(entryPair(i[j]), entryPair(i[j + 1]), 0, 1, 2, 3); };
        const Simd::Float8 front = __builtin_shufflevector(quad(0), quad(4), 0, 1, 2, 3, 4, 5, 6, 7);
        const Simd::Float8 back = __builtin_shufflevector(quad(2), quad(6), 0, 1, 2, 3, 4, 5, 6, 7);
        const Simd::Float8 a = __builtin_shufflevector(front, back, 0, 2, 8, 10, 4, 6, 12, 14);
        const Simd::Float8 b = __builtin_shufflevector(front, back, 1, 3, 9, 11, 5, 7, 13, 15);
        return a + fraction * (b - a);
    }
    // finiteValue lane for lane.
    [[gnu::always_inline]] static Simd::Float8 finiteLanes(Simd::Float8 v)
    {
        const Simd::Float8 largest = Simd::splat(FLT_MAX), zero{};
        return v > largest ? largest : (v < -largest ? -largest : (v == v ? v : zero));
    }
    using EntryPair = float __attribute__((vector_size(8)));
    // Entries k and k + 1 in one load (k is inside the table, so not negative: read as unsigned it needs no
    // sign extension).
    [[gnu::always_inline]] EntryPair entryPair(int32_t k) const
    {
        EntryPair p;
        std::memcpy(&p, table.get() + uint32_t(k), sizeof p);
        return p;
    }
    template <typename Function> void fill(Function function);
};

// The curve table of float-rounded points held in double, for solvers that read it in double.
using RoundedCurveTable = CurveTable<double>;

// A gain then a curve, as one step of processInSeries.
struct ScaledCurveStep
{
    float gain;
    const TransferCurveTable* curve;
    float tick(float x) const { return curve->lookup(x * gain); }
};

} // namespace QN::ZRB::TK
