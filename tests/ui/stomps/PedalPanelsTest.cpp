#include "tests/ui/stomps/StompPanelFixture.h"

#include "tests/ui/kit/SyntheticPointer.h"
#include "ui/stomps/ControlOfTag.h"
#include "ui/stomps/panels/PedalPanelParts.h"
#include "ui/stomps/panels/RockerStompPanel.h"
#include "ui/stomps/panels/StompMorph.h"
#include "ui/stomps/VN4StompViewControllerDataSourceImpl.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace
{
namespace names = Platform::Notifications;

using RockerPanels = StompPanelTest;

// Points of drag per position of a mode slider.
constexpr float sliderStep = 50.0f;

std::string nameOf(PedalMode mode)
{
    constexpr const char* names[] = {"off", "manual", "auto", "tilt"};
    return names[int(mode)];
}

class RockerPanel : public RockerPanels
{
protected:
    RockerStompPanel& openRow(const RockerRow& row)
    {
        return dynamic_cast<RockerStompPanel&>(open(row.model));
    }
    RockerStompPanel& rocker() const { return dynamic_cast<RockerStompPanel&>(*panel); }
    // Drags the mode slider along to the position, as a finger does.
    void slideTo(int position)
    {
        UXKnob& slider = *rocker().modeSwitch();
        const float by = (float(position) - slider.value()) * sliderStep;
        SyntheticPointer(*panel).drag(slider.getBounds().getCentre().toFloat(), {by, 0.0f}, 10, 0, 0);
        Platform::MainQueue::main().drain();
    }
    int positionOf(PedalMode mode) const
    {
        const auto& positions = rocker().row().positions;
        return int(std::ranges::find(positions, mode) - positions.begin());
    }
    // What the panel shows and holds in the engine for a mode.
    void expectMode(PedalMode mode, const std::string& where)
    {
        const RockerRow& row = rocker().row();
        EXPECT_EQ(int(rocker().modeSwitch()->value()), positionOf(mode)) << where;
        for (const auto& [id, meaning] : {std::pair{row.bypassId, PedalMode::off}, std::pair{row.autoId, PedalMode::autoWah},
                                          std::pair{row.tiltId, PedalMode::tilt}})
        {
            if (id < 0) continue;
            EXPECT_EQ(value(id), mode == meaning ? 1.0f : 0.0f) << where << ", parameter " << id;
        }
        EXPECT_EQ(panel->onOffLed->isVisible(), mode != PedalMode::off) << where;
        // The foot rocks the pedal unless the tilt does.
        const juce::Point<float> rockerCentre = panel->knob[0]->getBounds().getCentre().toFloat();
        EXPECT_EQ(SyntheticPointer(*panel).targetAt(rockerCentre) == panel->knob[0], mode != PedalMode::tilt) << where;
    }
    // The tags of every control the panel shows, the switches beside the mode slider included.
    static std::vector<int> tagsOn(const RockerStompPanel& p)
    {
        std::vector<int> tags;
        for (const UXButton* c : controlsOf(p))
            tags.push_back(c->tag());
        for (const UXButton* c : p.sideSwitches())
            tags.push_back(c->tag());
        return tags;
    }
    void tilt(double reading)
    {
        Platform::NotificationCenter::shared().post(names::Core::wahTiltChanged,
                                                    Platform::NotificationInfo().set(names::Core::tiltValue, reading));
    }
};

} // namespace

