#pragma once

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <array>

namespace QN::ZRB::TK
{

// Precomputed first-order all-passes (1 - s tau)/(1 + s tau) of an RC network swept through Rows resistances,
// bilinear-mapped without prewarp, for sweeping phaser stages without designing filters on the audio
// thread. Row i holds b0 = a1 = (1 - K tau)/(1 + K tau), b1 = 1 with K = 2 fs.
template <int Rows> struct RcAllpassTable
{
    struct Row
    {
        float b[2] = {1.0f, 0.0f};
        float a[1] = {0.0f};
    };
    std::array<Row, Rows> rows{};

    // tauOf(i) is the time constant of row i in seconds.
    template <typename TimeConstant> void fill(TimeConstant tauOf, float fs)
    {
        for (int i = 0; i < Rows; ++i)
        {
            const float tau = tauOf(i);
            bilinearFirstOrder(rows[size_t(i)].b, rows[size_t(i)].a, 1.0f, -tau, 1.0f, tau, fs);
        }
    }
    // Copies row i (clamped to the table) into a section; its state stays.
    void applyTo(int i, FirstOrderSection& section) const
    {
        const Row& row = rows[size_t(i < 0 ? 0 : i >= Rows ? Rows - 1 : i)];
        section.setCoefficients(row.b, row.a);
    }
};

} // namespace QN::ZRB::TK
