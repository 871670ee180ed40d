/*
 * Compares the stage curves, gain tables and power stage table of a prepared amp with fixed
 * reference numbers, without playing any audio. The stage and power tests only look values up,
 * while the gain tests first set a Gain and then read the values it produces. Within a test one
 * amp serves all cases, so the last Gain set stays in force until the next call, and a read placed
 * before its setGain would see the previous case.
 */
#include "dsp/amps/high-gain/corwin/CorwinPowerCurves.h"
#include "dsp/amps/high-gain/corwin/CorwinStageCurves.h"
#include "dsp/amps/high-gain/corwin/CorwinV3MKernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <numbers>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float fs = 48000.0f;

// The tests read tables from the kernel this returns, so it is prepared here first. A const
// unique_ptr to it still allows setGain, since only the pointer is const.
std::unique_ptr<CorwinV3MKernel> makeAmp()
{
    auto amp = std::make_unique<CorwinV3MKernel>();
    amp->prepare({.sampleRate = fs, .maximumBlockSize = 64, .oversampling = true, .fullQuality = true});
    return amp;
}

struct StagePoint
{
    double x, y;
};

struct StageCase
{
    const char* name;
    int curve; // the four-stage channels' curves 0 to 3, the two-stage channel's own 4
    // Rise per unit of x on the straight lines outside the range. A negative slopeBelow means the
    // curve keeps climbing to the left of -6.
    float slopeBelow, slopeAbove;
    StagePoint points[11];
    // For the second curve this is the end point x = 20 itself, as that curve is still falling
    // there; the others turn before the end.
    StagePoint lowest;  // its lowest value inside the range
    double slopeAtZero; // "about"
};

// The result refers to a table inside the kernel, so the kernel must outlive it. The index is not
// checked and must be 0 to 4.
const QN::ZRB::TK::TransferCurveTable& stageCurve(const CorwinV3MKernel& k, int curve)
{
    const CorwinFourStageCurves& c = k.stageCurves();
    // The order here is what gives StageCase::curve its meaning; moving an entry would test a
    // curve against another one's numbers.
    const QN::ZRB::TK::TransferCurveTable* curves[] = {&c.first, &c.second.table, &c.third.table,
                                                       &c.fourth.table, &k.twoStageChannel().stageCurve()};
    return *curves[curve];
}

// clang-format off
const StageCase stageCases[] = {
    {"first", 0, -0.07476814f, 0.43195689f,
     {{-6, 128.6409}, {-2, 75.8502}, {-1, 39.8399}, {-0.5, 20.30901}, {0.5, -20.9659}, {1, -42.4824}, {2, -86.63738},
      {4, -144.7309}, {6, -154.3003}, {10, -156.2861}, {20, -153.1174}},
     {9.64, -156.295}, -41.3},
    {"second", 1, -0.07476814f, -0.05254625f,
     {{-6, 54.33861}, {-2, 29.02101}, {-1, 14.9511}, {-0.5, 7.560608}, {0.5, -7.699203}, {1, -15.51399},
      {2, -31.42599}, {4, -64.0932}, {6, -97.5593}, {10, -165.8355}, {20, -214.3051}},
     {20, -214.3051}, -15.3},
    {"third", 2, -0.004577641f, 0.09598512f,
     {{-6, 63.02039}, {-2, 43.95209}, {-1, 23.45859}, {-0.5, 11.98529}, {0.5, -12.36171}, {1, -25.0038},
      {2, -50.8609}, {4, -100.725}, {6, -143.1765}, {10, -183.7434}, {20, -188.349}},
     {17.72, -188.4673}, -24.4},
    {"fourth", 3, -0.004577641f, 0.3174709f,
     {{-6, 69.66489}, {-2, 45.93201}, {-1, 24.2581}, {-0.5, 12.3629}, {0.5, -12.7247}, {1, -25.73489},
      {2, -52.3884}, {4, -107.0292}, {6, -148.0036}, {10, -178.2637}, {20, -179.4879}},
     {14.46, -180.5753}, -25.1},
    {"channel 2", 4, -0.035095248f, 0.27951553f,
     {{-6, 78.0325}, {-2, 46.71399}, {-1, 24.4314}, {-0.5, 12.41919}, {0.5, -12.7439}, {1, -25.7511},
      {2, -52.37151}, {4, -107.0668}, {6, -153.0976}, {10, -196.8468}, {20, -200.4035}},
     {15.52, -201.1517}, -25.2},
};
// clang-format on

