#pragma once

#include "dsp/blocks/filters/TransferCurveTable.h"

#include <span>

namespace QN::ZRB::FX::VN3
{

// A measured transfer curve of the JC channel: a uniform table over [xMin, xMax], flat below it and
// continued with slopeAbove above it, through telling points and the slope at 0.
struct JcCurveShape
{
    struct Point
    {
        double x, y;
    };
    int points;
    float xMin, xMax;
    float slopeAbove;
    double slopeAtZero;
    std::span<const Point> telling;
};

// The first gain stage (inverting, saturating, slightly folding back), the second gain stage (inverting)
// and the power stage (non-inverting, strongly asymmetric).
extern const JcCurveShape jcPreampCurve;
extern const JcCurveShape jcSecondStageCurve;
extern const JcCurveShape jcPowerCurve;

// Fills the table with the shape-preserving cubic through the telling points; the two cells either side
// of 0 follow the slope at 0 exactly. Allocates: called from prepare.
void buildJcCurve(TK::TransferCurveTable& table, const JcCurveShape& shape);

} // namespace QN::ZRB::FX::VN3
