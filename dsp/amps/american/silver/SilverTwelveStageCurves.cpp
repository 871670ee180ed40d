/*
 * Turns a few known points for each of three inverting stages into a dense lookup table. build
 * picks the points by stage, fits a monotone cubic in double precision, samples it on an even grid
 * and hands the result to the caller's table as floats. Nothing is kept between calls.
 */
#include "dsp/amps/american/silver/SilverTwelveStageCurves.h"

#include "dsp/blocks/filters/MonotoneCurve.h"

#include <array>
#include <vector>

namespace QN::ZRB::FX::VN3::SilverTwelveStageCurves
{
namespace
{
// The stage curves' known points: inverting triode stages, flat from -5 up to about -2 where the grid
// is cut off, saturating towards +5 where it conducts; the slope beyond +5 continues the last segment.
struct KnownCurve
{
    std::array<CurveAnchor, 9> points;
    double slopeAbove;
};
// The two equal values at -5 and -2 hold the cubic flat across the cut-off part.
constexpr KnownCurve firstStage{{{{-5, 72.7951},
                                  {-2, 72.7951},
                                  {-1, 59.5966},
                                  {-0.5, 31.2285},
                                  {0, 0},
                                  {0.5, -32.3381},
                                  {1, -62.9038},
                                  {2, -83.5673},
                                  {5, -85.7195}}},
                                -0.12519073486328125};
constexpr KnownCurve lastStage{{{{-5, 49.0407},
                                 {-2, 49.0407},
                                 {-1, 44.1307},
                                 {-0.5, 24.1364},
                                 {0, 0},
                                 {0.5, -26.3039},
                                 {1, -53.6316},
                                 {2, -98.3039},
                                 {5, -109.015}}},
                               -0.3440062999725342};
constexpr KnownCurve reverbDriver{{{{-5, 30.8045},
                                    {-2, 30.8045},
                                    {-1, 17.2945},
                                    {-0.5, 8.74091},
                                    {0, 0},
                                    {0.5, -8.84919},
                                    {1, -17.7446},
                                    {2, -35.2207},
                                    {5, -50.5049}}},
                                  -0.17165744304656982};

} // namespace

void build(TK::TransferCurveTable& table, Stage stage)
{
    const KnownCurve& known = stage == Stage::first  ? firstStage
                              : stage == Stage::last ? lastStage
                                                     : reverbDriver;
    // The end slopes given to the cubic are the ones the table continues with outside the grid, so
    // the curve has no kink at -5 or 5. Grid points lie 0.005 apart, which puts entry 1000 on
    // input 0.
    const std::vector<double> values =
        monotoneCubic(known.points, uniformGrid(lo, hi, points), 0.0, known.slopeAbove);
    std::vector<float> entries(values.begin(), values.end());
    table.release();
    // Above 5 the curve goes on as a line: the first stage at 7 gives -85.7195 - 2 * 0.12519,
    // about -85.97.
    table.setTable(entries.data(), points, lo, hi, 0.0f, float(known.slopeAbove));
}

} // namespace QN::ZRB::FX::VN3::SilverTwelveStageCurves
