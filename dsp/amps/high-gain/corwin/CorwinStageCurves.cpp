/*
 * Holds the anchor points of the five stage curves and, for each of three modes, a gain table and
 * its pole tables over the Gain knob. The curves share one input range and point count through
 * stage(), which adds the slopes for either side. modeTables() hands out a mode's tables as views,
 * the gain first and the poles after it. The arrays behind the views have static storage, so a
 * returned span stays valid for the life of the program.
 */
#include "dsp/amps/high-gain/corwin/CorwinStageCurves.h"

namespace QN::ZRB::FX::VN3::CorwinStageCurves
{
namespace
{
constexpr int stagePoints = 1301;
constexpr float stageLo = -6.0f, stageHi = 20.0f;

// The known points of each curve, its lowest point inside the range among them.
constexpr CurveAnchor firstPoints[] = {{-6, 128.6409}, {-2, 75.8502},   {-1, 39.8399},    {-0.5, 20.30901},
                                       {0, 0},         {0.5, -20.9659}, {1, -42.4824},    {2, -86.63738},
                                       {4, -144.7309}, {6, -154.3003},  {9.64, -156.295}, {10, -156.2861},
                                       {20, -153.1174}};
// This curve still falls at 20, so it has no turning point to list and one anchor fewer than the
// others. Like them it inverts and is lopsided: -6 gives about 54 and 6 about -98.
constexpr CurveAnchor secondPoints[] = {{-6, 54.33861}, {-2, 29.02101},   {-1, 14.9511},   {-0.5, 7.560608},
                                        {0, 0},         {0.5, -7.699203}, {1, -15.51399},  {2, -31.42599},
                                        {4, -64.0932},  {6, -97.5593},    {10, -165.8355}, {20, -214.3051}};
// The lowest point, at 17.72, needs its own anchor: a fit that stays monotone between anchors
// would otherwise fall straight from 10 to 20 and lose the small rise at the end.
constexpr CurveAnchor thirdPoints[] = {{-6, 63.02039}, {-2, 43.95209},   {-1, 23.45859},  {-0.5, 11.98529},
                                       {0, 0},         {0.5, -12.36171}, {1, -25.0038},   {2, -50.8609},
                                       {4, -100.725},  {6, -143.1765},   {10, -183.7434}, {17.72, -188.4673},
                                       {20, -188.349}};
constexpr CurveAnchor fourthPoints[] = {{-6, 69.66489}, {-2, 45.93201},  {-1, 24.2581},   {-0.5, 12.3629},
                                        {0, 0},         {0.5, -12.7247}, {1, -25.73489},  {2, -52.3884},
                                        {4, -107.0292}, {6, -148.0036},  {10, -178.2637}, {14.46, -180.5753},
                                        {20, -179.4879}};
constexpr CurveAnchor channel2Points[] = {
    {-6, 78.0325},   {-2, 46.71399},     {-1, 24.4314},  {-0.5, 12.41919}, {0, 0},
    {0.5, -12.7439}, {1, -25.7511},      {2, -52.37151}, {4, -107.0668},   {6, -153.0976},
    {10, -196.8468}, {15.52, -201.1517}, {20, -200.4035}};

// Being constexpr, it lets the curves below be initialized before any code runs, so other static
// initializers can read them.
constexpr StoredCurve stage(std::span<const CurveAnchor> points, float slopeBelow, float slopeAbove)
{
    return {stagePoints, stageLo, stageHi, slopeBelow, slopeAbove, points};
}

// Gain tables at their known Gain positions, the turning point of those that fall and rise again.
constexpr CurveAnchor mode0Gain[] = {{0.001, 7.909235e-06}, {0.1, 34.61487},  {0.25, 646.3445},
                                     {0.5, 3336.722},       {0.75, 6803.068}, {0.9, 13713.62},
                                     {1, 72648.71}};
// Flat at the low end, where the first two anchors are equal, then falling all the way to 1. Equal
// neighbours keep a shape-preserving fit level there.
constexpr CurveAnchor mode0Pole1[] = {{0.001, 3379.965}, {0.1, 3379.965}, {0.25, 3379.898}, {0.5, 3372.792},
                                      {0.75, 3249.924},  {0.9, 2883.585}, {1, 2448.438}};
constexpr CurveAnchor mode0Pole2[] = {{0.001, 7911.214}, {0.1, 7911.211}, {0.25, 7910.107}, {0.5, 7783.976},
                                      {0.75, 6299.122},  {0.9, 5093.051}, {1, 4699.496}};
// Turns at 0.671: it falls to 14903 and climbs again to 23985.97 at full Gain. Without that anchor
// the fit's lowest value would be the 15399.7 at 0.75.
constexpr CurveAnchor mode0Pole3[] = {{0.001, 18453.3}, {0.1, 18441.43}, {0.25, 18205.68}, {0.5, 16266.63},
                                      {0.671, 14903.0}, {0.75, 15399.7}, {0.9, 19753.05},  {1, 23985.97}};
constexpr CurveAnchor mode0Pole4[] = {{0.001, 109988.4}, {0.1, 109369.8}, {0.25, 98583.04}, {0.5, 57972.84},
                                      {0.75, 41566.76},  {0.77, 41470.1}, {0.9, 49605.17},  {1, 194371.4}};
// The values grow more than a millionfold between 0.001 and 0.1, so the first interval depends
// heavily on the way it is interpolated. The knob axis starts at 0.001, not 0, in this and the
// other mode tables.
constexpr CurveAnchor mode1Gain[] = {{0.001, 1.985919e-06}, {0.1, 8.718582},  {0.25, 172.1701},
                                     {0.5, 1125.448},       {0.75, 2304.619}, {0.9, 3208.846},
                                     {1, 4248.373}};
constexpr CurveAnchor mode1Pole1[] = {{0.001, 5157.147}, {0.1, 5157.147}, {0.25, 5157.121}, {0.5, 5154.312},
                                      {0.75, 5101.349},  {0.9, 4930.501}, {1, 4710.521}};
// The turn comes late, at 0.968, and is shallow: 9223.7 against 9305.743 at 1.
constexpr CurveAnchor mode1Pole2[] = {{0.001, 36675.59}, {0.1, 36559.82}, {0.25, 34400.51}, {0.5, 22488.43},
                                      {0.75, 12090.06},  {0.9, 9510.576}, {0.968, 9223.7},  {1, 9305.743}};
constexpr CurveAnchor mode2Gain[] = {{0.001, 3.971837e-06}, {0.1, 17.43718},  {0.25, 344.4474},
                                     {0.5, 2297.675},       {0.75, 5489.321}, {0.9, 10860.18},
                                     {1, 36709.27}};
constexpr CurveAnchor mode2Pole1[] = {{0.001, 5626.445}, {0.1, 5626.445}, {0.25, 5626.329}, {0.5, 5613.622},
                                      {0.75, 5404.729},  {0.9, 4998.45},  {1, 4710.669}};
// Starts from the same value as mode1Pole2 but turns earlier, at 0.787, and ends at 44386.01, far
// above the 9305.743 reached there.
constexpr CurveAnchor mode2Pole2[] = {{0.001, 36675.59}, {0.1, 36559.85},  {0.25, 34411.8}, {0.5, 22998.36},
                                      {0.75, 14854.06},  {0.787, 14675.5}, {0.9, 17425.78}, {1, 44386.01}};
} // namespace

const StoredCurve first = stage(firstPoints, -0.07476814f, 0.43195689f);
// The upper slope is negative here alone, in line with a curve still falling at 20; the other four
// have passed their lowest point and take a positive one.
const StoredCurve second = stage(secondPoints, -0.07476814f, -0.05254625f);
const StoredCurve third = stage(thirdPoints, -0.004577641f, 0.09598512f);
const StoredCurve fourth = stage(fourthPoints, -0.004577641f, 0.3174709f);
const StoredCurve channel2 = stage(channel2Points, -0.035095248f, 0.27951553f);

// Mode 0 has four poles where the other two modes have two, so a reader has to go by the size of
// the span and not by a fixed count.
const std::array<std::span<const CurveAnchor>, 5> mode0Tables{mode0Gain, mode0Pole1, mode0Pole2, mode0Pole3,
                                                              mode0Pole4};
const std::array<std::span<const CurveAnchor>, 3> mode1Tables{mode1Gain, mode1Pole1, mode1Pole2};
const std::array<std::span<const CurveAnchor>, 3> mode2Tables{mode2Gain, mode2Pole1, mode2Pole2};

// A mode other than 0 or 1 gets the tables of mode 2, the same fallback as the drive-mode branch
// of CorwinFourStageChannel::process().
std::span<const std::span<const CurveAnchor>> modeTables(int mode)
{
    if (mode == 0) return mode0Tables;
    // Both spans carry the fixed length 3 in their type, which lets the conditional compile; if
    // one of the tables grew, the two would need separate returns, as mode 0 has.
    return mode == 1 ? std::span(mode1Tables) : std::span(mode2Tables);
}

} // namespace QN::ZRB::FX::VN3::CorwinStageCurves
