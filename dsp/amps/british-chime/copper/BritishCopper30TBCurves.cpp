/*
 * Supplies the fixed curve data that the kernel loads when it builds its tables. The three stage
 * curves are constants pinned to anchor points, while the sine period and the power-tube fit are
 * worked out on their first call and kept in function-local statics. Later calls return the same
 * object, so a reference to either stays good while the program runs.
 */
#include "dsp/amps/british-chime/copper/BritishCopper30TBCurves.h"

#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3::BritishCopper30TBCurves
{
namespace
{
constexpr CurveAnchor channelPoints[] = {{-3.0, 112.978}, {-1.5, 66.941},  {0.0, 0.0},
                                         {1.25, -55.408}, {2.5, -76.623},  {5.0, -79.557}};
constexpr CurveAnchor topBoostPoints[] = {{-4.0, 96.433}, {-2.0, 57.987},   {0.0, 0.0},
                                          {2.0, -62.342}, {4.0, -125.809}, {8.0, -182.177}};
constexpr CurveAnchor vibratoPoints[] = {{-4.0, 45.442}, {-2.0, 39.814},  {0.0, 0.0},
                                         {2.0, -42.453}, {4.0, -62.578}, {8.0, -64.530}};

// The output pair saturates near +-18 at the ends of the drive range; at rest it draws the currents whose
// scaled values are the supply's previous inputs (0.218882 and 0.0184124 A).
constexpr CurveAnchor powerShape[] = {{-2.0, -18.0}, {-1.0, -15.5}, {-0.5, -10.0}, {0.0, 0.0},
                                      {0.5, 10.0},   {1.0, 15.5},   {2.0, 18.0}};
// Dividing by the kernel's two current scales undoes them: 0.218882 / -6.954022 is about -0.0315,
// and the supply's scale turns that back into 0.218882. A change to a scale there has to be made
// here too.
constexpr float restCurrent1 = 0.218882f / -6.954022f, restCurrent2 = 0.0184124f / -7.643678f;
} // namespace

const StoredCurve channelStage{801, -3.0f, 5.0f, 0.0f, -0.5197613f, channelPoints};
const StoredCurve topBoostStage{1201, -4.0f, 8.0f, -0.00165795f, -0.90024793f, topBoostPoints};
const StoredCurve vibratoStage{1201, -4.0f, 8.0f, 0.0f, -0.1737011f, vibratoPoints};

const std::array<float, sinePoints>& sinePeriod()
{
    static const std::array<float, sinePoints> values = []
    {
        std::array<float, sinePoints> v{};
        // Dividing by 101, not 102, puts the last point at a full turn, so the period ends on the
        // value it starts from and wraps without a step.
        for (int i = 0; i < sinePoints; ++i)
            v[size_t(i)] = float(std::sin(2.0 * std::numbers::pi * i / (sinePoints - 1)));
        return v;
    }();
    return values;
}

const PowerTubeCurves& power()
{
    static const PowerTubeCurves curves = fitPowerTubeCurves(
        {.driveLo = driveLo,
         .driveHi = driveHi,
         .output = {-18.0f, -15.5f, 0.0f, 15.5f, 18.0f},
         .restCurrent1 = restCurrent1,
         .restCurrent2 = restCurrent2,
         .axis1 = powerAxis1,
         .axis2 = powerAxis2,
         .outputShape = powerShape},
        powerPoints);
    return curves;
}

} // namespace QN::ZRB::FX::VN3::BritishCopper30TBCurves
