/*
 * Checks how ModelBase stores, converts and queues parameters, using a model that records the
 * calls it gets. setParameterNormalized() keeps the value and calls prepareParameter() at once;
 * applyQueuedParameters() later hands the engine value to setParameter(). The tests set values,
 * apply the queue and compare the recorded lists, clearing them where earlier calls would count.
 * The last two tests cover the Empty model and the flags taken from a catalogue row.
 */
#include "dsp/engine/ModelBase.h"
#include "dsp/engine/models/Empty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

using namespace Models;

namespace
{
// A model that records what reaches its kernel.
class RecordingModel final : public ModelBase
{
public:
    explicit RecordingModel(const ModelRow* row = nullptr) : ModelBase(row) {}
    std::string_view name() const override { return "Recording"; }
    // The ids are declared in the order 0, 2, 1, which lets the tests tell declaration order from
    // id order.
    void create() override
    {
        // Shown as 0 to 10 and given to the kernel as 0 to 2: the default 5 is stored as 0.5 and
        // applied as 1.0.
        addKnobParameter(0, "Level", "%02.1f", kindLinear, 5.0f, 0.0f, 10.0f, 0.0f, 2.0f);
        addSwitchParameter(2, "Bypass", 1.0f);
        addIntegerParameter(1, "Cab", 3.0f, 0.0f, 80.0f);
    }
    void destroyKernel() override {}
    void prepare() override {}
    void releaseResources() override {}
    void reset() override { ++resets; }
    void setSampleRate(float) override {}
    void setMaxBlockSize(int) override {}
    void process(ChannelPair, ChannelPair, int) override {}
    int bypassParameterId() const override { return 2; }
    void setParameter(int id, float value) override
    {
        // Filled when the queue is applied, while prepared fills during the set call. That split
        // lets a test see which side a value has reached.
        applied.emplace_back(id, value);
        if (id == bypassParameterId())
            setBypassed(value != 0.0f);
    }
    void prepareParameter(int id, float value) override { prepared.emplace_back(id, value); }

    std::vector<std::pair<int, float>> applied;
    std::vector<std::pair<int, float>> prepared;
    int resets = 0;
};

struct ModelBaseTest : ::testing::Test
{
    // create() is virtual, so the base constructor could not reach this override; it has to be
    // called once the model exists.
    ModelBaseTest() { model.create(); }
    RecordingModel model;
};
} // namespace

// Five sets of id 0 collapse into one call. The second apply finds the queue empty, so the value
// isn't sent twice.
TEST_F(ModelBaseTest, BurstOfSetsReachesTheKernelOnceWithTheLastValue)
{
    for (float v : {0.1f, 0.2f, 0.3f, 0.4f, 0.5f})
        model.setParameterNormalized(0, v);
    model.applyQueuedParameters();
    ASSERT_EQ(model.applied.size(), 1u);
    EXPECT_EQ(model.applied[0].first, 0);
    EXPECT_FLOAT_EQ(model.applied[0].second, 1.0f); // 0.5 over engine range 0..2
    EXPECT_FLOAT_EQ(model.parameterValue(0), 0.5f);
    model.applied.clear();
    model.applyQueuedParameters();
    EXPECT_TRUE(model.applied.empty());
}

// The bypass state changes inside the set call, but the kernel's reset waits for the queue and
// happens just on the way from bypassed to on.
TEST_F(ModelBaseTest, BypassIsSetAtOnceAndResetsTheKernelWhenSwitchedBackOn)
{
    model.setParameterNormalized(2, 1.0f);
    EXPECT_TRUE(model.isBypassed());
    model.applyQueuedParameters();
    EXPECT_EQ(model.resets, 0);
    model.setParameterNormalized(2, 0.0f);
    EXPECT_FALSE(model.isBypassed());
    model.applyQueuedParameters();
    EXPECT_EQ(model.resets, 1);
}

