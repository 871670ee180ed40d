/*
 * Drives the live screen's row of eight slots over a real core and checks what is shown, what
 * reaches the delegate and what changes in the core. Model and bypass changes travel from the core
 * through the main queue, MIDI links and preset loading through posted notifications, and gestures
 * through synthetic pointers. Work is therefore often deferred: tests drain the queue, settle
 * pending models or run until an animation ends before they look at the result.
 */
#include "ui/main/live/LiveChainViewController.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "tests/ui/kit/SyntheticPointer.h"
#include "tests/ui/main/live/LiveFixture.h"
#include "ui/main/live/LiveChainDelegate.h"
#include "ui/main/live/LiveColours.h"

#include <optional>

namespace
{
namespace names = Platform::Notifications;

// Keeps the chain's reports in order of arrival and gives the same removal answer for whichever
// slot is asked about.
struct RecordingDelegate final : LiveChainDelegate
{
    void liveChainSlotTapped(int section, juce::Rectangle<int> frame) override
    {
        taps.emplace_back(section, frame);
    }
    void liveChainSlotDragged(int section, const PanRecogniser::Pan& pan) override
    {
        drags.emplace_back(section, pan.phase);
    }
    bool liveChainCanRemoveModelInSlot(int) override { return allowRemoval; }

    std::vector<std::pair<int, juce::Rectangle<int>>> taps;
    std::vector<std::pair<int, PanRecogniser::Phase>> drags;
    bool allowRemoval = true;
};

// A chain over stomps 0 and 2 loaded, stomp 1 empty, as the live screen lays it out on a tablet.
struct LiveChain : LiveTest
{
    void SetUp() override
    {
        LiveTest::SetUp();
        load(shownEffect(0), 0);
        load(11, 1);
        load(shownEffect(2), 2);
        // Drops whatever was recorded while the slots were being loaded, so a test sees only
        // deletions it caused.
        controllers->deleted.clear();
        make(Idiom::tablet);
    }
    void make(Idiom idiom, int width = 1024)
    {
        // The old chain goes before the idiom changes, so it never lives under an idiom it was not
        // built for.
        chain.reset();
        ImageStore::shared().setIdiom(idiom);
        chain.emplace(*core, idiom);
        chain->delegate = &delegate;
        chain->setBounds(0, 0, width, LiveChainViewController::preferredHeight(idiom));
        chain->setVisible(true);
    }
    // A drag straight up on a slot: `points` in `ms`, released at once.
    void flick(int section, float points, double ms)
    {
        LiveChainModelHolder& slot = chain->holder(section);
        const juce::Point<float> from = slot.getLocalBounds().getCentre().toFloat();
        // Y grows downwards, so an upward drag subtracts the points. The speed follows from both
        // arguments: 60 points in 60 ms is 1000 points a second.
        dragAcross(slot.pan(), slot, from, from - juce::Point<float>(0.0f, points), ms);
    }
    void post(Platform::NotificationName name) { Platform::NotificationCenter::shared().post(name); }

    // Declared before the chain, which points to it, so it outlives the chain on destruction.
    RecordingDelegate delegate;
    std::optional<LiveChainViewController> chain;
};
} // namespace

TEST_F(LiveChain, AnEmptySlotShowsTheGreyFrameWithAPlusAndALoadedOneItsThumbnailAlone)
{
    EXPECT_TRUE(chain->holder(1).showsBorder());
    EXPECT_FALSE(chain->thumbnail(1).getImage().isValid());
    EXPECT_FALSE(chain->holder(0).showsBorder());
    EXPECT_TRUE(chain->thumbnail(0).getImage().isValid());
    // What a user sees: the plus in the frame's grey at the slot's centre, black beside it, the frame's edge.
    LiveChainModelHolder& empty = chain->holder(1);
    const juce::Point<int> centre = empty.getBounds().getCentre();
    EXPECT_EQ(seenAt(*chain, centre), juce::Colour(65, 65, 65));
    EXPECT_EQ(seenAt(*chain, centre + juce::Point<int>(20, 20)), juce::Colours::black);
    EXPECT_EQ(seenAt(*chain, {empty.getX() + 1, centre.y}), juce::Colour(65, 65, 65));
    for (int section = 0; section < LiveChainViewController::slotCount; ++section)
    {
        EXPECT_EQ(chain->holder(section).tag(), section);
        EXPECT_EQ(chain->thumbnail(section).getBounds(), chain->holder(section).getBounds()) << section;
    }
}

