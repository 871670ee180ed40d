/*
 * Drives the two amp heads' panel through the fixture and checks that controls, pictures and
 * engine parameters stay in step both ways. The first test works on a bare three-way switch; the
 * others open a panel by model and idiom, change it from one side with setAmp, or with tap and
 * hold, then read the other side. Rows run opposite to channels: zero-based channel k owns the six
 * knobs from (2 - k) * 6 and, on a phone, shows switch outlet 2 - k.
 */
#include "tests/ui/amps/BodyAmpPanelFixture.h"
#include "ui/amps/panels/AmpHaldenTripleXenode.h"
#include "ui/amps/panels/HaldenThreeWaySwitch.h"
#include "ui/amps/panels/ThirdsPosition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr int dualXenode = 30, tripleXenode = 31;
// Amp parameter ids. The channel and both mode ids hold whole positions 0 to 2, while the two Midi
// ids take a fraction from 0 to 1 that is turned into a position of the matching mode.
constexpr int channelId = 18, mode1Id = 20, mode2Id = 21, pentodeId = 24, bypassId = 25, mode1Midi = 28,
              mode2Midi = 29;

struct XenodePanel : BodyAmpPanelTest
{
    // This name hides the fixture's template of the same name, so the call inside must be
    // qualified. The triple head is opened through it too, as a dual panel reference.
    AmpHaldenDualXenode& open(int model, Idiom idiom = Idiom::tablet)
    {
        return BodyAmpPanelTest::open<AmpHaldenDualXenode>(model, idiom);
    }
    static HaldenThreeWaySwitch& flip(AmpHaldenDualXenode& panel, int outlet)
    {
        // Casting to a reference throws std::bad_cast if the outlet holds another kind of control,
        // so a wrongly wired switch fails here instead of yielding null.
        return dynamic_cast<HaldenThreeWaySwitch&>(*panel.switches[size_t(outlet)]);
    }
};
} // namespace

using HaldenFlipSwitch = BodyAmpPanelTest;

TEST_F(HaldenFlipSwitch, CyclesItsThreePicturesAndShowsANewListAtOnce)
{
    HaldenThreeWaySwitch flip;
    // Both button states are compared, so a picture change that reached only the normal state
    // would fail.
    const auto shows = [&flip](const char* name) {
        return flip.image(UXButton::State::normal).image == ImageStore::shared().imageNamed(name).image &&
               flip.image(UXButton::State::highlighted).image == ImageStore::shared().imageNamed(name).image;
    };
    EXPECT_EQ(flip.internalState(), 0);
    EXPECT_TRUE(shows(HaldenThreeWaySwitch::up));
    // From position 0 the three steps reach 1, 2 and 0 again, which is why the starting picture
    // comes last.
    const char* cycle[] = {HaldenThreeWaySwitch::centre, HaldenThreeWaySwitch::down, HaldenThreeWaySwitch::up};
    for (const char* next : cycle)
    {
        flip.nextState();
        EXPECT_TRUE(shows(next)) << next;
    }
    // Five pictures still cycle through three positions; the list shows the current one at once.
    flip.setInternalState(2);
    // The old list showed down at position 2 and the new one has up there, so seeing up without a
    // step proves the refresh.
    flip.setImageNames({"ToggleOff", "ToggleOn", HaldenThreeWaySwitch::up, "ToggleOff", "ToggleOn"});
    EXPECT_TRUE(shows(HaldenThreeWaySwitch::up));
    // The step from 2 must go to 0 and not to 3, although the new list has a picture at index 3.
    flip.nextState();
    EXPECT_EQ(flip.internalState(), 0);
    // A negative position keeps the picture.
    flip.setInternalState(-1);
    EXPECT_TRUE(shows("ToggleOff"));
}

TEST_F(XenodePanel, TheRegistryMakesBothHeadsOnOneKnobFilm)
{
    EXPECT_NE(dynamic_cast<AmpHaldenTripleXenode*>(&open(tripleXenode)), nullptr);
    AmpHaldenDualXenode& dual = open(dualXenode);
    // A null result shows that the dual's model does not get the derived triple panel.
    EXPECT_EQ(dynamic_cast<AmpHaldenTripleXenode*>(&dual), nullptr);
    EXPECT_EQ(dual.preferredCabButtonOffset(), -80.0);
    EXPECT_EQ(dual.knobsFilmImageName(), "HaldenXenodeDialFilm.png");
    EXPECT_EQ(dual.knobsFilmSampleName(), "HaldenXenodeDialFilmFirst.png");
}

