#include "tests/ui/stomps/StompPanelFixture.h"

#include "app/storage/PresetsManager.h"
#include "controllers/SkyplankEngine.h"
#include "tests/app/core/MidiCoreFixture.h"
#include "tests/ui/kit/SyntheticPointer.h"
#include "ui/kit/UXSwitch.h"
#include "ui/main/controls/UXLevelCursor.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
namespace names = Platform::Notifications;

// The delay's parameters.
constexpr int delay = 0, level = 0, time = 1, feedback = 2, bypass = 4, bpmSync = 5;

// A panel whose layout leaves gaps in its outlets: knob0, knob1 and knob3 (not knob2), the footswitch and
// switch2, slider0 and slider2 (faders). The feedback is on the knob after the gap and on slider0.
class GappedPanel final : public StompControllerBase
{
public:
    void loadView() override
    {
        for (const auto& [outlet, tag] : {std::pair{0, level}, {1, time}, {3, feedback}})
            knob[size_t(outlet)] = &made<UXKnob>(tag, &StompControllerBase::onKnob);
        onOffSwitch = &made<UXSwitch>(bypass, &StompControllerBase::onButton);
        switches[2] = &made<UXSwitch>(bpmSync, &StompControllerBase::onButton);
        onOffLed = &own(std::make_unique<juce::Component>());
        slider[0] = &made<UXLevelCursor>(feedback, &StompControllerBase::onSlider);
        slider[0]->setBounds(0, 100, 120, 20);
        slider[2] = &made<UXLevelCursor>(time, &StompControllerBase::onSlider);
        slider[2]->setBounds(0, 200, 120, 20);
    }

private:
    template <typename Control> Control& made(int tag, void (StompControllerBase::*action)(UXButton&))
    {
        Control& c = own(std::make_unique<Control>());
        c.setTag(tag);
        c.setBounds(0, 0, 40, 40);
        connect(c, action);
        addAndMakeVisible(c);
        return c;
    }
};

class StompBase : public StompPanelTest
{
protected:
    GappedPanel& openGapped()
    {
        load(delay, 0);
        auto made = std::make_unique<GappedPanel>();
        GappedPanel& gapped = *made;
        panel = std::move(made);
        panel->setup(Section::stomp0, *core);
        panel->setBounds(0, 0, 256, 688);
        panel->setVisible(true);
        panel->viewDidLoad();
        return gapped;
    }
    void announceBinding(int parameter, int section = 0)
    {
        Platform::NotificationCenter::shared().post(
            names::Midi::guiParameterAutomatedChanged,
            Platform::NotificationInfo().set(names::Midi::section, int64_t(section)).set(names::Midi::parameter,
                                                                                         int64_t(parameter)));
    }
    MidiAssociation bound(int parameter, int control) const { return {"", {Section::stomp0, ParamId(parameter)}, control}; }
};
} // namespace

TEST_F(StompBase, TheArraysStopAtTheFirstGapAndTheFootswitchComesFirst)
{
    GappedPanel& gapped = openGapped();
    EXPECT_EQ(gapped.knobs, (std::vector<UXKnob*>{gapped.knob[0], gapped.knob[1]}));
    EXPECT_EQ(gapped.buttons, (std::vector<UXButton*>{gapped.onOffSwitch, gapped.switches[2]}));
    EXPECT_EQ(gapped.sliders, (std::vector<UXButton*>{gapped.slider[0]}));

    // The controls after a gap have no film and no hold action, and do not follow the engine; the slider
    // with the same parameter does.
    UXKnob& stray = *gapped.knob[3];
    EXPECT_EQ(stray.filmCount(), 0);
    for (UXButton* after : {static_cast<UXButton*>(&stray), gapped.slider[2]})
    {
        after->startTimer();
        EXPECT_FALSE(after->isTimerRunning());
    }
    const float shown = stray.value();
    set(feedback, 0.9f);
    EXPECT_EQ(stray.value(), shown);
    EXPECT_FLOAT_EQ(gapped.slider[0]->value(), 0.9f);

    // The footswitch drives the LED: hidden exactly while it is down (the effect bypassed).
    for (const float bypassed : {0.0f, 1.0f, 0.0f})
    {
        set(bypass, bypassed);
        EXPECT_EQ(gapped.onOffSwitch->value(), bypassed);
        EXPECT_EQ(gapped.onOffLed->isVisible(), bypassed == 0.0f);
    }
}

