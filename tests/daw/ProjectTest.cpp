/*
 * Checks a project's life on disk and in memory: building, saving, loading, repairing, undoing and
 * looking up items. A Project constructed on an existing file loads it at once and collects what
 * it found wrong in getLoadProblems, while loadDocument reports failure through its result. Most
 * tests fill an empty project with buildNewProject, and MIDI clips also need resolveMidiSequences
 * after loading. Items are handles onto a shared tree, so a change made through one is seen
 * through the others.
 */
#include "daw/DawIdentifiers.h"
#include "daw/MidiFiles.h"
#include "daw/NewProject.h"
#include "daw/Project.h"
#include "daw/WriteIfChanged.h"
#include "tests/daw/DawTestSupport.h"

#include <sys/stat.h>

using namespace QN::DAW;

namespace
{
class ProjectTest : public DawTest
{
protected:
    // The "Song" folder does not exist at the start, so the first save has to create it.
    juce::File projectFile() const { return folder.getChildFile("Song").getChildFile("Song.daw"); }

    // A file of `text` loaded into a project, with what the load found.
    std::unique_ptr<Project> loadText(const juce::String& text)
    {
        const auto file = folder.getChildFile("Given.daw");
        // EXPECT is used because ASSERT returns without a value, which a function with a result
        // does not allow. A second call overwrites the same file, but the first project already
        // has its tree in memory.
        EXPECT_TRUE(file.replaceWithText(text));
        return std::make_unique<Project>(file, ".daw");
    }