TEST_F(XenodePanel, EachChannelRowDrivesItsOwnKnobsBothWays)
{
    AmpHaldenDualXenode& panel = open(dualXenode);
    // knob0-5 channel 3, knob6-11 channel 2, knob12-17 channel 1: each row's gain is its channel's.
    const std::pair<int, int> rowGains[] = {{0, 2}, {6, 1}, {12, 0}};
    for (const auto& [outlet, gain] : rowGains)
    {
        UXKnob& gainKnob = *panel.knob[size_t(outlet)];
        EXPECT_EQ(gainKnob.tag(), gain);
        setAmp(gain, 0.3f);
        EXPECT_FLOAT_EQ(gainKnob.value(), 0.3f) << "a change made elsewhere moves knob" << outlet;
        // The value differs from the 0.3 set above, so the parameter check cannot pass on what was
        // left there. The queue is drained first so that work posted by the change has run.
        gainKnob.setValue(0.8f);
        gainKnob.onValueChanged();
        Platform::MainQueue::main().drain();
        EXPECT_FLOAT_EQ(ampValue(gain), 0.8f) << "knob" << outlet << " moves its parameter";
    }
}

TEST_F(XenodePanel, AModeSwitchStepsThroughItsThreePositions)
{
    AmpHaldenDualXenode& panel = open(dualXenode);
    struct Case
    {
        int outlet, id;
        float from, to;
    };
    // Each case sets its own starting position, so the order does not matter. The cases from 2 to
    // 0 cover the wrap.
    for (const Case& c : {Case{1, mode1Id, 0, 1}, Case{1, mode1Id, 1, 2}, Case{1, mode1Id, 2, 0},
                          Case{0, mode2Id, 2, 0}, Case{0, mode2Id, 0, 1}})
    {
        setAmp(c.id, c.from);
        HaldenThreeWaySwitch& mode = flip(panel, c.outlet);
        EXPECT_EQ(mode.internalState(), int(c.from)) << "the switch follows its parameter";
        tap(mode);
        EXPECT_EQ(ampValue(c.id), c.to) << c.id << " from " << c.from;
        EXPECT_EQ(mode.internalState(), int(c.to));
    }
}

TEST_F(XenodePanel, CompanionsTurnIntoThirds)
{
    AmpHaldenDualXenode& panel = open(dualXenode);
    struct Case
    {
        int companion, stepped, outlet;
        float value;
        int position;
    };
    const float twoThirds = 2.0f / 3.0f, oneThird = 1.0f / 3.0f;
    // Neighbouring cases for one switch expect different positions, so a switch that failed to
    // move is caught. A fraction of 0.5 gives position 1, and 1.0 stays at 2 instead of running on
    // to 3.
    for (const Case& c : {Case{mode1Midi, mode1Id, 1, 0.5f, 1}, Case{mode1Midi, mode1Id, 1, 0.9f, 2},
                          Case{mode1Midi, mode1Id, 1, 0.2f, 0}, Case{mode1Midi, mode1Id, 1, twoThirds, 2},
                          Case{mode2Midi, mode2Id, 0, oneThird, 1}, Case{mode2Midi, mode2Id, 0, 0.0f, 0},
                          Case{mode2Midi, mode2Id, 0, 1.0f, 2}})
    {
        setAmp(c.companion, c.value);
        EXPECT_EQ(ampValue(c.stepped), float(c.position)) << c.companion << " at " << c.value;
        EXPECT_EQ(flip(panel, c.outlet).internalState(), c.position) << c.companion << " at " << c.value;
    }
    // std::nextafter gives the largest float below each bound. Just under two thirds is still 1
    // and just under one third still 0, so a bound itself belongs to the upper position.
    EXPECT_EQ(thirdsPosition(std::nextafter(twoThirds, 0.0f)), 1);
    EXPECT_EQ(thirdsPosition(std::nextafter(oneThird, 0.0f)), 0);
}

