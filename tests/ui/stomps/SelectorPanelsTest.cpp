#include "tests/ui/kit/SyntheticPointer.h"
#include "tests/ui/stomps/EngineInput.h"
#include "tests/ui/stomps/LayoutIds.h"
#include "tests/ui/stomps/StompPanelFixture.h"
#include "ui/kit/UXDigitLabel.h"
#include "ui/kit/UXSwitch.h"
#include "ui/kit/UXThreeWaySwitch.h"
#include "ui/main/controls/UXLeftLevel.h"
#include "ui/main/controls/UXSlideSwitch.h"
#include "ui/main/controls/WheelKnob.h"
#include "ui/stomps/panels/LightStompPanel.h"
#include "ui/stomps/panels/StompDeEsser.h"
#include "ui/stomps/panels/StompDouble.h"
#include "ui/stomps/panels/StompFoxPhaser.h"
#include "ui/stomps/panels/StompOCD.h"
#include "ui/stomps/panels/StompPreEQ3.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace
{
namespace names = Platform::Notifications;

struct SelectorPanels : StompPanelTest
{
    static int modelOf(std::string_view className)
    {
        const auto& all = VN4StompViewControllerDataSourceImpl::classNames;
        return int(std::ranges::find(all, className) - all.begin());
    }
    StompControllerBase& open(std::string_view className) { return StompPanelTest::open(modelOf(className)); }
    // Every control the panel shows: its layout's outlets and those it adds.
    std::vector<UXButton*> shownControls() const
    {
        std::vector<UXButton*> all = controlsOf(*panel);
        if (const auto* own = dynamic_cast<const SelectorStompPanel*>(panel.get()))
            all.insert(all.end(), own->extraControls().begin(), own->extraControls().end());
        return all;
    }
    UXButton& shown(int tag) const
    {
        for (UXButton* c : shownControls())
            if (c->tag() == tag) return *c;
        throw std::runtime_error("no control of tag " + std::to_string(tag));
    }
    void tap(juce::Component& view)
    {
        SyntheticPointer finger(*panel);
        finger.tap(panel->getLocalPoint(&view, view.getLocalBounds().getCentre()).toFloat());
        Platform::MainQueue::main().drain();
    }
    // A press held past the learn delay.
    void hold(UXButton& control)
    {
        const auto centre = control.getLocalBounds().getCentre().toFloat();
        juce::MouseListener& touched = control;
        touched.mouseDown(pointerAt(control, centre, 0.0, centre));
        runUntil([this] { return !controllers->learnStarts.empty(); }, StompControllerBase::holdToLearnSeconds + 0.5);
        touched.mouseUp(pointerAt(control, centre, 1700.0, centre));
    }
    void automate(int parameter)
    {
        Platform::NotificationCenter::shared().post(
            names::Midi::guiParameterAutomatedChanged,
            Platform::NotificationInfo()
                .set(names::Midi::section, int64_t(0))
                .set(names::Midi::parameter, int64_t(parameter)));
    }
    // The reports of one parameter of the section while it lives.
    struct Reports
    {
        explicit Reports(int watched)
        {
            observers.observe(names::Engine::modelParameterChanged, [this, watched](const Platform::Notification& n) {
                if (n.userInfo.get(names::Engine::parameter, -1) == watched) ++count;
            });
        }
        int count = 0;
        Platform::ScopedObservers observers;
    };
};

} // namespace

// Every class of the family, made as the pedalboard makes it: its controls carry the ids of its model's
// layout plus exactly those the class adds, every knob draws a film and every image it names is drawn.
TEST_F(SelectorPanels, EachPanelCarriesItsLayoutsIdsAndTheSelectorsItAddsOnDrawnImages)
{
    const std::map<std::string, std::multiset<int>> added = {{"StompPreEQ3", {StompPreEQ3::band}},
                                                             {"StompFoxPhaser", {4, 5}}};
    for (const StompPanelClass& c : selectorPanelClasses())
    {
        open(c.name);
        std::multiset<int> expected = layoutIds(modelOf(c.name));
        if (added.contains(c.name)) expected.merge(std::multiset<int>(added.at(c.name)));
        std::multiset<int> tags;
        for (const UXButton* control : shownControls())
            tags.insert(control->tag());
        EXPECT_EQ(tags, expected) << c.name;
        for (const UXButton* control : shownControls())
        {
            const auto* k = dynamic_cast<const UXKnob*>(control);
            EXPECT_TRUE(!k || k->filmCount() > 1) << c.name << " knob " << control->tag();
        }
    }
    EXPECT_EQ(ImageStore::shared().unresolvedNames(), std::set<std::string>{});
}

