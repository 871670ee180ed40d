/*
 * Calls a bridge and checks where parameter values, section queries and presets end up. A test
 * builds a Rig, or a PresetRig whose sections are already filled, calls the bridge, then reads the
 * section views and the lists recorded by the delegate. Parameter changes and immediate selections
 * show as soon as the call returns. A deferred preset takes effect when rig.run() processes a
 * block, and the delegate's preset count rises there for an immediate preset too.
 */
#include "RigTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace RigTest;

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

struct PresetRig : Rig
{
    PresetRig()
    {
        bridge->setupCabModel();
        // A pair reads section, then model index: {6, 5} puts model 5 in section 6, and {3, 4}
        // puts model 4 in section 3.
        bridge->applyDefaultModels({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {RigSection::amp, 1}, {6, 5}, {7, 6}},
                                   false);
        delegate.codes = {{"FX9", 9}, {"AMP3", 3}};
        // Clearing after the setup leaves in both lists just what the test itself causes; the
        // exact list comparisons rely on it.
        delegate.loaded.clear();
        delegate.changed.clear();
    }
};
} // namespace

// One accepted call gives one entry in the change list. The 0.75 and the NaN make two; the calls
// for sections 2 and 9 add none, so the size ends at 2.
TEST(DspBridgeRouting, SettingAParameterStoresItAndReportsItOnce)
{
    Rig rig;
    rig.bridge->selectModelInSection(3, 0, false, true);
    rig.bridge->setParameter({Section(0), ParamId(FakeModel::levelId)}, 0.75f);
    EXPECT_FLOAT_EQ(rig.bridge->section(Section(0)).value(ParamId(FakeModel::levelId)), 0.75f);
    EXPECT_EQ(rig.delegate.changed, (std::vector<std::pair<int, int>>{{0, FakeModel::levelId}}));
    rig.bridge->setParameter({Section(0), ParamId(FakeModel::levelId)}, notANumber); // stands for the default
    EXPECT_FLOAT_EQ(rig.bridge->section(Section(0)).value(ParamId(FakeModel::levelId)), 0.5f);
    rig.bridge->setParameter({Section(2), ParamId(FakeModel::levelId)}, 0.1f); // empty section: nothing
    rig.bridge->setParameter({Section(9), ParamId(FakeModel::levelId)}, 0.1f); // no such section
    EXPECT_EQ(rig.delegate.changed.size(), 2u);
}

// The cabinet choice lands in the amplifier: writing 12 to the cabinet section's parameter 0 sets
// the amplifier's cabId to 12, and the cabinet's model index then reads 12. The amplifier's change
// is reported before the cabinet's.
TEST(DspBridgeRouting, CabinetChoiceMovesTheAmplifiersCabinetParameter)
{
    PresetRig rig;
    rig.bridge->setParameter({Section::cab, ParamId(0)}, 12.0f);
    EXPECT_FLOAT_EQ(rig.bridge->section(Section::amp).value(ParamId(FakeModel::cabId)), 12.0f);
    EXPECT_EQ(rig.delegate.changed,
              (std::vector<std::pair<int, int>>{{RigSection::amp, FakeModel::cabId}, {RigSection::cab, 0}}));
    EXPECT_EQ(rig.bridge->modelIndexInSection(RigSection::cab), 12);
    // The fraction is cut off, not rounded: 7.9 gives 7.
    rig.bridge->setParameter({Section::cab, ParamId(0)}, 7.9f);
    EXPECT_EQ(rig.bridge->modelIndexInSection(RigSection::cab), 7);
    // 1e30 doesn't fit an int32_t, and a plain cast of it would be undefined, so the index stops
    // at the largest value.
    rig.bridge->setParameter({Section::cab, ParamId(0)}, 1e30f);
    EXPECT_EQ(rig.bridge->modelIndexInSection(RigSection::cab), std::numeric_limits<int32_t>::max());
}

