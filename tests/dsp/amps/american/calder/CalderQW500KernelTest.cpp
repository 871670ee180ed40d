#include "dsp/amps/american/calder/CalderQW500Kernel.h"

#include "tests/dsp/amps/american/calder/WrittenSystem.h"
#include "tests/dsp/amps/framework/ContinuousResponse.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace QN::ZRB::FX::VN3;
using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 256;

std::unique_ptr<CalderQW500Kernel> qw500()
{
    auto k = std::make_unique<CalderQW500Kernel>();
    prepareKernel(*k, fs, block);
    return k;
}

ContinuousSystem<6> toneStack(double bass, double mid, double treble)
{
    return writtenSystem<6>([&](auto& s) { CalderQW500Kernel::writeToneStack(s, bass, mid, treble); });
}
} // namespace

// The stack's magnitudes at the measured settings and frequencies, within the fit's tolerance (its
// largest error is 6.9 dB, at bass 0, mid 1, treble 0 and 10 kHz).
TEST(CalderQW500Kernel, ToneStackFollowsItsMeasuredResponses)
{
    const double hz[] = {20, 100, 500, 1000, 2000, 5000, 10000};
    const struct
    {
        double bass, mid, treble;
        double magnitude[7];
    } rows[] = {
        {0.5, 0.5, 0.5, {0.2334, 0.1362, 0.0754, 0.0911, 0.1461, 0.2999, 0.4400}},
        {0, 0, 0, {0.1718, 0.1233, 0.0109, 0.0527, 0.0938, 0.1117, 0.0968}},
        {1, 1, 1, {0.3358, 0.1891, 0.1016, 0.1194, 0.1919, 0.3734, 0.4415}},
        {1, 0, 0, {0.3435, 0.2116, 0.0247, 0.0458, 0.0916, 0.1119, 0.0973}},
        {0, 1, 0, {0.1645, 0.1196, 0.1143, 0.1209, 0.1257, 0.1045, 0.0615}},
        {0, 0, 1, {0.1716, 0.1207, 0.0097, 0.0537, 0.1446, 0.3999, 0.6954}},
    };
    for (const auto& r : rows)
    {
        const auto s = toneStack(r.bass, r.mid, r.treble);
        for (size_t f = 0; f < 7; ++f)
        {
            const double error = decibels(magnitude(s, hz[f]) / r.magnitude[f]);
            EXPECT_LT(std::abs(error), 7.0) << r.bass << " " << r.mid << " " << r.treble << " at " << hz[f];
        }
    }
}

// The bass branch is its own first-order state: fed from the input only, loaded by 180 kOhm and the bass
// pot's halves in parallel, and the bass enters no row of the mid/treble network.
TEST(CalderQW500Kernel, BassBranchIsDecoupled)
{
    const auto half = toneStack(0.5, 0.3, 0.7), full = toneStack(1.0, 0.3, 0.7);
    EXPECT_NEAR(half.a[5][5], -344.27, 0.01);
    EXPECT_NEAR(half.b[5], 1.0 / (33000 * 100e-9), 1e-6);
    EXPECT_NEAR(full.a[5][5], -(1.0 / 33000 + 1.0 / 180000) / 100e-9, 1e-6);
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(half.a[5][i], 0.0);
        EXPECT_EQ(half.a[i][5], 0.0);
        EXPECT_EQ(half.b[i], full.b[i]);
        for (size_t j = 0; j < 5; ++j)
            EXPECT_EQ(half.a[i][j], full.a[i][j]);
    }
}

// The output stage clips symmetrically at +-2 and passes what lies within.
TEST(CalderQW500Kernel, OutputStageClipsAtTwo)
{
    float samples[] = {3.0f, -7.0f, 1.5f, -2.0f, 0.0f};
    CalderQW500Kernel::processPowerAmp(samples, 5);
    const float expected[] = {2.0f, -2.0f, 1.5f, -2.0f, 0.0f};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(samples[i], expected[i]);
}

// Each knob redesigns only what depends on it, and an unchanged value does no work; volume 0 silences
// the Volume/Presence network.
TEST(CalderQW500Kernel, KnobsRedesignOnlyTheirSections)
{
    const struct
    {
        void (CalderQW500Kernel::*set)(float);
        int drive, volume, tone;
    } cases[] = {
        {&CalderQW500Kernel::setDrive, 1, 0, 0},    {&CalderQW500Kernel::setVolume, 0, 1, 0},
        {&CalderQW500Kernel::setPresence, 0, 1, 0}, {&CalderQW500Kernel::setTreble, 0, 0, 1},
        {&CalderQW500Kernel::setMid, 0, 0, 1},      {&CalderQW500Kernel::setBass, 0, 0, 1},
    };
    for (const auto& c : cases)
    {
        auto k = qw500();
        const int drive = k->driveDesigns(), volume = k->volumeDesigns(), tone = k->toneStackBuilds();
        ((*k).*c.set)(0.8f);
        ((*k).*c.set)(0.8f);
        EXPECT_EQ(k->driveDesigns() - drive, c.drive);
        EXPECT_EQ(k->volumeDesigns() - volume, c.volume);
        EXPECT_EQ(k->toneStackBuilds() - tone, c.tone);
    }
    auto k = qw500();
    k->setVolume(0.0f);
    for (float b : k->volumeNetwork().b)
        EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(peak(run(*k, sine(440.0f, 0.5f, 4800, fs), block)), 0.0f);
}

// Drive raises the level into the waveshaper: at a modest input the share of harmonics grows with it.
TEST(CalderQW500Kernel, DriveAddsHarmonics)
{
    const auto render = [](float drive, const std::vector<float>& x)
    {
        auto amp = qw500();
        amp->setDrive(drive);
        return run(*amp, x, block);
    };
    const auto r = harmonicRatios(render, {0.0f, 0.5f, 1.0f}, 220.0f, 0.03f, fs);
    EXPECT_TRUE(risesBy(r, 1.3));
}

// Oversampling set on again while it is on leaves the waveshaper's half-band states alone: the note
// plays on as if it never came.
TEST(CalderQW500Kernel, OversamplingSetAgainLeavesTheNoteAlone)
{
    const auto x = sine(220.0f, 0.5f, 9600, fs);
    const std::vector<float> first(x.begin(), x.begin() + 4800), rest(x.begin() + 4800, x.end());
    const auto play = [&](bool again)
    {
        auto k = qw500();
        k->setDrive(1.0f);
        k->setOversampling(true);
        run(*k, first, block);
        if (again) k->setOversampling(true);
        return run(*k, rest, block);
    };
    EXPECT_EQ(play(true), play(false));
}
