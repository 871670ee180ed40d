/*
 * Checks another bass amp kernel, from its parts up to its sound. Stage curves and linear networks
 * are read from the kernel and compared with tables, the tone stack is also solved for its resting
 * point, and rendered tones show what the controls do. Settings are functions applied to a new
 * kernel before its reset, so gliding values start at their targets. No panel defaults are added:
 * a control that a setting leaves alone keeps the kernel's initial value.
 */
#include "dsp/amps/bass-acoustic/tubebass/AmblerV4BRKernel.h"

#include "tests/dsp/amps/bass-acoustic/tubebass/TubeBassKernelTest.h"

#include <algorithm>

using namespace QN::ZRB::FX::VN3;
using QN::ZRB::FX::VN3::TubeBassTest::block;
using QN::ZRB::FX::VN3::TubeBassTest::diPeak;
using QN::ZRB::FX::VN3::TubeBassTest::expectKnobAddsHarmonics;
using QN::ZRB::FX::VN3::TubeBassTest::expectLowBKeepsItsFundamentalAndNoDc;
using QN::ZRB::FX::VN3::TubeBassTest::expectResponses;
using QN::ZRB::FX::VN3::TubeBassTest::fs;
using QN::ZRB::FX::VN3::TubeBassTest::referenceHz;
namespace TK = QN::ZRB::TK;

namespace
{
using Kernel = AmblerV4BRKernel;
using Settings = TubeBassTest::Settings<Kernel>;
using Response = TubeBassTest::Response<Kernel>;

// The fixed argument type lets a test pass a bare lambda, which converts to Settings here; the
// shared template could not deduce Kernel from it.
std::unique_ptr<Kernel> make(const Settings& settings)
{
    return TubeBassTest::make<Kernel>(settings);
}

std::vector<float> render(const Settings& settings, const std::vector<float>& x)
{
    return TubeBassTest::render<Kernel>(settings, x);
}

// Ultra Hi is written even when the argument is left out, so such a call switches it off whatever
// its initial state.
Settings tone(float bass, float treble, bool ultraHi = false)
{
    return [=](Kernel& k)
    {
        k.setBass(bass);
        k.setTreble(treble);
        k.setUltraHi(ultraHi ? 1.0f : 0.0f);
    };
}

Settings mid(float midrange, float select)
{
    return [=](Kernel& k)
    {
        k.setMidrange(midrange);
        k.setMidSelect(select);
    };
}
} // namespace

// The three stage curves through their known points, held flat below their knees and beyond their range.
TEST(AmblerV4BRKernel, StageCurvesPassTheirKnownPoints)
{
    // The first input, -5, lies below every knee, so the first y of each row is also that curve's
    // floor. The last, at 20, is its ceiling.
    const std::array<float, 10> x{-5, -3, -1, 0, 1, 3, 5, 10, 15, 20};
    const std::array<std::array<float, 10>, 3> y{{
        {-3.62514f, -2.8041f, -0.98506f, 0, 1.0115f, 3.08f, 5.1325f, 6.7231f, 6.7766f, 6.78844f},
        {-3.80011f, -2.8496f, -0.98835f, 0, 1.0092f, 3.0691f, 5.1635f, 10.35f, 11.973f, 12.0512f},
        {-3.85161f, -2.8624f, -0.98936f, 0, 1.0085f, 3.0639f, 5.1528f, 10.428f, 14.144f, 14.4038f},
    }};
    const std::array<float, 3> knee{-4.35f, -4.41f, -4.42f};
    const auto k = make([](Kernel&) {});
    for (int c = 0; c < 3; ++c)
    {
        const TK::TransferCurveTable& t = k->stageTable(c);
        for (size_t i = 0; i < x.size(); ++i)
            EXPECT_NEAR(t.lookup(x[i]), y[size_t(c)][i], 1e-4f) << "curve " << c << " at " << x[i];
        // The knee must already give the floor value: curve 0 returns -3.62514 at -4.35 just as it
        // does at -5 and at -9.
        EXPECT_FLOAT_EQ(t.lookup(knee[size_t(c)]), y[size_t(c)][0]) << c;
        EXPECT_FLOAT_EQ(t.lookup(-9.0f), y[size_t(c)][0]) << c;
        EXPECT_FLOAT_EQ(t.lookup(40.0f), y[size_t(c)][9]) << c;
        // The central difference across zero checks that each curve has a small-signal slope of 1
        // within 2 %, so the stage's gain has to come from elsewhere.
        EXPECT_NEAR((t.lookup(0.01f) - t.lookup(-0.01f)) / 0.02f, 1.0f, 0.02f) << c;
        // Equal neighbours are allowed because the curve is flat below its knee. ASSERT ends the
        // test at the first falling step instead of reporting up to 2500 of them.
        for (float v = -5.0f; v < 20.0f; v += 0.01f)
            ASSERT_LE(t.lookup(v), t.lookup(v + 0.01f)) << "curve " << c << " at " << v;
    }
}

