// What the delay effects' rows do beyond the catalogue's contract: each echoes at its time, free or at
// the note its division shows at the rig tempo.
#include "testing/CatalogueModels.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace CatalogueTest;

namespace
{
constexpr float fs = 48000.0f;

struct EchoCase
{
    const char* name;
    int index;
    std::vector<std::pair<int, float>> settings; // (id, display value)
    float bpm;
    size_t delay;          // samples
    bool echoOnly = false; // no dry signal
};

// The model at its defaults, then `settings`, the tempo and a reset so that smoothed values start at
// their targets.
std::unique_ptr<Models::ModelBase> effectWith(const EchoCase& c)
{
    auto model = bringUp({Factory::effect, &Models::effectModelEntry(c.index)});
    for (const auto& [id, display] : c.settings)
        model->setParameterNormalized(id, Models::fromDisplayValue(model->parameterDescriptor(id), display));
    model->applyQueuedParameters();
    model->setTempo(c.bpm);
    model->reset();
    return model;
}
} // namespace

TEST(DelayEffects, EachEchoesAtItsTimeOrAtTheNoteItsDivisionShows)
{
    const EchoCase cases[] = {
        {"Delay free at 250 ms", 0, {{1, 250}}, 120, 12000},
        {"Delay at its default eighth", 0, {{5, 1}}, 120, 12000},
        {"Delay at a quarter note", 0, {{5, 1}, {3, 7}}, 100, 28800},
        {"Delay at a dotted half, cut to a second", 0, {{5, 1}, {3, 12}}, 60, 48000},
        {"TapeEcho at its default eighth", 19, {{0, 10}, {4, 0}}, 120, 12000, true},
        {"TapeEcho free at 250 ms", 19, {{0, 10}, {4, 0}, {7, 0}, {1, 250}}, 120, 12000, true},
        {"Bounce Way at its default time", 42, {}, 120, 23313},
        {"Bounce Way at a sixteenth triplet", 42, {{4, 1}, {5, 2}}, 120, 4000},
    };
    for (const EchoCase& c : cases)
    {
        auto model = effectWith(c);
        std::vector<float> x(size_t(1.1f * fs));
        x[0] = 1.0f;
        const auto dry = c.echoOnly ? std::vector<float>(x.size()) : x;
        EXPECT_EQ(EffectTest::firstDeparture(playInBlocks(*model, x), dry), c.delay) << c.name;
    }
}
