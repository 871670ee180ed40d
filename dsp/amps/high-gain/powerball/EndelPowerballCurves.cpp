#include "dsp/amps/high-gain/powerball/EndelPowerballCurves.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// Each stage falls through its known points and flattens to slope 0 at both ends of its range.
constexpr CurveAnchor stage1[] = {{-7, 142.566}, {-3, 104.534}, {-1, 38.3432},  {0, 0},
                                  {1, -40.3038}, {3, -122.612}, {5, -183.387}, {9, -208.742}};
constexpr CurveAnchor stage2[] = {{-7, 119.172}, {-3, 85.7192}, {-1, 31.1504},  {0, 0},
                                  {1, -32.6299}, {3, -100.596}, {7, -208.012}, {13, -230.388}};
constexpr CurveAnchor stage3[] = {{-7, 167.4295}, {-3, 112.706}, {-1, 40.6235},  {0, 0},
                                  {1, -42.8117},  {3, -133.12},  {5, -177.348}, {9, -184.7544}};
constexpr CurveAnchor stage4[] = {{-7, 119.18},  {-1, 31.1512},  {0, 0},       {1, -32.6299},
                                  {3, -100.596}, {7, -208.008}, {13, -230.3803}};
constexpr CurveAnchor stage5[] = {{-7, 126.4326}, {-3, 86.738},  {-1, 31.2529},  {0, 0},
                                  {1, -32.6528},  {3, -100.613}, {7, -213.221}, {13, -243.3452}};

// The power stage at 410 V and 405 V: its known points, and where it reaches its flat top (from a drive
// of about 1.2 up and about -1.3 down).
constexpr CurveAnchor power[] = {{-1.85, -33.61715}, {-1.35, -33.6}, {-1.0, -27.6184}, {-0.5, -14.5799},
                                 {0.0, -0.0711269},  {0.5, 16.4283}, {1.0, 30.8722},   {1.25, 33.6},
                                 {1.85, 33.61477}};

// The stage's headroom follows the screen node almost alone: +-27.5 at 335 V, +-39.7 at 475 V.
constexpr std::array<double, 2> headroomPowers{0.0, 1.04};

// The currents (amperes, drawn) at rest and at full drive on the three screen node voltages of the
// grid: the bias, and with it the current, rises steeply with the screen voltage.
struct DrawnCurrents
{
    std::array<double, 3> rest, full;
};
constexpr DrawnCurrents reservoirCurrent{{0.002, 0.0933, 0.267}, {0.30, 0.382, 0.451}};
constexpr DrawnCurrents screenCurrent{{0.0002, 0.00372, 0.0114}, {0.08, 0.1, 0.12}};

// A current grows from rest to full drive with the square of the output's swing over its headroom.
std::vector<float> drawnCurve(const std::vector<float>& output, const DrawnCurrents& current, int j)
{
    const double rest = output[output.size() / 2];
    const double headroom = std::max(std::fabs(output.front() - rest), std::fabs(output.back() - rest));
    std::vector<float> curve(output.size());
    for (size_t i = 0; i < output.size(); ++i)
    {
        const double swing = (output[i] - rest) / headroom;
        const double drawn = current.rest[size_t(j)] + (current.full[size_t(j)] - current.rest[size_t(j)]) * swing * swing;
        curve[i] = float(-drawn); // stored negative: the stage draws it
    }
    return curve;
}

PowerTubeCurves buildPowerTable()
{
    using C = EndelPowerballCurves;
    const PowerTubeCharacteristic tube{.driveLo = C::driveLo,
                                       .driveHi = C::driveHi,
                                       .output = {},
                                       .restCurrent1 = 0.0f,
                                       .restCurrent2 = 0.0f,
                                       .axis1 = C::reservoirAxis,
                                       .axis2 = C::screenAxis,
                                       .outputShape = power,
                                       .headroomPowers = headroomPowers};
    PowerTubeCurves curves = fitPowerTubeCurves(tube, C::powerPoints);
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
        {
            const size_t c = size_t(3 * j + k);
            curves.curves[1][c] = drawnCurve(curves.curves[0][c], reservoirCurrent, j);
            curves.curves[2][c] = drawnCurve(curves.curves[0][c], screenCurrent, j);
        }
    return curves;
}
} // namespace

const std::array<StoredCurve, 5> EndelPowerballCurves::stages{{{1201, -7.0f, 9.0f, 0.0f, 0.0f, stage1},
                                                              {1001, -7.0f, 13.0f, 0.0f, 0.0f, stage2},
                                                              {1201, -7.0f, 9.0f, 0.0f, 0.0f, stage3},
                                                              {1001, -7.0f, 13.0f, 0.0f, 0.0f, stage4},
                                                              {1001, -7.0f, 13.0f, 0.0f, 0.0f, stage5}}};

const StoredCurve EndelPowerballCurves::powerStage{powerPoints, driveLo, driveHi, 0.0f, 0.0f, power};

const PowerTubeCurves& EndelPowerballCurves::powerTable()
{
    static const PowerTubeCurves curves = buildPowerTable();
    return curves;
}

} // namespace QN::ZRB::FX::VN3
