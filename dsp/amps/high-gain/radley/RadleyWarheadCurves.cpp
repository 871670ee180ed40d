#include "dsp/amps/high-gain/radley/RadleyWarheadCurves.h"

#include "dsp/blocks/filters/TransferCurveTable.h"

namespace QN::ZRB::FX::VN3::RadleyWarheadCurves
{
namespace
{
// An asymmetric soft clipper whose negative end sags to its lowest value just inside the range.
constexpr CurveAnchor stage1[] = {{-4.5, -12.0331}, {-4.374, -12.0337}, {-2.25, -10.4399}, {-1.125, -5.06674},
                                  {0.0, 0.0},       {1.125, 4.74126},   {2.25, 6.5748},    {4.5, 6.6668}};
constexpr CurveAnchor stage2[] = {{-0.998, -8.79915}, {-0.498, -8.69907}, {-0.248, -8.52997}, {0.0, 0.0},
                                  {0.252, 6.81163},   {0.502, 8.95039},   {1.002, 9.6699}};
// Below its minimum the grid is driven positive and the stage folds back up.
constexpr CurveAnchor stage3[] = {{-0.7984, 1.10283}, {-0.4144, 0.21708}, {-0.2224, -1.26623},
                                  {-0.056, -3.01808}, {0.0, 0.0},         {0.2016, 10.2035},
                                  {0.4016, 14.5427},  {0.8016, 14.6969}};
constexpr CurveAnchor stage4[] = {{-0.79341, -6.00047}, {-0.39591, -5.92676}, {-0.19716, -5.81615},
                                  {0.0, 0.0},           {0.20034, 10.5808},   {0.39909, 15.0315},
                                  {0.79659, 15.1112}};
} // namespace

const std::array<StageCurve, 4> stages{{
    {{1001, -4.5f, 4.5f, 0.0f, 0.0f, stage1}, 4, 4.2353},
    {{1001, -0.998f, 1.002f, 0.0f, 0.0f, stage2}, 3, 46.3},
    {{1001, -0.7984f, 0.8016f, 0.0f, 0.0f, stage3}, 4, 67.6},
    {{1001, -0.79341f, 0.79659f, 0.0f, 0.0f, stage4}, 3, 67.7},
}};

void loadStageCurve(TK::TransferCurveTable& table, const StageCurve& stage)
{
    loadStoredCurve(table, stage.curve, stage.restAnchor, stage.restSlope);
}

} // namespace QN::ZRB::FX::VN3::RadleyWarheadCurves
