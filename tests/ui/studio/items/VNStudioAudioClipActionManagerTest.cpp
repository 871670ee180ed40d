/*
 * Drives the clip gestures for resizing and dragging with made-up finger positions, and checks
 * what they write into the project. Arrangement and ClipView stand in for the tracks view and a
 * clip's view with plain arithmetic, so expected samples can be worked out by hand. A gesture runs
 * through the phases began, changed and ended or cancelled, passed to one handler with the same
 * view. Results are read back from the project as Placement values and then checked through one
 * undo and one redo.
 */
#include "ui/studio/items/VNStudioAudioClipActionManager.h"

#include "daw/DawIdentifiers.h"
#include "daw/NewProject.h"
#include "daw/Project.h"
#include "tests/daw/DawTestSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QN::DAW;
using Phase = ClipPanGesture::Phase;

namespace
{
// With these values a finger that travels 30 points moves an edge by 3000 samples, and 103400
// snaps to 103000 when the grid is on.
constexpr double laneHeight = 60.0;
constexpr float samplesPerPoint = 100.0f;
constexpr float gridStep = 1000.0f;

// Lane 0 is the drum lane, lanes 1 and 2 audio tracks; 100 samples a point, and a grid of 1000 samples.
struct Arrangement : AudioClipArrangement
{
    Project& project;
    std::vector<ProjectItem> lanes;
    // Switched by the tests between or during gestures; the handlers see the new value at their
    // next call.
    bool playing = false, scrolling = false, grid = false, autoScrollOff = false;

    explicit Arrangement(Project& p) : project(p) {}
    bool isPlaying() const override { return playing; }
    void disableAutoScroll(bool off) override { autoScrollOff = off; }
    float getSnappedSampleByX(float x) const override { return getSnappedSample(getSampleByX(x)); }
    float getXBySample(float sample) const override { return sample / samplesPerPoint; }
    float getSampleByX(float x) const override { return x * samplesPerPoint; }
    float getSnappedSample(float sample) const override
    {
        // Rounds to the nearest grid line, up or down: 202700 becomes 203000 and 112345 becomes
        // 112000.
        return grid ? std::round(sample / gridStep) * gridStep : sample;
    }
    void beginUndoTransaction(const juce::String& name) override { project.beginTransaction(name); }
    bool hasScrollView() const override { return true; }
    bool isScrollTracking() const override { return scrolling; }
    void hideEditMenu() override {}
    int getNumLanes() const override { return int(lanes.size()); }
    double getTrackHeight() const override { return laneHeight; }
    // Never answers the drum lane. With three lanes, y = 10 lies in lane 0 and gives 1, y = 130
    // gives 2, and y = 570 would be lane 9 and is held at 2. A negative y counts as 0.
    int getAudioTrackByY(double y) const override
    {
        const int lane = int(std::max(y, 0.0) / laneHeight);
        if (lane >= getNumLanes()) return getNumLanes() - 1;
        return lane == 0 ? 1 : lane;
    }
    double getLaneY(int lane) const override { return lane * laneHeight; }
    ProjectItem getLaneItem(int lane) const override { return lanes[size_t(lane)]; }
};

// Keeps position, frame and lane in plain fields, apart from the project, so a test can tell a
// moved view from a written clip.
struct ClipView : AudioClip
{
    ItemWrapper wrapper;
    // Must stay declared before frame, whose initial x is computed from it: sample 100000 puts the
    // frame at x = 1000.
    float startSample;
    ViewFrame frame;
    int lane;
    bool pinching = false;

    ClipView(const ProjectItem& clip, int inLane)
        : wrapper(clip),
          startSample(float(clip.getProperty(IDs::playStartSample))), frame{startSample / samplesPerPoint,
                                                                            0.0, 300.0, laneHeight},
          lane(inLane)
    {
    }
    ItemWrapper& itemWrapper() override { return wrapper; }
    float getStartSample() const override { return startSample; }
    void setStartSample(float sample) override { startSample = sample; }
    void setPinching(bool on) override { pinching = on; }
    ViewFrame getFrame() const override { return frame; }
    void setFrame(const ViewFrame& f) override { frame = f; }
    int getLane() const override { return lane; }
    void moveToLane(int to) override { lane = to; }
    void bringToFront() override {}
    void setBorderColour(uint32_t) override {}
};

// A clip's timeline and file range and its fade-out start.
struct Placement
{
    // The play values are timeline positions and the wave values positions in the file, while
    // fadeOut counts from the clip's start. A clip at 100000 with fadeOut 90000 starts fading at
    // 190000.
    juce::int64 playStart, playEnd, waveStart, waveEnd, fadeOut;
    bool operator==(const Placement&) const = default;
};

// Lets GoogleTest print readable ranges when a comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Placement& p)
{
    return out << "[" << p.playStart << "," << p.playEnd << ") wave [" << p.waveStart << "," << p.waveEnd
               << ") fade-out " << p.fadeOut;
}

Placement placementOf(const ProjectItem& clip)
{
    const auto get = [&](const juce::Identifier& key) { return juce::int64(clip.getProperty(key)); };
    return {get(IDs::playStartSample), get(IDs::playEndSample), get(IDs::waveStartSample),
            get(IDs::waveEndSample), get(IDs::fadeOutSample)};
}

class AudioClipActionsTest : public DawTest
{
protected:
    // The arrangement refers to the project and the action manager to the arrangement, so this
    // order of declaration has to stay.
    Project project{folder.getChildFile("Clips.daw"), ".daw"};
    Arrangement arrangement{project};
    VNStudioAudioClipActionManager actions{arrangement};