    static juce::String xmlOf(Project& project)
    {
        return project.getRootTree().createXml()->toString();
    }
};

TEST_F(ProjectTest, ANewProjectSavesAndReloadsEqualWithEveryValueAsText)
{
    Project project(projectFile(), ".daw");
    buildNewProject(project);
    project.setName("Song");
    ASSERT_TRUE(project.saveDocument(projectFile()).wasOk());

    Project loaded(projectFile(), ".daw");
    EXPECT_TRUE(loaded.getLoadProblems().isEmpty()) << loaded.getLoadProblems().joinIntoString("\n");
    EXPECT_FALSE(loaded.hasChangedSinceSaved());
    EXPECT_EQ(loaded.getDocumentTitle(), "Song");
    // Comparing the XML also checks the order of children and attributes.
    EXPECT_EQ(xmlOf(loaded), xmlOf(project));
    EXPECT_TRUE(loaded.getRootTree().isEquivalentTo(project.getRootTree()));
    const auto playlist = loaded.getMainGroup().findItemByName("Playlist");
    // Attributes read from XML stay strings, so code that uses a loaded project has to convert
    // them and cannot rely on a number type.
    EXPECT_EQ(playlist.getProperty(IDs::projectLength).toString(), "3600");
    EXPECT_TRUE(playlist.getProperty(IDs::projectLength).isString());
    const auto core = loaded.getMainGroup().findItemByName("Core");
    EXPECT_EQ(core.getChild(8).getProperty(IDs::recButton).toString(), "1");
    // The float is stored with enough digits to come back exactly: the value compared is 0.7273f
    // widened to double, not 0.7273.
    EXPECT_EQ(double(core.getChild(8).getProperty(IDs::volumeFader)), double(0.7273f));
    EXPECT_EQ(loaded.getMainGroup().getChild(0).getProperty(IDs::name).toString(), "Playlist");
    EXPECT_EQ(loaded.getMainGroup().getChild(1).getProperty(IDs::name).toString(), "Core");
}

TEST_F(ProjectTest, SavingWithoutAChangeLeavesTheFileAloneAndAChangeOfOneDigitIsWritten)
{
    Project project(projectFile(), ".daw");
    buildNewProject(project);
    ASSERT_TRUE(project.saveDocument(projectFile()).wasOk());
    // The inode tells whether the file was replaced. A save that put a new file in its place would
    // change it even if the content were the same.
    struct stat before{};
    ASSERT_EQ(stat(projectFile().getFullPathName().toRawUTF8(), &before), 0);
    ASSERT_TRUE(project.saveDocument(projectFile()).wasOk());
    struct stat after{};
    ASSERT_EQ(stat(projectFile().getFullPathName().toRawUTF8(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "an unchanged save replaced the file";

    // 3600 becomes 3700, so the size stays the same. A save that compared only sizes would take
    // this for no change and lose the edit.
    const auto size = projectFile().getSize();
    project.getMainGroup().findItemByName("Playlist").setProperty(IDs::projectLength, 3700, false);
    ASSERT_TRUE(project.saveDocument(projectFile()).wasOk());
    EXPECT_EQ(projectFile().getSize(), size);
    EXPECT_TRUE(projectFile().loadFileAsString().contains("projectLength=\"3700\""));
}

TEST_F(ProjectTest, AFailedSaveKeepsTheOldFileAndTheDocumentsFile)
{
    Project project(projectFile(), ".daw");
    buildNewProject(project);
    ASSERT_TRUE(project.saveDocument(projectFile()).wasOk());
    const auto saved = projectFile().loadFileAsString();
    // A folder where the file should be cannot be replaced by it.
    const auto blocked = folder.getChildFile("Blocked.daw");
    // The folder is given content, so it cannot simply be removed as an empty one to make room for
    // the file.
    ASSERT_TRUE(blocked.getChildFile("inside").createDirectory());
    // Gives the document a known file, so the check below can tell that the failed save did not
    // move it to the blocked path.
    project.setFile(projectFile());
    const auto result = project.saveDocument(blocked);
    EXPECT_TRUE(result.failed());
    EXPECT_EQ(result.getErrorMessage(), "Couldn't write to the target file!");
    EXPECT_EQ(project.getFile(), projectFile());
    EXPECT_EQ(projectFile().loadFileAsString(), saved);
}

TEST_F(ProjectTest, FilesThatAreNoProjectFailToLoadAndKeepTheTree)
{
    // The cases are a wrong root element, a file cut off in the middle, plain text, broken markup,
    // a document type with an entity, and an empty file. They all give the same message.
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<GROUP name=\"Core\"/>", "Not a valid DAW project!"},
        {"<?xml version=\"1.0\"?>\n<DAWPROJECT name=\"x\"><MAINGROUP", "Not a valid DAW project!"},
        {"not xml at all", "Not a valid DAW project!"},
        // JUCE's own parser never returns from this one.
        {"<DAWPROJECT>\n  <MAINGROUP>\n    <GROUd=\"2\" p=\"360<?xml version=\"1.0d encoding=0\" b=\"U\"?>\n\n\"<D12",
         "Not a valid DAW project!"},
        {"<!DOCTYPE DAWPROJECT [<!ENTITY a \"aaaa\">]><DAWPROJECT name=\"&a;\"/>", "Not a valid DAW project!"},
        {"", "Not a valid DAW project!"},
    };
    for (const auto& c : cases)
    {
        // Each case starts from a full project, so a load that cleared or partly replaced the tree
        // before failing would show in the XML.
        Project project(folder.getChildFile("none.daw"), ".daw");
        buildNewProject(project);
        const auto before = xmlOf(project);
        const auto file = folder.getChildFile("Bad.daw");
        ASSERT_TRUE(file.replaceWithText(c.text));
        const auto result = project.loadDocument(file);
        EXPECT_TRUE(result.failed()) << c.text;
        EXPECT_EQ(result.getErrorMessage(), c.error) << c.text;
        EXPECT_EQ(xmlOf(project), before) << c.text;
    }
}

TEST_F(ProjectTest, AnOpenedFileGetsItsMissingStructure)
{
    const auto project = loadText("<DAWPROJECT><GROUP name=\"Playlist\"/><GROUP name=\"Core\">"
                                  "<PROCESSOR filterId=\"1\"/></GROUP></DAWPROJECT>");
    const auto& root = project->getRootTree();
    EXPECT_TRUE(root.hasProperty(IDs::id));
    // The missing main group is put in as the first child, before the two groups the file already
    // had.
    ASSERT_TRUE(root.getChild(0).hasType(IDs::MAINGROUP));
    EXPECT_TRUE(root.getChild(0).hasProperty(IDs::id));
    EXPECT_EQ(project->getDocumentTitle(), "DAW Project");
    // Adding ids and the main group while loading does not count as an edit, so a project just
    // opened does not ask to be saved.
    EXPECT_FALSE(project->hasChangedSinceSaved());
    // The groups lie beside the main group, not in it: lookups from it find nothing, and the load says so.
    EXPECT_FALSE(project->getMainGroup().findItemByName("Core").isValid());
    // One problem for each of the two groups that could not be found in the main group, Playlist
    // and Core.
    EXPECT_EQ(project->getLoadProblems().size(), 2);

    const auto nested = loadText("<DAWPROJECT><MAINGROUP><GROUP name=\"Core\"><PROCESSOR filterId=\"1\">"
                                 "<AUDIOCLIP clipId=\"3\"/></PROCESSOR></GROUP></MAINGROUP></DAWPROJECT>");
    const auto core = nested->getMainGroup().findItemByName("Core");
    ASSERT_TRUE(core.isValid());
    EXPECT_TRUE(core.hasProperty(IDs::id));
    EXPECT_TRUE(core.getChild(0).hasProperty(IDs::id)) << "graph nodes get ids";
    EXPECT_FALSE(core.getChild(0).getChild(0).hasProperty(IDs::id)) << "clips below a node are not visited";
}

TEST_F(ProjectTest, HostileFilesLoadWhatTheyCanAndReportTheRest)
{
    const auto project = loadText(
        "<DAWPROJECT><MAINGROUP><GROUP name=\"Playlist\" projectLength=\"1e300\"/><GROUP name=\"Core\">"
        "<PROCESSOR filterId=\"9\"><MIDICLIP clipId=\"1\" midiFileName=\"../../outside.mid\"/>"
        "<AUDIOCLIP clipId=\"2\" audioFile=\"/etc/passwd\"/><AUDIOCLIP clipId=\"4\" audioFile=\"take.wav\"/>"
        "</PROCESSOR></GROUP></MAINGROUP></DAWPROJECT>");
    const auto problems = project->getLoadProblems();
    // The problems come in file order: the project length out of range, then the two paths that
    // lead out of the project. "take.wav" is a plain name and raises none, even though no such
    // file exists.
    ASSERT_EQ(problems.size(), 3) << problems.joinIntoString("\n");
    EXPECT_TRUE(problems[0].startsWith("projectLength"));
    EXPECT_TRUE(problems[1].contains("../../outside.mid"));
    EXPECT_TRUE(problems[2].contains("/etc/passwd"));

    // A MIDI file outside the project's folder is never read.
    ASSERT_TRUE(MIDI::writeTempoMidiFile(folder.getParentDirectory().getChildFile("outside.mid"), 960, 100.0));
    // The file now exists at the place the clip points to, so an empty property shows that it was
    // refused and not merely absent.
    project->resolveMidiSequences();
    const auto clip = project->getMainGroup().findItemByName("Core").getChild(0).getChild(0);
    EXPECT_TRUE(clip.getProperty(IDs::midiSequence).isVoid());
    // It lies outside the test's own folder, so it is deleted here.
    folder.getParentDirectory().getChildFile("outside.mid").deleteFile();

    // Handling nested elements by recursion would need 100000 levels of stack here. The load has
    // to give up with a problem instead, which the constructor can report only through the list.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<GROUP>";
    const auto nested = loadText("<DAWPROJECT><MAINGROUP>" + juce::String(deep) + "</MAINGROUP></DAWPROJECT>");
    EXPECT_EQ(nested->getLoadProblems()[0], "Not a valid DAW project!");
}

TEST_F(ProjectTest, MidiClipsAreSavedAsFilesOfTheMidiFolderAndResolvedOnLoad)
{
    Project project(projectFile(), ".daw");
    buildNewProject(project);
    auto drums = project.getMainGroup().findItemByName("Core").getChild(7);
    auto clip = createProjectItem(&project, IDs::MIDICLIP, "MidiClip");
    // The reference-counted pointer shares the sequence with the clip's property, so it stays
    // valid for both.
    MIDI::RefMidiMessageSequence::Ptr notes = new MIDI::RefMidiMessageSequence();
    notes->addEvent(juce::MidiMessage::noteOn(10, 36, 0.8f), 0.5);
    notes->addEvent(juce::MidiMessage::noteOff(10, 36), 0.75);
    ASSERT_TRUE(setupMidiClipFromSequence(clip, notes.get(), 4.0));
    // The clip starts at beat 4 and its last event is at 0.75, so it ends at 4.75.
    EXPECT_EQ(double(clip.getProperty(IDs::playEndBeat)), 4.75);
    drums.addChild(clip, -1, false);
    ASSERT_TRUE(project.saveDocument(projectFile()).wasOk());
    // Only the name of the MIDI file goes into the XML. The sequence itself is an object in memory
    // and is written to the MIDI folder.
    EXPECT_FALSE(projectFile().loadFileAsString().contains("midiSequence"));
    // Saving put the file name on the item in the tree, and clip still refers to that item, so it
    // can be read here.
    const auto name = clip.getProperty(IDs::midiFileName).toString();
    ASSERT_TRUE(name.endsWith(".mid"));
    ASSERT_TRUE(project.getMidiFolder().getChildFile(name).existsAsFile());

    Project loaded(projectFile(), ".daw");
    // Turns the stored file names back into sequences, which the clips hold as property objects.
    loaded.resolveMidiSequences();
    const auto read = loaded.getMainGroup().findItemByName("Core").getChild(7).getChild(0);
    // If the property were empty, getObject would give null and the cast would too, so the next
    // check catches both a missing and a wrong object.
    const auto* sequence = dynamic_cast<MIDI::RefMidiMessageSequence*>(read.getProperty(IDs::midiSequence).getObject());
    ASSERT_NE(sequence, nullptr);
    int notesOn = 0;
    for (const auto* event : *sequence)
        if (event->message.isNoteOn())
        {
            ++notesOn;
            // Times are rounded to ticks when written. With no tempo in the clip a quarter is one
            // second, so one tick is 1/960 s.
            EXPECT_NEAR(event->message.getTimeStamp(), 0.5, 1.0 / 960.0);
        }
    EXPECT_EQ(notesOn, 1);
}

TEST_F(ProjectTest, ClipIdsCountOnFromTheStoredLastId)
{
    Project project(projectFile(), ".daw");
    buildNewProject(project);
    EXPECT_EQ(project.getNextClipId(), 1);
    EXPECT_EQ(project.getNextClipId(), 2);
    EXPECT_EQ(project.getNextClipId(), 3);
    // Each call stores the id it hands out on the playlist, so the counter is saved with the
    // project and ids are not used again after loading.
    EXPECT_EQ(int(project.getMainGroup().findItemByName("Playlist").getProperty(IDs::lastClipId)), 3);

    const auto loaded = loadText("<DAWPROJECT><MAINGROUP name=\"x\"><GROUP name=\"Playlist\" lastClipId=\"41\"/>"
                                 "<GROUP name=\"Core\"/></MAINGROUP></DAWPROJECT>");
    // The stored value is the last id used, not the next one, so 41 gives 42.
    EXPECT_EQ(loaded->getNextClipId(), 42);
}

TEST_F(ProjectTest, ItemsFindByNameFromTheLastChildAndTheMainGroupIsItsOwnParent)
{
    Project project(projectFile(), ".daw");
    buildNewProject(project);
    auto main = project.getMainGroup();
    // Walking up from the main group stays there and does not reach the root above it.
    EXPECT_EQ(main.getParent().getValueTree(), main.getValueTree());
    auto core = main.findItemByName("Core");
    // Every graph node is named "Channel"; the search takes the last and does not look inside nodes.
    EXPECT_EQ(main.findItemByName("Channel").getValueTree(), core.getChild(core.getNumChildren() - 1).getValueTree());
    auto track = core.getChild(8);
    auto clip = createProjectItem(&project, IDs::AUDIOCLIP, "Inner");
    track.addChild(clip, -1, false);
    // A node does not find its own clip either, so clips have to be reached by index.
    EXPECT_FALSE(track.findItemByName("Inner").isValid());
    EXPECT_FALSE(main.findItemByName("Inner").isValid());

    const auto copy = copyProjectItem(track);
    // The copy keeps the id, so two items can carry the same one. They are still separate trees,
    // as the next check shows by comparing identity and not content.
    EXPECT_EQ(copy.getProperty(IDs::id).toString(), track.getProperty(IDs::id).toString());
    EXPECT_NE(copy.getValueTree(), track.getValueTree());
    // The ids are random, so one draw could miss a value that comes out shorter. Fifty make that
    // more likely to show.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(makeRandomId().length(), 7);
}

TEST_F(ProjectTest, UndoableChangesGoThroughTheUndoManager)
{
    Project project(projectFile(), ".daw");
    buildNewProject(project);
    auto playlist = project.getMainGroup().findItemByName("Playlist");
    // Undo works on whole transactions, so the change below must start its own or it would be
    // undone together with earlier ones.
    project.beginTransaction("Tempo");
    playlist.setProperty(IDs::playlistBpm, 90.0, true);
    playlist.setProperty(IDs::loopStart, 4.0, false);
    EXPECT_TRUE(project.hasChangedSinceSaved());
    ASSERT_TRUE(project.getUndoManager()->undo());
    EXPECT_EQ(int(playlist.getProperty(IDs::playlistBpm)), 120);
    // loopStart was set without undo, so undoing the tempo leaves it at 4.
    EXPECT_EQ(double(playlist.getProperty(IDs::loopStart)), 4.0);

    // Renaming is undoable on the root; the title (the main group's name) is set directly.
    project.beginTransaction("Rename");
    project.setName("Take Two");
    EXPECT_EQ(project.getDocumentTitle(), "Take Two");
    ASSERT_TRUE(project.getUndoManager()->undo());
    EXPECT_EQ(project.getRootTree()[IDs::name].toString(), "DAW Project");
    // The name is stored twice, and undo brings back only the one on the root, so the two differ
    // afterwards.
    EXPECT_EQ(project.getDocumentTitle(), "Take Two");
}

TEST_F(ProjectTest, WriteIfChangedSkipsEqualContentAndMakesMissingFolders)
{
    const auto file = folder.getChildFile("a").getChildFile("b").getChildFile("data.bin");
    const char first[] = "0123456789";
    ASSERT_TRUE(writeIfChanged(file, first, 10));
    EXPECT_EQ(file.loadFileAsString(), "0123456789");
    const auto modified = file.getLastModificationTime();
    // Without the pause a rewrite could get the same time stamp and pass for no write.
    juce::Thread::sleep(20);
    ASSERT_TRUE(writeIfChanged(file, first, 10));
    EXPECT_EQ(file.getLastModificationTime(), modified);
    // Only the last byte differs and the length is the same, so the content has to be compared up
    // to its end.
    ASSERT_TRUE(writeIfChanged(file, "0123456780", 10));
    EXPECT_EQ(file.loadFileAsString(), "0123456780");
    // Zero bytes are valid content: the existing file is cut to nothing and not left as it was.
    ASSERT_TRUE(writeIfChanged(file, "", 0));
    EXPECT_EQ(file.getSize(), 0);

    juce::MemoryInputStream bytes("ab", 2, false);
    // Each byte is added after multiplying the hash so far by 65599: 97 * 65599 + 98 = 6363201.
    // The order of the bytes therefore matters.
    EXPECT_EQ(hashStream(bytes), uint64_t('a') * 65599u + uint64_t('b'));
}
} // namespace
