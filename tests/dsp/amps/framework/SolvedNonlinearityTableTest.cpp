#include "dsp/amps/framework/SolvedNonlinearityTable.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using QN::ZRB::FX::VN3::SolvedNonlinearityTable;

namespace
{
// Curves whose outputs are known functions of the drive and the curve number,
// so every lookup has an exact expected value.
struct Fixture
{
    static constexpr int n = 5;
    static constexpr float lo = -2.0f, hi = 2.0f;
    const float axis1[3] = {0.0f, 1.0f, 3.0f};
    const float axis2[3] = {10.0f, 20.0f, 40.0f};
    std::array<std::vector<float>, 27> data;
    const float* out[3][9];

    // Output m of curve c at grid point i: linear in the drive, distinct per curve.
    static float value(int m, int c, float x) { return float(m + 1) * x + 10.0f * float(c) + 100.0f * float(m); }

    Fixture()
    {
        for (int m = 0; m < 3; ++m)
            for (int c = 0; c < 9; ++c)
            {
                auto& v = data[size_t(9 * m + c)];
                for (int i = 0; i < n; ++i)
                    v.push_back(value(m, c, lo + float(i) * (hi - lo) / float(n - 1)));
                out[m][c] = v.data();
            }
    }

    void build(SolvedNonlinearityTable& t) const { t.build(n, out[0], out[1], out[2], axis1, axis2, lo, hi); }
};

std::array<float, 3> look(const SolvedNonlinearityTable& t, float x, float s1, float s2)
{
    std::array<float, 3> r{};
    t.lookup(x, s1, s2, r.data());
    return r;
}
} // namespace

TEST(SolvedNonlinearityTable, InterpolatesAlongDriveAndBetweenCurves)
{
    Fixture f;
    SolvedNonlinearityTable t;
    f.build(t);
    struct Case
    {
        float x, s1, s2;
        float curve; // expected blended curve number: the blend is linear in c
    };
    // curve number = 3 j + k: blending k by t1 and j by t2 gives c = 3 (j + t2) + (k + t1).
    const Case cases[] = {
        {0.3f, 0.0f, 10.0f, 0.0f},    // corner (0, 0)
        {0.3f, 0.5f, 10.0f, 0.5f},    // half way along axis1, lower quadrant
        {0.3f, 1.0f, 10.0f, 1.0f},    // exactly the middle breakpoint: upper quadrant, t1 = 0
        {0.3f, 2.0f, 30.0f, 1.5f + 4.5f},
        {-1.3f, -5.0f, 5.0f, 0.0f},   // below both axes: clamped to the first breakpoints
        {1.7f, 9.0f, 99.0f, 8.0f},    // above both: the last curve
    };
    for (const auto& c : cases)
    {
        const auto r = look(t, c.x, c.s1, c.s2);
        for (int m = 0; m < 3; ++m)
            EXPECT_NEAR(r[size_t(m)], float(m + 1) * c.x + 10.0f * c.curve + 100.0f * float(m), 2e-4f)
                << "x " << c.x << " s1 " << c.s1 << " s2 " << c.s2 << " output " << m;
    }
}

TEST(SolvedNonlinearityTable, HoldsEndValuesOutsideTheDriveRange)
{
    Fixture f;
    SolvedNonlinearityTable t;
    f.build(t);
    for (float x : {Fixture::lo, -100.0f})
        EXPECT_FLOAT_EQ(look(t, x, 0.0f, 10.0f)[0], Fixture::value(0, 0, Fixture::lo));
    for (float x : {Fixture::hi, 100.0f, 1.9999999f})
        EXPECT_NEAR(look(t, x, 0.0f, 10.0f)[0], Fixture::value(0, 0, Fixture::hi), 1e-5f);
}