TEST_F(ModelBaseTest, PlainParameterKeepsItsValue)
{
    model.setParameterNormalized(1, 57.0f);
    EXPECT_FLOAT_EQ(model.parameterValue(1), 57.0f);
    model.applyQueuedParameters();
    ASSERT_EQ(model.applied.size(), 1u);
    EXPECT_FLOAT_EQ(model.applied[0].second, 57.0f);
    EXPECT_EQ(model.displayText(1), "57");
}

// The order is 0, 2, 1, as declared. The switch's default is 1, so a model set to its defaults
// starts out bypassed.
TEST_F(ModelBaseTest, ResetAllQueuesEveryIdOnceInDeclarationOrder)
{
    model.resetAllParametersToDefault();
    model.applyQueuedParameters();
    ASSERT_EQ(model.applied.size(), 3u);
    EXPECT_EQ(model.applied[0], std::make_pair(0, 1.0f));
    EXPECT_EQ(model.applied[1], std::make_pair(2, 1.0f));
    EXPECT_EQ(model.applied[2], std::make_pair(1, 3.0f));
    EXPECT_TRUE(model.isBypassed());
    EXPECT_EQ(model.displayText(0), "5.0");
    EXPECT_EQ(model.displayText(2), "On");
    EXPECT_FLOAT_EQ(model.defaultValueNormalized(0), 0.5f);
}

TEST_F(ModelBaseTest, EveryValueIsPreparedOnTheSettingThreadBeforeTheKernelGetsIt)
{
    model.setParameterNormalized(0, 0.25f);
    model.setParameterNormalized(1, 1.0f);
    ASSERT_EQ(model.prepared.size(), 2u);
    EXPECT_TRUE(model.applied.empty());
    EXPECT_EQ(model.prepared[0].first, 0);
    EXPECT_FLOAT_EQ(model.prepared[0].second, 0.5f); // the engine value, as setParameter receives it
    EXPECT_EQ(model.prepared[1].first, 1);
    model.applyQueuedParameters();
    EXPECT_EQ(model.applied, model.prepared);
}

TEST_F(ModelBaseTest, UndeclaredIdsAreIgnored)
{
    model.resetAllParametersToDefault();
    model.applyQueuedParameters();
    model.applied.clear();
    // None of these ids was declared. They are refused without a prepare call or a queue entry.
    for (const int id : {7, -1, 1024, 5000})
        model.setParameterNormalized(id, 0.5f);
    model.applyQueuedParameters();
    EXPECT_TRUE(model.applied.empty());
    EXPECT_EQ(model.prepared.size(), 3u); // the three defaults only
    // Queries about an undeclared id are neutral.
    EXPECT_EQ(model.parameterValue(7), 0.0f);
    EXPECT_FALSE(model.isSwitch(7));
    EXPECT_EQ(model.displayText(7), "");
    // Positions follow declaration: position 1 is the switch with id 2, and 3 is past the end.
    EXPECT_EQ(model.parameterIdAt(3), -1);
    EXPECT_EQ(model.parameterIdAt(1), 2);
}

TEST_F(ModelBaseTest, PositionsAreHeldTo0To1AndNonFiniteValuesStandForTheDefault)
{
    const float inf = std::numeric_limits<float>::infinity();
    // stored is what parameterValue() returns, engine what the kernel receives. For the knob, 4.0
    // is held to 1.0 and applied as 2.0.
    struct Case
    {
        int id;
        float value;
        float stored;
        float engine;
    };
    for (const Case c : {
             Case{0, 4.0f, 1.0f, 2.0f}, // a position: 0..1 over engine range 0..2
             Case{0, -0.5f, 0.0f, 0.0f},
             Case{0, std::nanf(""), 0.5f, 1.0f}, // the default, 5 of 0..10
             Case{0, inf, 0.5f, 1.0f},
             Case{2, -inf, 1.0f, 1.0f}, // the bypass switch's default: bypassed
             Case{2, 3.0f, 1.0f, 1.0f},
             Case{1, 200.0f, 200.0f, 200.0f}, // a plain number, such as a cabinet row, as it is
             Case{1, -inf, 3.0f, 3.0f},
         })
    {
        SCOPED_TRACE(::testing::Message() << "id " << c.id << " value " << c.value);
        model.applied.clear();
        model.setParameterNormalized(c.id, c.value);
        EXPECT_FLOAT_EQ(model.parameterValue(c.id), c.stored);
        model.applyQueuedParameters();
        ASSERT_EQ(model.applied.size(), 1u);
        EXPECT_FLOAT_EQ(model.applied[0].second, c.engine);
    }
}

