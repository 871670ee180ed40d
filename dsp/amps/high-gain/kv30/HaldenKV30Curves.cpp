/*
 * Stores a set of measured-looking curves as sparse anchors and turns the port-current ones into
 * evenly spaced lookup tables. Both loadPortCurrentCurve overloads take their values from
 * portCurrentValues, which interpolates each side of a sudden drop separately, and differ only in
 * the table type they fill. The remaining curves are plain StoredCurve data with no drop to mark.
 */
#include "dsp/amps/high-gain/kv30/HaldenKV30Curves.h"

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace QN::ZRB::FX::VN3
{

namespace
{
std::vector<float> portCurrentValues(const PortCurrentCurve& curve)
{
    const std::vector<double> xs = uniformGrid(curve.xMin, curve.xMax, curve.count);
    // An anchor exactly at stepAfter goes to the lower side. With noStep nothing lies above
    // infinity, so all anchors end up in below and above stays empty.
    const auto split = std::find_if(curve.anchors.begin(), curve.anchors.end(),
                                    [&curve](const CurveAnchor& a) { return a.x > curve.stepAfter; });
    const std::span<const CurveAnchor> below(curve.anchors.begin(), split), above(split, curve.anchors.end());
    std::vector<float> values(xs.size());
    const auto fill = [&](std::span<const CurveAnchor> side, auto inSide)
    {
        if (side.empty()) return;
        // The cubic is evaluated over the whole grid, but only the points on its own side are
        // kept. One cubic through all anchors would bend around the drop instead of keeping it
        // sharp.
        const std::vector<double> ys = monotoneCubic(side, xs);
        for (size_t k = 0; k < xs.size(); ++k)
            if (inSide(xs[k])) values[k] = float(ys[k]);
    };
    // The 1e-9 absorbs rounding in the grid. In volumeGrid the step is 6 / 500 = 0.012, so point
    // 331 falls on 1.972 and has to count as below even if it comes out a hair higher. Both tests
    // use the same limit, so each point belongs to exactly one side.
    fill(below, [&curve](double x) { return x <= curve.stepAfter + 1e-9; });
    fill(above, [&curve](double x) { return x > curve.stepAfter + 1e-9; });
    return values;
}
} // namespace

void loadPortCurrentCurve(TK::BreakpointTable& table, const PortCurrentCurve& curve)
{
    const std::vector<float> values = portCurrentValues(curve);
    // The old contents are dropped before the new values go in, so a table can be loaded again
    // with another curve.
    table.release();
    table.setUniformValues(values.data(), curve.count, curve.xMin, curve.xMax, curve.slopeBelow,
                           curve.slopeAbove);
}

void loadPortCurrentCurve(TK::TransferCurveTable& table, const PortCurrentCurve& curve)
{
    const std::vector<float> values = portCurrentValues(curve);
    table.release();
    table.setTable(values.data(), curve.count, curve.xMin, curve.xMax, curve.slopeBelow, curve.slopeAbove);
}

namespace HaldenKV30Curves
{
namespace
{
constexpr double noStep = std::numeric_limits<double>::infinity();

constexpr CurveAnchor t1[] = {{-4, 2.215095e-6}, {-3.008, 2.215095e-6}, {-2, 1.96878e-4},
                              {-1, 4.14083e-4},  {0, 6.3711e-4},        {1, 8.579e-4},
                              {2, 9.86876e-4},   {3, 9.97798e-4},       {4, 9.996543e-4}};
// The value falls from 9.731e-7 at 1.972 to 3.464e-9 at 1.984, which are neighbouring grid points
// of volumeGrid, so the drop takes a single grid interval.
constexpr CurveAnchor t2[] = {{-2, -1.795661e-9}, {-0.5, 4.16807e-8}, {1, 1.48802e-7},     {1.972, 9.731e-7},
                              {1.984, 3.464e-9},  {2.5, 1.52574e-6},  {3.244, 5.94437e-6}, {4, 1.353190e-5}};
constexpr CurveAnchor t3[] = {{-3, 9.79503e-7},    {-1.625, 2.53154e-4}, {-0.25, 6.42656e-4},
                              {1.125, 1.05631e-3}, {2.5, 1.47523e-3},    {3.875, 1.82073e-3},
                              {5.25, 1.90608e-3},  {8, 1.923041e-3}};
constexpr CurveAnchor t6[] = {
    {-3, -2.77839e-8}, {-1.625, 8.10576e-9}, {-0.25, 5.24571e-8}, {1.125, 1.69347e-7}, {1.9775, 9.98484e-7},
    {1.983, 2.286e-9}, {2.5, 1.51934e-6},    {3.875, 1.19333e-5}, {5.25, 3.57013e-5},  {8, 1.10119e-4}};
constexpr CurveAnchor t7[] = {{0, 9.97617e-9},  {3.75, 8.5619e-8},  {6.96, 9.69844e-7},
                              {6.99, 5.577e-9}, {7.5, 5.48708e-7},  {11.25, 1.68111e-5},
                              {15, 9.44781e-5}, {22.5, 3.52905e-4}, {30, 6.84854e-4}};
constexpr CurveAnchor t7hi2[] = {{-30, -5.96711e-7}, {-15, -2.93431e-7}, {0, 2.11721e-8},
                                 {4.74, 9.25445e-7}, {4.77, 2.871e-9},   {7.5, 1.05848e-5},
                                 {15, 2.02105e-4},   {22.5, 5.19282e-4}, {30, 9.07851e-4}};
constexpr CurveAnchor a[] = {{-4, 66.0252},     {-2.375, 54.831},  {-0.75, 18.0993},
                             {0.875, -21.6045}, {2.5, -62.5913},   {4.125, -103.666},
                             {5.75, -138.84},   {7.375, -148.587}, {9, -149.885}};
// The last two anchors rise slightly, from -161.437 to -161.414, and hiTriode's slope above the
// range is positive to match; the other triode curves go on falling.
constexpr CurveAnchor b[] = {{-4, 52.5379},     {-1.625, 30.2574},  {0.75, -14.588},
                             {3.125, -61.55},   {5.5, -109.083},    {7.875, -151.053},
                             {10.25, -160.635}, {13.955, -161.437}, {15, -161.414}};
constexpr CurveAnchor c[] = {{-3.2, 80.4985},   {-1.925, 55.5589}, {-0.65, 19.3213},
                             {0.625, -19.2707}, {1.9, -58.996},    {3.175, -98.3027},
                             {4.45, -128.391},  {5.725, -135.513}, {7, -136.83}};
constexpr CurveAnchor d[] = {{-3, 63.1484},     {-1.625, 41.6234}, {-0.25, 4.12848},
                             {1.125, -36.0345}, {2.5, -77.8765},   {3.875, -112.458},
                             {5.25, -121.049},  {6.625, -122.353}, {8, -122.749}};
constexpr CurveAnchor power[] = {{-1.106696, 0.8207}, {-0.7378, 0.6937}, {-0.3689, 0.3608}, {0, 0},
                                 {0.3689, -0.3741},   {0.7378, -0.7481}, {1.1067, -0.9787}, {1.4756, -0.9971},
                                 {1.844493, -1.0}};
} // namespace

// Each entry gives the point count, the range, the slopes below and above it, the anchors and the
// last x before the drop. The first and last anchors sit on the range ends, so a new range needs
// new end anchors.
const PortCurrentCurve firstStage{1001, -4, 4, 0, 5.7684316e-11f, t1, noStep};
const PortCurrentCurve volumeGrid{501, -2, 4, 3.423352e-12f, 1.8724482e-9f, t2, 1.972};
const PortCurrentCurve secondStage{1001, -3, 8, 0, 1.9701055e-10f, t3, noStep};
// The drop must stay on a grid point: here the step is 11 / 2000 = 0.0055, point 905 is 1.9775 and
// point 906 is 1.983, the first anchor above. Another count or range would move the grid off both
// anchors.
const PortCurrentCurve channel2Grid{2001, -3, 8, 9.195776e-13f, 9.587064e-10f, t6, 1.9775};
const PortCurrentCurve hiGrid{1001, 0, 30, 1.1990409e-11f, 4.3080064e-8f, t7, 6.96};
// Twice the range of hiGrid with twice the intervals, so both keep a step of 0.03; the drop lies
// between points 1158 (4.74) and 1159 (4.77).
const PortCurrentCurve hi2Grid{2001, -30, 30, 1.8091036e-11f, 5.0048115e-8f, t7hi2, 4.74};
const StoredCurve firstTriode{1001, -4, 9, 0, -6.1035156e-5f, a};
const StoredCurve hiTriode{1001, -4, 15, 0, 1.4191741e-5f, b};
const StoredCurve hiBoostTriode{2041, -3.2f, 7, 0, -1.3497413e-5f, c};
const StoredCurve lastTriode{2001, -3, 8, 0, -5.0748245e-6f, d};
const StoredCurve powerCurve{1601, -1.106696f, 1.844493f, -0.0f, -0.0f, power};
} // namespace HaldenKV30Curves

} // namespace QN::ZRB::FX::VN3