    void SetUp() override
    {
        DawTest::SetUp();
        buildNewProject(project);
        for (int lane = 0; lane < 3; ++lane)
        {
            // Lane i is at index i of the vector. The items are handles, so clips added through
            // them land in the project.
            arrangement.lanes.push_back(createProjectItem(&project, IDs::PROCESSOR, "Track"));
            project.getMainGroup().addChild(arrangement.lanes.back(), -1, false);
        }
    }

    // A clip of a 300,000-sample file on a lane; fade-in 1000, fade-out from `fadeOut` after its start.
    ProjectItem addClip(int lane, Placement p)
    {
        auto clip = createProjectItem(&project, IDs::AUDIOCLIP, "AudioClip");
        clip.setProperty(IDs::playStartSample, p.playStart, false);
        clip.setProperty(IDs::playEndSample, p.playEnd, false);
        clip.setProperty(IDs::waveStartSample, p.waveStart, false);
        clip.setProperty(IDs::waveEndSample, p.waveEnd, false);
        clip.setProperty(IDs::fadeInSample, 1000, false);
        clip.setProperty(IDs::fadeOutSample, p.fadeOut, false);
        // The length of the file, which limits how far the right edge can be pulled.
        clip.setProperty(IDs::totalLength, 300000, false);
        arrangement.lanes[size_t(lane)].addChild(clip, -1, false);
        // Drops whatever an earlier case left, so that a gesture's own step is the only one
        // expectOneUndoStep can find.
        project.getUndoManager()->clearUndoHistory();
        return clip;
    }

    std::vector<Placement> placementsOn(int lane) const
    {
        std::vector<Placement> result;
        const auto& track = arrangement.lanes[size_t(lane)];
        for (int i = 0; i < track.getNumChildren(); ++i)
            result.push_back(placementOf(track.getChild(i)));
        // Child order need not be time order once clips were cut, moved or restored, so the
        // comparison goes by start.
        std::sort(result.begin(), result.end(),
                  [](const Placement& a, const Placement& b) { return a.playStart < b.playStart; });
        return result;
    }

    // The finger at (x, y) of the tracks view, and where that lies in the clip view.
    static ClipPanGesture finger(Phase phase, const ClipView& view, double x, double y)
    {
        // Uses the view's frame and lane at the time of the call, so build the gesture anew for
        // each phase. For a frame at x = 1000 on lane 1, the point (1100, 70) is (100, 10) in the
        // view.
        return {phase, {x - view.frame.x, y - view.lane * laneHeight - view.frame.y}, {x, y}};
    }

    // A whole gesture of one handler: down at (x, y), moved by (dx, dy), lifted there.
    template <typename Handler>
    void gesture(Handler handler, ClipView& view, double x, double y, double dx, double dy)
    {
        (actions.*handler)(finger(Phase::began, view, x, y), view);
        (actions.*handler)(finger(Phase::changed, view, x + dx, y + dy), view);
        (actions.*handler)(finger(Phase::ended, view, x + dx, y + dy), view);
    }