// A fader's move reaches the core and announces its text, which the fader shows.
TEST_F(StompBase, AFaderSetsItsParameterAndShowsItsText)
{
    GappedPanel& gapped = openGapped();
    set(feedback, 0.25f);
    PostedNames texts{names::Core::parameterMoved};
    SyntheticPointer finger(*panel);
    finger.drag(gapped.slider[0]->getBounds().getCentre().toFloat(), {30.0f, 0.0f}, 5, 0, 0);
    Platform::MainQueue::main().drain();
    EXPECT_FLOAT_EQ(value(feedback), 0.5f);
    EXPECT_FALSE(texts.names.empty());
    EXPECT_EQ(static_cast<UXCursor*>(gapped.slider[0])->displayValueText(),
              core->section(Section::stomp0).displayText(ParamId(feedback)));
}

TEST(StompBaseState, AStateParameterIsOnOnlyAboveOneHalf)
{
    for (const auto& [engine, shown] : {std::pair{0.0f, 0.0f}, {0.5f, 0.0f}, {0.51f, 1.0f}, {1.0f, 1.0f}})
        EXPECT_EQ(StompControllerBase::stateValue(engine), shown) << engine;
}

TEST_F(StompBase, ValuesDefaultsAndTextsComeFromTheEngineAndAChangeLeavesTheTextUntilTheNextTouch)
{
    open(delay);
    const SectionView view = core->section(Section::stomp0);
    UXKnob& knob = *static_cast<UXKnob*>(control(level));
    EXPECT_NEAR(knob.value(), view.value(ParamId(level)), 0.5f / 60.0f);
    EXPECT_EQ(knob.displayValueText, view.displayText(ParamId(level)));
    const std::string before = knob.displayValueText;

    set(level, 0.9f);
    EXPECT_NEAR(knob.value(), 0.9f, 0.5f / 60.0f);
    EXPECT_EQ(knob.displayValueText, before);

    // A double tap restores the default and refreshes the text.
    const auto centre = knob.getLocalBounds().getCentre().toFloat();
    for (const int tap : {1, 2})
    {
        static_cast<juce::MouseListener&>(knob).mouseDown(pointerAt(knob, centre, 100.0 * tap, centre, {}, tap));
        static_cast<juce::MouseListener&>(knob).mouseUp(pointerAt(knob, centre, 100.0 * tap + 20.0, centre, {}, tap));
    }
    Platform::MainQueue::main().drain();
    EXPECT_NEAR(value(level), view.defaultValue(ParamId(level)), 0.5f / 60.0f);
    EXPECT_EQ(knob.displayValueText, view.displayText(ParamId(level)));
}

TEST_F(StompBase, HoldingAControlLearnsItsParameterUnlessALearnRuns)
{
    open(delay);
    SyntheticPointer finger(*panel);
    const auto centre = control(level)->getBounds().getCentre().toFloat();
    const double start = juce::Time::getMillisecondCounterHiRes();
    finger.press(centre);
    ASSERT_TRUE(runUntil([this] { return !controllers->learnStarts.empty(); }, 3.0));
    EXPECT_GE(juce::Time::getMillisecondCounterHiRes() - start, 1450.0);
    finger.release();
    EXPECT_EQ(controllers->learnStarts, (std::vector<std::pair<int, int>>{{0, level}}));

    controllers->learning = true;
    finger.press(centre);
    runUntil([] { return false; }, 1.7);
    finger.release();
    EXPECT_EQ(controllers->learnStarts.size(), 1u);
}

// The tint of a bound control by its bindings; an announcement for another section changes nothing, and
// the last binding removed clears the tint.
TEST_F(StompBase, BoundControlsAreTintedByTheirBindings)
{
    open(delay);
    const juce::Colour clear = juce::Colours::transparentBlack;
    struct Case
    {
        const char* bindings;
        bool midi, foot, footEnabled;
        int footControl;
        bool tinted;
        juce::Colour colour;
    };
    const Case cases[] = {
        {"MIDI only", true, false, false, 0, true, StompControllerBase::midiTint},
        {"MIDI and a disabled footswitch", true, true, false, 0, true, StompControllerBase::midiTint},
        {"MIDI and an enabled footswitch", true, true, true, 0, true, StompControllerBase::midiAndFootControllerTint},
        {"an enabled footswitch", false, true, true, 0, true, StompControllerBase::footControllerTint},
        {"an external pedal", false, true, false, 5, true, StompControllerBase::footControllerTint},
        {"MIDI and an external pedal", true, true, false, 5, true, StompControllerBase::midiAndFootControllerTint},
        {"a disabled footswitch", false, true, false, 0, false, clear},
        {"nothing", false, false, true, 0, false, clear},
    };
    for (const int tag : {level, bypass})
    {
        UXButton& c = *control(tag);
        for (const Case& k : cases)
        {
            controllers->midi = k.midi ? std::vector{bound(tag, 7)} : std::vector<MidiAssociation>{};
            controllers->foot = k.foot ? std::vector{bound(tag, k.footControl)} : std::vector<MidiAssociation>{};
            controllers->footEnabled = k.footEnabled;
            announceBinding(tag, 1);
            announceBinding(tag);
            EXPECT_EQ(c.useColorHighlight(), k.tinted) << tag << ": " << k.bindings;
            EXPECT_EQ(c.colorHighlight, k.colour) << tag << ": " << k.bindings;
            EXPECT_EQ(c.colorNormal, std::optional(k.colour)) << tag << ": " << k.bindings;
        }
    }
    controllers->midi = {bound(level, 7)};
    announceBinding(level);
    controllers->midi.clear();
    announceBinding(level, 1);
    EXPECT_TRUE(control(level)->useColorHighlight()) << "another section's announcement";
}