TEST(SolvedNonlinearityTable, BrokenInputsReadTheTableEdges)
{
    Fixture f;
    SolvedNonlinearityTable t;
    f.build(t);
    constexpr float nan = std::numeric_limits<float>::quiet_NaN(),
                    inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float x, s1, s2;
        float drive, curve; // the drive and the curve the lookup must read
    };
    const Case cases[] = {
        {nan, 0.0f, 10.0f, Fixture::hi, 0.0f},
        {inf, 0.0f, 10.0f, Fixture::hi, 0.0f},
        {-inf, 0.0f, 10.0f, Fixture::lo, 0.0f},
        {0.3f, nan, nan, 0.3f, 0.0f},
        {0.3f, inf, inf, 0.3f, 8.0f},
        {0.3f, -inf, -1e30f, 0.3f, 0.0f},
        {-1e30f, 1e30f, 1e30f, Fixture::lo, 8.0f},
    };
    for (const auto& c : cases)
    {
        const auto r = look(t, c.x, c.s1, c.s2);
        for (int m = 0; m < 3; ++m)
            EXPECT_NEAR(r[size_t(m)], float(m + 1) * c.drive + 10.0f * c.curve + 100.0f * float(m), 2e-4f)
                << "x " << c.x << " s1 " << c.s1 << " s2 " << c.s2 << " output " << m;
    }
}

TEST(SolvedNonlinearityTable, RebuildAfterReleaseGivesTheSameTable)
{
    Fixture f;
    SolvedNonlinearityTable t;
    f.build(t);
    const auto first = look(t, 0.77f, 2.2f, 33.0f);
    t.release();
    EXPECT_EQ(t.count(), 0);
    f.build(t);
    EXPECT_EQ(look(t, 0.77f, 2.2f, 33.0f), first);
    f.build(t); // same count: arrays reused
    EXPECT_EQ(look(t, 0.77f, 2.2f, 33.0f), first);
}

// Places found ahead, eight at a time and in the tail, read as the drives themselves, to the bit: on a
// grid whose points do not fall on round numbers, at and between its points, beyond both ends and for
// broken drives, in every quadrant of the node voltages.
TEST(SolvedNonlinearityTable, ReadsAPlaceFoundAheadAsItsDrive)
{
    constexpr int n = 7;
    constexpr float lo = -1.3f, hi = 2.1f;
    std::array<std::vector<float>, 27> data;
    const float* out[3][9];
    for (int m = 0; m < 3; ++m)
        for (int c = 0; c < 9; ++c)
        {
            auto& v = data[size_t(9 * m + c)];
            for (int i = 0; i < n; ++i)
                v.push_back(std::sin(0.9f * float(i) + float(m)) * float(c + 1));
            out[m][c] = v.data();
        }
    const float axis1[3] = {0.0f, 1.0f, 3.0f}, axis2[3] = {10.0f, 20.0f, 40.0f};
    SolvedNonlinearityTable t;
    t.build(n, out[0], out[1], out[2], axis1, axis2, lo, hi);
    constexpr float nan = std::numeric_limits<float>::quiet_NaN(),
                    inf = std::numeric_limits<float>::infinity();
    const float step = (hi - lo) / float(n - 1);
    const std::vector<float> drives = {
        lo,  hi,   lo + step, lo + 3.0f * step, 0.123f, -1.2999f,         2.0999f, -5.0f, 7.0f,      nan,
        inf, -inf, 1e30f,     -1e30f,           0.0f,   lo + 5.5f * step, 1.7f,    -0.4f, 2.1000001f};
    std::vector<int32_t> rows(drives.size());
    std::vector<float> dx(drives.size());
    t.findPlaces(drives.data(), int(drives.size()), rows.data(), dx.data());
    const std::array<std::array<float, 2>, 4> voltages = {
        {{0.4f, 12.0f}, {2.0f, 15.0f}, {0.7f, 33.0f}, {2.9f, 39.0f}}};
    for (size_t k = 0; k < drives.size(); ++k)
        for (const auto& s : voltages)
        {
            const QN::ZRB::TK::Float4 want = t.read(drives[k], s[0], s[1]).outputs(),
                                      got = t.read({rows[k], dx[k]}, s[0], s[1]).outputs();
            for (int m = 0; m < 3; ++m)
                EXPECT_EQ(std::bit_cast<uint32_t>(got[m]), std::bit_cast<uint32_t>(want[m]))
                    << "drive " << drives[k] << " at " << k << " s1 " << s[0] << " output " << m;
        }
}