    // One undo takes the project back to `before` and one redo forward to `after`, on both lanes.
    void expectOneUndoStep(const juce::String& name, const std::vector<std::vector<Placement>>& before,
                           const std::vector<std::vector<Placement>>& after)
    {
        auto& undo = *project.getUndoManager();
        EXPECT_EQ(undo.getUndoDescription(), name);
        ASSERT_TRUE(undo.undo());
        // Nothing may be left after one undo; a gesture that opened a transaction for each
        // movement would fail here.
        EXPECT_FALSE(undo.canUndo());
        EXPECT_EQ((std::vector{placementsOn(1), placementsOn(2)}), before);
        ASSERT_TRUE(undo.redo());
        // Leaves the project in the redone state. Lane 0 is not compared.
        EXPECT_EQ((std::vector{placementsOn(1), placementsOn(2)}), after);
    }
};

// Its fade-out is 10000 samples long, and 50000 samples of the file lie unused before it and
// 150000 after it.
const Placement clipOnLane1{100000, 200000, 50000, 150000, 90000};

// Both edges are dragged from x = 1100, which is not where the right edge lies, so the edge
// follows the distance travelled and not the finger's position. The shortest clip is 6615 samples:
// 200000 - 193385 on the left, 106615 - 100000 on the right.
TEST_F(AudioClipActionsTest, AnEdgeFollowsTheFingerWithinTheFileAndTheShortestClipInOneUndoStep)
{
    const struct
    {
        // Moving the left edge by 3000 takes 3000 off fadeOut, so the fade stays at 190000. In a
        // shortest clip the 10000-sample fade is longer than the clip, hence 6615 - 10000 = -3385.
        bool left;
        Placement before;
        double dx; // points
        bool grid;
        Placement after;
    } cases[] = {
        // The left edge: the file's start and the fade-out stay where they were on the timeline.
        {true, clipOnLane1, 30, false, {103000, 200000, 53000, 150000, 87000}},
        {true, clipOnLane1, 34, true, {103000, 200000, 53000, 150000, 87000}},
        {true, clipOnLane1, 999, false, {193385, 200000, 143385, 150000, -3385}}, // shortest clip
        {true, clipOnLane1, -999, false, {50000, 200000, 0, 150000, 140000}},     // the file's first sample
        {true, {20000, 80000, 70000, 130000, 50000}, -999, false, {0, 80000, 50000, 130000, 70000}}, // zero
        // The right edge: the fade-out keeps its length.
        {false, clipOnLane1, 30, false, {100000, 203000, 50000, 153000, 93000}},
        {false, clipOnLane1, 27, true, {100000, 203000, 50000, 153000, 93000}},
        {false, clipOnLane1, 9999, false, {100000, 350000, 50000, 300000, 240000}}, // the file's last sample
        {false, clipOnLane1, -999, false, {100000, 106615, 50000, 56615, -3385}},   // shortest clip
    };
    for (const auto& c : cases)
    {
        // Removed without undo; addClip clears the history afterwards.
        for (auto& lane : arrangement.lanes)
            lane.removeAllChildren(false);
        arrangement.grid = c.grid;
        const auto clip = addClip(1, c.before);
        ClipView view(clip, 1);
        const auto handler = c.left ? &VNStudioAudioClipActionManager::handleAudioClipResizeLeft
                                    : &VNStudioAudioClipActionManager::handleAudioClipResizeRight;
        (actions.*handler)(finger(Phase::began, view, 1100, 70), view);
        // The flag must be up from the first phase and down again after the last one.
        EXPECT_TRUE(view.pinching);
        (actions.*handler)(finger(Phase::changed, view, 1100 + c.dx / 2, 70), view);
        (actions.*handler)(finger(Phase::changed, view, 1100 + c.dx, 70), view);
        (actions.*handler)(finger(Phase::ended, view, 1100 + c.dx, 70), view);
        EXPECT_FALSE(view.pinching);
        EXPECT_EQ(placementsOn(1), std::vector{c.after})
            << c.before << (c.left ? " left " : " right ") << c.dx;
        // The fade-in is counted from the clip's start and keeps its length whichever edge moves.
        EXPECT_EQ(juce::int64(clip.getProperty(IDs::fadeInSample)), 1000);
        expectOneUndoStep("Resize Clip", {{c.before}, {}}, {{c.after}, {}});
    }
}

// The end moves by 30000 to 230000 and covers the first 20000 samples of the next clip. That clip
// loses them from its file range and its fadeOut too, so its sound and its fade stay in place on
// the timeline. The cut belongs to the same undo step as the resize.
TEST_F(AudioClipActionsTest, AnExtendedClipCutsTheClipItNowCovers)
{
    const auto clip = addClip(1, clipOnLane1);
    const Placement next{210000, 260000, 0, 50000, 50000};
    addClip(1, next);
    ClipView view(clip, 1);
    gesture(&VNStudioAudioClipActionManager::handleAudioClipResizeRight, view, 2000, 70, 300, 0);
    const Placement extended{100000, 230000, 50000, 180000, 120000},
        rest{230000, 260000, 20000, 50000, 30000};
    EXPECT_EQ(placementsOn(1), (std::vector{extended, rest}));
    expectOneUndoStep("Resize Clip", {{clipOnLane1, next}, {}}, {{extended, rest}, {}});
}

TEST_F(AudioClipActionsTest, AMovedClipLandsOnTheLaneUnderTheFingerOnlyWhenTheFingerLifts)
{
    const struct
    {
        // The clip moves by the finger's travel, keeping the distance between finger and clip
        // start: 120 points take the start from 100000 to 112000, although the finger lands at
        // 1130.
        double dx, dy; // points, from a finger at the clip's start on lane 1
        bool grid;
        int lane;
        juce::int64 start;
    } cases[] = {
        {120, 60, false, 2, 112000},  // to the next audio lane
        {123.45, 0, true, 1, 112000}, // along its own lane, on the grid
        {-2000, -60, false, 1, 0},    // past the timeline's start, over the drum lane: the first audio lane
        {40, 500, false, 2, 104000},  // below every lane: the last one
    };
    for (const auto& c : cases)
    {
        for (auto& lane : arrangement.lanes)
            lane.removeAllChildren(false);
        arrangement.grid = c.grid;
        const auto clip = addClip(1, clipOnLane1);
        ClipView view(clip, 1);
        actions.handleAudioClipDrag(finger(Phase::began, view, 1010, 70), view);
        actions.handleAudioClipDrag(finger(Phase::changed, view, 1010 + c.dx, 70 + c.dy), view);
        // During the drag only the view changes lane; the project still holds the old placement,
        // as the next check shows.
        EXPECT_EQ(view.lane, c.lane);
        EXPECT_EQ(placementsOn(1), std::vector{clipOnLane1}) << "nothing written before the finger lifts";
        actions.handleAudioClipDrag(finger(Phase::ended, view, 1010 + c.dx, 70 + c.dy), view);
        const Placement moved{c.start, c.start + 100000, 50000, 150000, 90000};
        std::vector<std::vector<Placement>> after{{}, {}};
        // The result lists hold lanes 1 and 2, so lane n is at index n - 1.
        after[size_t(c.lane - 1)] = {moved};
        EXPECT_EQ((std::vector{placementsOn(1), placementsOn(2)}), after) << c.dx << " " << c.dy;
        // The lane that the clip came from is marked, also when the clip ends up on lane 2.
        EXPECT_TRUE(bool(arrangement.lanes[1].getProperty(IDs::edited)));
        expectOneUndoStep("Move Clip", {{clipOnLane1}, {}}, after);
    }
}

// Playing and scrolling are asked about when a gesture begins. A refused beginning must also make
// the later phases of that gesture do nothing, so neither the view nor the project changes.
TEST_F(AudioClipActionsTest, NoGestureBeginsWhileTheStudioPlaysOrScrollsButOneBegunRunsToItsEnd)
{
    const auto clip = addClip(1, clipOnLane1);
    ClipView view(clip, 1);
    arrangement.playing = true;
    gesture(&VNStudioAudioClipActionManager::handleAudioClipDrag, view, 1010, 70, 100, 60);
    gesture(&VNStudioAudioClipActionManager::handleAudioClipResizeLeft, view, 1000, 70, 100, 0);
    gesture(&VNStudioAudioClipActionManager::handleAudioClipResizeRight, view, 2000, 70, 100, 0);
    arrangement.playing = false;
    arrangement.scrolling = true;
    gesture(&VNStudioAudioClipActionManager::handleAudioClipDrag, view, 1010, 70, 100, 60);
    EXPECT_EQ(placementsOn(1), std::vector{clipOnLane1});
    EXPECT_EQ(view.lane, 1);
    EXPECT_FALSE(project.getUndoManager()->canUndo());

    arrangement.scrolling = false;
    actions.handleAudioClipResizeRight(finger(Phase::began, view, 2000, 70), view);
    // Playback starts between two phases and must not stop the gesture, or the view would stay in
    // its pinching state.
    arrangement.playing = true;
    actions.handleAudioClipResizeRight(finger(Phase::cancelled, view, 2030, 70), view);
    EXPECT_FALSE(view.pinching);
    // A cancelled gesture is written like a finished one: 30 points of travel extend the end by
    // 3000 samples, even without a changed phase in between.
    EXPECT_EQ(placementsOn(1), (std::vector<Placement>{{100000, 203000, 50000, 153000, 93000}}));
    EXPECT_EQ(project.getUndoManager()->getUndoDescription(), "Resize Clip");
}

} // namespace
