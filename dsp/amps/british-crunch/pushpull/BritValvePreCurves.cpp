#include "dsp/amps/british-crunch/pushpull/BritValvePreCurves.h"

namespace QN::ZRB::FX::VN3::BritValvePreCurves
{
namespace
{
// Each minimum is placed where the printed values around it put it: between 10 and 15 for the triodes,
// just past 5 for the post-clip curve.
constexpr CurveAnchor firstPoints[] = {{-4.0, 34.07}, {-2.0, 31.97}, {-1.0, 18.87},   {0.0, 0.0},
                                       {1.0, -20.8},  {2.0, -42.46}, {5.0, -96.19},   {10.0, -112.6},
                                       {12.0, -112.83}, {15.0, -112.2}};
constexpr CurveAnchor secondPoints[] = {{-4.0, 36.29}, {-2.0, 34.14}, {-1.0, 20.25},   {0.0, 0.0},
                                        {1.0, -22.38}, {2.0, -45.69}, {5.0, -98.79},   {10.0, -111.3},
                                        {12.0, -111.44}, {15.0, -110.7}};
constexpr CurveAnchor postClipPoints[] = {{-4.0, 90.19}, {-2.0, 76.64}, {-1.0, 42.04},  {0.0, 0.0},
                                          {1.0, -25.33}, {2.0, -31.1},  {5.0, -33.98}, {5.6, -34.01}, {10.0, -33.05},
                                          {15.0, -31.09}};
} // namespace

const StoredCurve firstCurve{1901, -4.0f, 15.0f, 0.0f, 0.304978073f, firstPoints};
const StoredCurve secondCurve{1901, -4.0f, 15.0f, 0.0f, 0.31403777f, secondPoints};
const StoredCurve postClipCurve{1901, -4.0f, 15.0f, -0.00915528182f, 0.429906547f, postClipPoints};

} // namespace QN::ZRB::FX::VN3::BritValvePreCurves
