// What the render command writes: an output it could not replace is refused
// before anything is rendered, a failed render keeps the old output, and the
// counts of clipped and replaced samples are reported.
#include "cli/AudioOutput.h"
#include "tests/cli/CommandRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;
using clitest::ChildRun;
using clitest::contents;
using clitest::RenderFiles;
using clitest::runInChild;

TEST_F(RenderFiles, AnOutputThatCannotBeReplacedIsRefusedBeforeRendering)
{
    fs::create_directory(folder / "folder.wav");
    fs::create_symlink("/dev/null", folder / "null.wav");
    // A folder no one but root may write in, with a file any user may write.
    fs::create_directory(folder / "closed");
    clitest::writeText(folder / "closed" / "open.wav", "old");
    // Replacing a file by renaming needs write permission on its folder, not on the file, so
    // closed/open.wav must be refused although anyone may write to it.
    fs::permissions(folder / "closed" / "open.wav", fs::perms::all);
    fs::permissions(folder / "closed", fs::perms::all & ~fs::perms::owner_write & ~fs::perms::group_write &
                                           ~fs::perms::others_write);
    // A folder all may write in, but where only owners replace their files.
    fs::create_directory(folder / "shared");
    // With the sticky bit set, a file may be renamed over or removed by its owner, the folder's
    // owner or root, whatever the file's own permissions say.
    fs::permissions(folder / "shared", fs::perms::all | fs::perms::sticky_bit);
    clitest::writeText(folder / "shared" / "mine.wav", "old");
    fs::permissions(folder / "shared" / "mine.wav", fs::perms::all);
    // Opens the scratch folder itself, so that an unprivileged child is stopped by the inner
    // folders and not already here.
    fs::permissions(folder, fs::perms::all);
    struct Case
    {
        const char* out;
        const char* reason;
        // Root is not held back by permission bits, so these cases need a child that has given up
        // its rights.
        bool unprivileged;
    };
    std::vector<Case> cases{{"missing/out.wav", "No such file or directory", false},
                            {"folder.wav", "it is a folder", false},
                            {"null.wav", "not a regular file", false},
                            {"out.xyz", "unknown audio file extension", false},
                            {"closed/new.wav", "Permission denied", true},
                            {"closed/open.wav", "Permission denied", true}};
    // Another user's file takes a child that can become another user.
    if (::geteuid() == 0) cases.push_back({"shared/mine.wav", "belongs to another user", true});
    for (const Case& c : cases)
    {
        // The other cases get a set-up that does nothing and reports success.
        const auto setup = c.unprivileged ? clitest::asUnprivilegedUser : [] { return true; };
        const ChildRun run = runInChild("render", {"--empty", input, c.out}, setup);
        // Code 125 stands for a child whose set-up failed; the rest of the test is then skipped,
        // not failed.
        if (run.code == 125) GTEST_SKIP() << "cannot run a child as an unprivileged user";
        clitest::expectOneLineError(run, c.reason, c.out);
        // The rig line belongs to the render itself, so its absence shows that the output was
        // checked first.
        EXPECT_FALSE(run.says("rig:")) << c.out << ": the render ran before the output was checked";
    }
    EXPECT_TRUE(contents(folder / "closed" / "open.wav") == "old");
    EXPECT_TRUE(contents(folder / "shared" / "mine.wav") == "old");
    EXPECT_TRUE(hiddenNames().empty());
}

