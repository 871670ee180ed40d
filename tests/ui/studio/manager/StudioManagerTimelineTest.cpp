#include "daw/export/StudioExportManager.h"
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

// The export layer as the timeline asks it: where the last clip ends.
struct ProjectEnd final : StudioExportManager
{
    juce::int64 end = 0;
    void setEngineSource(DspBridgeDawExportDelegate*) override {}
    juce::int64 getProjectEndSample() override { return end; }
    float getProgress() override { return 0.0f; }
    bool startSingleTrackFreeze(int) override { return false; }
    bool startMultiTrackFreeze() override { return false; }
    bool startSingleTrackExport(int) override { return false; }
    bool startFullMixExport(const juce::String&) override { return false; }
    bool startDrumsExport() override { return false; }
    void abortSingleTrackExport() override {}
    void abortFullMixExport() override {}
};

using StudioTimelineTest = StudioTransportTest;

TEST_F(StudioTimelineTest, TheGridSnapsAtTheTimelinesZoomWhileItIsOnAndStaysSwitchedAcrossStarts)
{
    EXPECT_EQ(manager->getSampleByX(100.0f), 0.0f) << "no timeline yet";
    Timeline timeline;
    manager->assignScrollView(&timeline);
    EXPECT_TRUE(manager->isGridActive());
    EXPECT_FLOAT_EQ(manager->getSnappedSample(8000.0f), 5512.5f);
    EXPECT_FLOAT_EQ(manager->getSnappedSampleByX(20.0f), 11025.0f); // 8820 samples
    timeline.width = 14400.0;
    EXPECT_FLOAT_EQ(manager->getSnappedSample(8000.0f), 0.0f) << "zoomed out: beats";
    manager->setGridActive(false);
    EXPECT_FLOAT_EQ(manager->getSnappedSample(8000.0f), 8000.0f);
    manager->assignScrollView(nullptr);
    EXPECT_FALSE(restart().isGridActive()) << "at the next start";
}

TEST_F(StudioTimelineTest, TheProjectGrowsPastThePlayHeadAndPastItsLastClip)
{
    const auto length = [this] { return juce::int64(playlist(IDs::projectLength)); };
    manager->setPosition(15876000);
    EXPECT_FALSE(manager->projectLengthChanged());
    manager->setPosition(15876001);
    EXPECT_TRUE(manager->projectLengthChanged());
    EXPECT_EQ(length(), 3660);
    EXPECT_FLOAT_EQ(manager->getProjectDuration(), 366.0f);

    auto end = std::make_shared<ProjectEnd>();
    manager->setExportManager(end);
    end->end = 16000000;
    manager->updateProjectDuration();
    EXPECT_EQ(length(), 3660) << "the clip ends within 366 s";
    end->end = 16500000;
    manager->updateProjectDuration();
    EXPECT_EQ(length(), 4341); // 374.1 s + 60 s
    EXPECT_FLOAT_EQ(manager->getProjectDuration(), 434.1f);

    manager->closeProject();
    manager->setPosition(30000000);
    EXPECT_FALSE(manager->projectLengthChanged());
    end->end = 30000000;
    manager->updateProjectDuration();
    EXPECT_FLOAT_EQ(manager->getProjectDuration(), 434.1f) << "no project: nothing changes";
}

} // namespace
