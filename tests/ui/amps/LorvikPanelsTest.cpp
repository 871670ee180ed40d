/*
 * Checks the two Lorvik heads' panels: which pull switch belongs to which knob, how the knob films
 * and back pictures are chosen, and how channel buttons light. Tests open a panel by model and
 * idiom, then either call its handlers directly or change parameters with setAmp. Changes reach
 * the panel through its observers, or through engineValuesToControls once those are removed.
 */
#include "tests/ui/amps/BodyAmpPanelFixture.h"
#include "ui/amps/panels/AmpHaldenLorvik.h"

#include <gtest/gtest.h>

namespace
{
constexpr int lorvikIIIModel = 33, lorvikIVModel = 34;

struct LorvikPanels : BodyAmpPanelTest
{
    AmpHaldenLorvik& open(int model, Idiom idiom = Idiom::tablet)
    {
        return BodyAmpPanelTest::open<AmpHaldenLorvik>(model, idiom);
    }
    // Sets the control's value and hands it back, so a handler such as onButton can be called with
    // the control already in its new state.
    static UXButton& pressed(UXButton& control, bool on)
    {
        control.setValue(on ? 1.0f : 0.0f);
        return control;
    }
};
} // namespace

TEST_F(LorvikPanels, EachPullSwitchHasItsKnobAndBothHeadsTheirFilms)
{
    struct Case
    {
        int model;
        const char* className;
        std::vector<std::pair<int, int>> pulls; // pull parameter, knob outlet
        const char* tabletFilm;
        const char* phoneFilm;
    };
    const Case cases[] = {
        {lorvikIVModel, "AmpHaldenLorvikIV", {{0, 0}, {3, 1}, {9, 9}, {20, 13}, {30, 7}, {32, 8}},
         "HaldenLorvik4DialNotPulledFilm_ipad.png", "HaldenLorvik4DialNotPulledFilm.png"},
        {lorvikIIIModel, "AmpHaldenLorvikIII", {{1, 0}, {3, 1}, {5, 2}, {7, 3}, {9, 4}, {10, 5}, {13, 6}},
         "HaldenLorvik3DialNotPulledFilm.png", "HaldenLorvik3DialNotPulledFilm.png"},
    };
    for (const Case& c : cases)
    {
        AmpHaldenLorvik& panel = open(c.model);
        EXPECT_EQ(panel.lorvik().className, std::string(c.className));
        EXPECT_EQ(panel.preferredCabButtonOffset(), 80.0);
        EXPECT_EQ(panel.knobsFilmImageName(), c.tabletFilm);
        // The sizes are compared first because the loop below only looks up expected pairs and
        // would miss an extra pull in the panel's table.
        ASSERT_EQ(panel.lorvik().pulls.size(), c.pulls.size());
        for (const auto& [parameter, outlet] : c.pulls)
        {
            EXPECT_NE(ampControl(parameter), nullptr) << "the pull switch of " << parameter;
            const auto pull = std::ranges::find(panel.lorvik().pulls, parameter, &LorvikPull::parameter);
            ASSERT_NE(pull, panel.lorvik().pulls.end());
            EXPECT_EQ(pull->knob, size_t(outlet)) << parameter;
            // Any non-zero switch parameter means pulled, so the expected drawing comes from the
            // current value and not from a fixed default.
            EXPECT_EQ(panel.drawsPulled(*panel.knob[size_t(outlet)]), ampValue(parameter) != 0.0f)
                << "a knob is drawn pulled at first as its switch's default says: " << parameter;
        }
        EXPECT_EQ(open(c.model, Idiom::phone).knobsFilmImageName(), c.phoneFilm);
    }
}

TEST_F(LorvikPanels, TheBackShowsItsKnobsAndAPictureLitWhileTheAmpPlays)
{
    struct Case
    {
        int model;
        Idiom idiom;
        const char* lit;
        std::vector<size_t> backKnobs;
    };
    for (const Case& c : {Case{lorvikIVModel, Idiom::tablet, "HaldenLorvik4AmpBodyBackOn", {17}},
                          Case{lorvikIVModel, Idiom::phone, "HaldenLorvik4BackgroundBackOn", {17}},
                          Case{lorvikIIIModel, Idiom::phone, "HaldenLorvik3BackgroundBackOn", {7, 8}}})
    {
        AmpHaldenLorvik& panel = open(c.model, c.idiom);
        EXPECT_FALSE(panel.showsBack());
        // The handler is called directly. The pictures expected below are the lit ones, so the amp
        // must start out not bypassed.
        panel.backPressed(*panel.backButton);
        EXPECT_TRUE(panel.showsBack());
        EXPECT_EQ(panel.backImageName(), c.lit);
        for (const size_t k : c.backKnobs)
            EXPECT_EQ(panel.knob[k]->getParentComponent(), panel.backView) << k;
    }
}

TEST_F(LorvikPanels, TheLorvikIVsChannelButtonsLightOnlyThePressedOne)
{
    AmpHaldenLorvik& panel = open(lorvikIVModel);
    ASSERT_EQ(panel.channelButton.size(), 3u);
    for (const int c : {2, 0, 1})
    {
        panel.channelPressed(*panel.channelButton[size_t(c)]);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(panel.channelButton[size_t(k)]->value(), k == c ? 1.0f : 0.0f);
    }
    // The other head has no channel buttons, so code indexing this list must allow for it being
    // empty.
    EXPECT_TRUE(open(lorvikIIIModel).channelButton.empty());
}

TEST_F(LorvikPanels, APulledSwitchRedrawsItsKnobAtTheSamePosition)
{
    if (!built(lorvikIVModel)) GTEST_SKIP() << "the Lorvik IV's model is not built yet";
    AmpHaldenLorvik& panel = open(lorvikIVModel);
    UXKnob& drive = *panel.knob[13];
    // Kept so that the loop can show that pulling and pushing change only how the knob is drawn,
    // not its value.
    const float position = drive.value();
    for (const bool pulled : {true, false})
    {
        panel.onButton(pressed(*ampControl(20), pulled));
        EXPECT_EQ(panel.drawsPulled(drive), pulled);
        EXPECT_EQ(drive.value(), position);
    }
    setAmp(30, 1);
    EXPECT_TRUE(panel.drawsPulled(*panel.knob[7])) << "a pull changed by MIDI";
    // Parameter 31 is not in the pull table, so knob 7 must stay pulled from the change to 30 just
    // above.
    setAmp(31, 0.4f);
    EXPECT_TRUE(panel.drawsPulled(*panel.knob[7])) << "another parameter leaves the films";
    // A value of 0.7 lies in the last third, so parameter 17 becomes 2 and the third channel
    // button lights.
    setAmp(38, 0.7f);
    EXPECT_EQ(ampValue(17), 2.0f);
    EXPECT_EQ(panel.channelButton[2]->value(), 1.0f);
    // With the observers gone, only engineValuesToControls can carry the change of parameter 35 to
    // the back picture.
    panel.removeObservers();
    setAmp(35, 1);
    panel.engineValuesToControls();
    EXPECT_EQ(panel.backImageName(), "HaldenLorvik4AmpBodyBackOff") << "a bypass from the amp screen";
}
