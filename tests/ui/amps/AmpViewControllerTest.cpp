#include "ui/amps/AmpViewController.h"

#include "platform/base/Notifications.h"
#include "tests/platform/PostedNames.h"
#include "tests/ui/main/carousel/CarouselTap.h"
#include "tests/ui/main/live/LiveFixture.h"
#include "ui/amps/AmpControllerBase.h"
#include "ui/kit/UXButton.h"
#include "ui/kit/ViewAnimation.h"
#include "ui/stomps/StompSelectorButton.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>

namespace names = Platform::Notifications;

namespace
{
// Built amps with panels: one with a channel switch and a gain knob, one other.
constexpr int dualXenode = 30;
constexpr int lead = 2;
// The first amp of the carousel's first row.
constexpr int firstAmp = 0;

// The amp screen over a real offline core, in the main screen's frame, the amp selector beside it on the
// tablet as the main screen hands it over.
class AmpScreenTest : public LiveTest
{
protected:
    void SetUp() override
    {
        LiveTest::SetUp();
        load(dualXenode, index(Section::amp));
    }
    // The carousel shows the row of the section's amp: the first row, with the lead.
    void showFirstRow() { load(firstAmp, index(Section::amp)); }
    void TearDown() override
    {
        ampScreen.reset();
        frame.removeAllChildren();
        LiveTest::TearDown();
    }
    AmpViewController& make(Idiom idiom)
    {
        ImageStore::shared().setIdiom(idiom);
        ampScreen = std::make_unique<AmpViewController>(*core, idiom);
        frame.setBounds(referenceBounds(idiom));
        frame.setVisible(true);
        frame.addAndMakeVisible(*ampScreen);
        if (idiom == Idiom::tablet)
        {
            selector.setBounds(412, 6, 200, 32);
            frame.addAndMakeVisible(selector);
            ampScreen->setAmpSelectorButton(&selector);
        }
        return *ampScreen;
    }
    int amp() const { return core->section(Section::amp).model().index; }
    bool bypassed() const { return core->section(Section::amp).isBypassed(); }
    static juce::String capitalName(int model)
    {
        return juce::String(VNCarousel::modelNameForModelIndex(model, AmpViewController::carouselFile)).toUpperCase();
    }
    // A click as a user makes it, delivered by the message loop.
    static void click(juce::Button& button)
    {
        button.triggerClick();
        wait(20);
    }
    // Lets the screen's animations end.
    void slid()
    {
        AmpViewController& screen = *ampScreen;
        runUntil([&screen] { return !isAnimating(screen.carouselContainer()) && !isAnimating(screen.carouselHandle()); },
                 5.0);
        wait(50);
    }
    // Opens the tablet carousel from the selector and picks the amp in it.
    VNCoverView* pick(int model)
    {
        click(selector);
        return dragToAndTap(ampScreen->carousel(), model);
    }

    juce::Component frame;
    StompSelectorButton selector{index(Section::amp)};
    std::unique_ptr<AmpViewController> ampScreen;
};
} // namespace

TEST_F(AmpScreenTest, ShowsThePanelOfTheSectionsAmpAndItsCapitalNameInEitherLayout)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        SCOPED_TRACE(idiom == Idiom::tablet ? "tablet" : "phone");
        AmpViewController& screen = make(idiom);
        ASSERT_NE(screen.currentAmp(), nullptr);
        EXPECT_EQ(screen.currentAmp()->ampIndex(), dualXenode);
        EXPECT_EQ(screen.currentAmp()->engineSection(), Section::amp);
        EXPECT_EQ(screen.currentAmp()->getParentComponent(), &screen);
        const juce::String shown =
            idiom == Idiom::tablet ? selector.getButtonText() : screen.ampTitleButton().getButtonText();
        EXPECT_EQ(shown, capitalName(dualXenode));
        EXPECT_TRUE(shown.isNotEmpty() && shown == shown.toUpperCase());
        const int panelTop = idiom == Idiom::tablet ? 0 : AmpViewController::topBarHeight;
        EXPECT_EQ(screen.currentAmp()->getBounds(),
                  screen.getLocalBounds().withTrimmedTop(panelTop));
    }
}