// Every parameter of each rocker model is on exactly one control or folded into the mode slider, the
// rocker is knob 0 on parameter 0, and it turns at 10 points a frame but on the one pedal that keeps its
// knob's own ratio.
TEST_F(RockerPanel, EveryParameterIsOnOneControlOrFoldedIntoTheSlider)
{
    const auto registered = pedalPanelClasses();
    for (const RockerRow& row : rockerRows())
    {
        SCOPED_TRACE(row.className);
        EXPECT_TRUE(std::ranges::any_of(registered, [&](const StompPanelClass& c) { return c.name == std::string(row.className); }));
        RockerStompPanel& p = openRow(row);
        std::vector<int> shown = tagsOn(p);
        const std::set<int> onControls(shown.begin(), shown.end());
        EXPECT_EQ(onControls.size(), shown.size()) << "two controls share a parameter";
        std::set<int> reached = onControls;
        for (const int folded : row.foldedIds())
            EXPECT_TRUE(reached.insert(folded).second) << "folded parameter " << folded << " is also on a control";
        std::set<int> declared;
        for (const ParamId id : core->section(Section::stomp0).parameterIds())
            declared.insert(id.value);
        EXPECT_EQ(reached, declared);
        ASSERT_NE(p.knob[0], nullptr);
        EXPECT_EQ(p.knob[0]->tag(), 0);
        EXPECT_EQ(p.knob[0]->mouseToControlRatio, row.model == 79 ? UXKnob().mouseToControlRatio : 10.0f);
    }
}

// A drag on the rocker sets the pedal in the core, and the core's pedal (a preset, MIDI) moves the rocker.
TEST_F(RockerPanel, TheRockerAndThePedalParameterFollowEachOther)
{
    for (const RockerRow& row : rockerRows())
    {
        SCOPED_TRACE(row.className);
        RockerStompPanel& p = openRow(row);
        if (row.hasSlider()) slideTo(positionOf(PedalMode::manual));
        set(0, 0.0f);
        UXKnob& pedal = *p.knob[0];
        SyntheticPointer(p).drag(pedal.getBounds().getCentre().toFloat(), {0.0f, -60.0f}, 6, 0, 0);
        Platform::MainQueue::main().drain();
        EXPECT_GT(value(0), 0.1f);
        EXPECT_FLOAT_EQ(value(0), pedal.value());
        set(0, 0.25f);
        EXPECT_NEAR(pedal.value(), 0.25f, 1e-6f);
    }
}

// Each slider position writes the model's bypass, auto and tilt switches; the lamp is out only while
// off, and the foot gives the rocker up to the tilt.
TEST_F(RockerPanel, EachSliderPositionWritesTheFoldedSwitches)
{
    for (const RockerRow& row : rockerRows())
    {
        if (!row.hasSlider()) continue;
        openRow(row);
        for (int position = int(row.positions.size()) - 1; position >= 0; --position)
        {
            slideTo(position);
            expectMode(row.positions[size_t(position)], std::string(row.className) + " at " + std::to_string(position));
        }
        // A change of the bypass from elsewhere (a preset, the foot controller) moves the slider.
        set(row.bypassId, 0.0f);
        expectMode(PedalMode::manual, std::string(row.className) + " bypass off from the core");
    }
}

// The MIDI "Mode" proxy picks a position by the slider's own mapping, and the panel writes it.
TEST_F(RockerPanel, TheModeProxyPicksASliderPosition)
{
    using enum PedalMode;
    struct Case
    {
        const char* panel;
        float proxy;
        PedalMode shown;
    };
    const Case cases[] = {
        {"StompWah", 0.3f, off},           {"StompWah", 0.6f, tilt},          {"StompWah", 0.8f, autoWah},
        {"StompWah", 1.0f, manual},        {"StompHaldenWah", 0.6f, tilt},    {"StompQuillomWah46", 0.8f, autoWah},
        {"StompVarroDistWah", 0.5f, tilt}, {"StompVarroDistWah", 0.2f, off},  {"StompWhammy", 0.2f, off},
        {"StompWhammy", 0.5f, tilt},       {"StompWhammy", 1.0f, manual},     {"StompMorlandContourWah", 0.6f, off},
        {"StompMorlandContourWah", 0.7f, manual}, {"StompMorlandContourWah", 1.0f, autoWah},
        {"StompSelkWah", 0.4f, off},       {"StompSelkWah", 0.5f, autoWah},   {"StompSelkWah", 1.0f, manual},
    };
    for (const Case& c : cases)
    {
        const RockerRow& row = *std::ranges::find_if(rockerRows(), [&](const RockerRow& r) { return r.className == std::string(c.panel); });
        openRow(row);
        set(row.proxyId, c.proxy);
        expectMode(c.shown, std::string(c.panel) + " proxy " + std::to_string(c.proxy) + " shows " + nameOf(c.shown));
    }
}

