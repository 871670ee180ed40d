// The catalogue's rows and the factories built from them.
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"
#include "testing/CatalogueModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace CatalogueTest;

namespace
{
// Tallies the rows of all families by index, so a gap shows as a count of 0 and a duplicate as 2,
// whichever families the two rows sit in.
template <size_t familyCount>
void expectOneRowPerIndex(const std::array<std::span<const Models::ModelRow>, familyCount>& families,
                          int count)
{
    std::vector<int> rowsOf(size_t(count), 0);
    for (const auto& family : families)
        for (const Models::ModelRow& row : family)
        {
            // Has to stop here rather than carry on, because the index is used as a subscript just
            // below. A fatal assertion returns from this helper only, so the calling test still
            // goes on to its next factory.
            ASSERT_TRUE(row.index >= 0 && row.index < count) << row.className;
            ++rowsOf[size_t(row.index)];
            EXPECT_STRNE(row.className, "") << row.index;
            EXPECT_STRNE(row.typeName, "") << row.index;
        }
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(rowsOf[size_t(i)], 1) << "index " << i;
}

bool listed(std::span<const int> ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

TEST(Catalogue, EveryIndexOfBothFactoriesHasExactlyOneRow)
{
    expectOneRowPerIndex(Models::Catalogue::effectFamilies(), Models::effectModelCount);
    expectOneRowPerIndex(Models::Catalogue::ampFamilies(), Models::ampModelCount);
}

TEST(Catalogue, FactoriesMakeTheModelOfTheRowAndNothingElse)
{
    for (const BuiltRow& built : builtRows())
    {
        const auto model = built.make();
        ASSERT_NE(model, nullptr) << built.label();
        // Compares pointers: the model must refer to the catalogue's own row, not to an equal copy
        // of it.
        EXPECT_EQ(model->catalogueRow(), built.row) << built.label();
        model->create();
        EXPECT_EQ(model->name(), built.row->typeName) << built.label();
        EXPECT_EQ(model->bypassParameterId(), built.row->bypassId) << built.label();
    }
    // The nearest invalid index on either side of the range; both must give null rather than a
    // model.
    for (const int index : {-1, Models::effectModelCount})
        EXPECT_EQ(Models::createEffectModel(index), nullptr) << index;
    for (const int index : {-1, Models::ampModelCount})
        EXPECT_EQ(Models::createAmpModel(index), nullptr) << index;
    // A row not built yet makes nothing (every effect row is built; some amp rows are not yet).
    for (const auto& family : Models::Catalogue::ampFamilies())
        for (const Models::ModelRow& row : family)
            if (!row.isBuilt())
            {
                EXPECT_EQ(Models::createAmpModel(row.index), nullptr) << row.index;
            }
    // Looking up the entry one past the last index still yields an entry, one that reports itself
    // as not built.
    EXPECT_FALSE(Models::ampModelEntry(Models::ampModelCount).isBuilt());
}

TEST(Catalogue, EveryIdABuiltRowNamesIsDeclaredOnceAndItsBypassIsASwitch)
{
    for (const BuiltRow& built : builtRows())
    {
        const Models::ModelRow& row = *built.row;
        std::set<int> ids;
        // insert reports false in second when the id is already in the set, so this loop both
        // collects the ids for the checks below and catches repeats.
        for (const Models::ParameterRow& p : row.parameters)
            EXPECT_TRUE(ids.insert(p.id).second) << built.label() << " declares " << p.id << " twice";
        const auto declaredSwitch = [&](int id) {
            return std::any_of(row.parameters.begin(), row.parameters.end(),
                               [id](const Models::ParameterRow& p) { return p.id == id && p.isSwitch; });
        };
        EXPECT_TRUE(declaredSwitch(row.bypassId)) << built.label();
        // A cabId of -1 means the row names no cab parameter; any other value must be a declared
        // id.
        EXPECT_TRUE(row.cabId == -1 || ids.count(row.cabId)) << built.label();
        for (const int id : row.placeholders)
            EXPECT_TRUE(ids.count(id) && id != row.bypassId) << built.label() << " placeholder " << id;
        // Both ends of a condition must be declared, the knob it governs and the one it depends
        // on, and the governed knob may not be a placeholder.
        for (const Models::KnobCondition& c : row.conditions)
            EXPECT_TRUE(ids.count(c.id) && ids.count(c.whileId) && !listed(row.placeholders, c.id))
                << built.label() << " condition of " << c.id;
    }
}

TEST(Catalogue, TheEngineFlagsOfTheEffectsAreTheirRows)
{
    std::vector<int> tilt, heavy;
    for (int i = 0; i < Models::effectModelCount; ++i)
    {
        const Models::ModelFlags& flags = Models::effectModelEntry(i).flags;
        // 0 is a valid parameter id, so the test for a tilt switch is >= 0 and not a check for
        // non-zero.
        if (flags.tiltSwitchId >= 0) tilt.push_back(i);
        if (flags.heavyCpu) heavy.push_back(i);
    }
    // The loop runs upwards, so the expected lists must be in ascending order to compare equal.
    EXPECT_EQ(tilt, (std::vector<int>{4, 28, 39, 40, 57}));
    EXPECT_EQ(heavy, (std::vector<int>{22, 23, 24, 25, 26, 40}));
}

// A new model is a kernel and a row: here a kernel of this test and a row of
// its own, played through the same maker the catalogue's rows use.
namespace
{
// Plays 0.5 * level * input. The level starts at 0, so the kernel is silent until the Level knob
// has been applied to it.
struct HalvingKernel
{
    void prepare() { prepared = true; }
    void release() { prepared = false; }
    void reset() {}
    void setSampleRate(float) {}
    void setMaxBlockSize(int) {}
    void setLevel(float x) { level = x; }
    void process(const float* in, float* out, int n)
    {
        for (int i = 0; i < n; ++i)
            out[i] = 0.5f * level * in[i];
    }
    bool prepared = false;
    float level = 0.0f;
};

// Level shows 0 to 10 with a default of 10 and reaches the kernel as 0 to 1, which is why the test
// below hears a level of 1 at the defaults.
constexpr Models::ParameterRow halvingParameters[] = {
    {0, "Level", "%02.1f", Models::kindLinear, Models::kindLinear, false, 10, 0, 10, 0, 1},
    {1, "Bypass", "%01.0f", Models::kindLinear, Models::kindLinear, true, 0, 0, 1, 0, 1},
};
// Only id 0 is tied to a kernel setter. Bypass, id 1, has none, since the model answers for it
// itself.
constexpr Models::KnobOf<HalvingKernel> halvingKnobs[] = {{0, &HalvingKernel::setLevel}};
constexpr Models::KernelRecipe<HalvingKernel> halving{.knobs = halvingKnobs};
constexpr Models::ModelRow halvingRow{.index = 0,
                                      .className = "Halving",
                                      .typeName = "Halving",
                                      .parameters = halvingParameters,
                                      .bypassId = 1,
                                      .flags = {.pedalId = 0},
                                      .make = &Models::kernelModel<HalvingKernel, halving>};
} // namespace

TEST(Catalogue, ARowAndItsKernelAreAWholeModel)
{
    auto model = halvingRow.make(halvingRow);
    model->create();
    model->prepare();
    model->resetAllParametersToDefault();
    // Without this the kernel would still hold its initial level of 0 and the first block would
    // come out silent.
    model->applyQueuedParameters();
    EXPECT_EQ(model->name(), "Halving");
    EXPECT_EQ(model->pedalParameterId(), 0);
    std::vector<float> x{1.0f, -0.5f}, y(2);
    // Both channels share one input and one output buffer. At level 1 the samples 1 and -0.5
    // become 0.5 and -0.25, exact in binary, so plain equality holds.
    model->process({x.data(), x.data()}, {y.data(), y.data()}, 2);
    EXPECT_EQ(y, (std::vector<float>{0.5f, -0.25f}));
    // Half way gives a level of 0.5, so 1 becomes 0.5 * 0.5 * 1 = 0.25.
    model->setParameterNormalized(0, 0.5f);
    model->applyQueuedParameters();
    model->process({x.data(), x.data()}, {y.data(), y.data()}, 2);
    EXPECT_EQ(y, (std::vector<float>{0.25f, -0.125f}));
    model->setParameterNormalized(1, 1.0f);
    // Bypass reads as on straight after the parameter is set, with no applyQueuedParameters in
    // between.
    EXPECT_TRUE(model->isBypassed());
}
