/*
 * Works the live screen over a real core with taps, drags and holds, and checks both what the
 * screen shows and what arrives in the core. A tap on a chain slot leads to the parameters page,
 * to the section's carousel or to neither, depending on what the slot holds and whether it is
 * already highlighted. The page's knobs and the core update each other, and the tests drain the
 * main queue before comparing them. The fixture starts with a tablet screen, and tests that cover
 * both idioms rebuild it through make().
 */
#include "ui/main/live/LiveViewController.h"

#include "platform/base/Notifications.h"
#include "tests/ui/kit/SyntheticPointer.h"
#include "tests/ui/main/live/LiveFixture.h"
#include "ui/main/carousel/CarouselScreen.h"
#include "ui/main/controls/UXKnob.h"
#include "ui/main/live/LiveChainViewController.h"
#include "ui/main/live/LiveParametersPage.h"
#include "ui/main/live/LiveSettingsViewController.h"

#include <gmock/gmock.h>

#include <optional>

namespace
{
namespace names = Platform::Notifications;

// The live screen over a rig with a pedal in stomp 0 and stomp 1 empty, in a window's root.
struct LiveScreen : LiveTest
{
    void SetUp() override
    {
        LiveTest::SetUp();
        load(shownEffect(0), 0);
        load(11, 1);
        make(Idiom::tablet);
    }
    // The screen was built on the fixture's core, so it goes before the base class tears down.
    void TearDown() override
    {
        screen.reset();
        LiveTest::TearDown();
    }
    // Can be called again within a test. The old screen is destroyed first, and the image store
    // gets the idiom before the new screen is constructed, so images looked up during construction
    // are already those of the right idiom. The root takes its size from the screen and doesn't
    // own it.
    void make(Idiom idiom)
    {
        screen.reset();
        ImageStore::shared().setIdiom(idiom);
        screen.emplace(*core, idiom);
        root.setBounds(screen->getBounds());
        root.setVisible(true);
        root.addAndMakeVisible(*screen);
    }
    juce::Point<float> inScreen(juce::Component& view, juce::Point<int> at)
    {
        return screen->getLocalPoint(&view, at).toFloat();
    }
    void tapSlot(int section)
    {
        LiveChainModelHolder& slot = screen->chain().holder(section);
        SyntheticPointer(*screen).tap(inScreen(slot, slot.getLocalBounds().getCentre()));
    }
    // The page's first knob whose value leaves room to turn it up by 0.2.
    UXKnob* knobToTurn()
    {
        // Switches fail the cast and are passed over. A knob above 0.8 would reach the top before
        // gaining the full 0.2. The result is null if no knob fits, so callers check it.
        for (UXButton* control : screen->parametersPage()->controls())
            if (auto* knob = dynamic_cast<UXKnob*>(control); knob && knob->value() <= 0.8f) return knob;
        return nullptr;
    }
    float valueOf(int parameter, Section section = Section::stomp0)
    {
        return core->section(section).value(ParamId(parameter));
    }

    juce::Component root;
    std::optional<LiveViewController> screen;
};
} // namespace

TEST_F(LiveScreen, LaysItselfOutLandscapeWithTheChainAlongTheTop)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        make(idiom);
        const juce::Rectangle<int> frame =
            idiom == Idiom::tablet ? juce::Rectangle<int>(1024, 768) : juce::Rectangle<int>(568, 320);
        EXPECT_EQ(screen->getBounds(), frame);
        const juce::Rectangle<int> chain = screen->chain().getBounds();
        EXPECT_EQ(chain.getWidth(), frame.getWidth());
        EXPECT_EQ(chain.getHeight(), LiveChainViewController::preferredHeight(idiom));
        // The tuner area takes all the height left under the chain, and the pages that open later
        // are compared with these same bounds.
        EXPECT_EQ(screen->tunerArea().getBounds(), frame.withTrimmedTop(chain.getBottom()));
        EXPECT_FALSE(screen->settings().isVisible());
        // Comparing with the top plus one lets the button's bottom edge touch the chain's top edge
        // but not cross it.
        EXPECT_LT(screen->closeButton().getBottom(), chain.getY() + 1);
    }
}

