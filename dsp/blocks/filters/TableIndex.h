#pragma once

#include <cfloat>
#include <cstdint>

// Float-to-index conversion for table and buffer reads that is defined for every float: NaN, the
// infinities and huge values all land inside the table. Converting such a value to an integer directly
// is undefined and, in practice, reads far outside the table.
namespace QN::ZRB::TK
{

// v clamped to [lo, hi]; NaN gives lo.
inline float clampOrLow(float v, float lo, float hi)
{
    return v > lo ? (v < hi ? v : hi) : lo;
}

// v limited to the finite floats; NaN gives 0. A slope of 0 times it is 0 even for an infinite v.
inline float finiteValue(float v)
{
    return v > FLT_MAX ? FLT_MAX : (v < -FLT_MAX ? -FLT_MAX : (v == v ? v : 0.0f));
}

// A cell [index, index + 1] of a table and the fraction of a position within it.
struct TableCell
{
    int32_t index;
    float fraction;
};

// The cell that holds the position t when t lies in [0, last) of a table of last + 1 entries; false,
// with the cell untouched, for any other t, NaN included. The per-sample form: only positions
// inside the table are ever converted to an index.
inline bool insideCell(float t, float last, TableCell& cell)
{
    if (!(t >= 0.0f && t < last)) return false;
    const int32_t i = int32_t(t);
    cell = {i, t - float(i)};
    return true;
}
// The same with the last index as an integer; the float form spares a loop the conversion.
inline bool insideCell(float t, int32_t last, TableCell& cell)
{
    return insideCell(t, float(last), cell);
}

// The cell of t clamped to [0, last] (last >= 1): t >= last reads the last entry, NaN and t < 0
// the first.
inline TableCell tableCell(float t, int32_t last)
{
    TableCell cell{0, 0.0f};
    if (!insideCell(t, last, cell) && t >= float(last)) cell = {last - 1, 1.0f};
    return cell;
}

// Linear interpolation of values[] in a cell.
inline float readCell(const float* values, TableCell cell)
{
    const float a = values[cell.index];
    return a + cell.fraction * (values[cell.index + 1] - a);
}

// The whole part of t clamped to [0, last]; NaN gives 0.
inline int32_t clampedIndex(float t, int32_t last)
{
    return int32_t(clampOrLow(t, 0.0f, float(last)));
}

} // namespace QN::ZRB::TK
