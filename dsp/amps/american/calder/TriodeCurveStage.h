#pragma once

#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/Halfband.h"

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

// One table triode run at the base rate or 4x through its own half-band pair. The table's output at
// rest (grid 0, which falls between two table points) is taken off, so that silence in is silence out.
class TriodeCurveStage
{
public:
    void build(const TriodeCurveData& data);
    void release() { curve.release(); }
    void clear();
    // In place; n samples.
    void process(float* samples, int n, bool oversampled);

    // The plate signal with the rest output still in.
    float lookup(float x) const { return curve.lookup(x); }
    bool isBuilt() const { return curve.built; }

private:
    TK::TransferCurveTable curve;
    float restOutput = 0.0f;
    TK::HalfbandState up{}, down{};
};

} // namespace QN::ZRB::FX::VN3