TEST(DspBridgeRouting, EmptySectionsGiveNeutralAnswers)
{
    Rig rig;
    // Sections 0, amp, cab and 7 exist but hold nothing here; -1 and 8 lie just outside the eight
    // sections. Both kinds must give the same answers, so a caller may query a section without
    // checking it first.
    for (const int section : {0, RigSection::amp, RigSection::cab, 7, -1, 8})
    {
        EXPECT_EQ(rig.bridge->modelInSection(section), nullptr);
        EXPECT_EQ(rig.bridge->modelIndexInSection(section), -1);
        EXPECT_FALSE(rig.bridge->section(Section(section)).isLoaded());
        EXPECT_TRUE(rig.bridge->section(Section(section)).isBypassed());
        EXPECT_EQ(rig.bridge->section(Section(section)).bypassId().value, -1);
        EXPECT_EQ(rig.bridge->section(Section(section)).cabId().value, -1);
        EXPECT_EQ(rig.bridge->section(Section(section)).pedalId().value, -1);
        EXPECT_EQ(rig.bridge->section(Section(section)).parameterCount(), 0);
        EXPECT_EQ(rig.bridge->section(Section(section)).parameterId(0).value, -1);
        EXPECT_EQ(rig.bridge->section(Section(section)).value(ParamId(0)), 0.0f);
        EXPECT_EQ(rig.bridge->section(Section(section)).displayText(ParamId(0)), "");
        EXPECT_FALSE(rig.bridge->section(Section(section)).descriptor(ParamId(0)).has_value());
        EXPECT_FALSE(rig.bridge->section(Section(section)).isHeavyCpu());
    }
    // Model 11 is the empty effect. With it selected the section still reads as not loaded,
    // bypassed and without parameters.
    rig.bridge->selectModelInSection(11, 0, false, true);
    EXPECT_FALSE(rig.bridge->section(Section(0)).isLoaded());
    EXPECT_TRUE(rig.bridge->section(Section(0)).isBypassed());
    EXPECT_EQ(rig.bridge->section(Section(0)).parameterCount(), 0);
    EXPECT_FALSE(rig.bridge->section(Section(0)).descriptor(ParamId(-1)).has_value());
}

// The answer follows the model, not the place: 21 is not heavy, while 24 is in both section 6 and
// section 2.
TEST(DspBridgeRouting, ASectionIsHeavyOnlyWithAHeavyModel)
{
    Rig rig;
    rig.bridge->selectModelInSection(21, 1, false, true);
    EXPECT_FALSE(rig.bridge->section(Section(1)).isHeavyCpu());
    rig.bridge->selectModelInSection(24, 6, false, true);
    EXPECT_TRUE(rig.bridge->section(Section::post1).isHeavyCpu());
    rig.bridge->selectModelInSection(24, 2, false, true);
    EXPECT_TRUE(rig.bridge->section(Section(2)).isHeavyCpu());
}

TEST(DspBridgeRouting, TiltSwitchOfAWahReportsTheAccelerometerStatus)
{
    Rig rig;
    rig.bridge->selectModelInSection(4, 0, false, true);
    rig.bridge->setParameter({Section(0), ParamId(FakeModel::tiltId)}, 1.0f);
    EXPECT_TRUE(rig.bridge->section(Section(0)).usesTilt());
    rig.bridge->setParameter({Section(0), ParamId(FakeModel::tiltId)}, 0.0f);
    EXPECT_FALSE(rig.bridge->section(Section(0)).usesTilt());
    EXPECT_EQ(rig.delegate.tilt, (std::vector<bool>{true, false}));
}

TEST(DspBridgeRouting, PresetCodesResolveThroughTheDelegateThenAsNumbers)
{
    PresetRig rig;
    PresetImage image;
    image[1].code = "XY-unknown"; // not a number: effect 0
    image[2].code = "11";         // the empty effect
    image[6].code = "FX9";
    image[3].code = ""; // empties stomp 3
    rig.bridge->applyPreset(image, false);
    EXPECT_EQ(rig.bridge->modelIndexInSection(0), 1); // no record: unchanged
    EXPECT_EQ(rig.bridge->modelIndexInSection(1), 0);
    EXPECT_EQ(rig.bridge->modelIndexInSection(2), 11);
    EXPECT_EQ(rig.bridge->modelIndexInSection(3), 11);
    EXPECT_EQ(rig.bridge->modelIndexInSection(6), 9);
    // The image sets no code for section 7 either, but unlike section 0 it ends on the empty
    // effect.
    EXPECT_EQ(rig.bridge->modelIndexInSection(7), 11);
    EXPECT_TRUE(rig.bridge->section(Section::amp).isBypassed()); // empty amp code: bypassed, kept
    EXPECT_EQ(rig.bridge->modelIndexInSection(RigSection::amp), 1);
    // The models are already in place, but the delegate hears of the preset when the next block
    // runs.
    EXPECT_EQ(rig.delegate.presets, 0);
    rig.run();
    EXPECT_EQ(rig.delegate.presets, 1);
}

