// What a model that drives a kernel does with its parameters: conversions,
// bypass, tempo sync and named choices.
#include "dsp/engine/models/KernelModel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
struct ProbeKernel
{
    static constexpr Models::KernelCapabilities capabilities{.tempoSync =
                                                                 Models::TempoSyncForm::divisionAndType};
    std::vector<std::pair<int, float>> calls; // (input, value)
    int resets = 0;
    std::vector<std::vector<float>> tempoCalls;

    void prepare() {}
    void release() {}
    void reset() { ++resets; }
    void setSampleRate(float) {}
    void setMaxBlockSize(int) {}
    void process(const float* in, float* out, int n) { std::copy_n(in, n, out); }
    void setLevel(float v) { calls.emplace_back(0, v); }
    void setSwitch(float v) { calls.emplace_back(1, v); }
    void setBoost(float v) { calls.emplace_back(2, v); }
    void setSteps(float v) { calls.emplace_back(3, v); }
    void setBpmSync(float v) { calls.emplace_back(4, v); }
    void setType(float v) { calls.emplace_back(7, v); }
    void setTempoSync(int division, int type, float bpm) { tempoCalls.push_back({float(division), float(type), bpm}); }
};

using Models::Applied;
using Models::KnobOf;
using Models::ParameterRow;

