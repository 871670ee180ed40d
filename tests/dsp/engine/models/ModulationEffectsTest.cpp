// What the modulation effects' rows do beyond the catalogue's contract.
#include "dsp/engine/models/KernelModel.h"
#include "testing/CatalogueModels.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace CatalogueTest;

namespace
{
constexpr float fs = 48000.0f;

std::unique_ptr<Models::ModelBase> effect(int index)
{
    return bringUp({Factory::effect, &Models::effectModelEntry(index)});
}

void setDisplay(Models::ModelBase& model, int id, float display)
{
    // Only sets the value, without calling applyQueuedParameters; the tests here look at what is
    // played or displayed afterwards, not at kernel fields.
    model.setParameterNormalized(id, Models::fromDisplayValue(model.parameterDescriptor(id), display));
}

// The frequency of the gain a tremolo model puts on a constant input over four seconds.
double tremoloFrequency(Models::ModelBase& model)
{
    // With a constant input of one the output is the gain itself. Four seconds still hold two
    // cycles of the slowest case here, 0.5 Hz.
    return EffectTest::cycleFrequency(playInBlocks(model, std::vector<float>(size_t(4 * fs), 1.0f)), fs);
}
} // namespace

TEST(ModulationEffects, TheOpticalTremoloFollowsTheNoteOfTheRigTempo)
{
    auto tremolo = effect(87); // synced to an eighth note by default
    // At 120 BPM an eighth note lasts 0.25 s, hence 4 Hz before any tempo is set. At 60 BPM it
    // lasts 0.5 s, hence 2 Hz.
    EXPECT_NEAR(tremoloFrequency(*tremolo), 4.0, 0.01);
    tremolo->setTempo(60.0f);
    EXPECT_NEAR(tremoloFrequency(*tremolo), 2.0, 0.01);
    setDisplay(*tremolo, 3, 7); // a quarter note
    EXPECT_NEAR(tremoloFrequency(*tremolo), 1.0, 0.01);
    // With parameter 2 at 0 the rate comes from parameter 0, and the 60 BPM set above no longer
    // counts.
    setDisplay(*tremolo, 2, 0);
    setDisplay(*tremolo, 0, 10);
    EXPECT_NEAR(tremoloFrequency(*tremolo), 10.0, 0.02);
}

TEST(ModulationEffects, TheSaturatedTremoloRunsAtItsRateUntilSyncedToTheNoteOfTheRigTempo)
{
    auto tremolo = effect(44);
    const float knob = (566.4f - 1.0f) / 999.0f;
    // The expected period is cut to whole samples: the knob at about 0.566 gives 4.568 Hz, or
    // 10507.8 samples, which becomes 10507.
    const double free = fs / double(int(fs / (0.5f + 12.7f * knob * knob)));
    EXPECT_NEAR(tremoloFrequency(*tremolo), free, 0.01);
    setDisplay(*tremolo, 3, 1); // an eighth note
    EXPECT_NEAR(tremoloFrequency(*tremolo), 4.0, 0.01);
    tremolo->setTempo(60.0f);
    EXPECT_NEAR(tremoloFrequency(*tremolo), 2.0, 0.01);
    setDisplay(*tremolo, 4, 10); // a half note
    EXPECT_NEAR(tremoloFrequency(*tremolo), 0.5, 0.01);
}

TEST(ModulationEffects, TheSwellTimesItsSyncedSwellFromItsOwnTempoWhateverTheRigsAndItsDivision)
{
    const auto x = pluck(int(fs), fs);
    auto swell = effect(63), syncedSwell = effect(63);
    const auto free = playInBlocks(*swell, x);
    setDisplay(*syncedSwell, 5, 1);
    const auto synced = playInBlocks(*syncedSwell, x);
    // Shows that parameter 5 changes the sound at all; without this the equalities below could
    // hold for a switch that does nothing.
    EXPECT_NE(synced, free);
    for (const float bpm : {60.0f, 180.0f})
    {
        auto other = effect(63);
        setDisplay(*other, 5, 1);
        other->setTempo(bpm);
        setDisplay(*other, 3, 0);
        // Compared sample for sample, so neither the rig's tempo nor parameter 3 may have the
        // slightest effect on the synced swell.
        EXPECT_EQ(playInBlocks(*other, x), synced) << bpm;
    }
}

TEST(ModulationEffects, TheVibesModeShowsChorusAtZeroAndVibratoAtOne)
{
    EXPECT_EQ(Models::appliedValue(Models::Applied::flagUnlessOne, 0.0f), 1.0f);
    // Only exactly 1 clears the flag; a halfway position still counts as chorus.
    EXPECT_EQ(Models::appliedValue(Models::Applied::flagUnlessOne, 0.5f), 1.0f);
    EXPECT_EQ(Models::appliedValue(Models::Applied::flagUnlessOne, 1.0f), 0.0f);
    auto vibe = effect(38);
    EXPECT_EQ(vibe->displayText(3), "Cho");
    const auto x = EffectTest::sine(200.0f, 0.1f, 9600, fs);
    const auto chorus = playInBlocks(*vibe, x);
    setDisplay(*vibe, 3, 1);
    EXPECT_EQ(vibe->displayText(3), "Vib");
    // A fresh model, since the first one has already played and its leftover state alone could
    // make the outputs differ.
    auto vibrato = effect(38);
    setDisplay(*vibrato, 3, 1);
    EXPECT_NE(playInBlocks(*vibrato, x), chorus);
}
