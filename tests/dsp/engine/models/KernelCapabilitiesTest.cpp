// What each model of the catalogue says it passes on to its kernel, held against what its row states
// and against what a player hears when the rig's oversampling is switched.
#include "dsp/engine/models/KernelModel.h"
#include "testing/CatalogueModels.h"

#include <gtest/gtest.h>

#include <vector>

using namespace CatalogueTest;
using Models::KernelCapabilities;
using Models::TempoSyncForm;

namespace
{
// A kernel model checks that its kernel declares exactly the methods it has: these kernels fail it.
struct MisspeltOversampling
{
    static constexpr KernelCapabilities capabilities{.oversampling = true};
    void setOverSampling(bool) {}
};
struct UndeclaredTempoSync
{
    void setTempoSync(int, float) {}
};
struct OtherTempoSyncForm
{
    static constexpr KernelCapabilities capabilities{.tempoSync = TempoSyncForm::divisionAndType};
    void setTempoSync(int, float) {}
};
static_assert(Models::declaredCapabilities<MisspeltOversampling>() !=
              Models::foundCapabilities<MisspeltOversampling>());
static_assert(Models::declaredCapabilities<UndeclaredTempoSync>() !=
              Models::foundCapabilities<UndeclaredTempoSync>());
static_assert(Models::declaredCapabilities<OtherTempoSyncForm>() !=
              Models::foundCapabilities<OtherTempoSyncForm>());

// The pluck as the model plays it from a reset, after the rebuilds its settings scheduled.
std::vector<float> playedFromReset(Models::ModelBase& model)
{
    settle(model, 256);
    return playInBlocks(model, pluck(9600, 48000.0f));
}

struct ModelCapabilities : ::testing::TestWithParam<BuiltRow>
{
    static void SetUpTestSuite() { registerBuiltPack(); }
};
} // namespace

TEST_P(ModelCapabilities, MatchWhatTheRowStatesAndTheOversamplingThatReachesTheKernel)
{
    const BuiltRow& built = GetParam();
    const Models::ModelFlags& flags = built.row->flags;
    const auto model = bringUp(built);
    const KernelCapabilities can = model->capabilities();

    // A row's note division is lost on a kernel that takes no tempo (a kernel that can sync may
    // still serve a row without one).
    if (flags.tempoDivisionId >= 0)
    {
        EXPECT_NE(can.tempoSync, TempoSyncForm::none);
    }
    EXPECT_EQ(can.pitchEngine, flags.pitchType != 0);
    EXPECT_EQ(can.channelCounts, flags.restartable);
    // The rig sets full quality on amps alone.
    if (built.factory != Factory::amp)
    {
        EXPECT_FALSE(can.fullCircuitModel);
    }

    // The rig switches oversampling on the models it plays; the sound follows where the model says so.
    const auto oversampled = playedFromReset(*model);
    model->setOversampling(false);
    EXPECT_EQ(playedFromReset(*model) != oversampled, can.oversampling);
}

INSTANTIATE_TEST_SUITE_P(EveryBuiltRow, ModelCapabilities, ::testing::ValuesIn(builtRows()),
                         [](const ::testing::TestParamInfo<BuiltRow>& param) { return param.param.label(); });
