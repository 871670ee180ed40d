#include "dsp/engine/cab/CabModel.h"

#include "tests/dsp/engine/cab/CabTestPack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using QN::ZRB::TK::CabEngine;

// A cabinet model through the rig's calling order, every parameter at its default.
class CabModelTest : public ::testing::Test
{
protected:
    void start(bool lowPower)
    {
        cabtest::registerCabTestPack();
        model.setLowPower(lowPower);
        model.create();
        model.prepare();
        model.setSampleRate(48000.0f);
        model.setMaxBlockSize(256);
        model.reset();
        model.resetAllParametersToDefault();
        model.applyQueuedParameters();
    }

    void set(int id, float value)
    {
        model.setParameterNormalized(id, value);
        model.applyQueuedParameters();
    }

    void run(int samples)
    {
        std::vector<float> x(256, 0.0f);
        for (int done = 0; done < samples; done += 256)
            model.process({x.data(), x.data()}, {x.data(), x.data()}, 256);
    }

    Models::CabModel model;
};

TEST_F(CabModelTest, DeclaresItsParametersWithTheirDefaults)
{
    start(false);
    EXPECT_EQ(model.name(), "Cab");
    EXPECT_EQ(model.bypassParameterId(), 12);
    EXPECT_EQ(model.declaredParameterCount(), 14);
    EXPECT_TRUE(model.isSwitch(12));
    EXPECT_FALSE(model.isSwitch(13));
    const auto& b = *model.engine()->builder();
    EXPECT_EQ(b.cabinet(), 2);
    EXPECT_EQ(b.micModel(0), 5); // Mic value 0
    EXPECT_EQ(b.micModel(1), 2); // Mic value 1
    EXPECT_NEAR(b.getHighLevel(), std::pow(0.7f, 1.50515f), 1e-5f);
    EXPECT_TRUE(model.engine()->rebuildPending());
    run(4096);
    EXPECT_FALSE(model.engine()->rebuildPending());
}

TEST_F(CabModelTest, ImpulseLengthFollowsLowPower)
{
    start(true);
    EXPECT_EQ(model.engine()->impulseLength(), 512);
    EXPECT_EQ(model.engine()->builder()->table().length(), 512);
    Models::CabModel full;
    full.setLowPower(false);
    full.create();
    full.prepare();
    full.setSampleRate(48000.0f);
    EXPECT_EQ(full.engine()->impulseLength(), 2048);
}

TEST_F(CabModelTest, CabinetFiftySevenSelectsTheSpecialCabinet)
{
    start(false);
    set(0, 57.0f);
    EXPECT_TRUE(model.specialCabSelected());
    EXPECT_EQ(model.engine()->getMode(), CabEngine::specialMode);
    set(2, 0.7f); // remembered while the special cabinet plays
    run(8192);
    EXPECT_TRUE(model.engine()->rebuildPending());
    set(0, 0.0f);
    EXPECT_FALSE(model.specialCabSelected());
    EXPECT_EQ(model.engine()->getMode(), CabEngine::builtMode);
    run(4096);
    EXPECT_FALSE(model.engine()->rebuildPending());
    EXPECT_EQ(model.engine()->builder()->cabinet(), 0);
}

TEST_F(CabModelTest, TweeterLevelAndHighLevelCurve)
{
    start(false);
    EXPECT_FALSE(model.hasTweeterLevel());
    set(0, 60.0f);
    EXPECT_TRUE(model.hasTweeterLevel());
    set(0, 11.0f); // a tweeter too, but no High Level control on its screen
    EXPECT_FALSE(model.hasTweeterLevel());
    EXPECT_TRUE(model.engine()->builder()->selectedHasTweeter());
    set(13, std::pow(10.0f, -4.0f / 20.0f));
    EXPECT_NEAR(model.engine()->builder()->getHighLevel(), 0.5f, 1e-5f);
}

TEST_F(CabModelTest, MicrophoneValuesMapToRowsAndOutOfRangeKeepsThePrevious)
{
    start(false);
    const int expected[18] = {5, 2, 12, 0, 7, 16, 23, 18, 17, 22, 1, 19, 13, 9, 21, 20, 3, 4};
    for (int v = 0; v < 18; ++v)
        EXPECT_EQ(Models::CabModel::microphoneRowFor(float(v) + 0.5f), expected[v]) << v;
    set(1, 13.0f);
    set(6, 4.0f);
    set(1, 18.0f);
    set(6, -1.0f);
    set(0, 1e30f);
    EXPECT_EQ(model.engine()->builder()->micModel(0), 9);
    EXPECT_EQ(model.engine()->builder()->micModel(1), 7);
    EXPECT_EQ(model.engine()->builder()->cabinet(), 2);
}

TEST_F(CabModelTest, AmpLinkAndBypassReachTheirTargets)
{
    start(false);
    model.setAmpLink(1.0f);
    EXPECT_TRUE(model.engine()->builder()->getAmpLink());
    model.setAmpLink(0.0f);
    EXPECT_FALSE(model.engine()->builder()->getAmpLink());
    run(4096);
    set(12, 1.0f);
    EXPECT_TRUE(model.isBypassed());
    EXPECT_FALSE(model.engine()->rebuildPending()); // bypass changes no response
}

} // namespace
