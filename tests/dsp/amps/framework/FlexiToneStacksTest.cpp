#include "dsp/amps/framework/FlexiToneStacks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float fs = 48000.0f;

template <typename Stage>
void start(Stage& stage)
{
    stage.prepare();
    stage.setMaxBlockSize(1024);
    stage.setSampleRate(fs);
    stage.reset();
}

// Steady-state gain at hz, measured on a sine after the transient.
float gainAt(FlexiAmpVN3::ToneEq& stage, float hz)
{
    const int n = 48000;
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = std::sin(2.0f * std::numbers::pi_v<float> * hz * float(i) / fs);
    stage.reset();
    for (int pos = 0; pos < n; pos += 1000)
        stage.process(x.data() + pos, std::min(1000, n - pos));
    float peak = 0.0f;
    for (int i = n / 2; i < n; ++i)
        peak = std::max(peak, std::fabs(x[size_t(i)]));
    return peak;
}
} // namespace

TEST(FlexiToneStacks, SetterTapersAndClamps)
{
    MarlowJCM800::ToneEq jcm;
    start(jcm);
    jcm.setBass(0.0f);
    EXPECT_FLOAT_EQ(jcm.storedBass(), 0.001f);
    jcm.setBass(0.5f);
    EXPECT_NEAR(jcm.storedBass(), 0.1f, 1e-6f);

    CordaAC30::ToneEq ac30;
    start(ac30);
    ac30.setTreble(0.0f);
    EXPECT_FLOAT_EQ(ac30.storedTreble(), 1.0f);
    const int before = ac30.circuitBuilds();
    ac30.setMid(0.3f);
    EXPECT_EQ(ac30.circuitBuilds(), before);
    EXPECT_FLOAT_EQ(ac30.storedMid(), 1.0f);

    CalderOrielReverb::ToneEq oriel;
    oriel.setMid(2.0f);
    oriel.setBass(0.5f);
    EXPECT_FLOAT_EQ(oriel.storedMid(), 0.999f);
    EXPECT_FLOAT_EQ(oriel.storedBass(), 0.25f);
}

TEST(FlexiToneStacks, UnchangedValuesDoNotRebuild)
{
    CalderVardenReverb65::ToneEq varden;
    start(varden);
    const int before = varden.circuitBuilds();
    varden.setMid(0.5f);
    varden.setMid(0.5f);
    EXPECT_EQ(varden.circuitBuilds(), before); // 0.5 is the stored default already
    varden.setMid(0.7f);
    varden.setMid(0.7f);
    EXPECT_EQ(varden.circuitBuilds(), before + 1);
}

TEST(FlexiToneStacks, DiscreteStackFollowsTheContinuousReference)
{
    MarlowJCM800::ToneEq jcm; // defaults b 0.1, m 0.5, t 0.5; presence 0.5 adds its peak above 1 kHz
    start(jcm);
    jcm.setPresence(0.0f);
    const float trim = std::pow(10.0f, -7.5f / 20.0f);
    EXPECT_NEAR(gainAt(jcm, 100.0f), 0.6947f * trim, 0.01f * trim);
    EXPECT_NEAR(gainAt(jcm, 1000.0f), 0.4331f * trim, 0.01f * trim);
}

TEST(FlexiToneStacks, PresenceAndLowPeak)
{
    PelhamZMT5150::ToneEq flat, boosted;
    start(flat);
    start(boosted);
    flat.setPresence(0.0f);
    boosted.setPresence(1.0f);
    EXPECT_NEAR(20.0f * std::log10(gainAt(boosted, 110.0f) / gainAt(flat, 110.0f)), 9.0f, 0.2f);
    EXPECT_NEAR(gainAt(boosted, 5000.0f) / gainAt(flat, 5000.0f), 1.0f, 0.02f);

    MarlowJCM800::ToneEq off, on;
    start(off);
    start(on);
    off.setPresence(0.0f);
    on.setPresence(1.0f);
    EXPECT_NEAR(gainAt(on, 2800.0f) / gainAt(off, 2800.0f), std::pow(10.0f, 0.5f), 0.15f);
    EXPECT_NEAR(gainAt(on, 20.0f) / gainAt(off, 20.0f), 1.0f, 0.01f); // a broad peak: flat only far below
}