TEST_F(XenodePanel, HoldingAModeSwitchLearnsItsCompanion)
{
    AmpHaldenDualXenode& panel = open(dualXenode);
    controllers->learning = true;
    // The time-out handler is called directly here, and with a learn in progress it must leave the
    // list of starts empty.
    panel.onHoldTimeOut(flip(panel, 1));
    EXPECT_TRUE(controllers->learnStarts.empty()) << "a learn already runs";
    controllers->learning = false;
    const std::pair<int, int> learns[] = {{1, mode1Midi}, {0, mode2Midi}};
    for (const auto& [outlet, companion] : learns)
    {
        controllers->learnStarts.clear();
        hold(flip(panel, outlet));
        ASSERT_EQ(controllers->learnStarts.size(), 1u);
        // The learn must name the companion and not the mode's own id: 28 for outlet 1 and 29 for
        // outlet 0.
        EXPECT_EQ(controllers->learnStarts[0], std::make_pair(index(Section::amp), companion));
    }
    controllers->learnStarts.clear();
    panel.onHoldTimeOut(*panel.knob[0]);
    ASSERT_EQ(controllers->learnStarts.size(), 1u);
    EXPECT_EQ(controllers->learnStarts[0].second, panel.knob[0]->tag()) << "other controls learn their own";
}

TEST_F(XenodePanel, ModeSwitchesShowTheirCompanionsBinding)
{
    AmpHaldenDualXenode& panel = open(dualXenode);
    // The binding is stored before the notice is posted, because the notice carries only a section
    // and a parameter, not whether a binding exists.
    controllers->midi.push_back({.parameter = {Section::amp, ParamId(mode2Midi)}});
    Platform::NotificationCenter::shared().post(
        Platform::Notifications::Midi::guiParameterAutomatedChanged,
        Platform::NotificationInfo()
            .set(Platform::Notifications::Midi::section, int64_t(index(Section::amp)))
            .set(Platform::Notifications::Midi::parameter, int64_t(mode2Midi)));
    EXPECT_TRUE(flip(panel, 0).useColorHighlight());
    EXPECT_EQ(flip(panel, 0).colorHighlight, StompControllerBase::midiTint);
    EXPECT_FALSE(flip(panel, 1).useColorHighlight());
}

TEST_F(XenodePanel, TheValvesFollowThePentodeTypeAndLightWhileTheAmpPlays)
{
    struct Case
    {
        int model;
        Idiom idiom;
        float pentode, bypass;
        const char* shown;
    };
    // Pentode 1 selects the EL34 picture and bypass 1 the Off one. Tablet names depend on the
    // model, while the phone names carry neither dual nor triple.
    for (const Case& c : {Case{dualXenode, Idiom::tablet, 0, 0, "HaldenDualXenode4x2On"},
                          Case{dualXenode, Idiom::tablet, 1, 0, "HaldenDualXenodeEL34_4x2On"},
                          Case{dualXenode, Idiom::tablet, 1, 1, "HaldenDualXenodeEL34_4x2Off"},
                          Case{dualXenode, Idiom::phone, 0, 1, "HaldenXenode6L6PhoneOff"},
                          Case{tripleXenode, Idiom::tablet, 0, 1, "HaldenTripleXenode6x3Off"},
                          Case{tripleXenode, Idiom::tablet, 1, 0, "HaldenTripleXenodeEL34_6x3On"},
                          Case{tripleXenode, Idiom::phone, 1, 0, "HaldenXenodeEL34PhoneOn"}})
    {
        AmpHaldenDualXenode& panel = open(c.model, c.idiom);
        setAmp(pentodeId, c.pentode);
        setAmp(bypassId, c.bypass);
        EXPECT_EQ(panel.valvesImageName(), c.shown);
        // The name is worked out on request, so the picture actually held by the view is checked
        // as well.
        EXPECT_TRUE(panel.valvesImage->getImage() == ImageStore::shared().imageNamed(c.shown).image) << c.shown;
    }
    // Un-bypassed from the amp screen, which then refreshes the panel from the engine.
    AmpHaldenDualXenode& panel = open(dualXenode, Idiom::phone);
    setAmp(pentodeId, 0);
    setAmp(bypassId, 1);
    // Without observers the panel does not hear the bypass change, so engineValuesToControls alone
    // has to bring the lit picture back.
    panel.removeObservers();
    setAmp(bypassId, 0);
    panel.engineValuesToControls();
    EXPECT_EQ(panel.valvesImageName(), "HaldenXenode6L6PhoneOn");
}

