#include "dsp/amps/british-crunch/marlow/MarlowJTM45Couplings.h"
#include "dsp/amps/british-crunch/marlow/MarlowJTM45Kernel.h"
#include "dsp/amps/british-crunch/marlow/MarlowPowerStages.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"
#include "tests/dsp/amps/british-crunch/marlow/KernelUnderTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using namespace EffectTest;

namespace
{
using Kernel = MarlowJTM45Kernel;
using Amp = KernelUnderTest<Kernel>;
constexpr float fs = Amp::fs;

double gainDb(const ContinuousSystem<4>& s, double hz)
{
    return 20.0 * std::log10(magnitude(s, hz));
}
} // namespace

// Both networks against their measured gains at 100 Hz, 1, 3 and 10 kHz (given to 0.1 dB), within 0.1 dB.
TEST(MarlowJTM45Kernel, CouplingNetworksMeetTheirMeasuredGains)
{
    const double hz[] = {100, 1000, 3000, 10000};
    const struct
    {
        bool highTrebleNetwork;
        double highTreble, normal;
        std::array<double, 4> measured;
    } rows[] = {
        {true, 0.36, 0.61, {-34.1, -33.1, -31.7, -31.2}},
        {false, 0.36, 0.61, {-21.9, -23.2, -27.9, -35.0}},
        {true, 1.0, 1.0, {-5.1, -3.8, -2.0, -1.3}},
        {false, 1.0, 1.0, {-4.7, -5.4, -8.2, -11.0}},
    };
    for (const auto& r : rows)
    {
        const auto s = r.highTrebleNetwork ? jtm45HighTrebleCoupling(r.highTreble, r.normal)
                                           : jtm45NormalCoupling(r.normal, r.highTreble);
        for (size_t f = 0; f < 4; ++f)
            EXPECT_NEAR(gainDb(s, hz[f]), r.measured[f], 0.1) << r.highTrebleNetwork << " at " << hz[f];
    }
}

// The volume pots at their ends stay finite (a High Treble pot of 0 or 1 is held inside the formulas); a
// Normal pot of 0 passes nothing through the Normal network.
TEST(MarlowJTM45Kernel, CouplingNetworksStayFiniteAtThePotEnds)
{
    for (const double ht : {0.0, 1.0})
        for (const double nv : {0.0, 1.0})
        {
            EXPECT_TRUE(std::isfinite(gainDb(jtm45HighTrebleCoupling(ht, nv), 1000))) << ht << " " << nv;
            if (nv > 0.0)
            {
                EXPECT_TRUE(std::isfinite(gainDb(jtm45NormalCoupling(nv, ht), 1000))) << ht << " " << nv;
            }
        }
    EXPECT_LT(magnitude(jtm45NormalCoupling(0.0, 0.5), 1000), 1e-9);
}

// The solved table: the waveshaper (its middle curve) passes its known points; the swing at full drive grows
// with the first node voltage as measured (within 0.5%); the tube currents at rest; a read at the second
// axis' interval of no width is finite.
TEST(MarlowJTM45Kernel, PowerTubesMeetTheirKnownValues)
{
    FlexiPowerAmpStage<3> stage(MarlowPowerStages::jtm45);
    stage.prepare();
    const SolvedNonlinearityTable& table = stage.tubeTable();
    EXPECT_EQ(table.count(), 2001);
    float out[3];
    const std::pair<float, float> middle[] = {{-2, -26.7979f}, {-1, -24.667f}, {-0.5f, -16.356f}, {0, 0},
                                              {0.5f, 16.590f}, {1, 25.109f},   {2, 26.7957f}};
    for (const auto& [u, y] : middle)
    {
        table.lookup(u, 500.0f, 545.0f, out);
        EXPECT_NEAR(out[0], y, 1e-3f) << u;
    }
    const std::pair<float, float> swing[] = {{430, 23.31f}, {500, 26.80f}, {550, 29.29f}};
    for (const auto& [s1, y] : swing)
        for (const float u : {-2.0f, 2.0f})
        {
            table.lookup(u, s1, 545.0f, out);
            EXPECT_NEAR(std::fabs(out[0]), y, 0.005f * y) << s1 << " " << u;
        }
    table.lookup(0.0f, 500.0f, 545.0f, out);
    EXPECT_NEAR(out[1], -0.27061f, 1e-5f);
    EXPECT_NEAR(out[2], -0.00973f, 1e-5f);
    table.lookup(1.0f, 500.0f, 545.0f, out);
    for (const float v : out)
        EXPECT_TRUE(std::isfinite(v));
}

