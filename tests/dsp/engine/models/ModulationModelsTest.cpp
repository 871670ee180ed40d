// What the modulation models do beyond the catalogue's contract.
#include "dsp/effects/modulation/DunmoreShapeShifterKernel.h"
#include "dsp/effects/modulation/ElectricFlangerKernel.h"
#include "dsp/effects/modulation/FlangerKernel.h"
#include "dsp/effects/modulation/XFlangerKernel.h"
#include "dsp/engine/models/KernelModel.h"
#include "testing/CatalogueModels.h"

#include <gtest/gtest.h>

using namespace CatalogueTest;

namespace
{
constexpr float fs = 48000.0f;

// The display position of choice `k` of a 0..12 note list.
float choice(int k)
{
    return float(k) / 12.0f;
}

constexpr int divisionId = 4;
constexpr int syncId = 5;

struct Synced
{
    const char* note; // the choice's display name
    float bpm;
    float hz;
};

// The model at `index` with its division set to the choice named `note`, at `bpm`.
std::unique_ptr<Models::ModelBase> syncedModel(int index, const char* note, float bpm)
{
    auto model = bringUp({Factory::effect, &Models::effectModelEntry(index)});
    model->setParameterNormalized(syncId, 1.0f);
    const Models::ParameterDescriptor d = model->parameterDescriptor(divisionId);
    for (int k = 0; k < Models::noteDivisionCount; ++k)
        if (Models::displayText(d, choice(k)) == note) model->setParameterNormalized(divisionId, choice(k));
    model->applyQueuedParameters();
    model->setTempo(bpm);
    return model;
}
} // namespace

// One LFO cycle per note value of the rig tempo, by the 13 choices of the ascending list.
TEST(ModulationModels, TheSyncedFlangerRunsOneCyclePerChosenNote)
{
    struct Case
    {
        int choice;
        float bpm;
        float hz;
    };
    const Case cases[] = {
        {5, 120.0f, 6.0f},         // the default "1/8T"
        {0, 120.0f, 16.0f},        // "1/32"
        {9, 90.0f, 1.0f},          // "1/4D": 1.5 beats
        {12, 120.0f, 2.0f / 3.0f}, // "1/2D": 3 beats
    };
    for (const Case& c : cases)
    {
        auto model = bringUp({Factory::effect, &Models::effectModelEntry(7)});
        model->setTempo(c.bpm);
        model->setParameterNormalized(4, choice(c.choice));
        model->applyQueuedParameters();
        const FlangerKernel& kernel = kernelOf<FlangerKernel>(*model);
        EXPECT_FLOAT_EQ(kernel.lfoIncrement * fs, 0.1f + 8.6f * 0.09f) << "sync off: the rate knob";
        model->setParameterNormalized(6, 1.0f);
        model->applyQueuedParameters();
        EXPECT_NEAR(kernel.lfoIncrement * fs, c.hz, 1e-4f * c.hz) << "choice " << c.choice << " at " << c.bpm;
    }
}

// The swell flanger is the bucket-brigade flanger at a fixed manual position and regeneration, synced
// by its own switch.
TEST(ModulationModels, TheSwellFlangerHoldsItsFixedControlsAndSyncs)
{
    auto model = bringUp({Factory::effect, &Models::effectModelEntry(55)});
    const XFlangerKernel& kernel = kernelOf<XFlangerKernel>(*model);
    EXPECT_FLOAT_EQ(kernel.manual, 0.33f);
    EXPECT_FLOAT_EQ(kernel.regeneration, 0.33f);
    EXPECT_FLOAT_EQ(kernel.width, 0.6f);
    EXPECT_FLOAT_EQ(kernel.lfo.rate, 0.2f);
    model->setParameterNormalized(3, 1.0f);
    model->applyQueuedParameters();
    EXPECT_NEAR(kernel.lfo.rate, 6.0f, 1e-4f) << "the default 1/8T at 120";
    auto xFlanger = bringUp({Factory::effect, &Models::effectModelEntry(41)});
    EXPECT_FLOAT_EQ(kernelOf<XFlangerKernel>(*xFlanger).regeneration, 0.32f);
}

TEST(ShapeShifterModel, StartsSyncedToAnEighthAndFollowsTheChosenNote)
{
    auto model = bringUp({Factory::effect, &Models::effectModelEntry(66)});
    EXPECT_EQ(Models::displayText(model->parameterDescriptor(divisionId), model->parameterValue(divisionId)),
              "1/8");
    EXPECT_NEAR(kernelOf<DunmoreShapeShifterKernel>(*model).rateHz, 4.0f, 1e-4f); // at 120 bpm
    const Synced cases[] = {{"1/4", 120.0f, 2.0f}, {"1/16T", 60.0f, 6.0f}, {"1/2D", 120.0f, 0.6666667f}};
    for (const Synced& c : cases)
        EXPECT_NEAR(kernelOf<DunmoreShapeShifterKernel>(*syncedModel(66, c.note, c.bpm)).rateHz, c.hz, 1e-4f)
            << c.note;
}

TEST(ElectricFlangerModel, ItsReversedNoteListReachesTheKernel)
{
    auto model = bringUp({Factory::effect, &Models::effectModelEntry(60)});
    EXPECT_EQ(Models::displayText(model->parameterDescriptor(divisionId), model->parameterValue(divisionId)),
              "1/4T");
    const Synced cases[] = {
        {"1/4T", 120.0f, 3.0f}, {"1/2D", 120.0f, 0.6666667f}, {"1/32", 120.0f, 6.2893085f}};
    for (const Synced& c : cases)
        EXPECT_NEAR(kernelOf<ElectricFlangerKernel>(*syncedModel(60, c.note, c.bpm)).lfo.rate, c.hz, 1e-4f)
            << c.note;
}
