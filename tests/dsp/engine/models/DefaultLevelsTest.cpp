// What a player hears from an effect at its defaults: about the level it was given, no attack
// louder than the note's own by more than a few dB, and no thump when it is engaged on silence.
#include "testing/CatalogueModels.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace CatalogueTest;

namespace
{
constexpr float fs = 48000.0f;
constexpr double levelBoundDb = 6.0;        // unity-ish at the defaults
constexpr double peakRiseBoundDb = 6.0;     // over the input's peak: a brightened attack stands out a little
constexpr float thumpBound = 3.1622776e-5f; // -90 dBFS

constexpr int acousticSim = 45, bodyModeler = 49, octaV = 37, powerGrid = 91;

// A plucked string as a DI delivers it (Karplus-Strong): a bright noise-burst attack circulating in one
// period, softened on every pass, peak 0.5 (-6 dBFS).
std::vector<float> pluckedNote(float hz, float seconds)
{
    const auto period = size_t(fs / hz + 0.5f);
    std::vector<float> line(period), x(size_t(seconds * fs));
    uint32_t noise = 2024u;
    float previous = 0.0f;
    for (float& v : line)
    {
        noise = noise * 1664525u + 1013904223u;
        previous = 0.5f * (float(noise >> 8) / float(1u << 24) * 2.0f - 1.0f + previous);
        v = previous;
    }
    for (size_t n = 0, i = 0; n < x.size(); ++n, i = (i + 1) % period)
    {
        x[n] = line[i];
        line[i] = 0.996f * 0.5f * (line[i] + line[(i + 1) % period]);
    }
    const float scale = 0.5f / EffectTest::peak(x);
    for (float& v : x)
        v *= scale;
    return x;
}

std::unique_ptr<Models::ModelBase> effectAtDefaults(int index)
{
    return bringUp({Factory::effect, &Models::effectModelEntry(index)}, {.sampleRate = fs});
}

void setDisplay(Models::ModelBase& model, int id, float display)
{
    model.setParameterNormalized(id, Models::fromDisplayValue(model.parameterDescriptor(id), display));
    model.applyQueuedParameters();
}

// The output's level against the input's and its peak's rise over the input's peak, in dB.
struct Heard
{
    double levelDb, peakRiseDb;
};

Heard hear(Models::ModelBase& model, const std::vector<float>& x)
{
    const auto y = playInBlocks(model, x);
    return {EffectTest::decibels(EffectTest::rms(y) / EffectTest::rms(x)),
            EffectTest::decibels(double(EffectTest::peak(y)) / double(EffectTest::peak(x)))};
}
} // namespace

// Each note of the guitar grid, plucked, through the effect at its defaults (the body modeler with
// every source and target it offers).
TEST(DefaultLevels, APluckedNoteKeepsItsLevelAndItsAttackStaysUnderItsPeak)
{
    struct Case
    {
        int index;
        int sources, targets; // the body modeler's pairs; 1 and 1 leave the defaults
    };
    for (const Case c : {Case{acousticSim, 1, 1}, Case{bodyModeler, 5, 5}})
        for (const float hz : {82.41f, 110.0f, 196.0f, 329.63f})
            for (int source = 0; source < c.sources; ++source)
                for (int target = 0; target < c.targets; ++target)
                {
                    auto model = effectAtDefaults(c.index);
                    if (c.sources > 1)
                    {
                        setDisplay(*model, 1, float(source));
                        setDisplay(*model, 2, float(target));
                    }
                    const Heard heard = hear(*model, pluckedNote(hz, 1.0f));
                    const std::string where = Models::effectModelEntry(c.index).typeName + std::string(" ") +
                                              std::to_string(hz) + " Hz, pair " + std::to_string(source) +
                                              "/" + std::to_string(target);
                    EXPECT_LT(std::fabs(heard.levelDb), levelBoundDb) << where;
                    EXPECT_LT(heard.peakRiseDb, peakRiseBoundDb) << where;
                }
}

// Engaged on silence, fresh or after a note, at its defaults and at the ends of the knob that moves
// its rest: nothing comes out.
TEST(DefaultLevels, EngagedOnSilenceNothingThumps)
{
    struct Case
    {
        int index, id;
        float display; // the knob's setting; -1 leaves the default
    };
    const std::vector<float> silence(size_t(fs / 2), 0.0f);
    for (const Case c : {Case{octaV, 0, -1.0f}, Case{powerGrid, 3, -1.0f}, Case{powerGrid, 3, 0.0f},
                         Case{powerGrid, 3, 10.0f}})
    {
        auto model = effectAtDefaults(c.index);
        if (c.display >= 0.0f) setDisplay(*model, c.id, c.display);
        const std::string where =
            Models::effectModelEntry(c.index).typeName + std::string(" at ") + std::to_string(c.display);
        model->setBypassed(true);
        model->setBypassed(false);
        EXPECT_LT(EffectTest::peak(playInBlocks(*model, silence)), thumpBound) << where << ", fresh";
        playInBlocks(*model, pluckedNote(110.0f, 0.5f));
        model->setBypassed(true);
        model->setBypassed(false);
        EXPECT_LT(EffectTest::peak(playInBlocks(*model, silence)), thumpBound) << where << ", after a note";
    }
}