// Until a block runs, section 0 still answers with its old model 1. One block then brings in both
// sections and a single report.
TEST(DspBridgeRouting, DeferredPresetEntersWholeAtTheNextBlock)
{
    PresetRig rig;
    PresetImage image;
    image[0].code = "FX9";
    image[6].code = "8";
    rig.bridge->applyPreset(image, true);
    EXPECT_EQ(rig.bridge->modelIndexInSection(0), 1);
    rig.run();
    EXPECT_EQ(rig.bridge->modelIndexInSection(0), 9);
    EXPECT_EQ(rig.bridge->modelIndexInSection(6), 8);
    EXPECT_EQ(rig.delegate.presets, 1);
}

// A value's place in the record picks the parameter: the first is the level, the second the
// bypass. So a record starting 0.2, 1.0 gives level 0.2 and bypassed, and values beyond the
// model's parameters are dropped.
TEST(DspBridgeRouting, PresetValuesApplyByIdIgnoringExtrasAndNonFiniteValues)
{
    PresetRig rig;
    PresetImage image;
    image[0] = PresetRecord{"FX9", {0.2f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f}}; // more values than parameters
    image[1] = PresetRecord{"FX9", {0.3f}};                               // fewer
    image[2] = PresetRecord{"FX9", {notANumber, 0.0f}};
    image[3] = PresetRecord{"FX9", {1e9f, 0.0f}}; // a damaged position stands at the nearest end
    image[6] = PresetRecord{"FX9", {-3.0f, 0.0f}};
    image[RigSection::amp].code = "AMP3";
    rig.bridge->applyPreset(image, false);
    EXPECT_FLOAT_EQ(rig.bridge->section(Section(3)).value(ParamId(FakeModel::levelId)), 1.0f);
    EXPECT_FLOAT_EQ(rig.bridge->section(Section(6)).value(ParamId(FakeModel::levelId)), 0.0f);
    EXPECT_FLOAT_EQ(rig.bridge->section(Section(0)).value(ParamId(FakeModel::levelId)), 0.2f);
    EXPECT_TRUE(rig.bridge->section(Section(0)).isBypassed());
    EXPECT_FLOAT_EQ(rig.bridge->section(Section(1)).value(ParamId(FakeModel::levelId)), 0.3f);
    // The record stops after the level, so the bypass keeps its default, off.
    EXPECT_FALSE(rig.bridge->section(Section(1)).isBypassed());
    EXPECT_FLOAT_EQ(rig.bridge->section(Section(2)).value(ParamId(FakeModel::levelId)),
                    0.5f); // NaN rejected: default kept
    EXPECT_EQ(rig.bridge->modelIndexInSection(RigSection::amp), 3);
}

TEST(DspBridgeRouting, CabinetFollowsTheAmplifierRecordWhenItsOwnRecordIsEmpty)
{
    for (const bool ampRecordHasCab : {true, false})
    {
        PresetRig rig;
        // Gives the preset something to undo; otherwise the last check would pass even if old
        // cabinet values stayed.
        rig.bridge->setParameter({Section::cab, ParamId(FakeModel::bypassId)}, 1.0f);
        PresetImage image;
        image[RigSection::amp].code = "AMP3";
        if (ampRecordHasCab) image[RigSection::amp].values = {0.5f, 0.0f, 22.0f};
        image[RigSection::cab].code = "cab";
        rig.bridge->applyPreset(image, false);
        // The amplifier's third value picks the cabinet, 22. With no values, amplifier 3 brings
        // its default cabinet, 3.
        EXPECT_EQ(rig.bridge->modelIndexInSection(RigSection::cab), ampRecordHasCab ? 22 : 3);
        EXPECT_FALSE(rig.bridge->section(Section::cab).isBypassed()); // reset to its defaults first
    }
}

TEST(DspBridgeRouting, PresetSourceWalksTheSections)
{
    PresetRig rig;
    const PresetSource& source = *rig.bridge;
    EXPECT_EQ(source.sectionCount(), 8);
    EXPECT_EQ(source.modelIndexInSection(6), 5);
    EXPECT_EQ(source.modelCode(5, 6), "code5@6");
}
