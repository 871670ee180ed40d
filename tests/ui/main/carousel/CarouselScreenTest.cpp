/*
 * Runs the amp carousel screen over a real core and checks both directions between them: a tap on
 * a cover loads that amp into the section, and a model the core loads moves the row's selection.
 * The fixture describes one row in catalogue order, so an amp's index is also its cover's index
 * and the tests use one for the other. The row moves by animation, so a test that drags or loads
 * waits for it to stop before reading the front cover.
 */
#include "ui/main/carousel/CarouselScreen.h"

#include "dsp/engine/ModelFactories.h"
#include "platform/base/Notifications.h"
#include "platform/base/ScopedObservers.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/kit/SyntheticPointer.h"
#include "tests/ui/main/carousel/CarouselResources.h"
#include "ui/main/carousel/CarouselDescriptionScreens.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace
{
// The amp carousel as one row of every amp of the catalogue, each named after its class.
std::string ampDescription()
{
    juce::Array<juce::var> row, models;
    for (int amp = 0; amp < Models::ampModelCount; ++amp)
    {
        row.add(amp);
        // The var made from this entry below shares ownership of it by reference count, so nothing
        // here deletes it.
        auto* entry = new juce::DynamicObject;
        entry->setProperty("model", amp);
        entry->setProperty("name", juce::String(Models::ampModelEntry(amp).className));
        entry->setProperty("thumbnailName", "AmpCover" + juce::String(amp));
        models.add(juce::var(entry));
    }
    auto* group = new juce::DynamicObject;
    group->setProperty("descriptions", row);
    group->setProperty("logo", "");
    auto* root = new juce::DynamicObject;
    root->setProperty("brandvisualization", juce::Array<juce::var>{juce::var(group)});
    root->setProperty("models", models);
    return juce::JSON::toString(juce::var(root)).toStdString();
}

// A phone carousel of the amp section over a real core that names its models from the description files.
struct CarouselScreenTest : CoreTest
{
    std::optional<CarouselResources> resources;
    std::optional<CarouselScreen> screen;

    void SetUp() override
    {
        // The base goes first because the resource folder needs its root and environment. The
        // description is written before the core starts and the screen is built, so both find it.
        CoreTest::SetUp();
        resources.emplace(root / "resources", environment);
        resources->write("AmpCarouselsDescriptions", ampDescription());
        AppManager::Environment env = offlineEnvironment();
        env.screens = std::make_unique<CarouselDescriptionScreens>();
        start("vantorfull", std::move(env));
        screen.emplace(*core, Section::amp, Idiom::phone);
        screen->setVisible(true);
    }
    void TearDown() override
    {
        // The screen was built on a reference to the core, so it goes before the base fixture is
        // torn down.
        screen.reset();
        CoreTest::TearDown();
    }

    VNCoverFlowView& row() { return screen->carousel().flow(0); }
    int ampInSection() const { return core->section(Section::amp).model().index; }
    // Drags the row, held still before the release, until `amp` is its front cover, then taps that cover.
    void dragToAndTap(int amp)
    {
        // One spacing of finger travel moves the row by one cover, leftward for a higher index:
        // from front cover 3 to amp 5 the drag is (3 - 5) = -2 spacings. 162 has to equal the
        // width of a cover, or the row settles on another one.
        const float spacing = 162.0f + VNCoverFlowView::coverGap;
        const juce::Point<float> middle = screen->getLocalPoint(&row(), row().getLocalBounds().getCentre().toFloat());
        SyntheticPointer finger(*screen);
        finger.drag(middle, {float(row().frontCoverIndex() - amp) * spacing, 0.0f}, 10, 1, 30);
        // A failed assertion leaves only this helper, before the tap; the test that called it goes
        // on.
        ASSERT_TRUE(runUntil([this] { return !row().isMoving(); }, 10.0));
        ASSERT_EQ(row().frontCoverIndex(), amp);
        finger.tap(middle);
    }
    // The built amp nearest the one in the section, and the first amp the catalogue has not built.
    int builtNeighbour() const
    {
        // Searches outward, the higher index first: from amp 5 it tries 6, 4, 7, 3 and so on,
        // skipping indexes outside the catalogue. The result is -1 when no other amp is built.
        for (int step = 1; step < Models::ampModelCount; ++step)
            for (const int amp : {ampInSection() + step, ampInSection() - step})
                if (amp >= 0 && amp < Models::ampModelCount && Models::ampModelEntry(amp).isBuilt()) return amp;
        return -1;
    }
    static std::optional<int> firstUnbuilt()
    {
        for (int amp = 0; amp < Models::ampModelCount; ++amp)
            if (!Models::ampModelEntry(amp).isBuilt()) return amp;
        return std::nullopt;
    }
};
} // namespace