TEST_F(LiveChain, LinkMarkersNameTheSwitchOfEachSectionTheHigherSwitchWinning)
{
    // Controls 20 and 23 on stomp0 are switch indices 0 and 3; the higher wins, and its label
    // counts from one, giving "4". The associations must be in place before the notification that
    // makes the chain read them.
    controllers->associations = {bound(Section::stomp2, 21), bound(Section::post1, 26),
                                 bound(Section::stomp0, 20), bound(Section::stomp0, 23)};
    post(names::Midi::guiParameterAutomatedChanged);
    struct Case
    {
        int section, index;
        const char* text;
        AppManager::Colour colour;
    };
    const Case cases[] = {
        {2, 1, "2", AppManager::preferredWidgetsColor()},
        {6, 4, "5", AppManager::preferredPedalLinkColor()},
        {0, 3, "4", AppManager::preferredWidgetsColor()},
    };
    for (const Case& c : cases)
    {
        const LiveChainModelLinkView& link = chain->linkView(c.section);
        const juce::Colour colour = juceColour(c.colour);
        EXPECT_EQ(link.linkedSwitchIndex(), c.index) << c.section;
        EXPECT_EQ(link.label().getText(), c.text);
        EXPECT_TRUE(link.label().isVisible() && link.lineLeft().isVisible() && link.lineRight().isVisible());
        EXPECT_EQ(link.label().findColour(juce::Label::textColourId), colour);
        // Two points in from the marker's left edge at mid-height, so this tests the drawn line
        // and not just the label's colour setting.
        EXPECT_EQ(seenAt(*chain, link.getBounds().getCentre().withX(link.getX() + 2)), colour);
    }
    // The remaining slots have no association; -1 means that no switch is linked.
    for (const int section : {1, 3, 4, 5, 7})
    {
        EXPECT_EQ(chain->linkView(section).linkedSwitchIndex(), -1);
        EXPECT_FALSE(chain->linkView(section).label().isVisible());
    }
}

TEST_F(LiveChain, WhileAPresetLoadsNeitherThumbnailsNorLinkMarkersAreRedrawn)
{
    core->apply(ParameterChange::bypass(Section::stomp0, false));
    Platform::MainQueue::main().drain();
    // Comparing JUCE images asks whether they share the same pixel data, not whether they look
    // alike. The checks against this copy therefore tell whether the thumbnail's image was
    // replaced.
    const juce::Image lit = chain->thumbnail(0).getImage();
    post(names::Core::presetAboutToLoad);
    // Bypass and association both change between the two preset notifications; neither may show
    // until presetLoaded brings the slot up to date in one go.
    core->apply(ParameterChange::bypass(Section::stomp0, true));
    Platform::MainQueue::main().drain();
    controllers->associations = {bound(Section::stomp0, 20)};
    post(names::Midi::guiParameterAutomatedChanged);
    EXPECT_EQ(chain->thumbnail(0).getImage(), lit);
    EXPECT_EQ(chain->linkView(0).linkedSwitchIndex(), -1);

    post(names::Core::presetLoaded);
    EXPECT_NE(chain->thumbnail(0).getImage(), lit) << "the bypassed pedal's unlit thumbnail";
    EXPECT_EQ(chain->linkView(0).linkedSwitchIndex(), 0);
    // Afterwards a bypass redraws the slot again.
    core->apply(ParameterChange::bypass(Section::stomp0, false));
    Platform::MainQueue::main().drain();
    // Passes only if the lit thumbnail is the very same shared image as before, not an equal one
    // drawn anew.
    EXPECT_EQ(chain->thumbnail(0).getImage(), lit);
}