// A proxy swept by MIDI picks the position its multiple stands for; the position moves the selector; the
// selector set by a finger stores the position; holding it learns the proxy; the proxy's bindings tint it.
TEST_F(SelectorPanels, AProxySelectorTurnsItsProxyIntoAPositionBothWaysAndLearnsTheProxy)
{
    struct Case
    {
        float proxy;
        int position;
    };
    const std::map<int, std::vector<Case>> byMultiplier = {
        {2, {{0.49f, 0}, {0.5f, 1}, {0.99f, 1}, {1.0f, 2}, {0.2f, 0}}},
        {3, {{0.34f, 1}, {0.67f, 2}, {1.0f, 3}, {0.2f, 0}}}};
    for (const ProxySelectorRow& row : proxySelectorRows)
    {
        open(row.className);
        UXButton& selector = shown(row.selector);
        for (const Case& c : byMultiplier.at(row.multiplier))
        {
            set(row.proxy, c.proxy);
            EXPECT_EQ(value(row.selector), float(c.position)) << row.className << " proxy " << c.proxy;
            EXPECT_EQ(selector.value(), float(c.position)) << row.className << " proxy " << c.proxy;
        }
        {
            const Reports positions(row.selector);
            set(row.proxy, 0.1f); // still position 0
            EXPECT_EQ(positions.count, 0) << row.className << ": the same position is not stored again";
        }
        SyntheticPointer finger(*panel);
        finger.drag(panel->getLocalPoint(&selector, selector.getLocalBounds().getCentre()).toFloat(), {0.0f, -300.0f},
                    10, 0, 0);
        Platform::MainQueue::main().drain();
        EXPECT_EQ(value(row.selector), float(row.multiplier)) << row.className << ": the top position";

        controllers->learnStarts.clear();
        hold(selector);
        EXPECT_EQ(controllers->learnStarts, (std::vector<std::pair<int, int>>{{0, row.proxy}})) << row.className;

        controllers->midi = {{"", {Section::stomp0, ParamId(row.proxy)}, 7}};
        automate(row.proxy);
        EXPECT_TRUE(selector.useColorHighlight()) << row.className;
        EXPECT_EQ(selector.colorHighlight, StompControllerBase::midiTint) << row.className;
        controllers->midi.clear();
        automate(row.proxy);
        EXPECT_FALSE(selector.useColorHighlight()) << row.className;
    }
}

TEST_F(SelectorPanels, ALearnAlreadyRunningMakesAHeldSelectorLearnNothing)
{
    open("StompScarlock");
    controllers->learning = true;
    hold(shown(1));
    runUntil([] { return false; }, 0.1);
    EXPECT_TRUE(controllers->learnStarts.empty());
}

// The band switch steps down from high and shows one band's knobs and background at a time; the proxy's
// thirds pick the band under MIDI; holding the switch learns the proxy.
TEST_F(SelectorPanels, ThePreEqsBandSwitchShowsOneBandAndItsProxyPicksItsThird)
{
    auto& preEq = dynamic_cast<StompPreEQ3&>(open("StompPreEQ3"));
    const auto showsBand = [&](int band) {
        for (size_t b = 0; b < 3; ++b)
            for (const int id : StompPreEQ3::bandKnobs[b])
                if (shown(id).isVisible() != (int(b) == band)) return false;
        return preEq.bandSwitch()->internalState() == band &&
               preEq.stompBackground()->getImage() ==
                   ImageStore::shared().imageNamed(StompPreEQ3::backgrounds[size_t(band)]).image;
    };
    set(StompPreEQ3::band, 0.0f);
    EXPECT_TRUE(showsBand(0));
    for (const int next : {2, 1, 0, 2})
    {
        tap(*preEq.bandSwitch());
        EXPECT_EQ(value(StompPreEQ3::band), float(next));
        EXPECT_TRUE(showsBand(next)) << next;
    }
    const std::pair<float, int> thirds[] = {{0.5f, 1}, {0.7f, 2}, {0.2f, 0}, {0.33333334f, 1}, {0.6666667f, 2}};
    for (const auto& [proxy, band] : thirds)
    {
        set(StompPreEQ3::proxy, proxy);
        EXPECT_EQ(value(StompPreEQ3::band), float(band)) << proxy;
        EXPECT_TRUE(showsBand(band)) << proxy;
    }
    hold(*preEq.bandSwitch());
    EXPECT_EQ(controllers->learnStarts, (std::vector<std::pair<int, int>>{{0, StompPreEQ3::proxy}}));
    controllers->midi = {{"", {Section::stomp0, ParamId(StompPreEQ3::proxy)}, 9}};
    automate(StompPreEQ3::proxy);
    EXPECT_TRUE(preEq.bandSwitch()->useColorHighlight());
}

