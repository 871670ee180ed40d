/*
 * Plays finger gestures into a built pedalboard and checks that the core's sections, the panels
 * and the layout agree afterwards. On the tablet, dragPanel feeds a panel's own drag with timed
 * events, since both distance and duration decide between a reorder, a removal and no change. On
 * the phone, swipes, taps and thumbnail drags act on the pages and the chain. Each test builds its
 * board with make before touching it, then waits for the animations and drains pending work before
 * reading the final state. The starting models differ from slot to slot, so a misplaced one shows
 * up.
 */
#include "tests/ui/stomps/PedalboardFixture.h"
#include "ui/main/controls/UXKnob.h"

#include <gtest/gtest.h>

namespace
{
// A drag on a tablet panel by `by` over `ms`, as JUCE delivers it: each event goes to the component under
// the press (a control, or the panel itself) and then to the panel's drag, in the pedalboard's coordinates,
// so that the panel follows the finger as it would under a real one.
void dragPanel(StompViewController& board, int slot, juce::Point<float> from, juce::Point<float> by, double ms)
{
    PanRecogniser& drag = *board.panelDrag(slot);
    // Looked up once, at the press, because the panel moves under the finger and a later lookup
    // could find another component. The pointer is not checked again, so the touched component
    // must outlive the whole drag.
    juce::Component* touched = board.getComponentAt(from.roundToInt());
    const auto deliver = [&](const juce::MouseEvent& event, auto handler) {
        if (touched && touched != &board) (touched->*handler)(event.getEventRelativeTo(touched));
        (drag.*handler)(event);
    };
    constexpr int steps = 20;
    deliver(pointerAt(board, from, 0.0, from), &juce::MouseListener::mouseDown);
    for (int i = 1; i <= steps; ++i)
    {
        const float t = float(i) / float(steps);
        // Positions and times advance evenly, so distance over duration is the finger's speed: 200
        // points in 50 ms makes twenty steps of 10 points, 2.5 ms apart. The release repeats the
        // last position and time, adding no pause that would slow the finger.
        deliver(pointerAt(board, from + by * t, ms * t, from), &juce::MouseListener::mouseDrag);
    }
    deliver(pointerAt(board, from + by, ms, from), &juce::MouseListener::mouseUp);
}
} // namespace

TEST_F(PedalboardTest, IndexUnderPointCountsQuartersAndClampsOutsideTheScreen)
{
    make(Idiom::tablet);
    struct Case
    {
        int x, slot;
    };
    // A quarter is 256 wide: 255 still counts as slot 0 and 256 is the first point of slot 1.
    // Plain division would give 4 for 1024, so it has to be held at 3, as -40 is held at 0.
    for (const Case c : {Case{-40, 0}, Case{0, 0}, Case{255, 0}, Case{256, 1}, Case{767, 2}, Case{1023, 3},
                         Case{1024, 3}, Case{5000, 3}})
        EXPECT_EQ(board->indexUnderPoint(c.x), c.slot) << c.x;
}

TEST_F(PedalboardTest, ASidewaysDragAcrossTwoSlotsSwapsTwiceAndThePanelsDriveTheirSlotsOnceSettled)
{
    make(Idiom::tablet);
    StompControllerBase* dragged = board->stomp(0);
    dragPanel(*board, 0, panelGrip(0), {512.0f, 0.0f}, 400.0);
    EXPECT_EQ(board->stomp(2), dragged);
    // Two swaps of neighbours turn 1, 2, 3, 6 into 2, 1, 3, 6 and then 2, 3, 1, 6. A single
    // exchange of slots 0 and 2 would give 3, 2, 1, 6 instead.
    const std::array<int, 4> reordered{startModels[1], startModels[2], startModels[0], startModels[3]};
    for (int section = 0; section < 4; ++section)
        EXPECT_EQ(modelIn(section), reordered[size_t(section)]) << section;
    // The core's models have already moved here while the panel still names its old section, so
    // this check has to come before the wait.
    EXPECT_EQ(dragged->engineSection(), Section::stomp0) << "not before the settle";
    wait(400);
    for (int slot = 0; slot < 4; ++slot)
    {
        EXPECT_EQ(board->stomp(slot)->engineSection(), Section(slot)) << slot;
        EXPECT_EQ(board->stomp(slot)->getBounds().getCentreX(), 256 * slot + 128) << slot;
        EXPECT_EQ(board->selector(slot).getButtonText(), juce::String(board->stompDisplayName(Section(slot))));
    }
    EXPECT_FALSE(board->isReordering());
}

