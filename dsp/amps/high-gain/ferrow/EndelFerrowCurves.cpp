/*
 * Holds the anchor points of three transfer curves and the ranges over which two of them are
 * tabulated. EndelFerrowKernel loads curveA and curveB into lookup tables and hands the third to
 * its power stage as the shape of the middle curve.
 */
#include "dsp/amps/high-gain/ferrow/EndelFerrowCurves.h"

namespace QN::ZRB::FX::VN3::EndelFerrowCurves
{
namespace
{
// The points 0.01 either side of 0 carry each curve's slope there.
constexpr CurveAnchor pointsA[] = {
    {-1.106696, 0.8207}, {-0.8005, 0.74428}, {-0.4999, 0.4835},  {-0.1992, 0.19707}, {-0.01, 0.01},
    {0.0, 0.0},          {0.01, -0.01},      {0.1494, -0.15038}, {0.3505, -0.35517}, {0.4999, -0.50823},
    {0.9222, -0.90961},  {0.9997, -0.95183}, {1.844493, -1.0}};
constexpr CurveAnchor pointsB[] = {{-1.0, 0.863},    {-0.934, 0.866737}, {-0.8, 0.76927}, {-0.5, 0.49291},
                                   {-0.2, 0.19605},  {-0.01, 0.0099757}, {0.0, 0.0},      {0.01, -0.0099757},
                                   {0.15, -0.14548}, {0.35, -0.33925},   {0.5, -0.48081}, {0.912, -0.853151},
                                   {1.0, -0.8489}};
constexpr CurveAnchor powerMiddle[] = {{-3.0, -28.765},   {-1.5, -16.84}, {-1.0, -11.275}, {-0.5, -5.6096},
                                       {-0.01, -0.11268}, {0.0, 0.0},     {0.01, 0.11268}, {0.5, 5.6095},
                                       {1.0, 11.275},     {1.5, 16.84},   {3.0, 28.765}};
} // namespace

const StoredCurve curveA{1601, -1.106696f, 1.844493f, 0.0f, 0.0f, pointsA};
const StoredCurve curveB{1001, -1.0f, 1.0f, 0.0f, 0.0f, pointsB};

// Can be called while another file's globals are still being initialised, as powerNumbers in
// EndelFerrowKernel.cpp does, because the constexpr array behind the span exists before any code
// runs.
std::span<const CurveAnchor> powerMiddleCurve()
{
    return powerMiddle;
}

} // namespace QN::ZRB::FX::VN3::EndelFerrowCurves