TEST_F(LiveScreen, ATapOnALoadedSlotShowsItsParametersAndATapElsewhereHidesThem)
{
    // Recording has to start before the tap, and the exact comparison below also rules out a
    // second post.
    PostedNames posted({names::Screens::displayLiveParameters});
    tapSlot(0);
    LiveParametersPage* page = screen->parametersPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->section(), Section::stomp0);
    EXPECT_EQ(posted.names,
              std::vector<std::string>{std::string(names::Screens::displayLiveParameters.text())});
    EXPECT_EQ(screen->chain().highlightedSection(), 0);
    const std::vector<int> shown = core->getParametersToShowInLiveMode(Section::stomp0);
    // An empty list would let the loop below pass without checking anything, and equal sizes make
    // its indexing valid.
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(page->controls().size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i)
    {
        const ParameterRef parameter{Section::stomp0, ParamId(shown[i])};
        EXPECT_EQ(page->controls()[i]->tag(), shown[i]);
        EXPECT_EQ(page->nameOf(shown[i]).toStdString(), core->getLiveModelParameterName(parameter));
        EXPECT_EQ(page->displayTextOf(shown[i]).toStdString(),
                  core->getLiveModelParameterDisplayText(parameter));
        // A control must fail the knob cast exactly when the core calls its parameter a switch.
        EXPECT_EQ(dynamic_cast<UXKnob*>(page->controls()[i]) == nullptr,
                  core->section(Section::stomp0).isSwitch(parameter.id));
    }
    EXPECT_EQ(page->getBounds(), screen->tunerArea().getBounds());

    // A tap on slot 4 hides the page, clears the highlight (-1) and opens no carousel.
    tapSlot(4);
    EXPECT_EQ(screen->parametersPage(), nullptr);
    EXPECT_EQ(screen->chain().highlightedSection(), -1);
    EXPECT_EQ(screen->carousel(), nullptr);
}

TEST_F(LiveScreen, AnEmptySlotTheCabinetOrTheHighlightedSlotOpensTheSectionsCarousel)
{
    tapSlot(1);
    ASSERT_NE(screen->carousel(), nullptr);
    EXPECT_EQ(screen->carousel()->carousel().engineSectionIndex(), 1);
    EXPECT_EQ(screen->parametersPage(), nullptr);
    // The chain still takes taps while a carousel is open, and the new section's carousel takes
    // the place of the old one.
    tapSlot(5);
    ASSERT_NE(screen->carousel(), nullptr);
    EXPECT_EQ(screen->carousel()->carousel().engineSectionIndex(), 5);
    SyntheticPointer(*screen).tap(
        inScreen(screen->carouselDoneButton(), screen->carouselDoneButton().getLocalBounds().getCentre()));
    EXPECT_EQ(screen->carousel(), nullptr);

    tapSlot(0);
    ASSERT_NE(screen->parametersPage(), nullptr);
    // The first tap highlighted the slot and showed its page; the second, on the slot now
    // highlighted, opens the carousel.
    tapSlot(0);
    ASSERT_NE(screen->carousel(), nullptr);
    EXPECT_EQ(screen->carousel()->carousel().engineSectionIndex(), 0);
}

TEST_F(LiveScreen, AKnobOfThePageSetsItsParameterInTheCoreAndFollowsTheCore)
{
    tapSlot(0);
    UXKnob* knob = knobToTurn();
    ASSERT_NE(knob, nullptr);
    const int parameter = knob->tag();
    const float before = valueOf(parameter);
    SyntheticPointer(*screen).drag(inScreen(*knob, knob->getLocalBounds().getCentre()), {0.0f, -40.0f}, 10, 1,
                                   0);
    Platform::MainQueue::main().drain();
    // At 2 points a frame, 40 points turn the knob 20 of its 100 frames, which is 0.2. The
    // tolerance is a little over one frame, 0.01.
    EXPECT_NEAR(valueOf(parameter), before + 0.2f, 0.011f) << "2 points a frame of 100";
    const ParameterRef ref{Section::stomp0, ParamId(parameter)};
    EXPECT_EQ(screen->parametersPage()->displayTextOf(parameter).toStdString(),
              core->getLiveModelParameterDisplayText(ref));

    // Now the other direction: the value is set in the core, and the knob and its text have to
    // follow once the queue is drained.
    core->apply(ParameterChange::set(ref, 0.1f));
    Platform::MainQueue::main().drain();
    EXPECT_NEAR(knob->value(), 0.1f, 0.006f);
    EXPECT_EQ(screen->parametersPage()->displayTextOf(parameter).toStdString(),
              core->getLiveModelParameterDisplayText(ref));
}

