/*
 * Checks how the initializer fills an empty project and how it converts older ones, using real
 * project trees saved under the test's folder. A test gets its "Core" group either from
 * initialiseProject or node by node through addNode, then reads the result back through core() and
 * tracks(). Nodes refer to each other by filter id, so ids, positions and connection properties
 * have to agree. The helpers write past the undo history, which lets the tests require that the
 * initializer itself leaves nothing to undo.
 */
#include "ui/studio/initializer/VNStudioProjectInitializer.h"

#include "daw/DawIdentifiers.h"
#include "daw/NodeKinds.h"
#include "daw/Project.h"
#include "tests/daw/DawTestSupport.h"

#include <map>

using namespace QN::DAW;

namespace
{
class VNStudioProjectInitializerTest : public DawTest
{
protected:
    VNStudioProjectInitializer initializer;
    // Created in SetUp and replaced for each case by the tests that loop over cases.
    std::unique_ptr<Project> project;

    void SetUp() override
    {
        DawTest::SetUp();
        // A failure here leaves SetUp before the project exists, and GoogleTest then skips the
        // test body, which would dereference a null pointer.
        ASSERT_TRUE(folder.getChildFile("Song").createDirectory());
        project = std::make_unique<Project>(folder.getChildFile("Song/Song.daw"), ".daw");
        // What the document recorded when it named itself; the initializer adds nothing.
        project->getUndoManager()->clearUndoHistory();
    }

