// What the tempo-synced modulation models hand their kernels: the note of their division choice at the
// rig's tempo.
#include "dsp/effects/modulation/DunmoreShapeShifterKernel.h"
#include "dsp/effects/modulation/ElectricFlangerKernel.h"
#include "dsp/engine/models/KernelModel.h"
#include "tests/dsp/engine/models/CatalogueModels.h"

#include <gtest/gtest.h>

using namespace CatalogueTest;

namespace
{
constexpr int divisionId = 4;
constexpr int syncId = 5;

struct Synced
{
    const char* note; // the choice's display name
    float bpm;
    float hz;
};

template <typename Kernel> const Kernel& kernelOf(const Models::ModelBase& model)
{
    return *dynamic_cast<const Models::KernelModel<Kernel>&>(model).dsp();
}

// The model at `index` with its division set to the choice named `note`, at `bpm`.
std::unique_ptr<Models::ModelBase> syncedModel(int index, const char* note, float bpm)
{
    auto model = bringUp({Factory::effect, &Models::effectModelEntry(index)});
    model->setParameterNormalized(syncId, 1.0f);
    const Models::ParameterDescriptor d = model->parameterDescriptor(divisionId);
    for (int choice = 0; choice < Models::noteDivisionCount; ++choice)
    {
        const float position = Models::fromDisplayValue(d, float(choice));
        if (Models::displayText(d, position) == note) model->setParameterNormalized(divisionId, position);
    }
    model->applyQueuedParameters();
    model->setTempo(bpm);
    return model;
}
} // namespace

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