// The two switches select the mode together; a value counts as 0 only when it is 0.
TEST(MarlowJTM45Kernel, SwitchesSelectTheChannelMode)
{
    const struct
    {
        float bridge, channel;
        int mode;
    } rows[] = {{0, 0, Kernel::bridgedShelf},
                {0, 1, Kernel::bridgedLowpass},
                {1, 0, Kernel::highTrebleAlone},
                {1, 1, Kernel::normalAlone},
                {0.01f, 0, Kernel::highTrebleAlone}};
    for (const auto& r : rows)
    {
        auto k = Amp::make(
            [&](Kernel& kk)
            {
                kk.setBridgeSwitch(r.bridge);
                kk.setChannelSwitch(r.channel);
            });
        EXPECT_EQ(k->channelMode(), r.mode) << r.bridge << " " << r.channel;
    }
}

// A single channel runs alone; the bridged modes sum both channels and differ only in the filter after the
// sum (the same at 200 Hz; at 8 kHz the shelf cuts 1.8 dB, the 13 kHz low-pass 1.4 dB); a Normal volume of 0
// silences the Normal channel.
TEST(MarlowJTM45Kernel, ModesRunTheirChannels)
{
    const auto mode = [](int m, float normal = 0.61f) { return [=](Kernel& k) { k.setNormal(normal); k.setChannelMode(m); }; };
    const double normalAlone = Amp::levelAt(mode(Kernel::normalAlone), 200, 0.01f);
    const double highTrebleAlone = Amp::levelAt(mode(Kernel::highTrebleAlone), 200, 0.01f);
    EXPECT_GT(std::fabs(decibels(normalAlone / highTrebleAlone)), 1.0);
    EXPECT_NEAR(decibels(Amp::levelAt(mode(Kernel::bridgedShelf), 200, 0.01f) /
                         Amp::levelAt(mode(Kernel::bridgedLowpass), 200, 0.01f)),
                0.0, 0.2);
    EXPECT_LT(decibels(Amp::levelAt(mode(Kernel::bridgedShelf), 8000, 0.01f) /
                       Amp::levelAt(mode(Kernel::bridgedLowpass), 8000, 0.01f)),
              -0.25);
    EXPECT_LT(Amp::levelAt(mode(Kernel::normalAlone, 0.0f), 200, 0.5f), 1e-4 * normalAlone);
}

// Turning a channel's volume up drives its stages harder: the harmonics grow.
TEST(MarlowJTM45Kernel, VolumeAddsHarmonics)
{
    const auto ratios = harmonicRatios(
        [](float volume, const std::vector<float>& x)
        {
            return Amp::render(
                [=](Kernel& k)
                {
                    k.setChannelMode(Kernel::highTrebleAlone);
                    k.setHighTreble(volume);
                },
                x);
        },
        {0.2f, 0.5f, 0.9f}, 220.0f, 0.3f, fs);
    EXPECT_TRUE(risesBy(ratios, 1.2)) << ratios[0] << " " << ratios[1] << " " << ratios[2];
}

// The tone controls move the bands they name, Presence the upper middle; a Bass below 0.01 is held there.
TEST(MarlowJTM45Kernel, ToneControlsMoveTheirBands)
{
    const Amp::Band bands[] = {
        {"Bass", &Kernel::setBass, 80}, {"Treble", &Kernel::setTreble, 4000}, {"Presence", &Kernel::setPresence, 2800}};
    Amp::expectControlsLiftTheirBands(bands, [](Kernel&) {}, 0.002f, 3.0);
    EXPECT_EQ(Amp::make([](Kernel& k) { k.setBass(0.0f); })->storedBass(), 0.01f);
}
