#pragma once

#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/Halfband.h"
#include "dsp/blocks/rate/LookaheadOversampler4x.h"

#include <array>
#include <span>

namespace QN::ZRB::FX::VN3
{

// A triode stage's plate signal against its grid signal: a table of `points` values over [lo, hi]
// through the known rows (monotone cubic), flat below the range (the tube cut off) and falling with
// slopeAbove beyond it.
struct TriodeCurveData
{
    int points;
    double lo, hi;
    double slopeAbove;
    std::span<const CurveAnchor> rows;
    // The 4x form run two steps ahead (LookaheadOversampler4x): the same filters to float rounding, faster.
    bool lookahead = false;
};

// The known rows of a curve given at grid -2, -1, 0, 1, 2 and 4 V, run out to the ends of its range:
// below -2 V the slope tapers to 0 at lo, above 4 V the slope between 2 and 4 V tapers over the rest.
struct TriodeCurveRows
{
    double lo, hi;
    double slopeAbove;
    double at[6]; // at -2, -1, 0, 1, 2, 4

    std::array<CurveAnchor, 8> anchors() const;
};

// One table triode run at the base rate or 4x through its own half-band pair (or its look-ahead form).
// The table's output at rest (grid 0, which falls between two table points) is taken off, so that
// silence in is silence out.
class TriodeCurveStage
{
public:
    void build(const TriodeCurveData& data);
    void release() { curve.release(); }
    void clear();
    // In place; n samples.
    void process(float* samples, int n, bool oversampled);
    // The same between two steps of the base rate (float(float)), which a look-ahead stage runs beside its
    // interpolation and decimation.
    template <typename Before, typename After>
    void process(float* samples, int n, bool oversampled, Before&& before, After&& after)
    {
        if (oversampled && lookahead)
        {
            ahead.process(samples, n, [this](TK::Float4 x) { return plate(x); }, before, after);
            return;
        }
        for (int i = 0; i < n; ++i)
            samples[i] = before(samples[i]);
        process(samples, n, oversampled);
        for (int i = 0; i < n; ++i)
            samples[i] = after(samples[i]);
    }

    // The plate signal with the rest output still in.
    float lookup(float x) const { return curve.lookup(x); }
    bool isBuilt() const { return curve.built; }

private:
    template <typename Value> Value plate(Value x) const { return curve.lookup(x) - restOutput; }

    TK::TransferCurveTable curve;
    float restOutput = 0.0f;
    bool lookahead = false;
    TK::HalfbandState up{}, down{};
    TK::LookaheadOversampler4x ahead;
};

} // namespace QN::ZRB::FX::VN3