TEST_F(LiveChain, AQuickUpwardFlickRemovesAStompWithItsMidiButNotTheAmpOrCabinet)
{
    controllers->associations = {bound(Section::stomp0, 20)};
    flick(0, 60.0f, 60.0);
    EXPECT_EQ(chain->thumbnail(0).getAlpha(), 1.0f) << "still flying";
    // The deletion comes only some time after the flick, so the test waits for it and then finds
    // the thumbnail above its slot.
    ASSERT_TRUE(runUntil([this] { return !controllers->deleted.empty(); }, 2.0));
    EXPECT_LT(chain->thumbnail(0).getY(), chain->holder(0).getY());
    // The core unloads the model only once the pending change is taken in, and the chain hears of
    // it through the main queue.
    settle();
    EXPECT_FALSE(core->section(Section::stomp0).isLoaded());
    EXPECT_EQ(controllers->deleted.front(), std::make_pair(0, Controllers::midiSource));
    EXPECT_TRUE(controllers->associations.empty());
    EXPECT_TRUE(chain->holder(0).showsBorder());
    // The thumbnail that flew off must come back opaque and in place, ready for the next model
    // loaded into this slot.
    EXPECT_EQ(chain->thumbnail(0).getAlpha(), 1.0f);
    EXPECT_EQ(chain->thumbnail(0).getBounds(), chain->holder(0).getBounds());
    // The event that starts the removal is kept from the delegate, so nine of ten arrive.
    EXPECT_EQ(delegate.drags.size(), 10u - 1u) << "the pan's later events still reach the delegate";

    delegate.drags.clear();
    controllers->deleted.clear();
    const ModelId amp = core->section(Section::amp).model();
    const ModelId cab = core->section(Section::cab).model();
    flick(4, 60.0f, 60.0);
    flick(5, 60.0f, 60.0);
    // Gives a wrongly started removal time to reach its deletion; checking at once would pass even
    // if one were under way.
    wait(300);
    settle();
    EXPECT_TRUE(controllers->deleted.empty());
    EXPECT_EQ(core->section(Section::amp).model(), amp);
    EXPECT_EQ(core->section(Section::cab).model(), cab);
    EXPECT_EQ(chain->thumbnail(4).getAlpha(), 1.0f);
}

