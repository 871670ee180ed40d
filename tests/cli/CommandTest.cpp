// The front's command dispatch and the live command's argument checks.
#include "tests/cli/CommandRun.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace
{
// A command that fails the way library code can: by throwing.
int throwWhatIsAsked(const std::vector<std::string>& args)
{
    if (args.at(0) == "memory") throw std::bad_alloc();
    if (args.at(0) == "text") throw std::runtime_error("first line\nsecond line");
    throw 42;
}

const cli::Registration thrower{{"throw-for-test", "throws what its argument names", &throwWhatIsAsked}};
} // namespace

TEST(Command, AnExceptionEndsTheCommandWithAOneLineErrorNotAnAbort)
{
    struct Case
    {
        const char* what;
        const char* says;
    };
    for (const Case c : {Case{"memory", "vantor throw-for-test: stopped by out of memory\n"},
                         Case{"text", "vantor throw-for-test: stopped by first line second line\n"},
                         Case{"number", "vantor throw-for-test: stopped by an unknown failure\n"}})
    {
        const clitest::ChildRun run = clitest::runInChild("throw-for-test", {c.what});
        EXPECT_EQ(run.code, 1) << c.what << "\n" << run.output;
        EXPECT_EQ(run.ownLines(), 1) << run.output;
        EXPECT_TRUE(run.says(c.says)) << c.what << ": expected '" << c.says << "' in\n" << run.output;
    }
}

TEST(LiveCommand, FractionalAndOutOfRangeNumbersAreRefusedBeforeAnyDeviceOpens)
{
    const std::vector<std::vector<std::string>> cases{
        {"--buffer", "256.5"},  {"--buffer", "1e3"},    {"--buffer", "0"},
        {"--buffer", "8192"},   {"--buffer", "256x"},   {"--rate", "44100.5"},
        {"--rate", "0"},        {"--rate", "-48000"},   {"--rate", "1e6"},
        {"--seconds", "nan"},   {"--seconds", "inf"},   {"--seconds", "-1"},
        {"--backend", "oss"},   {"--buffer"},           {"--metronome", "0"},
        {"--metronome", "-90"}, {"--metronome", "nan"}, {"--metronome", "2000"},
        {"--metronome"},
    };
    for (const auto& args : cases)
    {
        const clitest::ChildRun run = clitest::runInChild("live", args);
        EXPECT_EQ(run.code, 2) << ::testing::PrintToString(args) << "\n" << run.output;
        EXPECT_TRUE(run.says("usage: vantor live")) << run.output;
        EXPECT_FALSE(run.says("audio device") || run.says("device \""))
            << ::testing::PrintToString(args) << " reached the device";
    }
}