TEST_F(ModelBaseTest, RestoreParametersReplacesAndQueuesTheCopy)
{
    model.setParameterNormalized(0, 0.8f);
    auto saved = model.copyParameters();
    model.setParameterNormalized(0, 0.1f);
    // An empty copy changes nothing, so the level stays at 0.1.
    model.restoreParameters({});
    EXPECT_FLOAT_EQ(model.parameterValue(0), 0.1f);
    // Empties the queue, so the three entries counted at the end come from the restore alone. It
    // queues all three ids although just the level differs.
    model.applyQueuedParameters();
    model.applied.clear();
    model.restoreParameters(saved);
    EXPECT_FLOAT_EQ(model.parameterValue(0), 0.8f);
    model.applyQueuedParameters();
    EXPECT_EQ(model.applied.size(), 3u);
}

TEST(EmptyModel, HasOneHiddenBypassSwitchAndCopiesItsInput)
{
    Empty model;
    model.create();
    EXPECT_EQ(model.name(), "Empty");
    // The bypass switch is declared but left out of the visible count.
    EXPECT_EQ(model.parameterCount(), 0);
    EXPECT_EQ(model.declaredParameterCount(), 1);
    // Creating the model doesn't apply the switch's default; the reset below does, and at once.
    EXPECT_FALSE(model.isBypassed());
    model.resetAllParametersToDefault();
    EXPECT_TRUE(model.isBypassed());

    float in[4] = {1, 2, 3, 4};
    float outL[4] = {}, outR[4] = {};
    model.process({in, in}, {outL, outR}, 4);
    EXPECT_EQ(std::vector<float>(outL, outL + 4), std::vector<float>(in, in + 4));
    EXPECT_EQ(std::vector<float>(outR, outR + 4), std::vector<float>(in, in + 4));
    model.process({in, in}, {in, in}, 4); // in place
    EXPECT_EQ(in[3], 4.0f);
}

TEST(ModelFlags, ComeFromTheRowAndTiltFollowsItsSwitch)
{
    // The model's switch 2 stands in for a tilt switch.
    static constexpr ModelRow tiltRow{.flags = {.heavyCpu = true, .tiltSwitchId = 2, .pedalId = 0, .pitchType = 2}};
    // The model keeps the row's address, not a copy, so the row must outlive it; being static,
    // tiltRow does.
    RecordingModel model(&tiltRow);
    model.create();
    EXPECT_EQ(model.catalogueRow(), &tiltRow);
    EXPECT_TRUE(model.isHeavyCpu());
    EXPECT_TRUE(model.isPitchShifter());
    EXPECT_EQ(model.pedalParameterId(), 0);
    EXPECT_EQ(model.tiltSwitchId(), 2);
    model.setParameterNormalized(2, 0.0f);
    EXPECT_FALSE(model.usesTilt());
    model.setParameterNormalized(2, 1.0f);
    EXPECT_TRUE(model.usesTilt());

    RecordingModel rowless; // no row: neutral answers
    rowless.create();
    EXPECT_FALSE(rowless.isHeavyCpu());
    EXPECT_FALSE(rowless.isPitchShifter());
    EXPECT_FALSE(rowless.usesTilt());
    EXPECT_EQ(rowless.pedalParameterId(), -1);
    EXPECT_EQ(rowless.tiltSwitchId(), -1);
}