TEST_F(LiveChain, AFlickIsARemovalOnlyAboveTheIdiomsSpeedOnAnUndimmedSlotTheScreenAllows)
{
    struct Case
    {
        const char* what;
        Idiom idiom;
        float points;
        double ms;
        bool highlightOther, allowed, removes;
    };
    // The speeds are 60, 300, 300, 1000 and 1000 points a second. The same 300 removes on a phone
    // but not on a tablet, and the last two are fast enough but stopped by the dimming and by the
    // delegate.
    const Case cases[] = {
        {"a slow drag", Idiom::tablet, 60.0f, 1000.0, false, true, false},
        {"300 points a second on a tablet", Idiom::tablet, 30.0f, 100.0, false, true, false},
        {"300 points a second on a phone", Idiom::phone, 30.0f, 100.0, false, true, true},
        {"a dimmed slot", Idiom::tablet, 60.0f, 60.0, true, true, false},
        {"the parameters page is up", Idiom::tablet, 60.0f, 60.0, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The phone case removes this stomp, so without a reload the cases after it would flick an
        // empty slot.
        load(shownEffect(2), 2);
        controllers->deleted.clear();
        make(c.idiom, c.idiom == Idiom::tablet ? 1024 : 568);
        delegate.drags.clear();
        delegate.allowRemoval = c.allowed;
        controllers->deleted.clear();
        if (c.highlightOther)
        {
            chain->highlightSection(0);
            // Waits until slot 2 has actually faded, since the highlight dims it gradually.
            ASSERT_TRUE(runUntil([this] { return chain->thumbnail(2).getAlpha() < 0.31f; }, 2.0));
        }
        flick(2, c.points, c.ms);
        wait(300);
        settle();
        EXPECT_EQ(core->section(Section::stomp2).isLoaded(), !c.removes);
        EXPECT_EQ(controllers->deleted.empty(), !c.removes);
        ASSERT_FALSE(delegate.drags.empty());
        // An ordinary drag reaches the delegate from its began phase; a removal withholds that
        // one, so changed comes first. Both finish with ended.
        EXPECT_EQ(delegate.drags.front().second,
                  c.removes ? PanRecogniser::Phase::changed : PanRecogniser::Phase::began);
        EXPECT_EQ(delegate.drags.back(), std::make_pair(2, PanRecogniser::Phase::ended));
    }
}

TEST_F(LiveChain, ATapTellsTheDelegateTheSlotAndItsFrame)
{
    SyntheticPointer finger(*chain);
    finger.tap(chain->holder(4).getBounds().getCentre().toFloat());
    ASSERT_EQ(delegate.taps.size(), 1u);
    // The frame is in the chain's own coordinates, not the slot's or the screen's.
    EXPECT_EQ(delegate.taps[0], std::make_pair(4, chain->holder(4).getBounds()));
}

TEST_F(LiveChain, TheRowIsCentredWithGapsOfAtMost25EvenWhenTheyAreNegative)
{
    struct Case
    {
        int width;
        bool capped, negative;
    };
    for (const Case c : {Case{900, false, false}, Case{1024, true, false}, Case{600, false, true}})
    {
        SCOPED_TRACE(c.width);
        make(Idiom::tablet, c.width);
        float widths = 0.0f;
        for (int i = 0; i < LiveChainViewController::slotCount; ++i)
            widths += float(chain->holder(i).getWidth());
        // Eight slots have nine gaps, counting both ends. If the slots took 700 points in all, 900
        // would give 22.2, 1024 would give 36 cut to 25, and 600 would give -11.1, an overlap.
        // Once the cap applies, the space left over goes to the two ends equally.
        const float gap = std::min((float(c.width) - widths) / 9.0f, 25.0f);
        // Exact comparison is fine here, because std::min returns the 25.0f itself when the cap
        // applies.
        EXPECT_EQ(gap == 25.0f, c.capped);
        EXPECT_EQ(gap < 0.0f, c.negative);
        const int left = chain->holder(0).getX();
        const int right = c.width - chain->holder(7).getRight();
        // Slots sit on whole points, so rounding may shift each edge by up to one.
        EXPECT_NEAR(left, right, 1);
        for (int i = 1; i < LiveChainViewController::slotCount; ++i)
        {
            EXPECT_NEAR(float(chain->holder(i).getX() - chain->holder(i - 1).getRight()), gap, 1.0f) << i;
            EXPECT_EQ(chain->linkView(i).getX(), chain->holder(i).getX());
        }
    }
}

TEST_F(LiveChain, AWideCabinetPictureWidensItsSlotAndRespacesTheMiddleKeepingTheEnds)
{
    // Images of the build, but the cabinet's picture twice as wide as high.
    const juce::File folder = juce::File(path("Images"));
    ASSERT_TRUE(folder.createDirectory());
    // Links stand in for copies, so the folder offers every picture of the build while just one of
    // them is replaced.
    for (const juce::File& image : builtImages().findChildFiles(juce::File::findFiles, false))
        ASSERT_TRUE(image.createSymbolicLink(folder.getChildFile(image.getFileName()), true));
    const std::string cabName =
        core->thumbnailNameForModel(core->section(Section::cab).model().index, Section::cab);
    ASSERT_FALSE(cabName.empty());
    // At @2x these pixels make 160 x 80 points, twice as wide as high.
    juce::Image wide(juce::Image::ARGB, 320, 160, true);
    juce::Graphics(wide).fillAll(juce::Colours::grey);
    const juce::File cabFile = folder.getChildFile(cabName + "@2x.png");
    // Removes the link itself. Writing through it would alter the build's own picture, and a JUCE
    // file stream appends to a file that already exists.
    cabFile.deleteFile();
    juce::FileOutputStream out(cabFile);
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(wide, out));
    // The stream is buffered and still open, so the picture must be pushed to disk before the
    // image store reads it.
    out.flush();
    ImageStore::shared().setFolder(folder);

    const juce::Rectangle<int> first = chain->holder(0).getBounds(), last = chain->holder(7).getBounds();
    chain->updateThumbnail(5);
    const int height = chain->thumbnail(5).getHeight();
    // The slot and its link marker have their new width at once; only the respacing that follows
    // is animated.
    EXPECT_EQ(chain->holder(5).getWidth(), 2 * height);
    EXPECT_EQ(chain->linkView(5).getWidth(), 2 * height);
    ASSERT_TRUE(runUntil([] { return !juce::Desktop::getInstance().getAnimator().isAnimating(); }, 2.0));
    EXPECT_EQ(chain->holder(0).getBounds(), first);
    EXPECT_EQ(chain->holder(7).getBounds(), last);
    const int gap = chain->holder(1).getX() - first.getRight();
    // At 1024 points the row starts at the cap of 25, so a smaller gap shows that the wider
    // cabinet took its room from the gaps between the fixed ends.
    EXPECT_LT(gap, 24);
    for (int i = 1; i < LiveChainViewController::slotCount; ++i)
    {
        EXPECT_NEAR(chain->holder(i).getX() - chain->holder(i - 1).getRight(), gap, 1) << i;
        EXPECT_EQ(chain->thumbnail(i).getBounds(), chain->holder(i).getBounds()) << i;
        EXPECT_EQ(chain->linkView(i).getX(), chain->holder(i).getX()) << i;
    }
}