// The tone stack solved from its circuit at the default knobs gives the tabulated system (each entry
// within 0.1 % of its row's largest), and its triode's DC gains.
TEST(AmblerV4BRKernel, ToneStackCircuitGivesTheTabulatedSystem)
{
    const double a[6][6] = {{-36.7531, 23.6907, -29.8059, -29.4302, -5.73087, -7.32296},
                            {0.710589, -300.354, 0.576271, 0.569006, 0.110801, 0.141583},
                            {-298.059, 192.126, -1369.07, -277.744, 339.981, -20.3158},
                            {-2943.02, 1897.04, -2777.44, -4402.16, -136.591, 280.209},
                            {-121.933, 78.5972, 723.364, -29.062, -1005.22, -92.8715},
                            {-1558.08, 1004.32, -432.251, 596.19, -928.714, -2154.27}};
    const double b[6] = {-804.733, 209.113, -6526.2, -64439.2, -2669.81, -34115.1};
    const double c[6] = {-0.0571674, 0.0368496, 0.339143, -0.0136255, 0.353272, -0.043542};
    const auto k = make(tone(0.5f, 0.5f));
    const ContinuousSystem<6> s = k->toneStackSystem();
    for (int r = 0; r < 6; ++r)
    {
        // The comparison is by magnitude, since a signed maximum would miss large negative
        // entries. B counts too: row 0 is scaled by 804.733 from B, row 1 by 300.354 from A.
        const double largest =
            std::max(std::abs(b[r]),
                     std::abs(*std::max_element(
                         a[r], a[r] + 6, [](double p, double q) { return std::abs(p) < std::abs(q); })));
        for (int j = 0; j < 6; ++j)
            EXPECT_NEAR(s.a[size_t(r)][size_t(j)], a[r][j], 1e-3 * largest) << "A " << r << " " << j;
        EXPECT_NEAR(s.b[size_t(r)], b[r], 1e-3 * largest) << "B " << r;
        EXPECT_NEAR(s.c[size_t(r)], c[r], 1e-3 * 0.353272) << "C " << r;
    }
    EXPECT_NEAR(s.d, -1.25172, 1e-3);

    // With every capacitor open, the states settle where the triode puts them: x = -A^-1 B.
    std::array<std::array<double, 7>, 6> m{};
    // Builds the augmented matrix [A | -B], whose solution is the resting state for a constant
    // input of 1.
    for (int r = 0; r < 6; ++r)
    {
        for (int j = 0; j < 6; ++j)
            m[size_t(r)][size_t(j)] = s.a[size_t(r)][size_t(j)];
        m[size_t(r)][6] = -s.b[size_t(r)];
    }
    // Gauss-Jordan elimination clears column p from every other row, leaving a diagonal that needs
    // no back substitution. Rows are not swapped, so each pivot must be nonzero when its turn
    // comes.
    for (int p = 0; p < 6; ++p)
        for (int r = 0; r < 6; ++r)
            if (r != p)
            {
                // The factor is taken before the row changes, because the loop below overwrites
                // m[r][p], from which it is computed.
                const double f = m[size_t(r)][size_t(p)] / m[size_t(p)][size_t(p)];
                for (int j = 0; j < 7; ++j)
                    m[size_t(r)][size_t(j)] -= f * m[size_t(p)][size_t(j)];
            }
    // Each row now reads m[r][r] * x[r] = m[r][6], so one division gives the state.
    EXPECT_NEAR(m[0][6] / m[0][0], -21.4796, 1e-3);
    EXPECT_NEAR(m[1][6] / m[1][1], 0.645404, 1e-5);
}