TEST_F(AmpScreenTest, ACarouselPickLoadsTheAmpKeepingTheBypassAndTheScreenFollowsTheCore)
{
    showFirstRow();
    make(Idiom::tablet);
    core->apply(ParameterChange::bypass(Section::amp, true));
    settle();
    ASSERT_TRUE(ampScreen->bypassButton().isSelected());
    ASSERT_NE(pick(lead), nullptr);
    ASSERT_NE(ampScreen->carouselPopover(), nullptr);
    EXPECT_TRUE(selector.getToggleState()) << "the selector stays selected while its carousel is up";
    settle();
    EXPECT_EQ(amp(), lead);
    EXPECT_TRUE(bypassed());
    ASSERT_NE(ampScreen->currentAmp(), nullptr);
    EXPECT_EQ(ampScreen->currentAmp()->ampIndex(), lead);
    EXPECT_EQ(selector.getButtonText(), capitalName(lead));
    // The amp already loaded, picked again, is loaded again through the core: a new panel, the bypass kept.
    const AmpControllerBase* before = ampScreen->currentAmp();
    ampScreen->carousel().delegate->carouselModelSelected(lead, index(Section::amp));
    settle();
    EXPECT_NE(ampScreen->currentAmp(), before);
    EXPECT_TRUE(bypassed());
    EXPECT_TRUE(ampScreen->bypassButton().isSelected());
    // A press beside the popover dismisses it and frees the selector.
    SyntheticPointer(frame).tap({1000.0f, 300.0f});
    EXPECT_EQ(ampScreen->carouselPopover()->getParentComponent(), nullptr);
    EXPECT_FALSE(selector.getToggleState());
}

TEST_F(AmpScreenTest, AnAmpNotBuiltIsOfferedDisabledAndAPickOfItLoadsNothing)
{
    showFirstRow();
    make(Idiom::tablet);
    const std::vector<int>& row = ampScreen->carousel().modelsData().front();
    const auto unbuilt = std::ranges::find_if(row, [](int model) { return !Models::ampModelEntry(model).isBuilt(); });
    if (unbuilt == row.end()) GTEST_SKIP() << "every amp of the first row is built";
    VNCoverView* cover = pick(*unbuilt);
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->isDisabled());
    settle();
    EXPECT_EQ(amp(), firstAmp);
}

TEST_F(AmpScreenTest, PickingForAnotherSectionAndChangesOfOtherSectionsLeaveTheScreenAlone)
{
    make(Idiom::tablet);
    const AmpControllerBase* panel = ampScreen->currentAmp();
    const int stomp = shownEffect(0);
    const int before = core->section(Section::stomp0).model().index;
    ampScreen->carousel().delegate->carouselModelSelected(stomp, index(Section::stomp0));
    settle();
    EXPECT_EQ(core->section(Section::stomp0).model().index, before);
    load(stomp, 0);
    settle();
    EXPECT_EQ(ampScreen->currentAmp(), panel);
    // A parameter of the amp other than its bypass leaves the bypass button as it is, even when it is wrong.
    ampScreen->bypassButton().setSelected(true);
    core->apply(ParameterChange::set({Section::amp, ParamId(0)}, 0.3f));
    settle();
    EXPECT_TRUE(ampScreen->bypassButton().isSelected());
    EXPECT_EQ(ampScreen->currentAmp(), panel);
    // The bypass, changed elsewhere, moves the button.
    core->apply(ParameterChange::bypass(Section::amp, false));
    settle();
    EXPECT_FALSE(ampScreen->bypassButton().isSelected());
}

TEST_F(AmpScreenTest, BypassPressedTwiceReturnsTheButtonTheCoreAndThePanelToTheirFirstState)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        SCOPED_TRACE(idiom == Idiom::tablet ? "tablet" : "phone");
        // A plain film-strip panel: its bypass is a switch of its own.
        load(lead, index(Section::amp));
        make(idiom);
        const ParamId bypassId = core->section(Section::amp).bypassId();
        AmpControllerBase& panel = *ampScreen->currentAmp();
        UXButton* panelSwitch = nullptr;
        for (UXButton* control : panel.switches)
            if (control && control->tag() == bypassId.value) panelSwitch = control;
        if (panel.onOffSwitch && panel.onOffSwitch->tag() == bypassId.value) panelSwitch = panel.onOffSwitch;
        ASSERT_NE(panelSwitch, nullptr) << "the panel shows its bypass";
        for (const bool expected : {true, false})
        {
            click(ampScreen->bypassButton());
            settle();
            EXPECT_EQ(bypassed(), expected);
            EXPECT_EQ(ampScreen->bypassButton().isSelected(), expected);
            EXPECT_EQ(panelSwitch->value(), expected ? 1.0f : 0.0f);
        }
    }
}

TEST_F(AmpScreenTest, TheCabinetButtonAsksForTheCabinetBesideThePanelOnTheTablet)
{
    make(Idiom::tablet);
    const double constant = ampScreen->currentAmp()->preferredCabButtonOffset() + 158.0;
    EXPECT_EQ(ampScreen->displayCabButtonConstant(), constant);
    EXPECT_EQ(ampScreen->displayCabButton().getBounds().getCentreX(), 512 + juce::roundToInt(constant));
    EXPECT_TRUE(ampScreen->displayCabButton().isVisible());
    PostedNames posted({names::Screens::displayCab});
    const auto centre = frame.getLocalPoint(ampScreen.get(), ampScreen->displayCabButton().getBounds().getCentre());
    EXPECT_EQ(frame.getComponentAt(centre), &ampScreen->displayCabButton()) << "nothing lies over it";
    ampScreen->displayCabButton().triggerClick();
    wait(20);
    EXPECT_EQ(posted.names, std::vector<std::string>{"displayCabNotification"});
}