TEST_F(RenderFiles, AFailedRenderLeavesTheOldOutput)
{
    // A long input for an output that may not grow past 64 kB.
    clitest::writeFloatWav((folder / "long.wav").string(), std::vector<float>(48000, 0.25f));
    clitest::writeText(output, "old output");
    // 48000 frames on two channels of 4-byte floats take 384000 bytes, far over the 65536 allowed,
    // so the write fails partway.
    const ChildRun run = runInChild("render", {"--empty", "long.wav", output},
                                    []
                                    {
                                        // By default this signal kills a process that writes past
                                        // its limit. Ignored, it lets the write fail with an error
                                        // the command can report. The limit is set in the child,
                                        // so the test process keeps its own.
                                        std::signal(SIGXFSZ, SIG_IGN);
                                        const rlimit limit{64 * 1024, 64 * 1024};
                                        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
                                    });
    clitest::expectOneLineError(run, "cannot write", "a render that outgrows the file size limit");
    EXPECT_TRUE(contents(output) == "old output");
    EXPECT_TRUE(hiddenNames().empty());

    // A render that stops before the end (its input fails) drops what it wrote.
    std::string error;
    {
        // The scope ends without the output being completed, so its destruction has to discard the
        // 256 frames and leave the old file in place.
        const auto partial = cli::AudioOutput::open(output, 48000.0, 256, error);
        ASSERT_TRUE(partial) << error;
        const std::vector<float> block(256, 0.5f);
        ASSERT_TRUE(partial->write(block.data(), block.data(), 256));
    }
    EXPECT_TRUE(contents(output) == "old output");
    EXPECT_TRUE(hiddenNames().empty());
}

TEST_F(RenderFiles, AnOutputGetsThePermissionsOfTheFileItReplacesOrOfANewFile)
{
    // Mode 0640 differs from what a new file commonly gets, so keeping it cannot pass by chance.
    const auto kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    clitest::writeText(output, "old output");
    fs::permissions(output, kept);
    // A file the test creates itself shows what the current umask leaves, so the expected
    // permissions of a new output need not be written down.
    clitest::writeText(folder / "plain.txt", "any new file");
    for (const auto& [out, permissions] :
         {std::pair{output, kept},
          {(folder / "new.wav").string(), fs::status(folder / "plain.txt").permissions()}})
    {
        // Run in the test process and not in a child, so the command works under the same umask as
        // plain.txt.
        ASSERT_EQ(clitest::runCommand("render", {"--empty", input, out}), 0);
        double rate = 0.0;
        EXPECT_EQ(clitest::readAll(out, rate).size(), 2u) << out;
        EXPECT_EQ(fs::status(out).permissions(), permissions) << out;
    }
    EXPECT_TRUE(hiddenNames().empty());
}

TEST_F(RenderFiles, TheRenderCountsClippedAndReplacedSamples)
{
    const float inf = std::numeric_limits<float>::infinity();
    // 2.0 and -1.5 lie beyond full scale and play on both channels, which makes 4 clipped output
    // samples; 1.0 and -1.0 are exactly full scale and do not count. The nan and the two
    // infinities are the 3 replaced samples, counted once each in the one-channel input.
    const std::vector<float> samples{0.5f, 2.0f, std::nanf(""), -1.5f, inf, 1.0f, -inf, -1.0f};
    clitest::writeFloatWav(input, samples);
    struct Case
    {
        const char* out;
        const char* clipped;
    };
    // FLAC and AIFF are expected to clip the loud samples, while the float WAV keeps them and just
    // reports their number.
    for (const Case c :
         {Case{"out.flac", "clipped: 4 output samples beyond full scale\n"},
          Case{"out.aiff", "clipped: 4 output samples beyond full scale\n"},
          Case{"out.wav", "clipped: none (4 output samples beyond full scale kept by the float format)\n"}})
    {
        const ChildRun run = runInChild("render", {"--empty", input, c.out});
        ASSERT_EQ(run.code, 0) << c.out << "\n" << run.output;
        EXPECT_TRUE(run.says(c.clipped)) << c.out << ": expected '" << c.clipped << "' in\n" << run.output;
        EXPECT_TRUE(run.says("replaced 3 non-finite input samples with silence\n")) << run.output;
        double rate = 0.0;
        const auto channels = clitest::readAll((folder / c.out).string(), rate);
        ASSERT_EQ(channels.size(), 2u) << c.out;
        // The places of nan, infinity and minus infinity in the input, which must come out as
        // zero.
        for (const size_t i : {2u, 4u, 6u})
            EXPECT_EQ(channels[0][i], 0.0f) << c.out << " sample " << i;
    }
    // out.wav from the last case already has silence in those places, so a second render finds
    // nothing to replace and must not mention it.
    const ChildRun clean = runInChild("render", {"--empty", "out.wav", "again.wav"});
    EXPECT_FALSE(clean.says("replaced")) << clean.output;
}