// The networks' responses over the band at the controls' ends and middles.
TEST(AmblerV4BRKernel, NetworksGiveTheReferenceResponses)
{
    const auto ultraLo = [](bool on) { return [on](Kernel& k) { k.setUltraLo(on ? 1.0f : 0.0f); }; };
    // Off is flat from about 60 Hz up; on scoops the mids, at 500 Hz from 29.08 to 18.33 dB, a
    // drop of 10.75 dB.
    const Response ultraLoResponses[] = {
        {"Ultra Lo off", ultraLo(false), {28.72, 29.01, 29.07, 29.08, 29.08, 29.08, 29.08, 29.08, 29.08}},
        {"Ultra Lo on", ultraLo(true), {30.68, 30.44, 28.86, 24.19, 18.33, 24.05, 27.65, 28.86, 29.2}},
    };
    expectResponses<4, Kernel>(ultraLoResponses, &Kernel::ultraLoSystem);

    // Levels above 0 dB are possible because the triode's gain is part of this system. At middle
    // knobs Ultra Hi lifts 8 kHz from 1.96 to 10.82 dB and moves 30 Hz by only 0.05 dB.
    const Response toneResponses[] = {
        {"Bass 0, Treble 0", tone(0, 0), {-10.1, -6.79, -2.61, 0.41, 0.01, -3.49, -8.67, -14.46, -20.42}},
        {"Bass 0.5, Treble 0.5", tone(0.5f, 0.5f), {3.9, 3.45, 2.75, 2.46, 2.55, 2.37, 2.11, 2, 1.96}},
        {"Bass 1, Treble 1", tone(1, 1), {17.08, 15.41, 12.39, 7.28, 5.24, 8.79, 11.07, 11.86, 12.08}},
        {"Bass 1, Treble 0", tone(1, 0), {17.54, 15.72, 11.8, 6.1, 1.32, -3.24, -8.61, -14.44, -20.41}},
        {"Bass 0, Treble 1", tone(0, 1), {-10.64, -7.65, -2.98, 2.56, 7.11, 10.08, 11.48, 11.97, 12.1}},
        {"Bass 0.5, Treble 0.5, Ultra Hi",
         tone(0.5f, 0.5f, true),
         {3.85, 3.35, 2.62, 2.37, 2.69, 3.38, 5.33, 8.41, 10.82}},
        {"Bass 0.5, Treble 1, Ultra Hi",
         tone(0.5f, 1, true),
         {3.43, 3.04, 3.4, 5.01, 7.74, 11.04, 14.64, 18.44, 21.18}},
    };
    expectResponses<6, Kernel>(toneResponses, &Kernel::toneStackSystem);

    // Zero effect sits near -4.3 dB here, not at 0 dB, so the 5.54 dB at 250 Hz with Midrange 1 is
    // a boost of nearly 10 dB.
    const Response midResponses[] = {
        {"Midrange 0, select 0",
         mid(0, 0),
         {-7.37, -11.04, -18.01, -25.17, -14.97, -9.23, -6.22, -5.07, -4.74}},
        {"Midrange 0, select 1",
         mid(0, 1),
         {-5.05, -4.97, -5.64, -8.15, -14.29, -25.33, -12.27, -7.31, -5.41}},
        {"Midrange 0, select 2",
         mid(0, 2),
         {-4.99, -4.74, -4.76, -5.12, -6.39, -10.01, -19.1, -18.23, -9.69}},
        {"Midrange 1, select 0", mid(1, 0), {-3.9, -1.52, 2.7, 5.54, 1.46, -2.24, -3.9, -4.43, -4.57}},
        {"Midrange 1, select 1", mid(1, 1), {-4.94, -4.59, -4.2, -2.9, 0.91, 5.52, -0.32, -3.34, -4.28}},
        {"Midrange 1, select 2", mid(1, 2), {-4.98, -4.7, -4.59, -4.41, -3.82, -1.78, 3.59, 3.22, -1.96}},
        // An unknown position plays the first.
        {"Midrange 0, select 3",
         mid(0, 3),
         {-7.37, -11.04, -18.01, -25.17, -14.97, -9.23, -6.22, -5.07, -4.74}},
    };
    expectResponses<4, Kernel>(midResponses, &Kernel::midSystem);
}

