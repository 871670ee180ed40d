/*
 * Holds the data of the three triode curves that RedPigKernel::buildTables loads into its tables,
 * each with its own anchor points.
 */
#include "dsp/amps/british-crunch/pushpull/RedPigCurves.h"

namespace QN::ZRB::FX::VN3::RedPigCurves
{
namespace
{
constexpr CurveAnchor brightPoints[] = {{-5.0, 65.49},  {-2.0, 40.61},  {-1.0, 21.27}, {0.0, 0.0},
                                        {1.0, -22.42},  {2.0, -45.59},  {4.0, -93.26}, {7.0, -133.53}};
constexpr CurveAnchor normalPoints[] = {{-5.0, 115.85}, {-2.0, 76.79},  {-1.0, 40.91}, {0.0, 0.0},
                                        {1.0, -43.65},  {2.0, -80.12},  {5.0, -90.71}};
constexpr CurveAnchor thirdPoints[] = {{-5.0, 78.56}, {-2.0, 59.97}, {-1.0, 36.17}, {0.0, 0.0},
                                       {1.0, -42.66}, {2.0, -57.87}};
} // namespace

// Count and range go together: 12 / 3000, 10 / 2500 and 7 / 1750 all give a spacing of 0.004, and
// each anchor list begins and ends on its curve's range.
const StoredCurve brightCurve{3001, -5.0f, 7.0f, -0.267028809f, -2.86483765f, brightPoints};
const StoredCurve normalCurve{2501, -5.0f, 5.0f, -0.259399414f, -2.46620178f, normalPoints};
const StoredCurve thirdCurve{1751, -5.0f, 2.0f, -0.0305175781f, 0.0f, thirdPoints};

} // namespace QN::ZRB::FX::VN3::RedPigCurves