TEST_F(AmpScreenTest, EveryRebuildAsksForTheBackgroundWhichOnlySomeAmpsHide)
{
    make(Idiom::tablet);
    struct Case
    {
        int amp;
        bool hidden;
    };
    // The built amps among those whose fronts hide the background, and amps that do not.
    for (const Case c : {Case{40, true}, Case{lead, false}, Case{44, true}, Case{39, true}, Case{dualXenode, false}})
    {
        SCOPED_TRACE(c.amp);
        PostedNames posted({names::Screens::updateAmpBackground});
        load(c.amp, index(Section::amp));
        settle();
        EXPECT_EQ(posted.names, std::vector<std::string>{"updateAmpBackgroundNotification"});
        EXPECT_EQ(ampScreen->modelWantsBackgroundHidden(), c.hidden);
    }
}

TEST_F(AmpScreenTest, ThePhoneCarouselSlidesFromUnderTheBarAndTheHandleOpensOrClosesIt)
{
    make(Idiom::phone);
    AmpViewController& screen = *ampScreen;
    EXPECT_FALSE(screen.isCarouselOpen());
    // Upwards while closed: it stays closed.
    screen.carouselHandleDragged({0.0f, -300.0f});
    slid();
    EXPECT_FALSE(screen.isCarouselOpen());
    PostedNames posted({names::Screens::displayTooltips});
    click(screen.plusButton());
    slid();
    ASSERT_TRUE(screen.isCarouselOpen());
    const int barHeight = screen.topBar().getHeight();
    EXPECT_EQ(screen.carouselContainer().getY(), barHeight);
    EXPECT_EQ(screen.carouselHandle().getY(), screen.carouselContainer().getBottom());
    EXPECT_TRUE(screen.ampTitleButton().getToggleState());
    EXPECT_FALSE(screen.plusButton().getTransform().isIdentity());
    // Downwards while open replays the opening.
    screen.carouselHandleDragged({0.0f, 300.0f});
    slid();
    EXPECT_TRUE(screen.isCarouselOpen());
    EXPECT_EQ(screen.carouselContainer().getY(), barHeight);
    click(screen.ampTitleButton());
    slid();
    EXPECT_FALSE(screen.isCarouselOpen());
    EXPECT_EQ(screen.carouselContainer().getBottom(), barHeight);
    EXPECT_TRUE(screen.plusButton().getTransform().isIdentity());
    EXPECT_FALSE(screen.ampTitleButton().getToggleState());
    EXPECT_EQ(posted.names.size(), 3u) << "every open and close redraws the tooltips";
}

TEST_F(AmpScreenTest, APhoneCarouselTallerThanTheRoomUnderTheBarTakesTheRoomAndStretchesWithTheScreen)
{
    make(Idiom::phone);
    AmpViewController& screen = *ampScreen;
    const double content = screen.carousel().getContentHeight();
    const int handleHeight = screen.carouselHandle().getHeight();
    struct Case
    {
        int height;
        double expected;
    };
    const int roomy = int(content) + AmpViewController::topBarHeight + handleHeight + 40;
    const int tight = int(content) / 2 + AmpViewController::topBarHeight + handleHeight;
    const double room = tight - AmpViewController::topBarHeight - handleHeight;
    for (const Case c : {Case{roomy, content}, Case{tight, room}})
    {
        SCOPED_TRACE(c.height);
        screen.setSize(320, c.height);
        EXPECT_DOUBLE_EQ(screen.configureCarouselContainerHeight(), c.expected);
    }
    screen.openCarousel();
    slid();
    ASSERT_TRUE(screen.isCarouselOpen());
    screen.setSize(320, tight + 60);
    EXPECT_EQ(screen.carouselContainer().getHeight(), tight + 60 - AmpViewController::topBarHeight - handleHeight);
    EXPECT_EQ(screen.carouselHandle().getY(), screen.carouselContainer().getBottom());
}

TEST_F(AmpScreenTest, TheTabletPopoverIsAsHighAsTheCarouselUpToItsLimit)
{
    showFirstRow();
    make(Idiom::tablet);
    ASSERT_NE(pick(lead), nullptr);
    const double expected = std::min(ampScreen->carousel().getContentHeight(), 480.0);
    EXPECT_DOUBLE_EQ(ampScreen->preferredCarouselHeight(), expected);
    EXPECT_EQ(ampScreen->carousel().getHeight(), int(expected));
}

TEST_F(AmpScreenTest, EveryImageTheScreenNamesIsDrawnByTheBuild)
{
    load(firstAmp, index(Section::amp));
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        SCOPED_TRACE(idiom == Idiom::tablet ? "tablet" : "phone");
        ImageStore::shared().clearRecord();
        make(idiom).createComponentSnapshot(ampScreen->getLocalBounds());
        EXPECT_FALSE(ImageStore::shared().askedNames().empty());
        EXPECT_THAT(ImageStore::shared().unresolvedNames(), ::testing::IsEmpty());
    }
}
