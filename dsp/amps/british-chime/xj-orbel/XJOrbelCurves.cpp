#include "dsp/amps/british-chime/xj-orbel/XJOrbelCurves.h"

namespace QN::ZRB::FX::VN3::XJOrbelCurves
{
namespace
{
// Each preamp curve leaves -0.5 along its end slope and levels out at its minimum at -0.3.
constexpr CurveAnchor fullBatteryPoints[] = {
    {-0.5, -7.8961}, {-0.3, -7.9273}, {0.0, -5.7893}, {0.45, -1.09}, {0.5, -1.1041}};
constexpr CurveAnchor flatBatteryPoints[] = {
    {-0.5, -5.5803}, {-0.3, -5.5982}, {0.0, -4.4825}, {0.48, -1.327}, {0.5, -1.3317}};
// The output stage's point at -0.79478 (the splitter's rest output at a full battery) is where the
// output network's stated rest puts it.
constexpr CurveAnchor outputPoints[] = {{-2.291773, -0.3366}, {-1.0, -0.2485},      {-0.9, -0.34},
                                        {-0.8, -2.315},       {-0.79478, -2.54202}, {-0.7, -7.441},
                                        {-0.6, -8.991},       {-0.5, -9.0},         {1.197112, -9.0}};
} // namespace

const StoredCurve fullBattery{1000, -0.5f, 0.5f, -0.31196317f, -0.05459836f, fullBatteryPoints};
const StoredCurve flatBattery{1001, -0.5f, 0.5f, -0.17851697f, -0.4902951f, flatBatteryPoints};
const StoredCurve output{1000, -2.291773f, 1.197112f, 0.09488847f, -0.003243306f, outputPoints};

} // namespace QN::ZRB::FX::VN3::XJOrbelCurves
