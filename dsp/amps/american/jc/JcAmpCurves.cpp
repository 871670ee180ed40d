/*
 * Keeps the points of three gain curves as constant data and turns such a description into a
 * uniform lookup table. The points become anchors of a cubic, which is evaluated on an even grid
 * in double precision and stored as floats.
 */
#include "dsp/amps/american/jc/JcAmpCurves.h"

#include "dsp/blocks/filters/MonotoneCurve.h"

#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
using Point = JcCurveShape::Point;

constexpr Point preampPoints[] = {{-2.0, 14.154}, {-0.9, 9.2977},  {-0.35, 3.691}, {0.0, 0.0},
                                  {0.2, -2.1355}, {0.75, -8.0789}, {1.3, -9.7505}, {2.4, -9.5221}};
constexpr Point secondPoints[] = {{-1.2, 8.7125}, {-0.5, 5.0153},  {-0.15, 1.5385}, {0.0, 0.0},
                                  {0.2, -2.0807}, {0.55, -2.7612}, {1.6, -2.514}};
constexpr Point powerPoints[] = {{-11.0, -4.7271}, {-7.5, -4.6885}, {-5.75, -3.8624}, {-4.0, -2.706},
                                 {-0.5, -0.34006}, {0.0, 0.0},      {1.25, 0.85134},  {3.0, 1.6801}};
} // namespace

// The first and last points of a list sit on xMin and xMax, so the grid stays between the anchors
// and nothing is extrapolated.
const JcCurveShape jcPreampCurve{881, -2.0f, 2.4f, 0.45700118f, -10.635, preampPoints};
const JcCurveShape jcSecondStageCurve{1121, -1.2f, 1.6f, 0.9183673f, -10.326, secondPoints};
const JcCurveShape jcPowerCurve{1121, -11.0f, 3.0f, 0.0039959564f, 0.680, powerPoints};

void buildJcCurve(TK::TransferCurveTable& table, const JcCurveShape& shape)
{
    // One grid step either side of 0 on the line of the slope at 0 pins that slope in the table.
    const double step = double(shape.xMax - shape.xMin) / double(shape.points - 1);
    std::vector<CurveAnchor> anchors;
    for (const Point& p : shape.telling)
    {
        // The order of the pushes keeps the anchors ascending in x. The preamp curve has a step of
        // 4.4 / 880 = 0.005, so its two extra anchors are (-0.005, 0.053175) and (0.005,
        // -0.053175).
        if (p.x == 0.0) anchors.push_back({-step, -step * shape.slopeAtZero});
        anchors.push_back({p.x, p.y});
        if (p.x == 0.0) anchors.push_back({step, step * shape.slopeAtZero});
    }
    const std::vector<double> xs = uniformGrid(shape.xMin, shape.xMax, shape.points);
    const std::vector<double> ys = monotoneCubic(anchors, xs);
    std::vector<float> values(ys.begin(), ys.end());
    table.release();
    table.setTable(values.data(), shape.points, shape.xMin, shape.xMax, 0.0f, shape.slopeAbove);
}

} // namespace QN::ZRB::FX::VN3
