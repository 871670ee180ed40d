#include "dsp/amps/british-crunch/PushPullPowerCurves.h"

#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <span>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{

struct CurveData
{
    int count;
    float xMin, xMax, slopeBelow, slopeAbove;
    std::span<const CurveAnchor> anchors; // the first at xMin, the last at xMax
};

// The curves pass through these points of the circuit; between them the shape-preserving cubic
// meets the end slopes, so that the curve continues without a kink beyond its range.
constexpr CurveAnchor splitterAPoints[] = {{-10.0, 112.73},   {-5.0, 105.2},  {0.0, 0.0},
                                           {5.0, -103.5},     {10.0, -124.4}, {20.0, -150.2},
                                           {29.58, -158.389}, {30.0, -158.38}};
constexpr CurveAnchor splitterBPoints[] = {
    {-8.0, -115.78}, {-4.0, -98.66}, {0.0, 0.0}, {4.0, 93.4}, {10.0, 120.32}};
constexpr CurveAnchor powerTubePoints[] = {{-80.0, 489.83}, {-60.0, 485.42}, {-50.0, 469.27}, {-40.0, 420.42},
                                           {-30.0, 335.89}, {-20.0, 221.99}, {-10.0, 109.97}, {0.0, 50.99},
                                           {10.0, 30.97},   {20.0, 22.30},   {40.0, 14.38}};

constexpr CurveData curves[] = {
    {2501, -10.0f, 30.0f, 0.0f, 0.0410079956f, splitterAPoints},
    {2251, -8.0f, 10.0f, 0.0705718994f, 0.00762939453f, splitterBPoints},
    {3001, -80.0f, 40.0f, -0.0282287598f, -0.254821777f, powerTubePoints},
};

std::vector<float> sample(const CurveData& c)
{
    const std::vector<double> ys =
        monotoneCubic(c.anchors, uniformGrid(c.xMin, c.xMax, c.count), c.slopeBelow, c.slopeAbove);
    return {ys.begin(), ys.end()};
}

const std::vector<float>& values(PushPullCurve curve)
{
    static const std::vector<float> sampled[] = {sample(curves[0]), sample(curves[1]), sample(curves[2])};
    return sampled[int(curve)];
}

} // namespace

void loadPushPullCurve(TK::TransferCurveTable& table, PushPullCurve curve)
{
    const CurveData& c = curves[int(curve)];
    table.release();
    table.setTable(values(curve).data(), c.count, c.xMin, c.xMax, c.slopeBelow, c.slopeAbove);
}

} // namespace QN::ZRB::FX::VN3
