/*
 * Tests the post-effect screen on a real core: where its panels stand, which sections a carousel
 * pick may change and what its tab button posts. SetUp loads an effect into both post sections,
 * then each test calls make to build the screen for an idiom inside a frame. Picks go in through
 * the carousel's delegate and are checked by reading the model back from the core, not from the
 * screen.
 */
#include "ui/amps/PostFXViewController.h"

#include "platform/base/Notifications.h"
#include "tests/platform/PostedNames.h"
#include "tests/ui/main/live/LiveFixture.h"
#include "ui/stomps/StompControllerBase.h"
#include "ui/stomps/VN4StompViewControllerDataSourceImpl.h"

#include <memory>

namespace
{
// The post-effect screen over a real offline core, in the main screen's frame, a built effect in each of
// its sections.
class PostFxScreenTest : public LiveTest
{
protected:
    void SetUp() override
    {
        LiveTest::SetUp();
        first = shownEffect(index(Section::post1));
        second = shownEffect(index(Section::post2), first);
        load(first, index(Section::post1));
        load(second, index(Section::post2));
    }
    void TearDown() override
    {
        // The screen is built over the core, so it has to go before the base class tears down.
        screen.reset();
        frame.removeAllChildren();
        LiveTest::TearDown();
    }
    // May be called more than once in a test: the new screen replaces the previous one, which
    // leaves the frame as it is destroyed. The store's idiom is set first, so that images asked
    // for during construction are the right device's.
    PostFXViewController& make(Idiom idiom)
    {
        ImageStore::shared().setIdiom(idiom);
        screen = std::make_unique<PostFXViewController>(*core, registry, idiom);
        frame.setBounds(referenceBounds(idiom));
        frame.setVisible(true);
        frame.addAndMakeVisible(*screen);
        return *screen;
    }
    int modelIn(Section section) const { return core->section(section).model().index; }

    // Both stay -1 until SetUp picks the models. The frame and registry are declared before the
    // screen and so are destroyed after it.
    int first = -1, second = -1;
    juce::Component frame;
    VN4StompViewControllerDataSourceImpl registry;
    std::unique_ptr<PostFXViewController> screen;
};
} // namespace

TEST_F(PostFxScreenTest, ShowsThePostEffectSectionsPanelsInTheMiddleQuartersOfTheTabletUnderTheirSelectors)
{
    make(Idiom::tablet);
    EXPECT_EQ(screen->controlledSections(), (std::vector<Section>{Section::post1, Section::post2}));
    EXPECT_EQ(screen->carouselConfigFileName(), "PostFxCarouselsDescriptions");
    // At a width of 1024 a quarter is 256, so the panels are centred at 384 and 640, leaving the
    // outer quarters free.
    const int quarter = screen->getWidth() / 4;
    for (int slot = 0; slot < 2; ++slot)
    {
        SCOPED_TRACE(slot);
        StompControllerBase* panel = screen->stomp(slot);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->engineSection(), slot == 0 ? Section::post1 : Section::post2);
        EXPECT_EQ(panel->getBounds().getCentreX(), quarter * (slot + 1) + quarter / 2);
        EXPECT_EQ(screen->selector(slot).getBounds().getCentreX(), panel->getBounds().getCentreX());
    }
}

TEST_F(PostFxScreenTest, APickReachesTheCoreForItsOwnSectionsOnly)
{
    make(Idiom::tablet);
    const int chosen = shownEffect(index(Section::post2), second);
    const int stomp = modelIn(Section::stomp0);
    struct Case
    {
        Section section;
        // -2 means that the model found just before the pick must remain. For stomp0 the model
        // read at the start of the test is expected, so neither stomp section may change.
        int expected;
    };
    for (const Case c : {Case{Section::post2, chosen}, Case{Section::stomp0, stomp}, Case{Section::stomp3, -2}})
    {
        SCOPED_TRACE(index(c.section));
        const int before = modelIn(c.section);
        screen->carousel().delegate->carouselModelSelected(chosen, index(c.section));
        settle();
        EXPECT_EQ(modelIn(c.section), c.expected == -2 ? before : c.expected);
    }
    EXPECT_EQ(screen->stomp(1)->engineSection(), Section::post2);
}

TEST_F(PostFxScreenTest, TheStompsTabAsksTheMainScreenToSwitchTheSectionOnTheTabletOnly)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        SCOPED_TRACE(idiom == Idiom::tablet ? "tablet" : "phone");
        make(idiom);
        EXPECT_EQ(screen->stompsButton().isVisible(), idiom == Idiom::tablet);
        EXPECT_FALSE(screen->postFXButton().isVisible());
    }
    // The loop ends on the phone, where the button is hidden, so the tablet's screen is built
    // again.
    make(Idiom::tablet);
    PostedNames posted({Platform::Notifications::Screens::displayPostFx});
    const auto centre = screen->stompsButton().getBounds().getCentre();
    EXPECT_EQ(frame.getComponentAt(centre), &screen->stompsButton()) << "nothing lies over it";
    screen->stompsButton().triggerClick();
    // triggerClick only posts the click, so the message loop has to run before the names are
    // checked.
    wait(20);
    EXPECT_EQ(posted.names, std::vector<std::string>{"displayPostFxNotification"});
}
