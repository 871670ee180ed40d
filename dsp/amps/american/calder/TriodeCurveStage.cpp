/*
 * Turns a triode's known curve points into a lookup table, then shapes audio blocks through it
 * with the rest output removed. build must come before process; it also clears the filter states
 * of both oversampling paths.
 */
#include "dsp/amps/american/calder/TriodeCurveStage.h"

#include "dsp/blocks/rate/HalfbandOversampler.h"

#include <vector>

namespace QN::ZRB::FX::VN3
{

std::array<CurveAnchor, 8> TriodeCurveRows::anchors() const
{
    const double slopeLow = at[0] - at[1];          // per volt between -2 and -1, the grid going down
    const double slopeHigh = (at[5] - at[4]) / 2.0; // per volt between 2 and 4
    // For lo = -3.4463, at[0] = 58.42 and at[1] = 29.9 the low slope is 28.52, and the end value
    // is 58.42 + 28.52 * 1.4463 / 2, about 79.04. Halving the slope's run is what a linear taper
    // to 0 adds up to.
    return {{{lo, at[0] + slopeLow * (-2.0 - lo) / 2.0},
             {-2.0, at[0]},
             {-1.0, at[1]},
             {0.0, at[2]},
             {1.0, at[3]},
             {2.0, at[4]},
             {4.0, at[5]},
             {hi, at[5] + slopeHigh * (hi - 4.0) / 2.0}}};
}

void TriodeCurveStage::build(const TriodeCurveData& data)
{
    const auto values =
        monotoneCubic(data.rows, uniformGrid(data.lo, data.hi, data.points), 0.0, data.slopeAbove);
    std::vector<float> table(values.begin(), values.end());
    curve.release();
    curve.setTable(table.data(), data.points, float(data.lo), float(data.hi), 0.0f, float(data.slopeAbove));
    // Has to be read after setTable, from the same lookup that shapes the signal, so that zero
    // input cancels exactly.
    restOutput = curve.lookup(0.0f);
    lookahead = data.lookahead;
    clear();
}

void TriodeCurveStage::clear()
{
    TK::halfbandStateInit(up);
    TK::halfbandStateInit(down);
    ahead.clear();
}

void TriodeCurveStage::process(float* samples, int n, bool oversampled)
{
    const auto shape = [this](auto x) { return plate(x); };
    if (oversampled && lookahead)
        ahead.process(samples, n, shape);
    else if (oversampled)
        TK::halfbandOversample4x(up, down, samples, n, shape);
    else
    {
        curve.process(samples, samples, n);
        for (int i = 0; i < n; ++i)
            samples[i] -= restOutput;
    }
}

} // namespace QN::ZRB::FX::VN3
