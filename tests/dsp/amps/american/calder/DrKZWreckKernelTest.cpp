#include "dsp/amps/american/calder/DrKZWreckKernel.h"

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

std::unique_ptr<DrKZWreckKernel> wreck()
{
    auto k = std::make_unique<DrKZWreckKernel>();
    prepareKernel(*k, fs, block);
    return k;
}

double toneStackDb(float bass, float treble, double hz)
{
    return decibels(
        magnitude(writtenSystem<4>([&](auto& s) { DrKZWreckKernel::writeToneStack(s, bass, treble); }), hz));
}
} // namespace

// Both triodes pass their listed plate voltages, are flat below their range and fall with their end
// slopes above it.
TEST(DrKZWreckKernel, TriodesPassTheirRows)
{
    const struct
    {
        int triode;
        float grid, plate;
    } rows[] = {{0, -5.0f, 173.55f},  {0, -1.0f, 46.9458f}, {0, 0.0f, 0.0f},      {0, 1.0f, -47.4134f},
                {0, 3.0f, -117.861f}, {0, 8.0f, -133.759f}, {1, -4.0f, 81.9848f}, {1, -1.0f, 28.7471f},
                {1, 0.0f, 0.0f},      {1, 1.0f, -29.9379f}, {1, 4.0f, -120.876f}, {1, 8.0f, -153.741f}};
    auto k = wreck();
    for (const auto& r : rows)
        EXPECT_NEAR(k->triode(r.triode).lookup(r.grid), r.plate, 1e-3f * std::abs(r.plate) + 1e-4f)
            << r.triode << " at " << r.grid;
    EXPECT_EQ(k->triode(0).lookup(-9.0f), k->triode(0).lookup(-5.0f));
    EXPECT_NEAR(k->triode(0).lookup(10.0f), -133.759f - 2.0f * 0.270074397f, 1e-3f);
    EXPECT_NEAR(k->triode(1).lookup(10.0f), -153.741f - 2.0f * 0.430288017f, 1e-3f);
}

// "Cut" at engine 1 is a -26 dB shelf centred near 2800 Hz; at 0 the shelf is flat.
TEST(DrKZWreckKernel, CutIsAShelfThatOpensAtZero)
{
    auto k = wreck();
    k->setCut(1.0f);
    EXPECT_NEAR(decibels(responseAt(k->cutShelf(), 5.0, fs)), 0.0, 0.05);
    EXPECT_NEAR(decibels(responseAt(k->cutShelf(), 2800.0, fs)), -13.0, 2.0);
    EXPECT_NEAR(decibels(responseAt(k->cutShelf(), 23990.0, fs)), -26.0, 0.5);
    k->setCut(0.0f);
    for (double hz : {5.0, 2800.0, 23990.0})
        EXPECT_NEAR(decibels(responseAt(k->cutShelf(), hz, fs)), 0.0, 1e-4) << hz;
}

// Bass lifts the lows and treble the highs of the passive stack, which never gains; bass 0 is raised
// to 0.01 and keeps the stack finite.
TEST(DrKZWreckKernel, ToneKnobsLiftTheirBands)
{
    const struct
    {
        float bassLow, trebleLow, bassHigh, trebleHigh;
        double hz;
    } cases[] = {{0.01f, 0.5f, 1.0f, 0.5f, 60.0}, {0.5f, 0.0f, 0.5f, 1.0f, 6000.0}};
    for (const auto& c : cases)
    {
        const double low = toneStackDb(c.bassLow, c.trebleLow, c.hz),
                     high = toneStackDb(c.bassHigh, c.trebleHigh, c.hz);
        EXPECT_TRUE(std::isfinite(low)) << c.hz;
        EXPECT_GT(high - low, 6.0) << c.hz;
        for (double hz : {30.0, 300.0, 3000.0, 15000.0})
            EXPECT_LT(toneStackDb(c.bassHigh, c.trebleHigh, hz), 0.5) << hz;
    }
    auto k = wreck();
    k->setBass(0.0f);
    EXPECT_EQ(k->bassValue(), 0.01f);
    EXPECT_TRUE(std::isfinite(toneStackDb(0.0f, 0.0f, 1000.0)));
}

// Volume 0 silences the Volume network; raising it drives the amp harder: more level and a larger
// share of harmonics.
TEST(DrKZWreckKernel, VolumeMutesAtZeroAndDrivesTheAmp)
{
    auto k = wreck();
    k->setVolume(0.0f);
    for (float b : k->volumeNetwork().b)
        EXPECT_EQ(b, 0.0f);
    EXPECT_LT(peak(run(*k, sine(440.0f, 0.5f, 9600, fs), block)), 1e-5f);

    const auto render = [](float volume, const std::vector<float>& x)
    {
        auto amp = wreck();
        amp->setVolume(volume);
        return run(*amp, x, block);
    };
    EXPECT_TRUE(risesBy(harmonicRatios(render, {0.3f, 0.6f, 1.0f}, 220.0f, 0.05f, fs), 1.2));
    EXPECT_GT(levelChangeDb(render, 0.3f, 0.8f, 220.0f, 0.05f, fs), 6.0);
}

// The oversampling setting acts only on a change: turning it on while it is on leaves the triodes'
// and the power stage's states as they are, so the sound goes on as if the call had not come.
TEST(DrKZWreckKernel, OversamplingOnAgainChangesNothing)
{
    const auto x = sine(220.0f, 0.5f, 4800, fs);
    auto steady = wreck(), repeated = wreck();
    for (auto* k : {steady.get(), repeated.get()})
    {
        k->setOversampling(true);
        k->reset();
    }
    const auto first = run(*steady, x, block);
    EXPECT_EQ(run(*repeated, x, block), first);
    repeated->setOversampling(true);
    EXPECT_EQ(run(*repeated, x, block), run(*steady, x, block));
}
