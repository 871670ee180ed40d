// What the two-gain reverb amp does on the built pack beyond the catalogue's contract.
#include "tests/dsp/engine/models/CatalogueModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace CatalogueTest;

namespace
{
constexpr float fs = 48000.0f;
constexpr int reverbId = 6;

struct CalderVelmiraModel : ::testing::Test
{
    static void SetUpTestSuite() { registerBuiltPack(); }

    static std::unique_ptr<Models::ModelBase> amp(bool lowPower)
    {
        return bringUp({Factory::amp, &Models::ampModelEntry(6)},
                       {.oversampling = false, .lowPower = lowPower});
    }
};

double energyFrom(const std::vector<float>& y, float fromSeconds, float toSeconds)
{
    double energy = 0.0;
    for (size_t t = size_t(fromSeconds * fs); t < size_t(toSeconds * fs); ++t)
        energy += double(y[t]) * y[t];
    return energy;
}
} // namespace

// The spring's return grows with the Reverb knob, from nothing at 0 (the dry chain's own decay), in the
// recorded and in the low-power reverb.
TEST_F(CalderVelmiraModel, ReverbKnobSendsTheSpringsTail)
{
    for (bool lowPower : {false, true})
    {
        double previous = 0.0;
        for (float reverb : {0.0f, 0.4f, 1.0f})
        {
            auto model = amp(lowPower);
            model->setParameterNormalized(reverbId, reverb);
            std::vector<float> x = pluck(int(fs / 2), fs);
            x.resize(x.size() + size_t(fs), 0.0f);
            const double tail = energyFrom(playInBlocks(*model, x), 0.6f, 1.3f);
            EXPECT_GT(tail, (reverb > 0.0f ? 4.0 : 0.0) * previous) << lowPower << " " << reverb;
            previous = tail;
        }
    }
}

// The reverb is not run at 0, and turning it down clears the spring: raised again, it starts from
// silence instead of the tail it held.
TEST_F(CalderVelmiraModel, ReverbDownToZeroClearsTheSpringSoThatARaiseStartsFromSilence)
{
    auto model = amp(false);
    model->setParameterNormalized(reverbId, 1.0f);
    playInBlocks(*model, pluck(int(fs / 2), fs));
    model->setParameterNormalized(reverbId, 0.0f);
    playInBlocks(*model, std::vector<float>(size_t(fs), 0.0f));
    model->setParameterNormalized(reverbId, 1.0f);
    const auto y = playInBlocks(*model, std::vector<float>(size_t(fs / 5), 0.0f));
    float peak = 0.0f;
    for (float v : y)
        peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 1e-4f);
}