// Every stage curve: 1301 points over [-6, 20], its end slopes, its known points, 0 at 0 with about its
// slope there, its lowest point and its highest at -6, and straight lines beyond the range.
TEST(CorwinStageCurves, PassTheirPointsSlopesAndExtremes)
{
    const auto amp = makeAmp();
    for (const StageCase& c : stageCases)
    {
        SCOPED_TRACE(c.name);
        const auto& t = stageCurve(*amp, c.curve);
        // 1301 points make 1300 steps over 26 units, so neighbours lie 0.02 apart; the slope and
        // the search for the lowest point below rely on that spacing.
        EXPECT_EQ(t.count, 1301);
        EXPECT_FLOAT_EQ(t.xMin, -6.0f);
        EXPECT_FLOAT_EQ(t.xMax, 20.0f);
        EXPECT_FLOAT_EQ(t.slopeBelow, c.slopeBelow);
        EXPECT_FLOAT_EQ(t.slopeAbove, c.slopeAbove);
        // The tolerance is relative: 128.6409 at x = -6 on the first curve may be off by about
        // 0.013.
        for (const StagePoint& p : c.points)
            EXPECT_NEAR(t.lookup(float(p.x)), p.y, 1e-4 * std::abs(p.y)) << "at " << p.x;
        EXPECT_NEAR(t.lookup(0.0f), 0.0f, 1e-5f);
        // A central difference over the grid points on either side of 0. For the first curve's
        // -41.3 the 5 % allowance is about 2.07.
        const double slope = (t.lookup(0.02f) - t.lookup(-0.02f)) / 0.04;
        EXPECT_NEAR(slope, c.slopeAtZero, 0.05 * std::abs(c.slopeAtZero));
        // The search reads the stored points, not lookup, so lowestX is always a grid position.
        // The first curve's 9.64 is index 782, from (9.64 + 6) / 0.02.
        float lowest = t.table[0], lowestX = -6.0f, highest = t.table[0];
        for (int i = 0; i < t.count; ++i)
        {
            // The comma keeps both assignments under the one if, so the value and its position
            // change together; on a tie the first point stays.
            if (t.table[size_t(i)] < lowest) lowest = t.table[size_t(i)], lowestX = -6.0f + 0.02f * float(i);
            highest = std::max(highest, t.table[size_t(i)]);
        }
        EXPECT_NEAR(lowest, c.lowest.y, 1e-4 * std::abs(c.lowest.y));
        // Just over one grid step, so the lowest point may land on a neighbouring entry.
        EXPECT_NEAR(lowestX, c.lowest.x, 0.021);
        EXPECT_EQ(highest, t.table[0]);
        // Two units left of the range, hence minus twice the slope: the first curve gives 128.6409
        // + 0.1495, about 128.79. The next check goes five units to the right in the same way.
        EXPECT_NEAR(t.lookup(-8.0f), t.lookup(-6.0f) - 2.0f * c.slopeBelow, 1e-3f);
        EXPECT_NEAR(t.lookup(25.0f), t.lookup(20.0f) + 5.0f * c.slopeAbove, 1e-3f);
    }
}