TEST_F(PedalboardTest, ADragWithinItsSlotSlowlyUpDownOrOnAKnobChangesNothingInTheRig)
{
    make(Idiom::tablet);
    struct Case
    {
        const char* what;
        juce::Point<float> by;
        double ms;
    };
    for (const Case c : {Case{"sideways within the slot", {90.0f, 0.0f}, 400.0},
                         Case{"slowly up", {0.0f, -60.0f}, 1000.0}, Case{"quickly down", {0.0f, 200.0f}, 50.0},
                         Case{"quickly up on a knob", {0.0f, -70.0f}, 100.0}})
    {
        SCOPED_TRACE(c.what);
        // True for the last case only: the slow upward drag fails on its 1000 ms, and the other
        // two do not go up.
        const bool onKnob = c.by.y < 0.0f && c.ms < 1000.0;
        StompControllerBase& panel = *board->stomp(0);
        ASSERT_FALSE(panel.knobs.empty());
        const auto knob = board->getLocalPoint(panel.knobs[0], panel.knobs[0]->getLocalBounds().getCentre()).toFloat();
        dragPanel(*board, 0, onKnob ? knob : panelGrip(0), c.by, c.ms);
        // The panel may still be returning to its slot, so its centre is read only after this
        // wait.
        wait(500);
        settle();
        for (int section = 0; section < 4; ++section)
            EXPECT_EQ(modelIn(section), startModels[size_t(section)]) << section;
        EXPECT_EQ(board->stomp(0)->getBounds().getCentreX(), 128);
    }
}

TEST_F(PedalboardTest, AFlickUpRemovesTheModelAndItsMidiBindingsAndTheEmptyStompTakesTheSlot)
{
    make(Idiom::tablet);
    core->apply(ParameterChange::bypass(Section::stomp1, false));
    settle();
    // Removing the model destroys this panel, so a raw pointer would dangle by the last checks;
    // the safe pointer turns null and proves the deletion.
    const juce::Component::SafePointer<StompControllerBase> flicked(board->stomp(1));
    dragPanel(*board, 1, panelGrip(1), {0.0f, -200.0f}, 50.0);
    // Short enough to catch the panel still alive and moving; the longer wait below lets it
    // finish.
    wait(150);
    EXPECT_LT(flicked->getBottom(), 27 + 360) << "on its way off the top";
    wait(500);
    settle();
    EXPECT_EQ(modelIn(1), StompViewController::emptyStompModel);
    EXPECT_NE(std::ranges::find(controllers->deleted, std::pair<int, int>{1, 0}), controllers->deleted.end());
    EXPECT_EQ(flicked.getComponent(), nullptr);
    ASSERT_NE(board->stomp(1), nullptr);
    EXPECT_EQ(board->stomp(1)->getBounds().getCentreX(), 256 + 128);
    for (const int section : {0, 2, 3})
        EXPECT_EQ(modelIn(section), startModels[size_t(section)]);
}