    // Looked up again on each call, so it follows a replaced project and also finds a group that a
    // test added by hand.
    ProjectItem core() const { return project->getMainGroup().findItemByName(IDs::coreName); }
    // Keeps the order of the Core node's children. The items are handles on the project's own
    // nodes, so a test can edit the project through them.
    std::vector<ProjectItem> tracks() const
    {
        std::vector<ProjectItem> found;
        for (int i = 0; i < core().getNumChildren(); ++i)
            if (int(core().getChild(i).getProperty(IDs::channelType)) == NodeKind::audioTrack)
                found.push_back(core().getChild(i));
        return found;
    }
    // A "Core" node as an older project holds it.
    ProjectItem addNode(int type, int id)
    {
        ProjectItem node(project.get(), juce::ValueTree(IDs::PROCESSOR));
        // The id is stored as a string and the kind as an int, the same types the new-project test
        // requires. The node is appended last, outside the undo history.
        node.setProperty(IDs::filterId, juce::String(id), false);
        node.setProperty(IDs::channelType, type, false);
        core().addChild(node, -1, false);
        return node;
    }
    juce::String xml() const { return project->getRootTree().toXmlString(); }
};

TEST_F(VNStudioProjectInitializerTest, ANewProjectHasItsTimelineSixteenConnectedNodesAndAnAudioFolder)
{
    initializer.initialiseProject(*project);
    EXPECT_TRUE(folder.getChildFile("Song/Audio").isDirectory());
    EXPECT_FALSE(project->getUndoManager()->canUndo());
    EXPECT_EQ(project->getRootTree()[IDs::projectVersion].toString(), "1.0.1");
    const auto playlist = project->getMainGroup().getChild(0);
    EXPECT_EQ(playlist.getProperty(IDs::name).toString(), "Playlist");
    EXPECT_EQ(int(playlist.getProperty(IDs::projectLength)), 3600);
    // 705600 is 16 × 44100, the sample rate checked on the Core node below.
    EXPECT_EQ(double(playlist.getProperty(IDs::loopEnd)), 705600.0);
    EXPECT_EQ(project->getMainGroup().getChild(1).getProperty(IDs::name).toString(), "Core");
    EXPECT_EQ(double(core().getProperty(IDs::sampleRate)), 44100.0);

    // (channel type, inputs, outputs, connection key, connected id); -1: none.
    const struct
    {
        // Row i describes the node with id i + 1. Followed by id, the output path starts at node 8
        // (type 19), goes to 7, from there to 5 and ends at 2.
        int type, inputs, outputs;
        const char* connection;
        int to;
    } nodes[] = {
        {1, 8, 8, nullptr, 0},          {2, 2, 2, nullptr, 0},         {3, -1, -1, nullptr, 0},
        {5, 8, 8, "inputConnection", 1}, {6, 2, 2, "outputConnection", 2}, {7, -1, -1, "inputMIDIConnection", 3},
        {18, 6, 2, "outputConnection", 5}, {19, 0, 6, "outputConnection", 7},
    };
    // Stops the test on a wrong count, because the loop below reads children 0 to 15 by position.
    ASSERT_EQ(core().getNumChildren(), 16);
    for (int i = 0; i < 16; ++i)
    {
        const auto node = core().getChild(i);
        // The clamp keeps the lookup inside the eight rows. Nodes from position 8 on have only
        // their id and name checked here; the loop over tracks() covers the rest.
        const auto& row = nodes[std::min(i, 7)];
        EXPECT_TRUE(node.getProperty(IDs::filterId).isString());
        EXPECT_EQ(node.getProperty(IDs::filterId).toString(), juce::String(i + 1));
        EXPECT_EQ(node.getProperty(IDs::name).toString(), "Channel");
        if (i >= 8) continue;
        EXPECT_EQ(int(node.getProperty(IDs::channelType)), row.type) << i;
        EXPECT_EQ(int(node.getPropertyOr(IDs::numInputChannels, -1)), row.inputs) << i;
        EXPECT_EQ(int(node.getPropertyOr(IDs::numOutputChannels, -1)), row.outputs) << i;
        if (row.connection == nullptr) continue;
        // The type is checked on its own because a var converts silently: a connection must be an
        // int although the filterId it refers to is a string.
        EXPECT_TRUE(node.getProperty(row.connection).isInt()) << i;
        EXPECT_EQ(int(node.getProperty(row.connection)), row.to) << i;
    }
    EXPECT_TRUE(core().getChild(7).getProperty(IDs::fxButton).isBool());
    const auto audio = tracks();
    ASSERT_EQ(audio.size(), 8u);
    for (int i = 0; i < 8; ++i)
    {
        const auto& track = audio[size_t(i)];
        EXPECT_EQ(int(track.getProperty(IDs::audioTrackIndex)), i);
        EXPECT_EQ(int(track.getProperty(IDs::preferredInputChannel)), i);
        EXPECT_EQ(int(track.getProperty(IDs::inputConnection)), 4);
        EXPECT_EQ(int(track.getProperty(IDs::inputMIDIConnection)), 6);
        EXPECT_EQ(int(track.getProperty(IDs::outputConnection)), 7);
        EXPECT_EQ(int(track.getProperty(IDs::recButton)), i == 0 ? 1 : 0);
        EXPECT_EQ(int(track.getProperty(IDs::isRealTime)), i == 0 ? 1 : 0);
        EXPECT_EQ(int(track.getProperty(IDs::fxButton)), i == 0 ? 1 : 2);
        // The stored value is the float 0.7273f widened to double, which differs from the double
        // literal 0.7273, so the expectation needs the same cast.
        EXPECT_EQ(double(track.getProperty(IDs::volumeFader)), double(0.7273f));
    }
}

// Starts from seven built-in nodes (ids 1 to 7) and four audio tracks (ids 8 to 11) without index,
// connections or drum track. Conversion adds audio tracks 12 to 15 and drum track 16.
TEST_F(VNStudioProjectInitializerTest, APhoneProjectIsToppedUpToEightNumberedTracksAndADrumTrackOnce)
{
    project->getMainGroup().addChild(createProjectItem(project.get(), IDs::GROUP, IDs::coreName), -1, false);
    const int builtIn[] = {1, 2, 3, 5, 6, 7, 18};
    for (int i = 0; i < 7; ++i)
        addNode(builtIn[i], i + 1);
    for (int id = 8; id <= 11; ++id)
    {
        auto track = addNode(NodeKind::audioTrack, id);
        // Two properties that the conversion must remove from the old tracks.
        track.setProperty(IDs::numChannels, 2, false);
        track.setProperty(IDs::inputConnectionName, "In", false);
    }

    initializer.performConversions(*project);
    std::map<int, int> numberOfId;
    for (const auto& track : tracks())
    {
        // Keyed by id because the new tracks stand before the old ones in the tree, so child order
        // is not id order.
        numberOfId[int(track.getProperty(IDs::filterId))] = track.getProperty(IDs::audioTrackIndex);
        EXPECT_EQ(int(track.getProperty(IDs::preferredInputChannel)), int(track.getProperty(IDs::audioTrackIndex)));
        EXPECT_EQ(bool(track.getProperty(IDs::isRealTime)), int(track.getProperty(IDs::filterId)) == 15);
        EXPECT_FALSE(track.hasProperty(IDs::numChannels));
        EXPECT_FALSE(track.hasProperty(IDs::inputConnectionName));
        EXPECT_EQ(int(track.getProperty(IDs::numInputChannels)), 8);
        EXPECT_EQ(int(track.getProperty(IDs::numOutputChannels)), 6);
    }
    // The index is 15 minus the id: the newest track, 15, becomes number 0 and the oldest, 8,
    // becomes number 7.
    EXPECT_EQ(numberOfId, (std::map<int, int>{{8, 7}, {9, 6}, {10, 5}, {11, 4}, {12, 3}, {13, 2}, {14, 1}, {15, 0}}));
    // The new tracks are inserted after the first four nodes, not appended: position 4 holds id 12
    // and position 7 holds id 15.
    for (int position = 4; position < 8; ++position)
        EXPECT_EQ(int(core().getChild(position).getProperty(IDs::filterId)), 8 + position) << position;
    const auto drums = core().getChild(core().getNumChildren() - 1);
    EXPECT_EQ(int(drums.getProperty(IDs::channelType)), NodeKind::drumsTrack);
    EXPECT_EQ(int(drums.getProperty(IDs::filterId)), 16);
    EXPECT_EQ(int(drums.getProperty(IDs::outputConnection)), 7);
    // addNode wrote no connection, so this one comes from the conversion.
    EXPECT_EQ(int(core().getChild(3).getProperty(IDs::inputConnection)), 1);
    EXPECT_FALSE(project->getUndoManager()->canUndo());

    const auto converted = xml();
    // A second run must change nothing, or a project would grow or be renumbered each time it is
    // converted.
    initializer.performConversions(*project);
    EXPECT_EQ(xml(), converted);
}

TEST_F(VNStudioProjectInitializerTest, TheRealTimeTrackIsTheLastArmedOneWhenNoTrackIsMarked)
{
    const struct
    {
        // Indices of the tracks whose record button is on. With 2 and 5 armed, 5 is chosen; with
        // none armed, track 0 is.
        std::vector<int> armed;
        int markedFalse; // the one track left with an "isRealTime" of false; -1: none
        int realTime;    // -1: no track gets marked
    } cases[] = {
        {{}, -1, 0},
        {{2, 5}, -1, 5},
        {{3}, 4, -1},
    };
    for (const auto& c : cases)
    {
        project = std::make_unique<Project>(folder.getChildFile("Song/Song.daw"), ".daw");
        initializer.initialiseProject(*project);
        for (auto& track : tracks())
        {
            const int index = track.getProperty(IDs::audioTrackIndex);
            // The initializer has already marked track 0, so the mark is removed from each track
            // before the case sets its own state.
            track.removeProperty(IDs::isRealTime, false);
            track.setProperty(IDs::recButton, std::count(c.armed.begin(), c.armed.end(), index) > 0 ? 1 : 0, false);
            if (index == c.markedFalse) track.setProperty(IDs::isRealTime, false, false);
        }
        initializer.performConversions(*project);
        for (const auto& track : tracks())
        {
            const int index = track.getProperty(IDs::audioTrackIndex);
            // When a track is chosen, the others get an explicit false. A property that already
            // exists, even as false, stops the choice: in the last case track 3 is armed but stays
            // unmarked.
            EXPECT_EQ(track.hasProperty(IDs::isRealTime), c.realTime >= 0 || index == c.markedFalse) << index;
            EXPECT_EQ(bool(track.getProperty(IDs::isRealTime)), index == c.realTime) << index;
        }
    }
}

// The session is taken over only if the project already has a drum track to receive it; otherwise
// the file keeps its content and the project is not saved.
TEST_F(VNStudioProjectInitializerTest, AnOlderDrumSessionBesideTheProjectIsConvertedIntoItsDrumTrackAndSaved)
{
    const auto session = folder.getChildFile("Song/tracks.xml");
    const juce::String text = "<session><drums><drummachine><snaps/><sequence/></drummachine></drums></session>";
    for (const bool withDrumTrack : {false, true})
    {
        project = std::make_unique<Project>(folder.getChildFile("Song/Song.daw"), ".daw");
        initializer.initialiseProject(*project);
        // Position 7 is where a new project keeps its drum track.
        if (!withDrumTrack) core().getChild(7).removeFromParent(false);
        ASSERT_TRUE(session.replaceWithText(text));
        project->setChangedFlag(false);
        // With the file gone and the changed flag cleared, a project file found afterwards can
        // only come from a save made during the conversion.
        folder.getChildFile("Song/Song.daw").deleteFile();

        initializer.performConversions(*project);
        EXPECT_EQ(session.loadFileAsString().contains("drummachine"), !withDrumTrack);
        EXPECT_EQ(folder.getChildFile("Song/Song.daw").existsAsFile(), withDrumTrack);
        // The flag is required to be clear only where the conversion saves; without a drum track
        // it may have either value.
        EXPECT_FALSE(project->hasChangedSinceSaved() && withDrumTrack);
    }
}
} // namespace