namespace
{
// A core over the real controllers, one MIDI source and the foot controller, with the delay's panel in the
// first stomp remade on each model change, as the pedalboard does.
class StompPaths : public CoreControllers
{
protected:
    void SetUp() override
    {
        CoreControllers::SetUp();
        startWithMidi();
        ImageStore::shared().setFolder(juce::File(Platform::currentAppFolders().resources).getChildFile("Images"));
        load(delay, 0);
        remake();
        observers.observe(names::Core::modelChanged, [this](const Platform::Notification&) { remake(); });
    }
    void TearDown() override
    {
        observers.removeAll();
        panel->removeObservers();
        panel.reset();
        CoreControllers::TearDown();
    }
    void remake()
    {
        if (panel) panel->removeObservers();
        panel = makeStompPanel("StompDelay");
        panel->setup(Section::stomp0, *core);
        panel->setBounds(0, 0, 256, 688);
        panel->setVisible(true);
        panel->viewDidLoad();
    }
    void settle()
    {
        playBlock();
        core->takeInPendingModels();
        Platform::MainQueue::main().drain();
    }
    UXButton& levelKnob() const { return *panel->knobs.front(); }

    std::unique_ptr<StompControllerBase> panel;
    Platform::ScopedObservers observers;
};
} // namespace

// A turn of the knob, a preset, a MIDI control and a footswitch of the foot controller each set the level,
// and each is drawn the same way: the knob shows the engine's value.
TEST_F(StompPaths, EveryChangeOfAParameterMovesItsKnobTheSameWay)
{
    const ParameterRef ref{Section::stomp0, ParamId(level)};
    ASSERT_EQ(levelKnob().tag(), level);
    core->apply(ParameterChange::set(ref, 0.25f));
    ASSERT_TRUE(PresetsManager::shared()->saveToFile(path("quarter.xml")));
    settle();

    controllers->linkModelParameter(ref, 7);
    SkyplankEngine::shared()->setConnected(true);
    MidiBinding& binding = controllers->midiManager()->binding();
    binding.add(Controllers::footControllerSource, {ref, MidiBinding::controlChange, 0});
    binding.apply();

    struct Path
    {
        const char* from;
        std::function<void()> change;
        float level;
    };
    const Path paths[] = {
        {"the knob", [&] {
             SyntheticPointer finger(*panel);
             const auto centre = levelKnob().getBounds().getCentre().toFloat();
             finger.drag(centre, {0.0f, -30.0f}, 6, 0, 0);
         }, 0.25f + 15.0f / 60.0f},
        {"MIDI", [&] { control(7, 38); }, 38.0f / 127.0f},
        {"the foot controller", [&] { SkyplankEngine::shared()->footswitchPressed(0); }, 1.0f},
        // Last: the preset's bindings replace the ones made above.
        {"a preset", [&] { ASSERT_TRUE(PresetsManager::shared()->loadFromFile(path("quarter.xml"), false)); }, 0.25f},
    };
    for (const Path& p : paths)
    {
        p.change();
        settle();
        EXPECT_NEAR(core->section(Section::stomp0).value(ParamId(level)), p.level, 1e-5f) << p.from;
        EXPECT_NEAR(levelKnob().value(), p.level, 0.5f / 60.0f) << p.from;
    }
}

// A binding the controllers make tints its knob at once; a panel made afresh shows it when the pedalboard
// refreshes the bindings after making its panels; removing the section's bindings clears the tint.
TEST_F(StompPaths, ABindingTintsItsKnobAndRemovingItClearsTheTint)
{
    const ParameterRef ref{Section::stomp0, ParamId(level)};
    controllers->linkModelParameter(ref, 7);
    EXPECT_TRUE(levelKnob().useColorHighlight()) << "bound";
    EXPECT_EQ(levelKnob().colorHighlight, StompControllerBase::midiTint);
    remake();
    ASSERT_FALSE(levelKnob().useColorHighlight());
    controllers->refreshAutomations();
    EXPECT_TRUE(levelKnob().useColorHighlight()) << "made afresh";
    controllers->deleteAssociations(index(Section::stomp0), Controllers::midiSource);
    EXPECT_FALSE(levelKnob().useColorHighlight()) << "unbound";
}