TEST_F(CarouselScreenTest, ShowsTheSectionsAmpInTheReferenceFrameAndDisablesEveryAmpTheCatalogueHasNotBuilt)
{
    EXPECT_EQ(screen->getBounds(), referenceBounds(Idiom::phone));
    // One row, and no footer: the file groups only by brand.
    EXPECT_EQ(screen->container().getBounds(), juce::Rectangle<int>(0, 0, 320, 124));
    ASSERT_GE(ampInSection(), 0);
    EXPECT_EQ(row().selectedCoverIndex(), ampInSection());
    EXPECT_EQ(row().frontCoverIndex(), ampInSection());
    EXPECT_EQ(screen->carousel().caption(0).getText(), Models::ampModelEntry(ampInSection()).className);
    EXPECT_EQ(core->getModelNameInSection(Section::amp), Models::ampModelEntry(ampInSection()).className);
    // Compares the cover at each index with the catalogue entry at the same index, which holds
    // because the row lists the amps in order.
    for (int amp = 0; amp < Models::ampModelCount; ++amp)
    {
        row().selectCoverIndex(amp, false);
        EXPECT_EQ(row().coverAt(amp)->isDisabled(), !Models::ampModelEntry(amp).isBuilt()) << amp;
    }
}

TEST_F(CarouselScreenTest, ATapOnABuiltAmpLoadsItAndOnAnUnbuiltOneOnlyTellsTheUser)
{
    const int before = ampInSection();
    const int chosen = builtNeighbour();
    ASSERT_GE(chosen, 0);
    dragToAndTap(chosen);
    // The tap only starts the change: the pending model is taken in and the main queue emptied
    // before the section and the row are read.
    core->takeInPendingModels();
    Platform::MainQueue::main().drain();
    EXPECT_EQ(ampInSection(), chosen) << "from " << before;
    EXPECT_EQ(row().selectedCoverIndex(), chosen);

    const std::optional<int> unbuilt = firstUnbuilt();
    // The half above has been checked by now; only the refusal of an unbuilt amp is skipped.
    if (!unbuilt) GTEST_SKIP() << "the catalogue has built every amp";
    std::vector<std::pair<int64_t, int64_t>> posted;
    Platform::ScopedObservers observers;
    namespace names = Platform::Notifications::Carousel;
    observers.observe(names::disabledModelSelected, [&](const Platform::Notification& n) {
        // -9 is no slot or model index, so a notification without one of the keys fails the
        // comparison below.
        posted.emplace_back(n.userInfo.get(names::slotIndex, -9), n.userInfo.get(names::modelIndex, -9));
    });
    dragToAndTap(*unbuilt);
    core->takeInPendingModels();
    Platform::MainQueue::main().drain();
    // Comparing the whole list also fails on a second notification for the same tap.
    EXPECT_EQ(posted, (std::vector<std::pair<int64_t, int64_t>>{{index(Section::amp), *unbuilt}}));
    // The unbuilt amp is now the front cover, yet both the section and the selection stay with the
    // amp loaded before.
    EXPECT_EQ(ampInSection(), chosen);
    EXPECT_EQ(row().selectedCoverIndex(), chosen);
}

TEST_F(CarouselScreenTest, FollowsTheCoresModelChangesOfItsSectionOnly)
{
    const int other = builtNeighbour();
    load(other, index(Section::amp));
    EXPECT_EQ(row().selectedCoverIndex(), other);
    ASSERT_TRUE(runUntil([this] { return !row().isMoving(); }, 10.0));
    EXPECT_EQ(row().frontCoverIndex(), other);
    // Clearing the selection by hand makes a wrong reaction visible: a screen that followed the
    // stomp section too would select a cover again, and -1 would not remain.
    row().deselectLastSelected();
    load(0, index(Section::stomp0));
    EXPECT_EQ(row().selectedCoverIndex(), -1);
}

TEST_F(CarouselScreenTest, LaysItselfOutForTheReferenceFrameOfEachIdiom)
{
    // The width follows the idiom's frame, while the container keeps the height of its one row,
    // 124, in both.
    for (const Idiom idiom : {Idiom::phone, Idiom::tablet})
    {
        CarouselScreen shown(*core, Section::amp, idiom);
        const juce::Rectangle<int> frame = referenceBounds(idiom);
        EXPECT_EQ(shown.getBounds(), frame);
        EXPECT_EQ(shown.carousel().flow(0).getWidth(), frame.getWidth());
        EXPECT_EQ(shown.container().getWidth(), frame.getWidth());
        EXPECT_EQ(shown.container().getHeight(), 124);
        EXPECT_EQ(shown.carousel().flow(0).frontCoverIndex(), ampInSection());
    }
}
