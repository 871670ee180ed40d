/*
 * Holds the lookup tables and curves of three preamps to known numbers, then runs the preamps
 * themselves on a test phrase. Corner and gain tables are read both entry by entry and through
 * their lookups, so a wrong entry can be told from a wrong interpolation or clamp. Corners and
 * curves are read only after the stage's prepare(). Where two runs are compared the outputs must
 * be equal exactly, so both stages need the same history and settings up to that point.
 */
#include "dsp/amps/framework/TableWaveshaperPreAmps.h"
#include "tests/dsp/amps/framework/PreAmpTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace QN::ZRB::FX::VN3;
using namespace PreAmpTestSupport;
namespace Data = TableWaveshaperData;

namespace
{
// The tolerance is a fraction of the expected value, taken without its sign because some table
// rows are negative. An expected value of 0 would leave no tolerance at all.
void expectRelative(float actual, double expected, double tolerance, const char* what)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << what;
}

struct Row
{
    int entry;
    double value;
};
} // namespace

TEST(TableWaveshaperData, CornerTablesOfTheVintageLeadPassTheirKnownRows)
{
    const double rows[6][5] = {
        {735507, 43930.1, 11377.5, 8963.79, 8490.21},  {2135.19, 1846.84, 784.072, 539.658, 1920.71},
        {521.914, 521.295, 508.943, 290.071, 527.824}, {203.086, 202.812, 199.823, 179.478, 225.422},
        {31.831, 32.1525, 35.3678, 51.7206, 1927.58},  {21.9364, 22.1346, 24.0875, 33.1231, 62.701}};
    // Positions in the table, 199 being the end of the gain range. Dividing by 199 turns them into
    // gains from 0 to 1 that fall on entries, so no value between entries is needed.
    const int indices[] = {0, 50, 100, 150, 199};
    Marlow1959MkII::PreAmp stage;
    stage.prepare();
    for (int t = 0; t < 6; ++t)
        for (int k = 0; k < 5; ++k)
        {
            expectRelative(Data::Marlow1959MkII::corners[size_t(t)][size_t(indices[k])], rows[t][k], 1e-6,
                           "entry");
            // Looser than the direct read: a gain such as 50/199 is rounded in float and may land
            // slightly beside its entry, where the first table is steep.
            expectRelative(stage.corner(t, float(indices[k]) / 199.0f), rows[t][k], 1e-4, "lookup");
        }
    // Flat outside the gain range.
    EXPECT_EQ(stage.corner(0, -1.0f), stage.corner(0, 0.0f));
    EXPECT_EQ(stage.corner(5, 2.0f), stage.corner(5, 1.0f));
}

TEST(TableWaveshaperData, GainTablesPassTheirKnownRows)
{
    struct Case
    {
        const Data::GainTable& table;
        double rows[5];
    };
    const Case cases[] = {
        {Data::PelhamZMT5150::tp, {1613.59, 1616.33, 1643.04, 1759.95, 2364.76}},
        {Data::PelhamZMT5150::tk, {100, 49.505, 8.92857, 2.48602, 0.974074}},
        {Data::PelhamZMT5150::tz, {2000, 2010.1, 2111.11, 2624.85, 302380}},
        {Data::PelhamZMT5150::tq, {152300, 77054.9, 16659.9, 7457.31, 304350}},
        {Data::CalderStelvar::tp, {2330032.5, 16457.4, 12343.8, 16457.4, 2330032.5}},
        {Data::CalderStelvar::tk, {-7213.39, -38.2883, -19.1517, -12.7628, -7.22061}},
    };
    // Entry i belongs to the gain (i + 1) / 1000, so these are the gains 0.001, 0.25, 0.5, 0.75
    // and 0.999. For the zeros below, entry 499 gives 10000 / (1 - 0.5) = 20000 and entry 998
    // gives 10000 / 0.001 = 1e7.
    const int entries[] = {0, 249, 499, 749, 998};
    for (const auto& c : cases)
        for (int k = 0; k < 5; ++k)
            expectRelative(c.table[size_t(entries[k])], c.rows[k], 1e-6, "row");
    // The zero of the vintage gain section follows 10000 / (1 - g) exactly.
    const Row zeros[] = {{0, 10010.0098}, {499, 20000}, {998, 1e7}};
    for (const auto& z : zeros)
        expectRelative(Data::CalderStelvar::tz[size_t(z.entry)], z.value, 1e-5, "zero");
}