constexpr ParameterRow table[] = {
    {0, "Level", "%02.1f", 1, 1, false, 5, 0, 10, 0, 1},
    {1, "Switch", "%01.0f", 1, 1, true, 0, 0, 1, 0, 1},
    {2, "Boost", "%01.0f", 1, 1, true, 0, 0, 1, 0, 1},
    {3, "Steps", "%1.0f", 0, 0, false, 1, 0, 3, 0, 3},
    {4, "BpmSync", "%01.0f", 1, 1, true, 0, 0, 1, 0, 1},
    {5, "BpmDivisions", nullptr, Models::kindDivisionAscending, 1, false, 4, 0, 12, 0, 1},
    {6, "Bypass", "%01.0f", 1, 1, true, 1, 0, 1, 0, 1},
    {7, "Type", nullptr, 1, 1, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<ProbeKernel> knobs[] = {
    {0, &ProbeKernel::setLevel},
    {1, &ProbeKernel::setSwitch, Applied::flag},
    {2, &ProbeKernel::setBoost, Applied::flagWhenOne},
    {3, &ProbeKernel::setSteps, Applied::truncated},
    {4, &ProbeKernel::setBpmSync, Applied::flagThenTempo},
    {7, &ProbeKernel::setType, Applied::tripledRounded},
};
constexpr Models::KernelRecipe<ProbeKernel> recipe{.knobs = knobs};
constexpr const char* stepNames[] = {"one", "two", "three"};
constexpr Models::ChoiceLabels labels[] = {{3, stepNames}};
constexpr Models::ModelRow row{.index = 0,
                               .className = "Probe",
                               .typeName = "Probe",
                               .parameters = table,
                               .bypassId = 6,
                               .labels = labels,
                               .flags = {.tempoDivisionId = 5},
                               .make = &Models::kernelModel<ProbeKernel, recipe>};

struct KernelModelTest : ::testing::Test
{
    Models::KernelModel<ProbeKernel> model{row, recipe};
    ProbeKernel& kernel() { return const_cast<ProbeKernel&>(*model.dsp()); }
    void SetUp() override
    {
        model.create();
        model.resetAllParametersToDefault();
        model.applyQueuedParameters();
        kernel().calls.clear();
        kernel().tempoCalls.clear();
        kernel().resets = 0;
    }
};
} // namespace

TEST_F(KernelModelTest, EachKnobReachesItsInputConvertedAsItsMapSays)
{
    const std::vector<std::pair<int, float>> cases = {
        {0, 0.37f}, // as it is
        {1, 0.5f},  // any value but 0 is on
        {1, 0.0f},
        {2, 0.5f},  // on only at exactly 1
        {2, 1.0f},
        {3, 1.9f},  // truncated toward zero
        {7, 0.5f},  // three times, rounded: a half goes up
        {7, 0.16f},
    };
    const std::vector<std::pair<int, float>> expected = {{0, 0.37f}, {1, 1.0f}, {1, 0.0f}, {2, 0.0f},
                                                         {2, 1.0f},  {3, 1.0f}, {7, 2.0f}, {7, 0.0f}};
    for (const auto& [id, v] : cases)
        model.setParameter(id, v);
    EXPECT_EQ(kernel().calls, expected);
    model.setParameter(9, 1.0f); // an id outside the map reaches nothing
    EXPECT_EQ(kernel().calls.size(), expected.size());
}

TEST_F(KernelModelTest, LeavingBypassResetsTheKernelOnceAndNothingElseDoes)
{
    for (const auto& [from, to, resets] : std::vector<std::tuple<float, float, int>>{
             {1, 0, 1}, {1, 1, 0}, {0, 0, 0}, {0, 1, 0}})
    {
        model.setParameter(6, from);
        kernel().resets = 0;
        model.setParameter(6, to);
        EXPECT_EQ(kernel().resets, resets) << from << " to " << to;
    }
}

TEST_F(KernelModelTest, TheDivisionChoiceAndTheTempoReachTheKernel)
{
    model.setParameterNormalized(5, 1.0f); // display 12: a dotted half note
    model.setParameter(5, 1.0f);
    model.setTempo(90.0f);
    model.setParameter(4, 1.0f); // the sync switch passes the note again
    const std::vector<std::vector<float>> expected = {{4, 1, 120}, {4, 1, 90}, {4, 1, 90}};
    EXPECT_EQ(kernel().tempoCalls, expected);
    EXPECT_EQ(kernel().calls.back(), std::make_pair(4, 1.0f));
}

TEST_F(KernelModelTest, NamedChoicesShowTheirNameAndNothingOutsideTheList)
{
    model.setParameterNormalized(3, 2.0f);
    EXPECT_EQ(model.displayText(3), "three");
    model.setParameterNormalized(3, 3.0f);
    EXPECT_EQ(model.displayText(3), "");
    EXPECT_EQ(model.displayText(0), "5.0");
}

namespace
{
// A kernel prepared for channel counts that processes channel lists.
struct ChannelKernel
{
    static constexpr Models::KernelCapabilities capabilities{.channelCounts = true, .channelLists = true};
    std::vector<std::string> calls;
    void prepare(int inputs, int outputs) { calls.push_back("prepare " + std::to_string(inputs) + std::to_string(outputs)); }
    void release() { calls.push_back("release"); }
    void reset() {}
    void setSampleRate(float) {}
    void setMaxBlockSize(int) {}
    void process(const float* const* in, float* const* out, int n)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                out[c][i] = -in[c][i];
    }
};
constexpr Models::KernelRecipe<ChannelKernel> channelRecipe{};
constexpr Models::ModelRow channelRow{.index = 0, .className = "Channels", .typeName = "Channels",
                                      .parameters = table, .bypassId = 6, .flags = {.restartable = true},
                                      .make = &Models::kernelModel<ChannelKernel, channelRecipe>};
} // namespace

TEST(KernelModelChannels, ARestartableModelKeepsItsStartedStateAndPreparesAgainInOrder)
{
    Models::KernelModel<ChannelKernel> model{channelRow, channelRecipe};
    model.prepare(); // no kernel yet: still started
    EXPECT_TRUE(model.isStarted());
    model.releaseResources();
    EXPECT_FALSE(model.isStarted());
    model.restartKernel(2, 2); // never prepared: only prepares
    EXPECT_TRUE(model.isStarted());

    model.create();
    model.prepare();
    model.restartKernel(2, 1);
    const std::vector<std::string> expected = {"prepare 11", "release", "prepare 21"};
    EXPECT_EQ(model.dsp()->calls, expected);

    float l[2] = {1, 2}, r[2] = {3, 4}, outL[2] = {}, outR[2] = {};
    model.process({l, r}, {outL, outR}, 2);
    EXPECT_EQ(outL[1], -2.0f);
    EXPECT_EQ(outR[0], -3.0f);
}