// At the middle Midrange the circuit is nearly flat, about -4.3 dB, at every centre.
TEST(AmblerV4BRKernel, MiddleMidrangeIsNearlyFlat)
{
    for (float select : {0.0f, 1.0f, 2.0f})
    {
        const auto k = make(mid(0.5f, select));
        for (double hz : referenceHz)
            EXPECT_NEAR(20.0 * std::log10(magnitude(k->midSystem(), hz)), -4.3, 1.0)
                << select << " at " << hz;
    }
}

TEST(AmblerV4BRKernel, LowBKeepsItsFundamentalAndNoDc)
{
    // Gain and Master are set before the reset in the shared make, so the render starts at full
    // level and not during a glide.
    expectLowBKeepsItsFundamentalAndNoDc<Kernel>(
        [](Kernel& k)
        {
            k.setGain(1.0f);
            k.setMaster(1.0f);
        });
}

TEST(AmblerV4BRKernel, GainAddsHarmonics)
{
    expectKnobAddsHarmonics(&Kernel::setGain);
}

// Gain glides (20 ms): one block after a step it has moved only part of the way; reset jumps it.
TEST(AmblerV4BRKernel, GainGlidesAndResetJumps)
{
    // The reset inside make settles the gain at 0, which gives the glide a known start.
    const auto k = make([](Kernel& kernel) { kernel.setGain(0.0f); });
    std::vector<float> x(block, 0.0f);
    // Set after the reset, this moves only the target; the value follows as blocks are processed.
    k->setGain(1.0f);
    k->process(x.data(), x.data(), block);
    const float oneBlock = k->gainValue();
    // A one-pole approach from 0 to 1: the exponent is 6283.1855 * 64 / 960000 = 0.419, so after
    // one block the gain should be 1 - 0.658 = 0.342.
    const float expected = 1.0f - std::exp(-6283.1855f * float(block) / (fs * 20.0f));
    EXPECT_NEAR(oneBlock, expected, 1e-3f);
    k->reset();
    EXPECT_EQ(k->gainValue(), 1.0f);
}

// The switches and knobs are heard where they act: Ultra Lo dips the mids near 500 Hz, Ultra Hi lifts the
// top, Midrange at its ends cuts and boosts its centre.
TEST(AmblerV4BRKernel, ControlsMoveTheirBands)
{
    // The 0.02 peak is about 22 dB below diPeak, so the stages are driven less and the level
    // changes follow the networks more closely.
    const auto levelAt = [](const Settings& setup, float hz)
    {
        const auto x = EffectTest::sine(hz, 0.02f, int(fs / 2), fs);
        return EffectTest::amplitudeAt(render(setup, x), hz, fs, x.size() / 2);
    };
    // The ratio is the second setting over the first, so a positive result means that moving to
    // the second is louder.
    const auto changeDb = [&](const Settings& from, const Settings& to, float hz)
    { return EffectTest::decibels(levelAt(to, hz) / levelAt(from, hz)); };
    const Settings none = [](Kernel&) {};
    EXPECT_LT(changeDb(
                  none, [](Kernel& k) { k.setUltraLo(1.0f); }, 500.0f),
              -6.0);
    EXPECT_GT(changeDb(
                  none, [](Kernel& k) { k.setUltraHi(1.0f); }, 4000.0f),
              4.0);
    // Starts from the middle Midrange, where the circuit is nearly flat. The mid network alone
    // falls about 21 dB here (-4.3 to -25.17 dB), so the limit of -10 leaves room.
    EXPECT_LT(changeDb(mid(0.5f, 0), mid(0, 0), 250.0f), -10.0);
    EXPECT_GT(changeDb(mid(0.5f, 1), mid(1, 1), 1000.0f), 6.0);
    EXPECT_GT(changeDb(tone(0, 0.5f), tone(1, 0.5f), 60.0f), 10.0);
}