TEST(TableWaveshaperData, GainLookupClampsAndReadsTheLastEntryAtTheTop)
{
    const auto& t = Data::PelhamZMT5150::tq;
    EXPECT_EQ(gainTableValue(t, 0.999f), t[998]);
    EXPECT_EQ(gainTableValue(t, 1.0f), t[998]);
    EXPECT_EQ(gainTableValue(t, 5.0f), t[998]);
    EXPECT_NEAR(gainTableValue(t, 0.0f), t[0], 1e-3f * t[0]);
    EXPECT_NEAR(gainTableValue(t, -1.0f), t[0], 1e-3f * t[0]);
    // NaN fails every comparison, so the way the clamp is written decides which end it reads; here
    // it must be the first entry. The clamp also has to come before any conversion to an index,
    // which is undefined in C++ for NaN and for values too large for the integer.
    for (float broken :
         {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(), -1e30f})
        EXPECT_EQ(gainTableValue(t, broken), t[0]) << broken;
    EXPECT_EQ(gainTableValue(t, std::numeric_limits<float>::infinity()), t[998]);
    // Halfway between the entries of 0.5 and 0.501.
    EXPECT_NEAR(gainTableValue(t, 0.5005f), 0.5f * (t[499] + t[500]), 1e-3f * t[499]);
}

TEST(TableWaveshaperData, CurvesPassTheirKnownPoints)
{
    Marlow1959MkII::PreAmp marlow;
    PelhamZMT5150::PreAmp pelham;
    CalderStelvar::PreAmp stelvar;
    marlow.prepare();
    pelham.prepare();
    stelvar.prepare();
    struct Case
    {
        const QN::ZRB::TK::TransferCurveTable& curve;
        float x;
        double y, tolerance;
    };
    const Case cases[] = {
        {marlow.curve(), -0.3f, -140.386, 1e-4},
        {marlow.curve(), -0.25f, -140.386, 1e-4},
        {marlow.curve(), 0.0f, 0.0, 1e-6},
        {marlow.curve(), 0.03f, 41.7, 0.01},
        {marlow.curve(), 0.06f, 88.5, 0.01},
        {marlow.curve(), 0.1f, 95.2696, 1e-4},
        {marlow.curve(), 1.0f, 95.2696, 1e-4},
        {pelham.firstCurve(), -4.5f, -112.148, 1e-5},
        {pelham.firstCurve(), 4.5f, 160.98, 1e-5},
        {pelham.firstCurve(), 0.0f, 0.0, 1e-6},
        {pelham.secondCurve(), -0.0499f, -158.812, 1e-5},
        {stelvar.curve(), -3.99885f, -0.999722, 1e-5},
        {stelvar.curve(), 3.95115f, 0.612037, 1e-5},
        {stelvar.curve(), 0.37f, 0.099, 0.02},
        {stelvar.curve(), -0.37f, -0.101, 0.02},
        {stelvar.curve(), 0.0f, 0.0, 1e-6},
    };
    // The floor of 1e-4 carries the rows that expect 0, where a relative tolerance vanishes. It
    // also wins for small outputs: 0.612 at 1e-5 would allow only about 6e-6, while -140.386 at
    // 1e-4 allows 0.014.
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve.lookup(c.x), c.y, std::max(1e-4, std::fabs(c.y) * c.tolerance)) << c.x;
    // Beyond its range the second curve of the 5150 gives its ceiling exactly.
    float block[4] = {0.0501f, 0.06f, 1.0f, 100.0f};
    // Input and output are the same buffer, so this also requires the block form to work in place.
    pelham.secondCurve().process(block, block, 4);
    for (float v : block)
        EXPECT_EQ(v, 88.3453f);
    // Small-signal slopes of the 5150 curves.
    EXPECT_NEAR(pelham.firstCurve().lookup(0.01f) / 0.01f, 64.0f, 1.0f);
    // Output over a tiny input stands for the slope: 1e-4 in should give about 1 out, within 2
    // percent.
    EXPECT_NEAR(pelham.secondCurve().lookup(1e-4f) / 1e-4f, 10000.0f, 200.0f);
    // Every curve is monotone.
    for (const auto* curve : {&marlow.curve(), &pelham.firstCurve(), &pelham.secondCurve(), &stelvar.curve()})
        for (int i = 1; i < curve->count; ++i)
            ASSERT_GE(curve->table[size_t(i)], curve->table[size_t(i - 1)]) << i;
}

