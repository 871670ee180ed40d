// What the two-channel '65 reverb amp does on the built pack beyond the catalogue's contract.
#include "tests/dsp/engine/models/CatalogueModels.h"

#include <gtest/gtest.h>

#include <vector>

using namespace CatalogueTest;

namespace
{
constexpr float fs = 48000.0f;
constexpr int reverbId = 6;

struct Calder65OrielReverbModel : ::testing::Test
{
    static void SetUpTestSuite() { registerBuiltPack(); }
};

// The energy of what rings on after three plucked notes, from 0.1 s to 0.8 s after they stop.
double tailEnergy(float reverb)
{
    auto model = bringUp({Factory::amp, &Models::ampModelEntry(43)}, {.oversampling = false});
    model->setParameterNormalized(reverbId, reverb);
    std::vector<float> x = pluck(int(fs / 2), fs);
    x.resize(x.size() + size_t(fs), 0.0f);
    const auto y = playInBlocks(*model, x);
    double energy = 0.0;
    for (size_t t = size_t(0.6f * fs); t < size_t(1.3f * fs); ++t)
        energy += double(y[t]) * y[t];
    return energy;
}
} // namespace

// The spring's return reaches the Vibrato channel by the Reverb knob: at 0 only the dry chain's own decay
// rings on, and the tail grows with the knob.
TEST_F(Calder65OrielReverbModel, ReverbKnobSendsTheSpringsTail)
{
    const double none = tailEnergy(0.0f), some = tailEnergy(0.4f), full = tailEnergy(1.0f);
    EXPECT_GT(some, 10.0 * none);
    EXPECT_GT(full, 2.0 * some);
}