// The eleven gain tables at their known Gain positions, held outside [0.001, 1].
TEST(CorwinGainTables, PassTheirKnownValues)
{
    constexpr float gains[] = {0.001f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f};
    struct Case
    {
        int mode, entry;
        // One value for each entry of gains, in the same order.
        double values[7];
    };
    // Mode 0 has five tables and modes 1 and 2 have three each, eleven in all.
    const Case cases[] = {
        {0, 0, {7.909235e-06, 34.61487, 646.3445, 3336.722, 6803.068, 13713.62, 72648.71}},
        {0, 1, {3379.965, 3379.965, 3379.898, 3372.792, 3249.924, 2883.585, 2448.438}},
        {0, 2, {7911.214, 7911.211, 7910.107, 7783.976, 6299.122, 5093.051, 4699.496}},
        {0, 3, {18453.3, 18441.43, 18205.68, 16266.63, 15399.7, 19753.05, 23985.97}},
        {0, 4, {109988.4, 109369.8, 98583.04, 57972.84, 41566.76, 49605.17, 194371.4}},
        {1, 0, {1.985919e-06, 8.718582, 172.1701, 1125.448, 2304.619, 3208.846, 4248.373}},
        {1, 1, {5157.147, 5157.147, 5157.121, 5154.312, 5101.349, 4930.501, 4710.521}},
        {1, 2, {36675.59, 36559.82, 34400.51, 22488.43, 12090.06, 9510.576, 9305.743}},
        {2, 0, {3.971837e-06, 17.43718, 344.4474, 2297.675, 5489.321, 10860.18, 36709.27}},
        {2, 1, {5626.445, 5626.445, 5626.329, 5613.622, 5404.729, 4998.45, 4710.669}},
        {2, 2, {36675.59, 36559.85, 34411.8, 22998.36, 14854.06, 17425.78, 44386.01}},
    };
    const auto amp = makeAmp();
    for (const Case& c : cases)
        for (size_t g = 0; g < 7; ++g)
        {
            // The setting must precede the read, because modeValues takes no Gain of its own. The
            // tolerance is 0.2 % of each value, since one fixed bound could not suit both 7.9e-06
            // and 194371.4.
            amp->setGain<2>(gains[g]);
            EXPECT_NEAR(amp->twoStageChannel().modeValues(c.mode)[size_t(c.entry)], c.values[g],
                        2e-3 * c.values[g])
                << "mode " << c.mode << " table " << c.entry << " at Gain " << gains[g];
        }
    // Gain 0 is held at 0.001, where table 0 reads about 7.9e-06, 2.0e-06 and 4.0e-06 in the three
    // modes, all under the bound.
    amp->setGain<2>(0.0f);
    for (int mode = 0; mode < 3; ++mode)
        EXPECT_LT(amp->twoStageChannel().modeValues(mode)[0], 1e-5f)
            << "Gain 0 leaves the channel nearly silent";
    amp->setGain<2>(2.0f);
    EXPECT_NEAR(amp->twoStageChannel().modeValues(0)[0], 72648.71, 0.1);
}

// The turning points of the pole tables that fall and rise again.
TEST(CorwinGainTables, TurnWhereTheyAreKnownTo)
{
    struct Case
    {
        int mode, entry;
        double gain, lowest;
    };
    const Case cases[] = {
        {0, 3, 0.671, 14903.0}, {0, 4, 0.770, 41470.1}, {2, 2, 0.787, 14675.5}, {1, 2, 0.968, 9223.7}};
    const auto amp = makeAmp();
    for (const Case& c : cases)
    {
        double lowest = 1e30, at = 0.0;
        // Steps of 0.001 over the whole Gain range; the turning point may be found up to two steps
        // away from the stated one.
        for (int i = 0; i <= 1000; ++i)
        {
            amp->setGain<2>(0.001f * float(i));
            const double v = amp->twoStageChannel().modeValues(c.mode)[size_t(c.entry)];
            if (v < lowest) lowest = v, at = 0.001 * i;
        }
        EXPECT_NEAR(at, c.gain, 0.002) << "mode " << c.mode << " table " << c.entry;
        EXPECT_NEAR(lowest, c.lowest, 2e-3 * c.lowest);
    }
}

