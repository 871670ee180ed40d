// What the bass heads' models show and light beyond the catalogue's contract.
#include "testing/CatalogueModels.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace CatalogueTest;

namespace
{
constexpr float fs = 48000.0f;

std::unique_ptr<Models::ModelBase> amp(int index)
{
    return bringUp({Factory::amp, &Models::ampModelEntry(index)});
}
} // namespace

// KVL CL's "Freq" shows the selected centre, 1 to 5: the knob times 4 rounded, halves away from zero.
TEST(BassAmps, KvlclFreqShowsTheCentreItSelects)
{
    auto model = amp(64);
    const struct
    {
        float position;
        const char* text;
    } cases[] = {{0.0f, "1"},   {0.1f, "1"},   {0.125f, "2"}, {0.5f, "3"},
                 {0.874f, "4"}, {0.875f, "5"}, {1.0f, "5"}};
    for (const auto& c : cases)
    {
        model->setParameterNormalized(4, c.position);
        EXPECT_EQ(model->displayText(4), c.text) << c.position;
    }
}

// KVL-500's clip light, the model's runtime value, lights as a hot note clips its stages and goes out after.
TEST(BassAmps, Kvl500ClipLightIsItsRuntimeValue)
{
    auto model = amp(63);
    model->setParameterNormalized(3, 1.0f); // Gain
    model->applyQueuedParameters();
    playInBlocks(*model, EffectTest::sine(110.0f, 1.0f, int(fs / 10), fs));
    EXPECT_EQ(model->runtimeValue(0), 1.0f);
    playInBlocks(*model, std::vector<float>(size_t(fs), 0.0f));
    EXPECT_EQ(model->runtimeValue(0), 0.0f);
}