// Each lamp follows its parameter the same way whether the switch is touched or the core changes it.
TEST_F(SelectorPanels, TheLampsFollowTheirParametersFromTheSwitchAndFromTheCoreAlike)
{
    for (const LightRow& row : lightRows)
    {
        auto& lit = dynamic_cast<LightStompPanel&>(open(row.className));
        const auto on = [&] {
            const bool litImage = lit.light()->getImage() == ImageStore::shared().imageNamed("LedOn").image;
            return lit.light()->isVisible() && litImage;
        };
        const auto offShown = [&] { return lit.light()->isVisible() == row.unlitWhenOff; };
        for (const float v : {1.0f, 0.0f, 1.0f})
        {
            set(row.parameter, v);
            EXPECT_EQ(on(), v != 0.0f) << row.className << " from the core " << v;
            EXPECT_TRUE(v != 0.0f || offShown()) << row.className;
        }
        for (const float v : {0.0f, 1.0f})
        {
            tap(shown(row.parameter));
            EXPECT_EQ(value(row.parameter), v) << row.className;
            EXPECT_EQ(on(), v != 0.0f) << row.className << " from the switch " << v;
        }
    }
}

// The reduction bar shows 1 - the engine's gain while the pedal runs, polled by the panel; the labels name
// the mode's and the type's values; bypassed or released, it polls no more.
TEST_F(SelectorPanels, TheDeEssersMeterFollowsTheEngineAndItsLabelsNameTheValues)
{
    auto& deEsser = dynamic_cast<StompDeEsser&>(open("StompDeEsser"));
    set(panel->onOffSwitch->tag(), 0.0f);
    set(StompDeEsser::mode, 1.0f);
    EXPECT_TRUE(deEsser.isPolling());
    std::mt19937 rng(5);
    std::normal_distribution<float> hiss(0.0f, 0.4f);
    playInput(*core, 0.5, [&] { return hiss(rng); });
    const float gain = core->section(Section::stomp0).runtimeValue(0);
    ASSERT_GT(gain, 0.0f);
    ASSERT_LT(gain, 0.95f) << "loud hiss is reduced";
    runUntil([&] { return deEsser.reductionLevel()->value() > 0.0f; }, 0.5);
    EXPECT_NEAR(deEsser.reductionLevel()->value(), 1.0f - gain, 1.0f / float(deEsser.reductionLevel()->filmCount()));

    const auto shows = [&](const UXDigitLabel* label, const std::string& text) {
        std::vector<std::string> expected;
        for (const char c : text)
            expected.push_back(std::string(StompDeEsser::digitPrefix) + c);
        return label->imageNames() == expected;
    };
    const std::pair<float, const char*> modes[] = {{0.5f, "SOFT"}, {0.51f, "MED"}, {1.0f, "HARD"}, {0.0f, "SOFT"}};
    for (const auto& [v, text] : modes)
    {
        set(StompDeEsser::mode, v);
        EXPECT_TRUE(shows(deEsser.modeDigits(), text)) << v;
    }
    for (const auto& [v, text] : {std::pair{0.0f, "MALE"}, std::pair{1.0f, "FEMALE"}})
    {
        set(StompDeEsser::type, v);
        EXPECT_TRUE(shows(deEsser.typeDigits(), text)) << v;
    }

    tap(*panel->onOffSwitch);
    EXPECT_FALSE(deEsser.isPolling());
    EXPECT_FALSE(deEsser.reductionLevel()->isVisible());
    set(panel->onOffSwitch->tag(), 0.0f);
    EXPECT_TRUE(deEsser.isPolling());
    EXPECT_TRUE(deEsser.reductionLevel()->isVisible());
    panel->removeObservers();
    EXPECT_FALSE(deEsser.isPolling());
}