// The drive-mode network's level (continuous time) from the tables, against the printed levels.
TEST(CorwinGainTables, GiveTheDriveModeLevels)
{
    constexpr double hz[] = {100, 300, 1000, 3000, 5000};
    constexpr float gains[] = {0.1f, 0.25f, 0.5f, 0.75f, 1.0f};
    // Indexed by Gain, then mode, then frequency, in dB.
    constexpr double levels[5][3][5] = {
        {{-87.5, -81.1, -71.6, -68.8, -69.4},
         {-75.4, -77.6, -74.5, -73.8, -75.0},
         {-70.4, -72.3, -68.8, -67.8, -69.0}},
        {{-61.0, -54.7, -45.2, -42.5, -43.1},
         {-49.0, -51.2, -48.1, -47.4, -48.8},
         {-43.9, -45.9, -42.4, -41.5, -42.8}},
        {{-41.0, -34.7, -25.4, -23.4, -24.7},
         {-29.0, -31.2, -28.3, -28.6, -30.8},
         {-23.9, -25.9, -22.6, -22.6, -24.7}},
        {{-29.3, -23.2, -14.9, -14.3, -16.3},
         {-17.3, -19.5, -17.3, -20.0, -23.4},
         {-12.2, -14.3, -11.5, -13.1, -16.1}},
        {{-21.1, -15.9, -9.6, -8.1, -8.3},
         {-9.0, -11.4, -10.1, -14.1, -17.8},
         {-4.1, -6.2, -3.4, -2.6, -3.5}},
    };
    // One fixed pole for each mode, in rad/s like the table poles; it does not move with Gain.
    constexpr double firstPoles[] = {917.9051, 980.14166, 1014.7193};
    const auto amp = makeAmp();
    for (size_t g = 0; g < 5; ++g)
    {
        amp->setGain<2>(gains[g]);
        for (int mode = 0; mode < 3; ++mode)
        {
            const auto v = amp->twoStageChannel().modeValues(mode);
            for (size_t f = 0; f < 5; ++f)
            {
                const std::complex<double> s(0.0, 2.0 * std::numbers::pi * hz[f]);
                // This quadratic numerator is shared by all three modes.
                const std::complex<double> common = s * s + 3417.1501 * s + 4115395.75;
                // Table 0 is the gain factor and tables 1 and 2 are poles. Mode 0 multiplies by s
                // as well, so its response falls to nothing towards 0 Hz.
                std::complex<double> h = (mode == 0 ? double(v[0]) * s : std::complex<double>(v[0])) /
                                         (s + firstPoles[mode]) * common /
                                         ((s + double(v[1])) * (s + double(v[2])));
                // Only mode 0 has tables 3 and 4, so the guard also keeps the index in range. At
                // Gain 0.5 and 1000 Hz the magnitude comes to about 0.0536, which is -25.4 dB, the
                // entry levels[2][0][2].
                if (mode == 0) h *= (s + 27777.777) / ((s + double(v[3])) * (s + double(v[4])));
                EXPECT_NEAR(20.0 * std::log10(std::abs(h)), levels[g][mode][f], 0.1)
                    << "Gain " << gains[g] << " mode " << mode << " at " << hz[f] << " Hz";
            }
        }
    }
}

// The power stage's table against its telling values, with the output odd and the currents even in
// the drive, and the drive held at the ends of its range.
TEST(CorwinPowerStage, TableGivesItsTellingValues)
{
    const auto amp = makeAmp();
    // Only drives up to 0 are listed; the mirrored lookup covers the positive side.
    constexpr float drives[] = {-3.0f, -2.0f, -1.0f, -0.5f, 0.0f};
    for (const CorwinPowerCurves::GridPoint& p : CorwinPowerCurves::measured)
        for (size_t i = 0; i < 5; ++i)
        {
            float o[3], mirror[3];
            amp->powerStageTable().lookup(drives[i], p.v1, p.v2, o);
            amp->powerStageTable().lookup(-drives[i], p.v1, p.v2, mirror);
            for (size_t m = 0; m < 3; ++m)
            {
                const float tolerance = m == 0 ? 1e-3f : 2e-6f; // read linearly between points 0.006 apart
                EXPECT_NEAR(o[m], p.values[m][i], tolerance)
                    << p.v1 << ", " << p.v2 << " output " << m << " at " << drives[i];
                // Compared with the value just looked up rather than the printed one. Output 0
                // changes sign with the drive and the other two do not, so at drive 0 output 0
                // must itself be nearly 0.
                EXPECT_NEAR(mirror[m], m == 0 ? -o[m] : o[m], tolerance);
            }
        }
    float far[3];
    amp->powerStageTable().lookup(-40.0f, 400.0f, 400.0f, far);
    EXPECT_NEAR(far[0], -29.44f, 1e-3f);
    // Voltages of 500 are read as 400, so this is the lookup above with the drive's sign reversed,
    // and the odd output gives the same size with the opposite sign.
    amp->powerStageTable().lookup(40.0f, 500.0f, 500.0f, far);
    EXPECT_NEAR(far[0], 29.44f, 1e-3f) << "the node voltages are read inside [300, 400]";
}

} // namespace