TEST_F(XenodePanel, APhoneShowsOnlyTheSelectedChannel)
{
    AmpHaldenDualXenode& panel = open(dualXenode, Idiom::phone);
    for (int channel = 0; channel < 3; ++channel)
    {
        setAmp(channelId, float(channel));
        // Channel k's row: knobs from (2 - k) * 6, its channel button and its switch (outlet 2 - k).
        for (int k = 0; k < 3; ++k)
        {
            const bool shown = k == channel;
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(panel.knob[size_t((2 - k) * 6 + i)]->isVisible(), shown) << channel << " knob row " << k;
            EXPECT_EQ(panel.channelButton[size_t(k)]->isVisible(), shown) << channel;
            EXPECT_EQ(panel.switches[size_t(2 - k)]->isVisible(), shown) << channel;
        }
        // Label pictures count from 1, so channel value 0 shows the one ending in Ch1.
        EXPECT_TRUE(panel.channelLabelsImage->getImage() ==
                    ImageStore::shared().imageNamed("HaldenXenodeCh" + std::to_string(channel + 1)).image);
    }
    // Each press of the one button on show steps channel 2 -> 3 -> 1 -> 2.
    setAmp(channelId, 1);
    // These are zero-based parameter values. Starting at 1, button 1 is tapped to reach 2, then
    // button 2 to reach 0, then button 0 to reach 1.
    for (const int next : {2, 0, 1})
    {
        tap(*panel.channelButton[size_t(ampValue(channelId))]);
        EXPECT_EQ(ampValue(channelId), float(next));
        EXPECT_TRUE(panel.channelButton[size_t(next)]->isVisible());
        EXPECT_TRUE(panel.knob[size_t((2 - next) * 6)]->isVisible());
    }
}

TEST_F(XenodePanel, ATabletShowsEveryChannelAndLightsTheSelectedOne)
{
    AmpHaldenDualXenode& panel = open(dualXenode);
    for (const int pressed : {2, 0, 1})
    {
        // On a tablet a button selects its own channel instead of stepping to the next, so the
        // presses may come in any order.
        tap(*panel.channelButton[size_t(pressed)]);
        EXPECT_EQ(ampValue(channelId), float(pressed));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(panel.channelButton[size_t(k)]->value(), k == pressed ? 1.0f : 0.0f) << pressed;
        for (UXKnob* k : panel.knobs)
            EXPECT_TRUE(k->isVisible());
    }
    // Three rows of six. The count also guards the visibility loop above, which would pass on an
    // empty list.
    EXPECT_EQ(panel.knobs.size(), 18u);
}

TEST_F(XenodePanel, TheBackShowsTheValvesAndItsSwitchesUntilTheFrontIsAsked)
{
    AmpHaldenDualXenode& panel = open(dualXenode);
    // The back is a child of the panel only while it is shown, so a null parent means the front is
    // on view.
    EXPECT_EQ(panel.backView->getParentComponent(), nullptr) << "the front shows first";
    tap(*panel.backButton);
    ASSERT_EQ(panel.backView->getParentComponent(), &panel);
    EXPECT_EQ(panel.backView->getBounds(), panel.getLocalBounds());
    EXPECT_EQ(panel.backButton->value(), 0.0f);
    EXPECT_EQ(panel.valvesImage->getParentComponent(), panel.backView);
    // The pentode switch on the back changes the valves at once.
    UXButton* pentode = ampControl(pentodeId);
    ASSERT_NE(pentode, nullptr);
    EXPECT_EQ(pentode->getParentComponent(), panel.backView);
    // The starting value is read, not assumed, so the test holds for either default. If it was 0,
    // the tap must bring up the EL34 picture.
    const float before = ampValue(pentodeId);
    tap(*pentode);
    EXPECT_NE(ampValue(pentodeId), before);
    EXPECT_EQ(panel.valvesImageName(), before == 0.0f ? "HaldenDualXenodeEL34_4x2On" : "HaldenDualXenode4x2On");
    tap(*panel.frontButton);
    EXPECT_EQ(panel.backView->getParentComponent(), nullptr);
    EXPECT_EQ(panel.frontButton->value(), 0.0f);
}
