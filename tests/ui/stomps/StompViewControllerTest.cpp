/*
 * Runs the pedalboard against the core and checks which panel stands in each stomp section, where
 * it lies, and what a tap on a selector, cover or button changes. A test builds the board for the
 * tablet or the phone with make(), then acts through the core or by clicks on the board. The
 * core's reports reach the board by way of the main queue, so the tests settle or drain it before
 * they look at panels and buttons again.
 */
#include "platform/base/Notifications.h"
#include "tests/platform/PostedNames.h"
#include "tests/ui/stomps/PedalboardFixture.h"
#include "ui/stomps/panels/FilmStripStompPanel.h"

#include <gtest/gtest.h>

namespace names = Platform::Notifications;

namespace
{
// A heavy effect, and another one a second stomp section must not take while the first is loaded.
constexpr int heavyModel = 22;
constexpr int otherHeavyModel = 24;
} // namespace

TEST_F(PedalboardTest, HoldsOnePanelPerStompSectionInTheQuartersOfTheTabletAndOnThePagesOfThePhone)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        SCOPED_TRACE(idiom == Idiom::tablet ? "tablet" : "phone");
        make(idiom);
        for (int slot = 0; slot < 4; ++slot)
        {
            const StompControllerBase* panel = board->stomp(slot);
            ASSERT_NE(panel, nullptr) << slot;
            EXPECT_EQ(panel->engineSection(), Section(slot));
            EXPECT_EQ(panel->getWidth(), 258);
            EXPECT_EQ(panel->getHeight(), 360);
            // The tablet's quarters are 256 wide and a panel is 258, centred on its quarter, so it
            // reaches one point past each side: slot 1 starts at 256 + 128 - 129 = 255 and ends at
            // 513. On the phone a page is 320 wide, so slot 2 is centred at 800. The vertical
            // centre is half a panel (180) above the scroll view's bottom and then 5 lower, which
            // puts the panel's bottom edge 5 below it.
            if (idiom == Idiom::tablet)
                EXPECT_EQ(panel->getBounds(), juce::Rectangle<int>(256 * slot + 128 - 129, 27, 258, 360));
            else
                EXPECT_EQ(panel->getBounds().getCentre(),
                          juce::Point<int>(320 * slot + 160, board->scrollView().getHeight() - 180 + 5));
        }
    }
}

TEST_F(PedalboardTest, AModelChangeReplacesThatSectionsPanelOnlyAndTheOldPanelHearsNoMore)
{
    make(Idiom::tablet);
    std::array<StompControllerBase*, 4> before{};
    for (int slot = 0; slot < 4; ++slot)
        before[size_t(slot)] = board->stomp(slot);
    // A SafePointer turns null when its component is deleted. Comparing addresses would not prove
    // that, since a new panel may be allocated where the old one stood.
    const juce::Component::SafePointer<StompControllerBase> old(before[1]);
    load(7, 1);
    EXPECT_EQ(old.getComponent(), nullptr);
    ASSERT_NE(board->stomp(1), nullptr);
    EXPECT_EQ(board->stomp(1)->engineSection(), Section::stomp1);
    EXPECT_EQ(board->stomp(1)->getParentComponent(), board.get());
    for (const int slot : {0, 2, 3})
        EXPECT_EQ(board->stomp(slot), before[size_t(slot)]) << slot;
    EXPECT_EQ(board->selector(1).getButtonText(), juce::String(board->stompDisplayName(Section::stomp1)));
    EXPECT_NE(board->stompDisplayName(Section::stomp1), "EMPTY");
    // A change in the section after the swap reaches only live panels (a stale observer would fault here).
    const SectionView view = core->section(Section::stomp1);
    core->apply(ParameterChange::set(view[view.parameterId(0)], 0.25f));
    Platform::MainQueue::main().drain();
    // The amp's model changes leave the pedalboard alone.
    const auto kept = board->stomp(1);
    load(1, index(Section::amp));
    EXPECT_EQ(board->stomp(1), kept);
}

