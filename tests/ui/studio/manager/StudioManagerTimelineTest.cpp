/*
 * Checks grid snapping at the timeline's zoom and the growth of the project's length. The zoom
 * follows from the content width of the assigned view and the project's duration, so the tests
 * change the width to zoom. Sample positions are at 44100 Hz, and the stored length counts tenths
 * of a second.
 */
#include "tests/ui/studio/manager/StudioTransportFixture.h"
#include "ui/studio/timeline/TimelineScrollView.h"

namespace IDs = QN::DAW::IDs;

namespace
{
struct Timeline final : TimelineScrollView
{
    double width = 36000.0;
    double getContentWidth() const override { return width; }
    bool isTracking() const override { return false; }
};

using StudioTimelineTest = StudioTransportTest;

TEST_F(StudioTimelineTest, TheGridSnapsAtTheTimelinesZoomWhileItIsOnAndStaysSwitchedAcrossStarts)
{
    EXPECT_EQ(manager->getSampleByX(100.0f), 0.0f) << "no timeline yet";
    Timeline timeline;
    manager->assignScrollView(&timeline);
    EXPECT_TRUE(manager->isGridActive());
    // The 360 s project is 36000 wide, or 441 samples per unit. The grid step is 5512.5 samples, a
    // quarter of a beat at 120 BPM, and 8000 is nearest to one step.
    EXPECT_FLOAT_EQ(manager->getSnappedSample(8000.0f), 5512.5f);
    EXPECT_FLOAT_EQ(manager->getSnappedSampleByX(20.0f), 11025.0f); // 8820 samples
    timeline.width = 14400.0;
    EXPECT_FLOAT_EQ(manager->getSnappedSample(8000.0f), 0.0f) << "zoomed out: beats";
    manager->setGridActive(false);
    EXPECT_FLOAT_EQ(manager->getSnappedSample(8000.0f), 8000.0f);
    // The view is a local variable, so the manager must let go of it first.
    manager->assignScrollView(nullptr);
    EXPECT_FALSE(restart().isGridActive()) << "at the next start";
}

TEST_F(StudioTimelineTest, TheProjectGrowsPastThePlayHeadAndPastItsLastClip)
{
    const auto length = [] { return juce::int64(playlist(IDs::projectLength)); };
    // Exactly 360 s, the project's end; one sample more makes it grow.
    manager->setPosition(15876000);
    EXPECT_FALSE(manager->projectLengthChanged());
    manager->setPosition(15876001);
    EXPECT_TRUE(manager->projectLengthChanged());
    EXPECT_EQ(length(), 3660);
    EXPECT_FLOAT_EQ(manager->state().projectDuration, 366.0f);

    exports->projectEnd = 16000000;
    manager->updateProjectDuration();
    EXPECT_EQ(length(), 3660) << "the clip ends within 366 s";
    // 16500000 / 44100 is 374.15 s.
    exports->projectEnd = 16500000;
    manager->updateProjectDuration();
    EXPECT_EQ(length(), 4341); // 374.1 s + 60 s
    EXPECT_FLOAT_EQ(manager->state().projectDuration, 434.1f);

    manager->closeProject();
    manager->setPosition(30000000);
    EXPECT_FALSE(manager->projectLengthChanged());
    exports->projectEnd = 30000000;
    manager->updateProjectDuration();
    EXPECT_FLOAT_EQ(manager->state().projectDuration, 434.1f) << "no project: nothing changes";
}

} // namespace