TEST(TableWaveshaperPreAmps, RenderAPhraseWhateverTheBlockSplit)
{
    const auto x = phrase(3000);
    for (bool os : {false, true})
    {
        expectSplitInvariantAndAudible<Marlow1959MkII::PreAmp>(os, x);
        expectSplitInvariantAndAudible<PelhamZMT5150::PreAmp>(os, x);
        expectSplitInvariantAndAudible<CalderStelvar::PreAmp>(os, x);
    }
}

TEST(TableWaveshaperPreAmps, GainEdges)
{
    const auto x = phrase(2048);
    // The vintage lead's volume high-pass has a zero numerator at g = 0.
    auto marlow = started<Marlow1959MkII::PreAmp>(false);
    // Set before the first sample, since a signal already in a filter's memory would go on ringing
    // through its feedback and the output would not be exactly 0.
    marlow->setGain(0.0f);
    for (float v : run(*marlow, x, {256}))
        ASSERT_EQ(v, 0.0f);
    // At and above the top of the gain range the gain sections read the last entries.
    for (float top : {1.0f, 1.5f})
    {
        // A new pair for each gain, because running a stage changes its state and the next
        // comparison would no longer begin from the same point.
        auto a = started<PelhamZMT5150::PreAmp>(false);
        auto b = started<PelhamZMT5150::PreAmp>(false);
        a->setGain(0.999f);
        b->setGain(top);
        EXPECT_EQ(run(*a, x, {256}), run(*b, x, {256}));
    }
}

TEST(TableWaveshaperPreAmps, OversamplingSwitchedOnTwiceClearsOnlyOnce)
{
    const auto x = phrase(1024);
    auto once = started<PelhamZMT5150::PreAmp>(true);
    auto twice = started<PelhamZMT5150::PreAmp>(true);
    // This first run gives both stages a history. Without it, a repeated switch-on that wrongly
    // cleared the state would change nothing and go unnoticed.
    run(*once, x, {256});
    run(*twice, x, {256});
    twice->setOversampling(true);
    EXPECT_EQ(run(*once, x, {256}), run(*twice, x, {256}));
    // The vintage preamp clears on every switch-on.
    auto used = started<CalderStelvar::PreAmp>(true);
    run(*used, x, {256});
    // After the reset and the switch-on, nothing of the earlier run may remain: the output must
    // equal that of a stage just started.
    used->reset();
    used->setOversampling(true);
    EXPECT_EQ(run(*used, x, {256}), run(*started<CalderStelvar::PreAmp>(true), x, {256}));
}

TEST(TableWaveshaperPreAmps, PrepareAfterReleaseGivesTheSameOutput)
{
    const auto x = phrase(1024);
    auto stage = started<Marlow1959MkII::PreAmp>(false);
    const auto first = run(*stage, x, {256});
    stage->release();
    stage->prepare();
    stage->setMaxBlockSize(512);
    stage->setSampleRate(fs);
    // Reset comes last, once the tables, block size and rate are in place, so the second run
    // starts without the first one's signal.
    stage->reset();
    EXPECT_EQ(run(*stage, x, {256}), first);
}