TEST_F(PedalboardTest, ASwapMadeElsewhereGivesEachSlotThePanelOfItsNewModel)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        SCOPED_TRACE(idiom == Idiom::tablet ? "tablet" : "phone");
        make(idiom);
        core->swapModelInSection(Section::stomp0, Section::stomp3);
        Platform::MainQueue::main().drain();
        for (const int slot : {0, 3})
        {
            // The row tells which model the panel was built for, so this catches a panel that kept
            // its old model. The cast needs film-strip models in both swapped slots.
            const auto* panel = dynamic_cast<const FilmStripStompPanel*>(board->stomp(slot));
            ASSERT_NE(panel, nullptr) << slot;
            EXPECT_EQ(panel->row().model, modelIn(slot)) << slot;
            EXPECT_EQ(panel->engineSection(), Section(slot));
        }
        EXPECT_EQ(modelIn(0), startModels[3]);
        // The same swap again undoes the first, so the phone's pass also starts from startModels
        // and the check above holds for it too.
        core->swapModelInSection(Section::stomp0, Section::stomp3);
    }
}

TEST_F(PedalboardTest, ASelectorTapOpensTheCarouselOverItAndACoverTapLoadsThatModelKeepingTheBypass)
{
    make(Idiom::tablet);
    core->apply(ParameterChange::bypass(Section::stomp2, true));
    settle();
    click(board->selector(2));
    ASSERT_NE(board->carouselPopover(), nullptr);
    EXPECT_NE(board->carouselPopover()->getParentComponent(), nullptr);
    EXPECT_TRUE(board->selector(2).isSelected());
    EXPECT_EQ(board->carousel().engineSectionIndex(), 2);
    const int chosen = 14;
    ASSERT_NE(dragToAndTap(chosen), nullptr);
    settle();
    EXPECT_EQ(modelIn(2), chosen);
    EXPECT_TRUE(core->section(Section::stomp2).isBypassed());
    EXPECT_EQ(board->stomp(2)->engineSection(), Section::stomp2);
    // A press beside the popover dismisses it and frees the selector.
    SyntheticPointer(screen).tap({1000.0f, 700.0f});
    // The popover object outlives its dismissal; having no parent is what marks it as closed.
    EXPECT_EQ(board->carouselPopover()->getParentComponent(), nullptr);
    EXPECT_FALSE(board->selector(2).isSelected());
}

TEST_F(PedalboardTest, TheCarouselOffersAHeavyModelInOneStompSectionOnly)
{
    // The heavy model is in slot 0 before the board is built. Slots 1 and 3 would add a second
    // heavy effect, so they are refused; slot 0 trades one for the other.
    load(heavyModel, 0);
    make(Idiom::tablet);
    struct Case
    {
        int slot;
        bool offered;
    };
    for (const Case c : {Case{1, false}, Case{3, false}, Case{0, true}})
    {
        SCOPED_TRACE(c.slot);
        const int before = modelIn(c.slot);
        // The popover of the case before may still be open, and it must be gone before the next
        // selector is clicked.
        if (Popover* shown = board->carouselPopover()) shown->dismiss();
        click(board->selector(c.slot));
        VNCoverView* cover = dragToAndTap(otherHeavyModel);
        ASSERT_NE(cover, nullptr);
        // A refused cover can still be reached and tapped. It is disabled, and the tap must leave
        // the section's model as it was.
        EXPECT_EQ(cover->isDisabled(), !c.offered);
        settle();
        EXPECT_EQ(modelIn(c.slot), c.offered ? otherHeavyModel : before);
    }
}

TEST_F(PedalboardTest, ThePhoneBypassButtonTogglesTheCurrentSectionThroughTheCoreAndFollowsIt)
{
    make(Idiom::phone);
    core->apply(ParameterChange::bypass(Section::stomp0, false));
    settle();
    EXPECT_FALSE(board->bypassButton().isSelected());
    board->openChain();
    wait(500);
    click(board->bypassButton());
    settle();
    EXPECT_TRUE(core->section(Section::stomp0).isBypassed());
    EXPECT_TRUE(board->bypassButton().isSelected());
    // This change does not come from the button, so the button can only learn of it from the core.
    core->apply(ParameterChange::bypass(Section::stomp0, false));
    settle();
    EXPECT_FALSE(board->bypassButton().isSelected());
}

TEST_F(PedalboardTest, ThePostEffectAndFeedbackKillerButtonsAskTheMainScreenForTheirPages)
{
    make(Idiom::tablet);
    PostedNames posted({names::Screens::displayPostFx, names::Screens::displayFeedKill});
    click(board->postFXButton());
    // The handler is called directly because its button is hidden here, as the last check shows.
    board->feedKillPressed();
    EXPECT_EQ(posted.names,
              (std::vector<std::string>{"displayPostFxNotification", "displayFeedKillNotification"}));
    EXPECT_FALSE(board->feedKillButton().isVisible()) << "only the acoustic edition shows it";
}