// The slider of the pedal whose MIDI "Mode" is a parameter of its own leaves that parameter alone.
TEST_F(RockerPanel, MovingTheSliderLeavesTheModeProxyAlone)
{
    for (const RockerRow& row : rockerRows())
    {
        if (!row.hasSlider()) continue;
        SCOPED_TRACE(row.className);
        openRow(row);
        const float proxy = value(row.proxyId);
        slideTo(0);
        slideTo(int(row.positions.size()) - 1);
        EXPECT_EQ(value(row.proxyId), proxy);
    }
}

// While "Tilt" is on, each reading (stepped to 1/64) moves the rocker 40 % of the way; with it off a reading
// moves nothing.
TEST_F(RockerPanel, TheRockerFollowsTheTiltOnlyWhileTiltIsOn)
{
    for (const RockerRow& row : rockerRows())
    {
        if (!row.followsTilt()) continue;
        SCOPED_TRACE(row.className);
        RockerStompPanel& p = openRow(row);
        slideTo(positionOf(PedalMode::manual));
        const float before = p.knob[0]->value();
        tilt(1.0);
        EXPECT_EQ(p.knob[0]->value(), before);
        EXPECT_EQ(p.wahAnimation(), 0.0f);
        slideTo(positionOf(PedalMode::tilt));
        for (const float shown : {0.4f, 0.64f, 0.784f})
        {
            tilt(1.0);
            EXPECT_NEAR(p.knob[0]->value(), shown, 1e-6f);
        }
        openRow(row);
        slideTo(positionOf(PedalMode::tilt));
        tilt(32.5 / 64.0);
        EXPECT_NEAR(rocker().wahAnimation(), 0.4f * 33.0f / 64.0f, 1e-6f);
        openRow(row);
        slideTo(positionOf(PedalMode::tilt));
        tilt(0.5);
        EXPECT_NEAR(rocker().wahAnimation(), 0.2f, 1e-6f);
    }
}
// The pitch pedal's switch makes the bend or the harmony dial the active one: the other is covered and
// refuses touches, the label names the active dial's choice, and only the active dial follows the engine.
TEST_F(RockerPanel, ThePitchPedalsSwitchChoosesBendOrHarmony)
{
    constexpr int bend = 1, harmony = 2, harmonyMode = 4;
    RockerStompPanel& p = openRow(rockerRows()[0]);
    ASSERT_EQ(p.row().className, std::string("StompWhammy"));
    UXButton& modeSwitch = *p.sideSwitch(harmonyMode);
    SyntheticPointer finger(p);
    const auto touches = [&](int tag) { return finger.targetAt(p.knob[size_t(tag + 1)]->getBounds().getCentre().toFloat()) == p.knob[size_t(tag + 1)]; };
    for (const bool harmonic : {true, false})
    {
        SCOPED_TRACE(harmonic ? "harmony" : "bend");
        finger.tap(modeSwitch.getBounds().getCentre().toFloat());
        Platform::MainQueue::main().drain();
        EXPECT_EQ(value(harmonyMode), harmonic ? 1.0f : 0.0f);
        EXPECT_EQ(p.knobDisable(0)->getAlpha(), harmonic ? 1.0f : 0.0f);
        EXPECT_EQ(p.knobDisable(1)->getAlpha(), harmonic ? 0.0f : 1.0f);
        EXPECT_EQ(touches(bend), !harmonic);
        EXPECT_EQ(touches(harmony), harmonic);
        set(harmonic ? harmony : bend, 1.0f);
        EXPECT_EQ(p.instantValueDisplayLabel()->getText(), harmonic ? "-Oct +Oct " : "-2Oct");
    }
    // Bend mode now: a harmony change from MIDI moves neither its dial nor the label.
    const float shown = p.knob[3]->value();
    core->apply(ParameterChange::set({Section::stomp0, ParamId(harmony)}, 0.0f, ParameterChange::Origin::midi));
    Platform::MainQueue::main().drain();
    EXPECT_EQ(p.knob[3]->value(), shown);
    EXPECT_EQ(p.instantValueDisplayLabel()->getText(), "-2Oct");
}

