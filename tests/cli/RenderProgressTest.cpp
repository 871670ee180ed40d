// A long render as a user at a terminal meets it: its progress on stderr, and Ctrl-C, which stops it
// and leaves nothing behind.
#include "tests/cli/CommandRun.h"
#include "tests/cli/RenderSignals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <thread>

using clitest::ChildRun;
using clitest::contents;
using clitest::RenderFiles;

namespace
{
// Runs the command in a forked child whose stderr is a terminal (or, when not `terminal`, a pipe) and
// stdout goes nowhere; what reached stderr and the exit code.
ChildRun runWithStderr(bool terminal, const std::vector<std::string>& args)
{
    std::fflush(nullptr);
    int reading = -1, writing = -1;
    if (terminal)
    {
        reading = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (reading < 0 || ::grantpt(reading) != 0 || ::unlockpt(reading) != 0) return {};
        writing = ::open(::ptsname(reading), O_RDWR | O_NOCTTY);
    }
    else
    {
        int ends[2];
        if (::pipe(ends) != 0) return {};
        reading = ends[0];
        writing = ends[1];
    }
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::close(reading);
        ::dup2(writing, 2);
        ::dup2(::open("/dev/null", O_WRONLY), 1);
        const int code = clitest::runCommand("render", args);
        std::fflush(nullptr);
        ::_exit(code);
    }
    ::close(writing);
    ChildRun run;
    char buffer[4096];
    for (ssize_t n; (n = ::read(reading, buffer, sizeof buffer)) > 0;) // a terminal ends with EIO
        run.output.append(buffer, size_t(n));
    ::close(reading);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child)
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return run;
}
} // namespace

TEST_F(RenderFiles, ARenderShowsItsProgressOnlyOnATerminal)
{
    clitest::writeSilentWav(folder / "long.wav", 480'000);
    for (const bool terminal : {true, false})
    {
        const ChildRun run = runWithStderr(terminal, {"--empty", "long.wav", output});
        EXPECT_EQ(run.code, 0) << run.output;
        EXPECT_EQ(run.says("rendering 0.2 of 10.0 s (2 %)"), terminal) << run.output;
    }
}

TEST_F(RenderFiles, CtrlCStopsARenderAndRemovesItsPartialFiles)
{
    // An hour of input: far longer than the render may take before it is stopped.
    clitest::writeSilentWav(folder / "long.wav", 3600 * 48000);
    for (const char* pass : {"--empty", "--normalize"})
    {
        SCOPED_TRACE(pass);
        clitest::writeText(output, "old output");
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0)
        {
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            ::_exit(clitest::runCommand("render", {"--empty", pass, "long.wav", output}));
        }
        ASSERT_GT(child, 0);
        // Interrupted once it writes, as a user who pressed Ctrl-C.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (hiddenNames().empty() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::kill(child, SIGINT);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 130);
        EXPECT_TRUE(contents(output) == "old output");
        EXPECT_TRUE(hiddenNames().empty()) << ::testing::PrintToString(hiddenNames());
    }
}
