/*
 * Checks the panel of amp 59, first through its two pure mappings, then opened on a tablet and a
 * phone. On the tablet, dataId picks which parameter the display and the wheel in knob[1] stand
 * for, and the channel keys light from channelId, which channelMidiId can move. The tests write
 * with setAmp or through the controls and read back with ampValue, so changes are followed both
 * ways.
 */
#include "tests/ui/amps/BodyAmpPanelFixture.h"
#include "ui/amps/panels/AmpBritValvePre.h"

#include <gtest/gtest.h>

namespace
{
constexpr int valvePre = 59;
using Pre = AmpBritValvePre;

struct ValvePrePanel : BodyAmpPanelTest
{
    // Hides the fixture's template of the same name, so the base call must be qualified. A panel
    // of another class makes the reference cast throw std::bad_cast.
    Pre& open(Idiom idiom = Idiom::tablet) { return BodyAmpPanelTest::open<Pre>(valvePre, idiom); }
};
} // namespace

TEST(ValvePreMappings, TheDisplayCountsGainToTwentyAndTheToneToTwelve)
{
    struct Case
    {
        int parameter;
        float value;
        int shown;
    };
    // Parameter 4 scales to 20, the tone cases to 12, and the fraction is cut, not rounded: 0.99
    // of 12 is 11.88 and shows 11.
    for (const Case& c : {Case{4, 0.5f, 10}, Case{4, 1.0f, 20}, Case{4, 0.0f, 0}, Case{5, 1.0f, 12}, Case{8, 0.0f, 0},
                          Case{7, 0.5f, 6}, Case{6, 0.99f, 11}})
        EXPECT_EQ(Pre::displayNumber(c.parameter, c.value), c.shown) << c.parameter << " at " << c.value;
}

TEST(ValvePreMappings, TheCompanionSelectsAChannelByQuarters)
{
    // Each boundary belongs to the lower channel: 0.25 still gives 0, while 0.26 gives 1.
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.25f, 0}, {0.26f, 1}, {0.5f, 1},
                                           {0.75f, 2}, {0.8f, 3}, {1.0f, 3}};
    for (const auto& [companion, channel] : cases)
        EXPECT_EQ(Pre::channelOfCompanion(companion), channel) << companion;
}

TEST_F(ValvePrePanel, TheTabletHasTheWheelDisplayAndKeysThePhoneHasKnobs)
{
    Pre& tablet = open();
    EXPECT_EQ(tablet.knob[1]->tag(), Pre::wheelTag);
    EXPECT_EQ(tablet.channelSwitches.size(), 4u);
    EXPECT_EQ(tablet.dataSwitches.size(), 5u);
    ASSERT_NE(tablet.displayLeftDigit, nullptr);
    // Five data keys, four channel keys and Bass Shift make the ten, which leaves no place for the
    // on/off switch.
    EXPECT_EQ(tablet.allSwitches().size(), 10u);
    EXPECT_EQ(tablet.allSwitches().front(), tablet.dataSwitches.front());
    EXPECT_EQ(tablet.allSwitches().back(), tablet.switches[0]);
    EXPECT_EQ(tablet.switches[0]->tag(), Pre::bassShiftId);
    EXPECT_EQ(tablet.onOffSwitch->tag(), Pre::bypassId);

    Pre& phone = open(Idiom::phone);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(phone.knob[size_t(k)]->tag(), 3 + k) << "knob" << k;
    EXPECT_TRUE(phone.dataSwitches.empty());
    EXPECT_EQ(phone.displayLeftDigit, nullptr);
    EXPECT_EQ(phone.allSwitches().size(), 5u) << "the channel keys and Bass Shift";
}

