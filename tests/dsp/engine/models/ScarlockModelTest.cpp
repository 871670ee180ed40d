// What the voicing stomp's model sends its kernel and shows beyond the catalogue's contract.
#include "dsp/effects/drive/ScarlockKernel.h"
#include "dsp/engine/models/KernelModel.h"
#include "testing/CatalogueModels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace CatalogueTest;

namespace
{
constexpr int scarlockIndex = 74;

struct ScarlockModel : ::testing::Test
{
    static void SetUpTestSuite() { registerBuiltPack(); }

    std::unique_ptr<Models::ModelBase> model =
        bringUp({Factory::effect, &Models::effectModelEntry(scarlockIndex)});
    const ScarlockKernel& kernel() const
    {
        return *dynamic_cast<const Models::KernelModel<ScarlockKernel>&>(*model).dsp();
    }
    void set(int id, float position)
    {
        model->setParameterNormalized(id, position);
        model->applyQueuedParameters();
    }
};
} // namespace

// Switch ids 4-9: neck, middle, bridge, then their phases.
TEST_F(ScarlockModel, TheSwitchesSendTheCombinationTheySelect)
{
    EXPECT_EQ(kernel().combination, 6); // the defaults: middle and bridge in phase
    struct Case
    {
        std::vector<std::pair<int, float>> switches;
        int combination;
    };
    const Case cases[] = {
        {{{4, 1}, {5, 0}, {6, 1}, {7, 1}, {9, 0}}, 8},          // neck and bridge out of phase
        {{{4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 0}, {9, 1}}, 12}, // all three, the middle's phase differing
        {{{4, 0}, {5, 0}, {6, 0}}, 0},
    };
    for (const Case& c : cases)
    {
        for (const auto& [id, on] : c.switches)
            set(id, on);
        EXPECT_EQ(kernel().combination, c.combination);
    }
}

TEST_F(ScarlockModel, PickupReachesTheKernelTruncatedAndShowsItsName)
{
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "SingleCoil"}, {1.0f, "KQ"}, {1.9f, "KQ"}, {2.0f, "Humbucker"}};
    for (const auto& [position, text] : cases)
    {
        set(1, position);
        EXPECT_EQ(kernel().pickup, int(position));
        EXPECT_EQ(model->displayText(1), text);
    }
    set(1, 2.0f);
    EXPECT_EQ(kernel().voicing, 6 + ScarlockKernel::combinationCount);
}