TEST_F(PedalboardTest, ThePlusButtonAndTheHandleMoveTheChainAndTheCarouselToTheirPlaces)
{
    make(Idiom::phone);
    const int handleHalf = board->carouselHandle().getHeight() / 2;
    // The height left for the carousel between the open chain, 80 high, and the handle below it.
    // Longer content is cut to this.
    const int room = board->getHeight() - 80 - board->carouselHandle().getHeight();
    struct Step
    {
        const char* what;
        std::function<void()> act;
        int chain;
        bool carousel;
    };
    const auto plus = [this] { click(board->plusButton()); };
    const auto handle = [this](float vy) { return [this, vy] { board->carouselHandleDragged({0.0f, vy}); }; };
    // The steps share one board and each starts where the one before ended, so their order
    // matters. The same upward drag closes the carousel first, then the chain, then does nothing.
    const std::vector<Step> steps{
        {"the plus opens the chain", plus, 80, false},
        {"the plus then opens the carousel", plus, 80, true},
        {"the handle dragged down with the carousel open keeps it open", handle(300.0f), 80, true},
        {"the handle dragged up closes the carousel", handle(-300.0f), 80, false},
        {"the handle dragged down opens it again", handle(300.0f), 80, true},
        {"the plus closes it", plus, 80, false},
        {"the handle dragged up closes the chain", handle(-300.0f), 34, false},
        {"the handle dragged up with the chain closed does nothing", handle(-300.0f), 34, false},
        {"the handle dragged down opens the chain", handle(300.0f), 80, false},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.act();
        wait(600);
        auto& chain = board->stompChain();
        auto& container = board->carouselContainer();
        EXPECT_EQ(chain.getHeight(), step.chain);
        EXPECT_EQ(board->isCarouselOpen(), step.carousel);
        const int height = container.getHeight();
        // Closed, the carousel's bottom edge lines up with the chain's: a height of 300 under a
        // chain of 80 puts its top at -220. Open, its top starts at 80, where the chain ends.
        EXPECT_EQ(container.getY(), step.carousel ? step.chain : step.chain - height);
        // The handle hangs from the lowest open edge, the carousel's or else the chain's, so its
        // centre lies half its height below that.
        EXPECT_EQ(board->carouselHandle().getBounds().getCentreY(),
                  (step.carousel ? step.chain + height : step.chain) + handleHalf);
        EXPECT_EQ(board->plusButton().getTransform().isIdentity(), !step.carousel);
        const bool open = step.chain == 80;
        EXPECT_EQ(board->bypassButton().getAlpha(), open ? 1.0f : 0.0f);
        EXPECT_EQ(board->stompTitle().getAlpha(), open ? 0.0f : 1.0f);
        EXPECT_EQ(board->pageControl().getAlpha(), open ? 0.0f : 1.0f);
        if (step.carousel)
        {
            EXPECT_EQ(height, std::min(int(board->carousel().getContentHeight()), room));
        }
    }
}

TEST_F(PedalboardTest, PhonePagesFollowTheSwipeAndTheChainAndTheChainRemovesAStompKeepingItsBypass)
{
    make(Idiom::phone);
    PagingViewport& pages = board->scrollView();
    dragAcross(pages.pageDrag(), pages, {250.0f, 200.0f}, {50.0f, 200.0f}, 150.0);
    wait(1000);
    EXPECT_EQ(board->currentSection(), 1);
    EXPECT_EQ(board->pageControl().currentPage(), 1);
    EXPECT_EQ(board->stompChain().section(), 1);
    EXPECT_EQ(board->stompTitle().getText(), juce::String(board->stompDisplayName(Section::stomp1)));
    EXPECT_EQ(board->carousel().engineSectionIndex(), 1);

    StompChain& chain = board->stompChain();
    const auto thumbnail = chain.thumbnailFrame(3).getCentre();
    // The pointer works in the screen's coordinates, so the thumbnail's centre is converted from
    // the chain's first.
    SyntheticPointer(screen).tap(screen.getLocalPoint(&chain, thumbnail).toFloat());
    wait(1000);
    EXPECT_EQ(board->currentSection(), 3);
    EXPECT_EQ(pages.currentPage(), 3);
    EXPECT_EQ(board->stompTitle().getText(), juce::String(board->stompDisplayName(Section::stomp3)));

    // Bypassed before the removal, so that the last check can tell whether loading the empty model
    // kept the state.
    core->apply(ParameterChange::bypass(Section::stomp2, true));
    settle();
    const auto from = chain.thumbnailFrame(2).getCentre().toFloat();
    dragAcross(chain.thumbnailDrag(), chain, from, from + juce::Point<float>(0.0f, 120.0f), 200.0);
    settle();
    EXPECT_EQ(modelIn(2), StompViewController::emptyStompModel);
    EXPECT_TRUE(core->section(Section::stomp2).isBypassed());
}

TEST_F(PedalboardTest, AChainThumbnailDroppedOnAnotherSlotSwapsTheSectionsAndTheirPanels)
{
    make(Idiom::phone);
    StompChain& chain = board->stompChain();
    const auto from = chain.thumbnailFrame(0).getCentre().toFloat();
    const auto to = chain.thumbnailFrame(3).getCentre().toFloat();
    dragAcross(chain.thumbnailDrag(), chain, from, to, 200.0);
    settle();
    // The two ends trade places: section 0 now holds model 6 and section 3 holds model 1.
    EXPECT_EQ(modelIn(0), startModels[3]);
    EXPECT_EQ(modelIn(3), startModels[0]);
    // The panels must have moved with the models, leaving each slot's panel bound to the section
    // of the same number.
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(board->stomp(slot)->engineSection(), Section(slot));
}