TEST_F(ValvePrePanel, TheDisplayShowsTheSelectedParameterAndTheWheelMovesOnlyThatOne)
{
    Pre& panel = open();
    struct Case
    {
        int data, parameter;
        float value;
        int shown;
    };
    for (const Case& c : {Case{0, 4, 0.5f, 10}, Case{1, 5, 1.0f, 12}, Case{4, 8, 0.0f, 0}})
    {
        // Key d stands for parameter 4 + d, so key 4 selects parameter 8.
        setAmp(c.parameter, c.value);
        tap(*panel.dataSwitches[size_t(c.data)]);
        EXPECT_EQ(ampValue(Pre::dataId), float(c.data));
        EXPECT_EQ(panel.displayedNumber(), c.shown);
        EXPECT_FLOAT_EQ(panel.knob[1]->value(), c.value) << "the wheel shows the selected value";
        for (size_t d = 0; d < 5; ++d)
            EXPECT_EQ(panel.dataSwitches[d]->value(), d == size_t(c.data) ? 1.0f : 0.0f);
    }
    tap(*panel.dataSwitches[3]);
    // Key 3 has selected parameter 7, so its neighbour 6 must stay put.
    const float middle = ampValue(6);
    panel.knob[1]->setValue(0.75f);
    panel.knob[1]->onValueChanged();
    Platform::MainQueue::main().drain();
    EXPECT_FLOAT_EQ(ampValue(7), 0.75f);
    EXPECT_EQ(ampValue(6), middle);
}

TEST_F(ValvePrePanel, BypassDarkensTheDisplayAndDeadensTheKeys)
{
    Pre& panel = open();
    setAmp(Pre::channelId, 2);
    setAmp(Pre::bassShiftId, 1);
    setAmp(Pre::bypassId, 1);
    EXPECT_FALSE(panel.displayLeftDigit->isVisible());
    for (UXButton* key : panel.allSwitches())
        EXPECT_EQ(key->value(), 0.0f);
    tap(*panel.channelSwitches[0]);
    tap(*panel.dataSwitches[3]);
    EXPECT_EQ(ampValue(Pre::channelId), 2.0f) << "the keys are dead";
    EXPECT_EQ(ampValue(Pre::dataId), 0.0f);
    // Data is still 0, so parameter 4 is the one a live wheel would move.
    const float gain = ampValue(4);
    panel.knob[1]->setValue(0.1f);
    panel.knob[1]->onValueChanged();
    Platform::MainQueue::main().drain();
    EXPECT_EQ(ampValue(4), gain) << "the wheel changes nothing while the power is off";
    setAmp(Pre::bypassId, 0);
    EXPECT_TRUE(panel.displayLeftDigit->isVisible());
    // Nothing is set again here: the keys relight from the parameters, which the bypass left
    // alone.
    EXPECT_EQ(panel.channelSwitches[2]->value(), 1.0f);
    EXPECT_EQ(panel.switches[0]->value(), 1.0f);
}

TEST_F(ValvePrePanel, TheCompanionSelectsTheChannelAndKeysLearnTheirParameters)
{
    Pre& panel = open();
    for (const auto& [companion, channel] : {std::pair{0.8f, 3}, std::pair{0.25f, 0}})
    {
        setAmp(Pre::channelMidiId, companion);
        EXPECT_EQ(ampValue(Pre::channelId), float(channel));
        EXPECT_EQ(panel.channelSwitches[size_t(channel)]->value(), 1.0f);
    }
    tap(*panel.dataSwitches[2]);
    struct Case
    {
        UXButton* held;
        int learnt;
    };
    // A channel key learns the companion, not channelId, and a data key learns the parameter it
    // selects, not dataId. The wheel learns the selected parameter: 6 after the tap on key 2, and
    // still 6 after key 3 was held, so a hold does not select.
    for (const Case& c : {Case{panel.channelSwitches[1], Pre::channelMidiId}, Case{panel.dataSwitches[3], 7},
                          Case{panel.knob[1], 6}, Case{panel.switches[0], Pre::bassShiftId}})
    {
        controllers->learnStarts.clear();
        panel.onHoldTimeOut(*c.held);
        ASSERT_EQ(controllers->learnStarts.size(), 1u);
        EXPECT_EQ(controllers->learnStarts[0].second, c.learnt);
    }
}