// Exactly the voice of the stored mode is lit; a voice switch stores its mode unless it was applied last,
// and a change from the core moves the switches.
TEST_F(SelectorPanels, TheDoublersVoiceSwitchesShowExactlyTheModeAndStoreItOnce)
{
    set(StompDouble::mode, 2.0f);
    auto& doubler = dynamic_cast<StompDouble&>(open("StompDouble"));
    const auto lit = [&] {
        std::vector<int> on;
        for (const UXSwitch* voice : doubler.voiceSwitches())
            if (voice->value() != 0.0f) on.push_back(voice->tag() - StompDouble::firstVoiceTag);
        return on;
    };
    EXPECT_EQ(lit(), std::vector<int>{2});
    const UXButton& pan = shown(StompDouble::pan);
    EXPECT_FALSE(pan.isEnabled());
    EXPECT_FLOAT_EQ(pan.value(), 0.5f);

    Reports modes(StompDouble::mode);
    tap(*doubler.voiceSwitches()[1]);
    EXPECT_EQ(value(StompDouble::mode), 1.0f);
    EXPECT_EQ(lit(), std::vector<int>{1});
    const int stored = modes.count;
    tap(*doubler.voiceSwitches()[1]);
    EXPECT_EQ(modes.count, stored) << "the voice applied last stores nothing";
    EXPECT_EQ(lit(), std::vector<int>{1}) << "but is redrawn on";
    set(StompDouble::mode, 3.0f);
    EXPECT_EQ(lit(), std::vector<int>{3});
}

// Bypassed, the overdrive's dials draw their off films and the unlit lamp shows; running, the on films and
// the lit lamp; both follow a footswitch touch and a change from the core alike.
TEST_F(SelectorPanels, TheOverdrivesDialsAndLampsShowWhetherItRuns)
{
    auto& ocd = dynamic_cast<StompOCD&>(open("StompOCD"));
    panel->setSize(256, 688);
    UXButton& dial = shown(StompOCD::runningFilms().front().tag);
    const auto skirt = [&] {
        const auto edge = dial.getBounds().getCentre().translated(0, dial.getHeight() / 2 - 3);
        return seenAt(*panel, edge);
    };
    set(StompOCD::bypass, 1.0f);
    const juce::Colour off = skirt();
    EXPECT_FALSE(panel->onOffLed->isVisible());
    EXPECT_TRUE(ocd.offLight()->isVisible());
    tap(*panel->onOffSwitch);
    EXPECT_EQ(value(StompOCD::bypass), 0.0f);
    EXPECT_NE(skirt(), off);
    EXPECT_TRUE(panel->onOffLed->isVisible());
    EXPECT_FALSE(ocd.offLight()->isVisible());
    set(StompOCD::bypass, 1.0f);
    EXPECT_EQ(skirt(), off);
    EXPECT_TRUE(ocd.offLight()->isVisible());
}

// A type swept to between two rest positions moves its wheel to the nearest one, and the wheel's move
// reaches the core; the pickup slides.
TEST_F(SelectorPanels, TheAcousticSimulatorsWheelsRestOnTheirPositions)
{
    open("StompAcousticSimulator");
    auto& pickup = dynamic_cast<UXSlideSwitch&>(shown(4));
    const float before = value(4);
    tap(pickup);
    EXPECT_EQ(value(4), 1.0f - before);
    for (const int type : {1, 3})
    {
        auto& wheel = dynamic_cast<WheelKnob&>(shown(type));
        set(type, 0.45f);
        // The rest nearest 0.45 is the second, a third of the film's frames in.
        const int frames = wheel.filmCount();
        const float rest = float(frames / 3) / float(frames - 1);
        EXPECT_NEAR(value(type), rest, 1e-6f) << type;
        EXPECT_NEAR(wheel.value(), rest, 1e-6f) << type;
    }
}

// The mode switch off stores mode 0 whatever the range; on, a mode above 0; its lamp shows the switch.
TEST_F(SelectorPanels, TheFoxPhasersModeSwitchCombinesWithItsRange)
{
    auto& fox = dynamic_cast<StompFoxPhaser&>(open("StompFoxPhaser"));
    set(StompFoxPhaser::range, 2.0f);
    set(StompFoxPhaser::modeSwitch, 1.0f);
    EXPECT_GT(value(StompFoxPhaser::combinedMode), 0.0f);
    EXPECT_TRUE(fox.modeLight()->isVisible());
    tap(shown(StompFoxPhaser::modeSwitch));
    EXPECT_EQ(value(StompFoxPhaser::modeSwitch), 0.0f);
    EXPECT_EQ(value(StompFoxPhaser::combinedMode), 0.0f);
    EXPECT_FALSE(fox.modeLight()->isVisible());
}
