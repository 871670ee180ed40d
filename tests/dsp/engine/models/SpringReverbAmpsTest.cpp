// What the amps with a spring reverb do on the built pack beyond the catalogue's contract.
#include "testing/CatalogueModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

using namespace CatalogueTest;

namespace
{
constexpr float fs = 48000.0f;

struct SpringReverbAmps : ::testing::Test
{
    static void SetUpTestSuite() { registerBuiltPack(); }

    static std::unique_ptr<Models::ModelBase> amp(int index, bool lowPower)
    {
        return bringUp({Factory::amp, &Models::ampModelEntry(index)},
                       {.oversampling = false, .lowPower = lowPower});
    }
};

double energyOf(const std::vector<float>& y, float fromSeconds, float toSeconds)
{
    double energy = 0.0;
    for (size_t t = size_t(fromSeconds * fs); t < size_t(toSeconds * fs); ++t)
        energy += double(y[t]) * y[t];
    return energy;
}
} // namespace

// Every catalogue amp's reverb knob (a knob named "Reverb...", on its channel where it has one): the
// spring's return grows with it, from nothing at 0 (the dry chain's own decay), in what rings on 0.1 s to
// 0.8 s after three plucked notes, with the recorded and (where the amp passes the rig's flag on) the
// low-power reverb.
TEST_F(SpringReverbAmps, ReverbKnobSendsTheSpringsTail)
{
    int knobs = 0;
    for (const BuiltRow& built : builtRows())
    {
        if (built.factory != Factory::amp) continue;
        for (const Models::ParameterRow& p : built.row->parameters)
        {
            if (std::string_view(p.name).substr(0, 6) != "Reverb") continue;
            ++knobs;
            for (const bool lowPower : {false, true})
            {
                double previous = 0.0;
                // Each Reverb position with how much more than the last it must ring.
                for (const auto& [reverb, growth] :
                     {std::pair{0.0f, 0.0}, std::pair{0.4f, 10.0}, std::pair{1.0f, 2.0}})
                {
                    auto model = bringUp(built, {.oversampling = false, .lowPower = lowPower});
                    for (const Models::KnobCondition& c : built.row->conditions)
                        if (c.id == p.id) model->setParameterNormalized(c.whileId, c.whilePosition);
                    model->setParameterNormalized(p.id, reverb);
                    std::vector<float> x = pluck(int(fs / 2), fs);
                    x.resize(x.size() + size_t(fs), 0.0f);
                    const double tail = energyOf(playInBlocks(*model, x), 0.6f, 1.3f);
                    EXPECT_GT(tail, growth * previous)
                        << built.label() << " \"" << p.name << "\" low power " << lowPower << " at " << reverb;
                    previous = tail;
                }
            }
        }
    }
    EXPECT_GE(knobs, 20) << "the catalogue's spring amps";
}

// The Velmira does not run its reverb at 0, and turning it down clears the spring and its send: raised
// again, it starts from silence instead of the tail it held.
TEST_F(SpringReverbAmps, VelmiraReverbDownToZeroClearsTheSpringSoThatARaiseStartsFromSilence)
{
    auto model = amp(6, false);
    model->setParameterNormalized(6, 1.0f);
    playInBlocks(*model, pluck(int(fs / 2), fs));
    model->setParameterNormalized(6, 0.0f);
    playInBlocks(*model, std::vector<float>(size_t(fs), 0.0f));
    model->setParameterNormalized(6, 1.0f);
    const auto y = playInBlocks(*model, std::vector<float>(size_t(fs / 5), 0.0f));
    float peak = 0.0f;
    for (float v : y)
        peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 1e-4f);
}
