/*
 * Checks which bar lines, beat ticks and subdivisions the ruler and the grid draw at a given bar
 * width, how drags on the ruler write a loop or punch region into the manager, and how the
 * indicator takes presses and finds its images. Both views read one manager. zoomTo gives them the
 * same offset and content width and then has them lay out again, so a test calls it before it
 * reads lines or sends a drag. The region is stored as two beats whose order tells its kind: start
 * before end is a loop, otherwise a punch.
 */
#include "platform/services/AppFolders.h"
#include "tests/ui/studio/screens/lanes/LanesFixture.h"
#include "ui/kit/ImageStore.h"
#include "ui/studio/screens/lanes/GridView.h"
#include "ui/studio/screens/lanes/RulerView.h"

#include <cmath>

TEST(TimelineBars, ALineEveryHowManyBarsForTheBarWidth)
{
    // Pairs such as 4.9 and 5 or 39.9 and 40 stand on either side of a change, so a limit belongs
    // to the smaller step. Width times step stays at 32 points or more in this table.
    const struct
    {
        float width;
        int step;
    } cases[] = {{0.2f, 256}, {0.3f, 128}, {0.49f, 128}, {0.5f, 64}, {1.0f, 32}, {2.0f, 16}, {4.9f, 16},
                 {5.0f, 8},   {10.0f, 4},  {19.9f, 4},   {20.0f, 2}, {39.9f, 2}, {40.0f, 1}, {400.0f, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(TimelineBars::getBarWidthScaleFactor(c.width), c.step) << c.width;
}

// The ruler and the grid over the new project's timeline (360 s at its tempo), 1024 points of it in view.
class RulerAndGridTest : public LanesTest
{
protected:
    std::unique_ptr<RulerView> rulerView;
    std::unique_ptr<GridView> gridView;
    RulerView& ruler() const { return *rulerView; }
    GridView& grid() const { return *gridView; }

    void SetUp() override
    {
        LanesTest::SetUp();
        rulerView = std::make_unique<RulerView>(*manager, Idiom::tablet);
        gridView = std::make_unique<GridView>(*manager);
        ruler().setSize(1024, 40);
        ruler().setVisible(true);
        grid().setSize(1024, 400);
        // The loop region out of the way of the drags.
        manager->setLoopStart(600.0f);
        manager->setLoopEnd(610.0f);
    }
    void TearDown() override
    {
        // Both views were made with a reference to the manager, so they go before the base class
        // tears down.
        rulerView.reset();
        gridView.reset();
        LanesTest::TearDown();
    }
    // Seconds to beats to bars of four beats: 360 s at 120 BPM would be 720 beats, so 180 bars.
    float bars() const { return manager->state().projectDuration * manager->getBpm() / 60.0f / 4.0f; }
    // The whole timeline as wide as `barWidth` points a bar makes it.
    void zoomTo(float barWidth, float visibleX = 0.0f)
    {
        lanes->setSize(juce::roundToInt(barWidth * bars()), lanes->getHeight());
        ruler().setVisibleX(visibleX);
        ruler().setVisibleWidth(barWidth * bars());
        grid().setVisibleX(visibleX);
        grid().setVisibleWidth(barWidth * bars());
        ruler().updateView();
        ruler().updateLoopPosition();
        grid().updateView();
    }
};

TEST_F(RulerAndGridTest, BarNumbersThinOutAsBarsNarrow)
{
    // Numbers count from 1 in steps of the scale factor: 15 points a bar gives step 4, so 1, 5, 9;
    // 0.2 gives 256, so 1 and 257.
    const struct
    {
        float barWidth;
        std::vector<int> firstNumbers;
    } cases[] = {{44.0f, {1, 2, 3}}, {15.0f, {1, 5, 9}}, {0.2f, {1, 257}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.barWidth);
        zoomTo(c.barWidth);
        const auto numbers = ruler().barNumbers();
        ASSERT_GE(numbers.size(), c.firstNumbers.size());
        for (size_t k = 0; k < c.firstNumbers.size(); ++k)
            EXPECT_EQ(numbers[k].first, c.firstNumbers[k]);
        // Every numbered bar has its line, and the grid's bar lines fall on the ruler's.
        EXPECT_EQ(ruler().barLines().size(), std::min<size_t>(numbers.size(), TimelineBars::maxBarLines));
        EXPECT_EQ(grid().barLines(), ruler().barLines());
    }
}

TEST_F(RulerAndGridTest, BeatTicksFromEightyPointsABar)
{
    zoomTo(79.0f);
    EXPECT_TRUE(ruler().beatTicks().empty());
    // Ticks begin at exactly 80 points, where a beat is 20 wide. The list jumps from 60 to 100
    // because 80 is a bar line, not a tick.
    zoomTo(80.0f);
    const auto ticks = ruler().beatTicks();
    ASSERT_GE(ticks.size(), 6u);
    EXPECT_EQ(std::vector<float>(ticks.begin(), ticks.begin() + 6), (std::vector<float>{20, 40, 60, 100, 120, 140}));
    // Scrolled by 50 points, the lines move left with the timeline.
    zoomTo(80.0f, 50.0f);
    // What has scrolled off is left out: the first bar line would be at -50, so the list starts
    // with 80 - 50 = 30, and the ticks with 60 - 50 = 10.
    EXPECT_FLOAT_EQ(ruler().barLines().front(), 30.0f);
    EXPECT_FLOAT_EQ(ruler().beatTicks().front(), 10.0f);
}

TEST_F(RulerAndGridTest, GridSubdividesBarsAsTheyWiden)
{
    // Bars of 100 points are cut in 4, of 130 in 8 and of 200 in 16, which leaves one line fewer
    // between two bar lines. At 30 points only every second bar has a line, 60 apart, with nothing
    // between.
    const struct
    {
        float barWidth;
        int barStep;
        size_t linesBetweenBars;
    } cases[] = {{30.0f, 2, 0}, {100.0f, 1, 3}, {130.0f, 1, 7}, {200.0f, 1, 15}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.barWidth);
        zoomTo(c.barWidth);
        const auto lines = grid().barLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_FLOAT_EQ(lines[1] - lines[0], c.barWidth * float(c.barStep));
        const auto subs = grid().subLines();
        const auto between = std::count_if(subs.begin(), subs.end(), [&](float x) { return x > lines[0] && x < lines[1]; });
        EXPECT_EQ(size_t(between), c.linesBetweenBars);
    }
}

TEST_F(RulerAndGridTest, GridDrawsAtMostNinetySubdivisions)
{
    grid().setSize(4096, 400);
    zoomTo(160.0f);
    EXPECT_EQ(grid().subLines().size(), size_t(GridView::maxSubLines));
    // Fifteen a bar: the 90th from the left is the last of the sixth bar; those beyond it are missing.
    EXPECT_FLOAT_EQ(grid().subLines().back(), 5.0f * 160.0f + 15.0f * 10.0f);
}

TEST_F(RulerAndGridTest, DraggingAlongTheRulerDrawsALoopToTheRightAndAPunchToTheLeft)
{
    zoomTo(100.0f);
    const float pointsPerBeat = 25.0f;
    // At 25 points a beat the first drag stores start 12 and end 20; the second runs leftwards and
    // stores start 20 and end 8, hence min and max below.
    const struct
    {
        float from, to;
        bool punch;
        float left, right;
    } cases[] = {{300.0f, 500.0f, false, 300.0f, 500.0f}, {500.0f, 200.0f, true, 200.0f, 500.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.to);
        // Both are switched on before each drag, so the one found off afterwards was switched off
        // by it.
        manager->setLoopEnabled(true);
        manager->setPunchEnabled(true);
        SyntheticPointer(ruler()).drag({c.from, 20.0f}, {c.to - c.from, 0.0f}, 10, 0, 0);
        EXPECT_EQ(manager->getLoopStart() >= manager->getLoopEnd(), c.punch);
        EXPECT_NEAR(std::min(manager->getLoopStart(), manager->getLoopEnd()), c.left / pointsPerBeat, 0.05);
        EXPECT_NEAR(std::max(manager->getLoopStart(), manager->getLoopEnd()), c.right / pointsPerBeat, 0.05);
        // The other kind is switched off (a loop passes through a punch region of no width as it starts).
        EXPECT_FALSE(c.punch ? manager->isLooping() : manager->isPunchEnabled());
        const auto region = ruler().loopRegion().getBounds();
        EXPECT_NEAR(region.getX(), c.left, 2.0);
        EXPECT_NEAR(region.getRight(), c.right, 2.0);
        EXPECT_EQ(ruler().loopRegion().fill, c.punch ? juce::Colours::red.withAlpha(0.4f) : juce::Colour(0xff00ff00).withAlpha(0.2f));
    }
}

TEST_F(RulerAndGridTest, DoubleClickOnTheRegionSwitchesItAndNarrowRegionsHaveNoHandles)
{
    zoomTo(100.0f);
    // Start after end makes this a punch region, from beat 4 at 100 points to beat 20 at 500. Its
    // red is fainter while punch is off.
    manager->setLoopStart(20.0f);
    manager->setLoopEnd(4.0f);
    manager->setPunchEnabled(false);
    ruler().updateLoopPosition();
    ruler().updateLoopColors();
    EXPECT_EQ(ruler().loopRegion().fill, juce::Colours::red.withAlpha(0.2f));
    auto& region = ruler().loopRegion();
    region.mouseDown(pointerAt(region, {20.0f, 10.0f}, 0.0, {20.0f, 10.0f}, {}, 2));
    region.mouseUp(pointerAt(region, {20.0f, 10.0f}, 10.0, {20.0f, 10.0f}, {}, 2));
    EXPECT_TRUE(manager->isPunchEnabled());
    EXPECT_EQ(ruler().loopRegion().fill, juce::Colours::red.withAlpha(0.4f));
    EXPECT_TRUE(ruler().leftLoopHandle().isVisible());
    manager->setLoopEnd(18.0f);
    ruler().updateLoopPosition();
    EXPECT_EQ(ruler().loopRegion().getWidth(), 50);
    EXPECT_FALSE(ruler().leftLoopHandle().isVisible());
    EXPECT_FALSE(ruler().rightLoopHandle().isVisible());
}

TEST_F(RulerAndGridTest, ADragLeftOfTheTimelinesStartEndsAtBeatZero)
{
    zoomTo(100.0f);
    manager->setLoopStart(8.0f);
    manager->setLoopEnd(16.0f);
    // The drag ends at 300 - 600 = -300 points, which would be beat -12; the end is held at 0.
    SyntheticPointer(ruler()).drag({300.0f, 20.0f}, {-600.0f, 0.0f}, 10, 0, 0);
    EXPECT_FLOAT_EQ(manager->getLoopEnd(), 0.0f);
}

TEST(RulerIndicator, TakesPressesOnlyNearItsTop)
{
    // The tablet's limit lies between 40 and 48, the phone's between 29 and 40. Where hitTest is
    // false the press goes to what is behind the cursor.
    const struct
    {
        Idiom idiom;
        int y;
        bool taken;
    } cases[] = {{Idiom::tablet, 40, true}, {Idiom::phone, 40, false}, {Idiom::phone, 29, true}, {Idiom::tablet, 48, false}};
    for (const auto& c : cases)
    {
        RulerIndicator cursor(c.idiom);
        cursor.setSize(RulerIndicator::width, 300);
        EXPECT_EQ(cursor.hitTest(10, c.y), c.taken) << c.y;
    }
}

TEST(RulerIndicator, EveryImageItShowsIsDrawnByTheBuilder)
{
    // There is no fixture here to start JUCE, and this has to outlive the cursors made below.
    const juce::ScopedJuceInitialiser_GUI gui;
    auto& store = ImageStore::shared();
    store.setFolder(juce::File(Platform::currentAppFolders().resources).getChildFile("Images"));
    for (const Idiom idiom : {Idiom::phone, Idiom::tablet})
    {
        store.clearRecord();
        RulerIndicator cursor(idiom);
        cursor.setSize(RulerIndicator::width, 300);
        const auto look = cursor.createComponentSnapshot(cursor.getLocalBounds());
        EXPECT_EQ(store.askedNames().size(), 2u);
        EXPECT_EQ(store.unresolvedNames(), std::set<std::string>{});
        // The bar runs down the cursor's middle below the head.
        EXPECT_GT(look.getPixelAt(17, 200).getAlpha(), 0);
        EXPECT_EQ(look.getPixelAt(4, 200).getAlpha(), 0);
    }
}
