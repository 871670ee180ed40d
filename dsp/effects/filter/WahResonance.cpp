/*
 * Fills in a resonance for every pedal position from a few given rows, interpolating each quantity
 * on its own curve.
 */
#include "dsp/effects/filter/WahResonance.h"

#include "dsp/blocks/filters/MonotoneCubic.h"

#include <cmath>
#include <vector>

namespace
{
// One quantity of the telling rows.
struct Curve
{
    std::vector<double> rows, values;
    void add(int row, double value)
    {
        // A missing quantity drops out of its own curve only; the row's other values still count.
        if (std::isnan(value)) return;
        rows.push_back(row);
        values.push_back(value);
    }
    double at(int row) const { return QN::ZRB::TK::monotoneCubicAt(rows, values, row); }
};
} // namespace

WahResonanceTable wahResonanceTable(std::span<const TellingResonance> rows)
{
    Curve hz, q, gainDb;
    for (const TellingResonance& row : rows)
    {
        // Interpolating logarithms makes even steps equal ratios: midway between 400 and 1600 Hz
        // lies 800, not 1000.
        hz.add(row.row, std::log(row.hz));
        q.add(row.row, std::log(row.q));
        gainDb.add(row.row, row.gainDb);
    }
    WahResonanceTable table{};
    for (int i = 0; i < wahPositions; ++i)
        table[size_t(i)] = {std::exp(hz.at(i)), std::exp(q.at(i)), gainDb.at(i)};
    return table;
}