// The switches beside a slider write their parameters, follow the engine and learn their own parameter when
// held.
TEST_F(RockerPanel, TheSwitchesBesideTheSliderWriteFollowAndLearn)
{
    for (const RockerRow& row : rockerRows())
    {
        if (!row.hasSlider()) continue;
        for (const int tag : row.switches)
        {
            SCOPED_TRACE(std::string(row.className) + " switch " + std::to_string(tag));
            RockerStompPanel& p = openRow(row);
            UXButton& side = *p.sideSwitch(tag);
            const float before = value(tag);
            SyntheticPointer(p).tap(side.getBounds().getCentre().toFloat());
            Platform::MainQueue::main().drain();
            EXPECT_EQ(value(tag), 1.0f - before);
            set(tag, before);
            EXPECT_EQ(side.value(), before);
            SyntheticPointer finger(p);
            finger.press(side.getBounds().getCentre().toFloat());
            EXPECT_TRUE(runUntil([&] { return !controllers->learnStarts.empty(); }, 3.0));
            finger.release();
            ASSERT_EQ(controllers->learnStarts.size(), 1u);
            EXPECT_EQ(controllers->learnStarts[0], std::pair(0, tag));
            controllers->learnStarts.clear();
        }
    }
}

// Without a slider the footswitch is the bypass: lit while bypassed, the lamp out.
TEST_F(RockerPanel, TheFootswitchOfAPedalWithoutASliderIsItsBypass)
{
    for (const RockerRow& row : rockerRows())
    {
        if (row.hasSlider()) continue;
        SCOPED_TRACE(row.className);
        RockerStompPanel& p = openRow(row);
        ASSERT_NE(p.onOffSwitch, nullptr);
        set(row.footswitchId, 1.0f);
        EXPECT_EQ(p.onOffSwitch->value(), 1.0f);
        EXPECT_FALSE(p.onOffLed->isVisible());
        SyntheticPointer(p).tap(p.onOffSwitch->getBounds().getCentre().toFloat());
        Platform::MainQueue::main().drain();
        EXPECT_EQ(value(row.footswitchId), 0.0f);
        EXPECT_TRUE(p.onOffLed->isVisible());
    }
}

// The pedal whose "Mode" switch gates its dial: the dial takes touches and the lamp lights only while on.
TEST_F(RockerPanel, AGateSwitchEnablesItsDialAndLightsItsLamp)
{
    for (const RockerRow& row : rockerRows())
    {
        if (row.gate.switchTag < 0) continue;
        SCOPED_TRACE(row.className);
        RockerStompPanel& p = openRow(row);
        for (const float on : {0.0f, 1.0f})
        {
            set(row.gate.switchTag, on);
            EXPECT_EQ(p.modeLed()->isVisible(), on != 0.0f);
            EXPECT_EQ(controlOfTag(p.knob, row.gate.dialTag)->isEnabled(), on != 0.0f);
        }
    }
}

namespace
{
using PedalPanelClasses = StompPanelTest;

// The effect model of each class of the family, as the registry's table names it.
int modelOf(const StompPanelClass& c)
{
    const VN4StompViewControllerDataSourceImpl table;
    for (int model = 0; model < Models::effectModelCount; ++model)
        if (table.stompViewControllerClassNameForModelId(model) == c.name) return model;
    return -1;
}
} // namespace