TEST_F(LiveChain, AHighlightDimsTheOtherSlotsAndItsEndRestoresThem)
{
    chain->highlightSection(2);
    // The highlighted section changes at once, while the alphas follow by animation; -1 stands for
    // none.
    EXPECT_EQ(chain->highlightedSection(), 2);
    ASSERT_TRUE(runUntil([] { return !juce::Desktop::getInstance().getAnimator().isAnimating(); }, 2.0));
    for (int i = 0; i < LiveChainViewController::slotCount; ++i)
    {
        // Alphas are kept in 256 steps.
        const float alpha = i == 2 ? 1.0f : LiveChainViewController::dimmedAlpha;
        EXPECT_NEAR(chain->holder(i).getAlpha(), alpha, 0.005f) << i;
        EXPECT_NEAR(chain->thumbnail(i).getAlpha(), alpha, 0.005f) << i;
        EXPECT_NEAR(chain->linkView(i).getAlpha(), alpha, 0.005f) << i;
    }
    EXPECT_NEAR(chain->line().getAlpha(), LiveChainViewController::dimmedLineAlpha, 0.005f);
    chain->stopHighlightingSection();
    EXPECT_EQ(chain->highlightedSection(), -1);
    ASSERT_TRUE(runUntil([] { return !juce::Desktop::getInstance().getAnimator().isAnimating(); }, 2.0));
    for (juce::Component* view :
         std::initializer_list<juce::Component*>{&chain->holder(0), &chain->line(), &chain->thumbnail(5)})
        EXPECT_FLOAT_EQ(view->getAlpha(), 1.0f);
}

TEST_F(LiveChain, TheDraggedImageIsTheLoadedSlotsThumbnailAndNoneForTheCabinetOrAnEmptySlot)
{
    const NamedImage dragged = chain->imageForDraggedSection(0);
    ASSERT_TRUE(dragged.isValid());
    EXPECT_EQ(dragged.pointBounds(), chain->thumbnail(0).getLocalBounds().toFloat());
    // Makes sure the missing image below is due to the slot being the cabinet, not to its being
    // empty.
    EXPECT_TRUE(core->section(Section::cab).isLoaded());
    EXPECT_FALSE(chain->imageForDraggedSection(5).isValid());
    EXPECT_FALSE(chain->imageForDraggedSection(1).isValid());
}

TEST_F(LiveChain, FollowsTheCoresModelChangesAndSwaps)
{
    load(shownEffect(1), 1);
    EXPECT_FALSE(chain->holder(1).showsBorder());
    EXPECT_TRUE(chain->thumbnail(1).getImage().isValid());
    // Slot 0 is emptied while slot 1 is loaded, so the swap must turn both borders round.
    load(11, 0);
    core->swapModelInSection(Section::stomp0, Section::stomp1);
    EXPECT_FALSE(chain->holder(0).showsBorder());
    EXPECT_TRUE(chain->holder(1).showsBorder());
}
