/*
 * Starts the receive command in a forked child, uploads a file to it over HTTP and checks what it
 * prints, stores and returns. The child's standard output runs through a pipe, so the test can
 * wait for the line with port and code before it connects. A signal then ends the child, and its
 * wait status is turned into a result. Bad arguments are tried without a child, as they return at
 * once.
 */
#include "tests/cli/CommandRun.h"
#include "tests/platform/HttpTestClient.h"
#include "tests/platform/TestFolder.h"

#include "platform/base/FileUtilities.h"
#include "tests/app/storage/transfer/UploadForm.h"

#include <csignal>
#include <poll.h>

namespace
{
// `vantor receive` in a child whose standard output the test reads line by line as it comes.
class ReceiveRun
{
public:
    explicit ReceiveRun(const std::vector<std::string>& args)
    {
        // Text still buffered at the fork would be copied into the child and flushed into the pipe
        // as if the command had printed it.
        std::fflush(nullptr);
        int ends[2];
        if (::pipe(ends) != 0) return;
        child = ::fork();
        if (child == 0)
        {
            ::dup2(ends[1], STDOUT_FILENO);
            ::close(ends[0]);
            ::close(ends[1]);
            const int code = clitest::runCommand("receive", args);
            // _exit does not flush the standard streams, so the last lines would be lost without
            // this.
            std::fflush(nullptr);
            ::_exit(code);
        }
        ::close(ends[1]);
        // With the write end closed here too, a read reports end of file once the child is gone.
        output = ends[0];
    }
    ~ReceiveRun()
    {
        // finish resets `child`, so a child already waited for is not signalled a second time.
        if (child > 0) finish(SIGKILL);
        if (output >= 0) ::close(output);
    }
    // A copy would signal the same child and close the same descriptor again.
    ReceiveRun(const ReceiveRun&) = delete;
    ReceiveRun& operator=(const ReceiveRun&) = delete;

    // The next line the command printed (without its line feed); empty after ten silent seconds.
    std::string line()
    {
        // One read may bring part of a line or several lines; what follows the first line feed
        // stays in `pending` for the next call.
        while (pending.find('\n') == std::string::npos)
        {
            pollfd fd{output, POLLIN, 0};
            char piece[4096];
            const ssize_t n = ::poll(&fd, 1, 10000) == 1 ? ::read(output, piece, sizeof piece) : -1;
            if (n <= 0) return {};
            pending.append(piece, size_t(n));
        }
        const size_t end = pending.find('\n');
        const std::string first = pending.substr(0, end);
        pending.erase(0, end + 1);
        return first;
    }
    // Signals the child and gives its exit code.
    int finish(int signal)
    {
        ::kill(child, signal);
        int status = 0;
        ::waitpid(child, &status, 0);
        child = -1;
        // A child ended by a signal gives the negated signal number, for example -9 for SIGKILL,
        // which cannot be mistaken for an exit code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

private:
    pid_t child = -1;
    int output = -1;
    std::string pending;
};
} // namespace

using ReceiveCommand = TestFolder;

TEST_F(ReceiveCommand, ServesUntilInterruptedAndSaysEachSong)
{
    // Port 0 lets the system pick a free port, so the real one has to be read from the first line.
    ReceiveRun run({"--port", "0"});
    const std::string serving = run.line();
    // "serving http://ADDRESS:PORT   code CODE (Ctrl-C ends)"
    const size_t colon = serving.find(':', serving.find("//"));
    const size_t codeAt = serving.find("code ");
    ASSERT_EQ(serving.rfind("serving http://", 0), 0u) << serving;
    ASSERT_NE(codeAt, std::string::npos) << serving;
    const auto port = uint16_t(std::atoi(serving.c_str() + colon + 1));
    const std::string code = serving.substr(codeAt + 5, 6);

    const std::string page = HttpTestClient::exchange(port, "GET / HTTP/1.1\r\n\r\n");
    EXPECT_EQ(HttpTestClient::status(page), 200);
    EXPECT_NE(page.find("function checkExt()"), std::string::npos); // the page the build wrote
    const std::string bytes = waveBytes(70000);
    EXPECT_EQ(
        HttpTestClient::status(HttpTestClient::exchange(port, UploadForm{code, "riff.wav", bytes}.request())),
        200);
    const std::string received = run.line();
    const std::string documents = path("home/data/Documents/riff.wav");
    EXPECT_EQ(received, "received " + documents);
    std::string stored;
    EXPECT_TRUE(readFileToString(documents, stored));
    EXPECT_EQ(stored, bytes);

    // Zero means the command handled the interrupt and returned; a child killed by it would give
    // -2.
    EXPECT_EQ(run.finish(SIGINT), 0);
    EXPECT_FALSE(HttpTestClient(port).isConnected());
}

TEST(ReceiveCommandWords, APortOutOfRangeIsAUsageError)
{
    // 70000 lies above 65535, the highest port; the others are a missing value, a negative one and
    // a stray word.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--port", "70000"}, {"--port"}, {"--port", "-1"}, {"now"}})
        EXPECT_EQ(clitest::runCommand("receive", words), 2);
}