TEST_F(LiveScreen, HoldingAControlForOneAndAHalfSecondsLearnsItsMappedParameterUnlessALearnRuns)
{
    tapSlot(0);
    UXButton* control = screen->parametersPage()->controls().front();
    SyntheticPointer finger(*screen);
    const double start = juce::Time::getMillisecondCounterHiRes();
    finger.press(inScreen(*control, control->getLocalBounds().getCentre()));
    ASSERT_TRUE(runUntil([this] { return !controllers->learnStarts.empty(); }, 3.0));
    // The 50 ms below one and a half seconds leave room for timer inaccuracy.
    EXPECT_GE(juce::Time::getMillisecondCounterHiRes() - start, 1450.0);
    finger.release();
    // What is learned is the parameter the core maps the control to, which need not be the
    // control's own tag. The recorded pair is section, then parameter.
    const ParamId mapped = core->getMidiLearnLiveModelParameter({Section::stomp0, ParamId(control->tag())});
    EXPECT_EQ(controllers->learnStarts, (std::vector<std::pair<int, int>>{{0, mapped.value}}));

    controllers->learning = true;
    finger.press(inScreen(*control, control->getLocalBounds().getCentre()));
    // Nothing is expected to happen, so there is no condition to wait for; 1700 ms is simply
    // longer than the hold needs.
    wait(1700);
    finger.release();
    EXPECT_EQ(controllers->learnStarts.size(), 1u);
}

TEST_F(LiveScreen, AFlickRemovesAModelOnlyWhileTheParametersPageIsHidden)
{
    tapSlot(0);
    LiveChainModelHolder& slot = screen->chain().holder(0);
    const juce::Point<float> from = slot.getLocalBounds().getCentre().toFloat();
    dragAcross(slot.pan(), slot, from, from - juce::Point<float>(0.0f, 60.0f), 60.0);
    // Gives a removal time to happen, so that finding the model still loaded means the flick was
    // ignored.
    wait(300);
    settle();
    EXPECT_TRUE(core->section(Section::stomp0).isLoaded());

    tapSlot(4);
    // The page has to finish hiding before the same flick is tried again.
    ASSERT_TRUE(runUntil([] { return !juce::Desktop::getInstance().getAnimator().isAnimating(); }, 2.0));
    dragAcross(slot.pan(), slot, from, from - juce::Point<float>(0.0f, 60.0f), 60.0);
    wait(300);
    settle();
    EXPECT_FALSE(core->section(Section::stomp0).isLoaded());
}

TEST_F(LiveScreen, TheSettingsButtonShowsThePedalSettingsAndCloseTakesTheScreenOut)
{
    SyntheticPointer finger(*screen);
    finger.tap(inScreen(screen->settingsButton(), screen->settingsButton().getLocalBounds().getCentre()));
    EXPECT_TRUE(screen->settings().isVisible());
    EXPECT_EQ(screen->settings().getBounds(), screen->tunerArea().getBounds());
    finger.tap(inScreen(screen->settingsButton(), screen->settingsButton().getLocalBounds().getCentre()));
    EXPECT_FALSE(screen->settings().isVisible());

    int closed = 0;
    screen->onClosed = [&] { ++closed; };
    EXPECT_TRUE(screen->isShown());
    finger.tap(inScreen(screen->closeButton(), screen->closeButton().getLocalBounds().getCentre()));
    EXPECT_FALSE(screen->isShown());
    // The callback must run once for the one tap; a count shows a repeat that a flag would hide.
    EXPECT_EQ(closed, 1);
}

TEST_F(LiveScreen, EveryImageItNamesIsDrawnByTheBuild)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        make(idiom);
        ImageStore::shared().clearRecord();
        // The first build brings the store to this idiom. With the record emptied after it, the
        // names checked below come from this second build and from the drawing.
        make(idiom);
        tapSlot(0);
        screen->settings().setVisible(true);
        // Images may be asked for only when a component paints, so the screen is drawn with the
        // parameters page and the settings made visible.
        screen->createComponentSnapshot(screen->getLocalBounds());
        // Without any recorded name the check for unresolved ones would pass for nothing.
        EXPECT_FALSE(ImageStore::shared().askedNames().empty());
        EXPECT_THAT(ImageStore::shared().unresolvedNames(), ::testing::IsEmpty());
    }
}
