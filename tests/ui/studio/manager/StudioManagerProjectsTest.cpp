/*
 * Checks how the studio manager keeps projects on disk: a folder in Documents with an Audio
 * subfolder and a .daw document. The tests call the manager and then compare its project list and
 * state with the real directory listing, so a change that reaches just one of them is noticed.
 * Restarting the manager shows what survives in the key-value store. Saving is driven by the
 * fixture's clock and loop, without real waiting.
 */
#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "daw/Project.h"
#include "tests/ui/studio/StudioManagerFixture.h"

#include <fstream>

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

namespace
{
// Opens the file as a separate Project, so the title comes from the disk and not from the project
// held by the engine.
juce::String documentTitleIn(const fs::path& file)
{
    return QN::DAW::Project(juce::File(file.string()), ".daw").getDocumentTitle();
}

TEST_F(StudioManagerTest, ProjectsAreFoldersOfDocumentsThatAreMadeCopiedRenamedAndDeletedWithTheirFiles)
{
    ASSERT_TRUE(manager->newProject("Song"));
    EXPECT_EQ(listing(documents()), (Names{"Song", "Song/Audio", "Song/Song.daw"}));
    EXPECT_TRUE(manager->isProjectLoaded());
    EXPECT_EQ(manager->state().projectName, "Song");
    EXPECT_EQ(manager->state().workingDirectory, (documents() / "Song").string());
    EXPECT_EQ(store->stringForKey(StudioManager::lastRecorderDocumentKey), "Song");

    ASSERT_TRUE(manager->newProject("beta"));
    ASSERT_TRUE(manager->newProject("Alpha"));
    // The order ignores case: a plain byte comparison would put "beta" after "Song".
    EXPECT_EQ(manager->getProjectsNames(), (Names{"Alpha", "beta", "Song"}));

    ASSERT_TRUE(manager->duplicateProject(manager->indexOfProjectNamed("Song")));
    EXPECT_EQ(manager->getProjectsNames(), (Names{"Alpha", "beta", "Song", "Song Copy"}));
    // Duplicating does not load the copy; the project made last stays current.
    EXPECT_EQ(manager->state().projectName, "Alpha");
    EXPECT_TRUE(fs::is_directory(documents() / "Song Copy" / "Audio"));
    // The document is copied as it is, so the title inside it is still that of the source. Only
    // the file and folder names change, and the rename below keeps the title too.
    EXPECT_EQ(documentTitleIn(documents() / "Song Copy" / "Song Copy.daw"), "Song");
    // Its copy's folder is taken now.
    EXPECT_FALSE(manager->duplicateProject(manager->indexOfProjectNamed("Song")));
    EXPECT_EQ(manager->getProjectsNames().size(), 4u);

    ASSERT_TRUE(manager->renameProject(manager->indexOfProjectNamed("Song Copy"), "Take"));
    EXPECT_EQ(manager->getProjectsNames(), (Names{"Alpha", "beta", "Song", "Take"}));
    EXPECT_FALSE(fs::exists(documents() / "Song Copy"));
    // Renaming makes the renamed project the current one, although Alpha was loaded before.
    EXPECT_EQ(manager->state().projectName, "Take");
    EXPECT_EQ(manager->state().workingDirectory, (documents() / "Take").string());
    EXPECT_EQ(documentTitleIn(documents() / "Take" / "Take.daw"), "Song");

    // The folder of that name is there already: nothing moves, and no project stays loaded.
    EXPECT_FALSE(manager->renameCurrentProject("Take"));
    EXPECT_FALSE(manager->isProjectLoaded());
    EXPECT_EQ(manager->state().projectName, "");
    EXPECT_TRUE(fs::exists(documents() / "Take" / "Take.daw"));

    ASSERT_TRUE(manager->loadProject(manager->indexOfProjectNamed("Alpha")));
    // Deleting the loaded project has to unload it as well, or the state would point to a folder
    // that is gone.
    manager->deleteProject(manager->indexOfProjectNamed("Alpha"));
    EXPECT_FALSE(manager->isProjectLoaded());
    EXPECT_FALSE(fs::exists(documents() / "Alpha"));
    EXPECT_EQ(manager->getProjectsNames(), (Names{"beta", "Song", "Take"}));

    // Positions outside the list name no project.
    for (const int32_t outside : {-1, 3})
    {
        EXPECT_FALSE(manager->loadProject(outside));
        EXPECT_FALSE(manager->renameProject(outside, "X"));
        EXPECT_FALSE(manager->duplicateProject(outside));
        manager->deleteProject(outside);
        EXPECT_EQ(manager->getProjectWorkingDirectory(outside), "");
    }
    // Three projects with a folder, an Audio folder and a document each make 9 entries, so none of
    // the calls above created or removed anything.
    EXPECT_EQ(listing(documents()).size(), 9u);
}

// The highest number found, plus one, gives the next name. The number is the first one anywhere in
// a name containing "Untitled", so "Take 5 Untitled 2" counts as 5 and leads to 6. Leading zeros
// are dropped (007 gives 8), and a number of twenty nines, too large for 64 bits, is ignored,
// which leaves 4 and gives 5.
TEST_F(StudioManagerTest, TheNextNewNameCountsOnFromTheFirstNumberOfEveryUntitledName)
{
    const struct
    {
        Names names;
        const char* next;
    } cases[] = {
        {{}, "Untitled 1"},
        {{"Untitled 2", "Untitled 10", "Song"}, "Untitled 11"},
        {{"Take 5 Untitled 2"}, "Untitled 6"},
        {{"Untitled", "Untitled x3", "Untitled 007"}, "Untitled 8"},
        {{"Untitled 99999999999999999999", "Untitled 4"}, "Untitled 5"},
    };
    for (const auto& c : cases)
    {
        // Each name a project file of a folder of its own.
        fs::remove_all(documents());
        fs::create_directories(documents());
        for (size_t k = 0; k < c.names.size(); ++k)
        {
            // The folders are just numbered, as a project's name in the list comes from its
            // document file and not from its folder.
            fs::create_directories(documents() / std::to_string(k));
            std::ofstream(documents() / std::to_string(k) / (c.names[k] + ".daw"));
        }
        // The files were written behind the manager's back, so it has to scan the folder again.
        manager->updateProjectsList();
        ASSERT_EQ(manager->getProjectsNames().size(), c.names.size());
        EXPECT_EQ(manager->newProjectName(), c.next) << ::testing::PrintToString(c.names);
    }
}

TEST_F(StudioManagerTest, ATakenFolderGetsANumberAndCharactersNoFileNameTakesAreLeftOut)
{
    ASSERT_TRUE(manager->newProject("Song"));
    ASSERT_TRUE(manager->newProject("Song"));
    EXPECT_TRUE(fs::exists(documents() / "Song(2)" / "Song.daw"));
    // The number goes to the folder alone. Both documents are called Song.daw, so the list holds
    // the same name twice and a lookup by name cannot tell them apart.
    EXPECT_EQ(manager->getProjectsNames(), (Names{"Song", "Song"}));
    EXPECT_EQ(manager->state().workingDirectory, manager->getProjectWorkingDirectory(0));

    // Closed first so that the last check speaks about the next newProject call and not about
    // Song.
    manager->closeProject();
    ASSERT_TRUE(manager->newProject("Demo: take 2?"));
    // The folder keeps ":" and "?", while the document's name loses them.
    EXPECT_TRUE(fs::exists(documents() / "Demo: take 2?" / "Demo take 2.daw"));
    EXPECT_EQ(manager->indexOfProjectNamed("Demo take 2"), 0);
    EXPECT_FALSE(manager->isProjectLoaded());
}

TEST_F(StudioManagerTest, NoProjectNameMakesAPathOutsideDocuments)
{
    ASSERT_TRUE(manager->newProject("Keep"));
    // Covers the empty name, the two dot names, both kinds of separator, an absolute path, an
    // embedded null character and 300 characters, more than the 255 that common file systems
    // allow. The explicit length 3 keeps the null inside the string.
    for (const std::string& name : {std::string(), std::string("."), std::string(".."), std::string("../Outside"),
                                    std::string("a/b"), std::string("/tmp/abs"), std::string("a\\b"),
                                    std::string("a\0b", 3), std::string(300, 'x')})
    {
        EXPECT_FALSE(manager->newProject(name)) << name;
        // The name is refused before the loaded project is touched, unlike a rename to a taken
        // folder, which leaves no project loaded.
        EXPECT_FALSE(manager->renameProject(manager->indexOfProjectNamed("Keep"), name)) << name;
        EXPECT_EQ(manager->state().projectName, "Keep") << name;
    }
    // Nothing of it is left for the project file's name.
    EXPECT_FALSE(manager->newProject("?"));
    // A name that a path would read as a home folder is a plain folder name here.
    ASSERT_TRUE(manager->newProject("~root"));
    EXPECT_EQ(listing(root / "home"),
              (Names{"data", "data/Documents", "data/Documents/Keep", "data/Documents/Keep/Audio",
                     "data/Documents/Keep/Keep.daw", "data/Documents/~root", "data/Documents/~root/Audio",
                     "data/Documents/~root/~root.daw"}));
}

TEST_F(StudioManagerTest, TheLastProjectLoadsAtStartAndAMissingOneGivesANewProject)
{
    manager->loadLastProjectOrCreateNew();
    EXPECT_EQ(listing(documents()), (Names{"Untitled 1", "Untitled 1/Audio", "Untitled 1/Untitled 1.daw"}));
    EXPECT_EQ(manager->state().projectName, "Untitled 1");

    ASSERT_TRUE(manager->newProject("Song"));
    ASSERT_TRUE(manager->newProject("Other"));
    // Creating Other made it the last project, so the key is set back to Song to show that the
    // start follows the store.
    store->set(StudioManager::lastRecorderDocumentKey, std::string("Song"));
    restart().loadLastProjectOrCreateNew();
    EXPECT_EQ(manager->state().projectName, "Song");
    EXPECT_EQ(manager->getProjectsNames().size(), 3u);

    ASSERT_TRUE(manager->loadProject(manager->indexOfProjectNamed("Other")));
    fs::remove(documents() / "Song" / "Song.daw");
    EXPECT_FALSE(manager->loadProject(manager->indexOfProjectNamed("Song")));
    // A failed load keeps the project that was loaded before.
    EXPECT_EQ(manager->state().projectName, "Other");

    store->set(StudioManager::lastRecorderDocumentKey, std::string("Song"));
    restart().loadLastProjectOrCreateNew();
    // The stored name no longer leads to a document, so a new project is made; Untitled 1 still
    // exists, hence number 2.
    EXPECT_EQ(manager->state().projectName, "Untitled 2");
}

TEST_F(StudioManagerTest, TheLoadedProjectIsSavedEveryFiveSecondsUnlessNoneIsLoaded)
{
    ASSERT_TRUE(manager->newProject("Song"));
    const auto file = documents() / "Song" / "Song.daw";
    auto* project = QN::DAW::Engine::getInstance()->getProject();
    ASSERT_NE(project, nullptr);
    project->getMainGroup().findItemByName("Playlist").setProperty(QN::DAW::IDs::playlistBpm, 99, false);

    // 4900 ms is just short of the interval, so the file still holds the 120 it was created with.
    // The next 100 ms complete the five seconds and bring the 99 to disk.
    now += std::chrono::milliseconds(4900);
    loop.runDue();
    EXPECT_EQ(int(QN::DAW::Project(juce::File(file.string()), ".daw")
                      .getMainGroup().findItemByName("Playlist").getProperty(QN::DAW::IDs::playlistBpm)), 120);
    now += std::chrono::milliseconds(100);
    loop.runDue();
    EXPECT_EQ(int(QN::DAW::Project(juce::File(file.string()), ".daw")
                      .getMainGroup().findItemByName("Playlist").getProperty(QN::DAW::IDs::playlistBpm)), 99);

    manager->closeProject();
    // With the file removed, a save that still ran after closing would create it again and be
    // seen.
    fs::remove(file);
    now += std::chrono::seconds(5);
    loop.runDue();
    EXPECT_FALSE(fs::exists(file));
}
} // namespace
