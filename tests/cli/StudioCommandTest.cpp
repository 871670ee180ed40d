#include "tests/cli/CommandRun.h"
#include "tests/platform/ScopedEnvironment.h"

using clitest::runInChild;

namespace
{
struct StudioCommands : clitest::RenderFiles
{
    void SetUp() override
    {
        RenderFiles::SetUp();
        environment.set("VANTOR_HOME", (folder / "home").c_str());
    }
    std::filesystem::path documents() const { return folder / "home/data/Documents"; }
    ScopedEnvironment environment;
};
} // namespace

TEST_F(StudioCommands, NewProjectsAreListedByNameWithTheirFolders)
{
    for (const char* name : {"Song", "beta", "Alpha"})
    {
        const auto made = runInChild("studio", {"new", name});
        EXPECT_EQ(made.code, 0) << made.output;
        EXPECT_TRUE(std::filesystem::exists(documents() / name / (std::string(name) + ".daw"))) << name;
    }
    const auto list = runInChild("studio", {"list"});
    EXPECT_EQ(list.code, 0);
    EXPECT_EQ(list.output, "Alpha\t" + (documents() / "Alpha").string() + "\nbeta\t" +
                               (documents() / "beta").string() + "\nSong\t" + (documents() / "Song").string() + "\n");
}

TEST_F(StudioCommands, ANameThatWouldLeaveDocumentsIsRefused)
{
    for (const char* name : {"../Outside", "a/b", ".."})
        clitest::expectOneLineError(runInChild("studio", {"new", name}), "no project can be named", name);
    EXPECT_FALSE(std::filesystem::exists(folder / "home/data/Outside"));
    EXPECT_EQ(runInChild("studio", {"rename"}).code, 2);
}