// Every class of the family shows its model with every image it names drawn by the build: the panel, the
// films (each knob has its frames) and the parts.
TEST_F(PedalPanelClasses, EveryImageAPanelNamesIsDrawn)
{
    for (const StompPanelClass& c : pedalPanelClasses())
    {
        SCOPED_TRACE(c.name);
        ImageStore::shared().clearRecord();
        StompControllerBase& p = open(modelOf(c));
        for (const UXKnob* k : p.knobs)
            EXPECT_GT(k->filmCount(), 1) << "knob " << k->tag();
        p.createComponentSnapshot(p.getLocalBounds()); // draws every part
        EXPECT_TRUE(ImageStore::shared().unresolvedNames().empty()) << *ImageStore::shared().unresolvedNames().begin();
    }
}

// Once its observers are removed a panel follows nothing: neither the core's changes nor the tilt.
TEST_F(PedalPanelClasses, AfterRemoveObserversNothingMovesThePanel)
{
    for (const StompPanelClass& c : pedalPanelClasses())
    {
        SCOPED_TRACE(c.name);
        StompControllerBase& p = open(modelOf(c));
        p.removeObservers();
        std::vector<float> shown;
        for (const UXButton* control : controlsOf(p))
            shown.push_back(control->value());
        const std::vector<juce::Component*> children(p.getChildren().begin(), p.getChildren().end());
        std::vector<juce::Rectangle<int>> places;
        for (const juce::Component* child : children)
            places.push_back(child->getBounds());
        for (const ParamId id : core->section(Section::stomp0).parameterIds())
            set(id.value, value(id.value) > 0.5f ? 0.0f : 1.0f);
        Platform::NotificationCenter::shared().post(Platform::Notifications::Core::wahTiltChanged,
                                                    Platform::NotificationInfo().set(Platform::Notifications::Core::tiltValue, 1.0));
        Platform::MainQueue::main().drain();
        std::vector<float> after;
        for (const UXButton* control : controlsOf(p))
            after.push_back(control->value());
        EXPECT_EQ(after, shown);
        for (size_t i = 0; i < children.size(); ++i)
            EXPECT_EQ(children[i]->getBounds(), places[i]) << i;
    }
}

// The controls outside the base's arrays show their parameter's binding: the mode slider that of the bypass
// it folds, a switch beside it its own, the morph's enable switches that of their axis; unbound, no tint.
TEST_F(PedalPanelClasses, ControlsOfTheirOwnShowTheirParametersBinding)
{
    const auto side = [](int tag) { return [tag](StompControllerBase& p) { return dynamic_cast<RockerStompPanel&>(p).sideSwitch(tag); }; };
    const auto slider = [](StompControllerBase& p) -> UXButton* { return dynamic_cast<RockerStompPanel&>(p).modeSwitch(); };
    const auto morphSwitch = [](bool y) { return [y](StompControllerBase& p) { auto& m = dynamic_cast<StompMorph&>(p); return y ? &m.ySwitch() : &m.xSwitch(); }; };
    const struct
    {
        int model, bound;
        std::function<UXButton*(StompControllerBase&)> control;
    } cases[] = {{4, 3, slider}, {76, 2, slider}, {28, 6, side(6)}, {40, 4, side(4)}, {26, 0, morphSwitch(false)}, {26, 1, morphSwitch(true)}};
    const auto announce = [](int parameter)
    {
        namespace midi = Platform::Notifications::Midi;
        Platform::NotificationCenter::shared().post(midi::guiParameterAutomatedChanged,
                                                    Platform::NotificationInfo().set(midi::section, int64_t(0)).set(midi::parameter, int64_t(parameter)));
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.model) + " parameter " + std::to_string(c.bound));
        UXButton& control = *c.control(open(c.model));
        controllers->midi = {{"", {Section::stomp0, ParamId(c.bound)}, 7}};
        announce(c.bound);
        EXPECT_TRUE(control.useColorHighlight());
        EXPECT_EQ(control.colorHighlight, StompControllerBase::midiTint);
        controllers->midi.clear();
        announce(c.bound);
        EXPECT_FALSE(control.useColorHighlight());
        EXPECT_EQ(control.colorHighlight, juce::Colours::transparentBlack);
    }
}
