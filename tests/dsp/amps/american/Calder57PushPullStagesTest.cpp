#include "dsp/amps/american/calder53/Calder53BrolloPowerStage.h"
#include "dsp/amps/american/calder57/Calder57CorvaneAmpPowerStage.h"
#include "dsp/amps/american/calder57/Calder57RookleyPowerStage.h"
#include "dsp/amps/american/calder57/Calder57TessaAmpPowerStage.h"
#include "dsp/amps/american/calder57/Calder57VardenPowerStage.h"
#include "dsp/amps/american/calder65/Calder65OrielReverbPowerStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
// Plays a second of silence in blocks of 64 and returns the largest relative distance of either tube's
// current from its listed idle current at the end of a block.
template <typename Stage> double idleDrift(double listedA, double listedB)
{
    Stage stage;
    stage.prepare();
    stage.setSampleRate(48000.0f);
    stage.reset();
    std::vector<float> block(64);
    double drift = 0.0;
    for (int b = 0; b < 750; ++b)
    {
        std::fill(block.begin(), block.end(), 0.0f);
        stage.process(block.data(), int(block.size()));
        drift = std::max({drift, std::abs(stage.circuit().i[1] / listedA - 1.0),
                          std::abs(stage.circuit().i[3] / listedB - 1.0)});
    }
    return drift;
}

// The '53 amp's stage with its "New" components (a new stage plays "Worn Out").
struct Calder53NewBrolloPowerStage : Calder53BrolloPowerStage
{
    Calder53NewBrolloPowerStage() { setVersion(0); }
};
} // namespace

// Silent, every push-pull stage holds both tubes within 2 % of their listed idle currents from the first
// block on (the supply's ripple moves them by about 1 %): the tube law gives those currents at the
// listed port voltages, so the stage does not wander off to another operating point.
TEST(Calder57PushPullStages, HoldTheirListedIdleCurrents)
{
    EXPECT_LT((idleDrift<Calder57VardenPowerStage>(0.04577395, 0.04577536)), 0.02) << "two-input";
    EXPECT_LT((idleDrift<Calder57TessaAmpPowerStage>(0.06151769, 0.06151305)), 0.02) << "higher supply";
    EXPECT_LT((idleDrift<Calder57RookleyPowerStage>(0.043841004, 0.043836202)), 0.02) << "lower supply";
    EXPECT_LT((idleDrift<Calder65OrielReverbPowerStage>(0.034079116, 0.034069363)), 0.02) << "reverb";
    EXPECT_LT((idleDrift<Calder57CorvaneAmpPowerStage>(0.02504786, 0.02504661)), 0.02) << "fixed bias";
    EXPECT_LT((idleDrift<Calder53BrolloPowerStage>(0.054356474, 0.054356188)), 0.02) << "worn out";
    EXPECT_LT((idleDrift<Calder53NewBrolloPowerStage>(0.055699334, 0.05569931)), 0.02) << "new";
}
