// The front's command dispatch, help and usage errors, its diagnostics and the live command's argument
// checks.
#include "tests/cli/CommandRun.h"

#include "dsp/blocks/convolution/AlignedBuffer.h"
#include "tests/dsp/blocks/audiofile/AudioFileTestSupport.h"

#include <gtest/gtest.h>

#include <fftw3.h>
#include <filesystem>
#include <new>
#include <stdexcept>

namespace
{
// A command that fails the way library code can: by throwing.
int throwWhatIsAsked(const std::vector<std::string>& args)
{
    // Answers help and unknown options through the shared helper, as the test that walks all
    // commands expects of this one too. It also keeps an empty list away from the indexing below.
    if (args.empty() || args[0].starts_with("-")) return cli::refuseArguments("throw-for-test", args);
    if (args.at(0) == "memory") throw std::bad_alloc();
    // Two lines on purpose: the report has to fold them into one.
    if (args.at(0) == "text") throw std::runtime_error("first line\nsecond line");
    // Not a std::exception, so a handler for that type alone would miss it. Any word other than
    // the two above ends here.
    throw 42;
}

// Constructed during static initialisation, so the command can be found by name before the first
// test runs.
const cli::Registration thrower{{"throw-for-test", "throws what its argument names", &throwWhatIsAsked,
                                 "usage: vantor throw-for-test memory|text|number"}};

// Whether `text` is empty when `start` is, else starts with it.
bool startsAsExpected(const std::string& text, const std::string& start)
{
    // starts_with("") is true for any text, so an empty expectation needs its own check that
    // nothing was written.
    return start.empty() ? text.empty() : text.starts_with(start);
}

// Whether a line of `text` is a bare number.
bool hasBareNumberLine(const std::string& text)
{
    // Walks the text line by line. In "a\n48000\n" the first line spans 0 to 1 and is rejected for
    // its letter; the second spans 2 to 7, and the first character that is no digit or dot is the
    // newline at 7, so it counts.
    for (size_t start = 0, end; start < text.size(); start = end + 1)
    {
        // A last line without a newline gives npos, which the minimum turns into the end of the
        // text.
        end = std::min(text.find('\n', start), text.size());
        // Empty lines are skipped. On a bare number the search stops at the newline or returns
        // npos, both at or past the end; "1.5 s" stops earlier, at its space.
        if (end > start && text.find_first_not_of("0123456789.", start) >= end) return true;
    }
    return false;
}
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
        // The child's body runs inside a noexcept lambda, so an exception that escaped the command
        // would abort it and give the negative signal number instead of 1.
        const clitest::ChildRun run = clitest::runInChild("throw-for-test", {c.what});
        EXPECT_EQ(run.code, 1) << c.what << "\n" << run.output;
        EXPECT_EQ(run.ownLines(), 1) << run.output;
        EXPECT_TRUE(run.says(c.says)) << c.what << ": expected '" << c.says << "' in\n" << run.output;
    }
}

// The two outcomes mirror each other: help that was asked for goes to stdout with code 0 and
// leaves stderr empty, a refusal goes to stderr with code 2 and leaves stdout empty.
TEST(Command, EveryCommandShowsItsUsageOnRequestAndNamesAnOptionItRefuses)
{
    for (const cli::Command& command : cli::commands())
    {
        const std::string usage = std::string("usage: vantor ") + command.name;
        for (const char* help : {"--help", "-h"})
        {
            const clitest::ChildRun run = clitest::runApartInChild(command.name, {help});
            EXPECT_EQ(run.code, 0) << command.name << " " << help << "\n" << run.output << run.errors;
            EXPECT_TRUE(run.output.starts_with(usage)) << command.name << " " << help << "\n" << run.output;
            EXPECT_EQ(run.errors, "") << command.name << " " << help;
        }
        const clitest::ChildRun bogus = clitest::runApartInChild(command.name, {"--bogus-option"});
        EXPECT_EQ(bogus.code, 2) << command.name << "\n" << bogus.output << bogus.errors;
        const std::string refusal =
            "vantor " + std::string(command.name) + ": unknown option '--bogus-option'";
        EXPECT_NE(bogus.errors.find(refusal), std::string::npos) << command.name << "\n" << bogus.errors;
        EXPECT_EQ(bogus.output, "") << command.name;
    }
}

TEST(Command, TheProgramAnswersHelpVersionAndWordsItDoesNotKnow)
{
    struct Case
    {
        std::vector<std::string> words;
        int code;
        const char* out;    // what stdout starts with; empty: stdout stays empty
        const char* errors; // likewise stderr
    };
    const char* listing = "usage: vantor [--version] COMMAND";
    // Expected texts that run over a newline into "usage: " also check that the usage follows the
    // complaint directly. An empty word list is an error, so it gets the listing on stderr,
    // whereas asking for help gets the same listing on stdout.
    for (const Case& c : std::vector<Case>{
             {{"--version"}, 0, "vantor ", ""},
             {{"help"}, 0, listing, ""},
             {{"--help"}, 0, listing, ""},
             {{"-h"}, 0, listing, ""},
             {{"help", "play"}, 0, "usage: vantor play SONG", ""},
             {{"play", "-h"}, 0, "usage: vantor play SONG", ""},
             {{}, 2, "", listing},
             {{"nosuch"}, 2, "", "vantor: unknown command 'nosuch' (try 'vantor help')\n"},
             {{"--bogus"}, 2, "", "vantor: unknown option '--bogus'"},
             {{"help", "nosuch"}, 2, "", "vantor: unknown command 'nosuch'"},
             {{"help", "play", "x"}, 2, "", "vantor help: takes one command name, not 'x'\n"},
             {{"import", "a.wav", "b.wav"}, 2, "", "vantor import: unexpected 'b.wav'\nusage: "},
             {{"play", "--speed"}, 2, "", "vantor play: --speed expects 0.5 to 2, got nothing\nusage: "},
             {{"play", "--loop", "2", "1"},
              2,
              "",
              "vantor play: --loop expects two times in seconds A B, with "
              "0 <= A < B, got '2 1'\nusage: "},
             {{"pack", "list"}, 2, "", "vantor pack: list expects a FILE\nusage: "},
             {{"settings", "Nope", "1"}, 2, "", "vantor settings: no setting 'Nope'\nusage: "},
             {{"demo", "now"}, 2, "", "vantor demo: unexpected 'now'\nusage: "},
             {{"live", "--rate"}, 2, "", "vantor live: '--rate' needs a value\nusage: "},
             {{"live", "--preset", "Nope"}, 2, "", "vantor live: --preset: no preset or file 'Nope'"},
         })
    {
        // Goes through the program's front rather than straight to a command, so that the choice
        // of command is tested as well.
        const clitest::ChildRun run = clitest::runProgramInChild(c.words);
        const std::string what = ::testing::PrintToString(c.words);
        EXPECT_EQ(run.code, c.code) << what << "\n" << run.output << run.errors;
        EXPECT_TRUE(startsAsExpected(run.output, c.out)) << what << " stdout:\n" << run.output;
        EXPECT_TRUE(startsAsExpected(run.errors, c.errors)) << what << " stderr:\n" << run.errors;
    }
    const std::string version = clitest::runProgramInChild({"--version"}).output;
    // Position 7 is just past "vantor ". From there only digits and dots may come before the final
    // newline: "vantor 1.2.3\n" has 13 characters and the first other character at 12.
    EXPECT_EQ(version.find_first_not_of("0123456789.", 7), version.size() - 1) << version;
    const std::string listed = clitest::runProgramInChild({"help"}).output;
    // The newline and indent before the name and the space after it make this match a whole entry,
    // not a longer name that begins the same way or a mention in a summary.
    for (const cli::Command& command : cli::commands())
        EXPECT_NE(listed.find("\n  " + std::string(command.name) + " "), std::string::npos) << command.name;
}

using Diagnostics = clitest::RenderFiles;

// Runs the same render with and without --verbose. The checks on stdout are the same for both;
// those on stderr compare with the flag, so they fail when a message is missing as well as when it
// appears unasked.
TEST_F(Diagnostics, StdoutCarriesResultsOnlyAndVerboseTellsTheRestOnStderr)
{
    for (const bool verbose : {false, true})
    {
        std::vector<std::string> args{"--empty", input, output};
        if (verbose) args.push_back("--verbose");
        const clitest::ChildRun run = clitest::runApartInChild("render", args);
        ASSERT_EQ(run.code, 0) << run.output << run.errors;
        EXPECT_TRUE(run.says("rendered ")) << run.output;
        EXPECT_FALSE(hasBareNumberLine(run.output)) << run.output;
        EXPECT_FALSE(run.says("File sample rate") || run.says("opened for write")) << run.output;
        EXPECT_EQ(run.errors.find("File sample rate 48000") != std::string::npos, verbose) << run.errors;
        EXPECT_EQ(run.errors.find("rig engine: 48000 Hz") != std::string::npos, verbose) << run.errors;
        EXPECT_EQ(run.errors.empty(), !verbose) << run.errors;
    }
}

namespace
{
// The channels `vantor render INPUT TO` writes with VANTOR_HOME set to `home`.
std::vector<std::vector<float>> renderIn(const std::string& input, const std::filesystem::path& home,
                                         const std::string& to)
{
    // The variable is set in the child, after the fork, so the home of one render does not leak
    // into the next or into the test process. The child also inherits the fixture's working
    // folder, which is where a relative output name ends up.
    const clitest::ChildRun run = clitest::runProgramInChild(
        {"render", input, to}, [&] { return ::setenv("VANTOR_HOME", home.c_str(), 1) == 0; });
    EXPECT_EQ(run.code, 0) << run.output << run.errors;
    double rate = 0;
    // The sample rate is required by the reader and dropped here. An unreadable file gives no
    // channels.
    return clitest::readAll(to, rate);
}
} // namespace

// Every fresh cache plans the same FFT algorithms, and so does a cache a render before used: a render sounds
// the same to the bit on the first run as on any later one.
TEST_F(Diagnostics, ARenderIsTheSameToTheBitOnAColdCacheAndAWarmOne)
{
    const auto first = renderIn(input, folder / "first", "first.wav");
    // Two failed renders would both be empty and compare equal, so the first has to hold real
    // channels before the others are compared with it.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(renderIn(input, folder / "second", "second.wav"), first) << "another cold cache";
    // The same home as the first render, unlike the line above, so this run starts with whatever
    // that one stored.
    EXPECT_EQ(renderIn(input, folder / "first", "again.wav"), first) << "the cache the first render left";
}

// Plans that earlier versions measured and kept in the caches folder, which VANTOR_HOME moves, are the ones
// a render uses, so that it keeps its bits; the file is left as it was.
TEST_F(Diagnostics, TheFftWisdomKeptInTheCachesFolderVantorHomeMovesIsUsedAsItIs)
{
    // Powers of two from 16 to 16384, eleven sizes, each planned in both directions.
    for (int n = 16; n <= 16384; n *= 2)
    {
        // A real transform of n samples has n / 2 + 1 complex bins, or n + 2 floats: 9 bins and 18
        // floats for n = 16.
        QN::ZRB::TK::AlignedBuffer signal(n + 2), spectrum(n + 2);
        auto* bins = reinterpret_cast<fftwf_complex*>(spectrum.data());
        // The plan itself is not needed. Measuring it adds to the wisdom FFTW holds for the
        // process, and that stays after the plan is destroyed.
        fftwf_destroy_plan(fftwf_plan_dft_r2c_1d(n, signal.data(), bins, FFTW_MEASURE));
        fftwf_destroy_plan(fftwf_plan_dft_c2r_1d(n, bins, signal.data(), FFTW_MEASURE));
    }
    const auto file = folder / "home/cache/fft-wisdom";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(fftwf_export_wisdom_to_filename(file.c_str()), 1);
    const auto kept = LAFTest::readBytes(file.string());
    // A child inherits the measured plans' wisdom from this process; without it, only the file has them.
    const auto measured = renderIn(input, folder / "elsewhere", "measured.wav");
    // Has to come after the export and the measured render, which both need the wisdom in memory.
    // From here on a forked child starts without it and can get these plans from the file alone.
    fftwf_forget_wisdom();
    EXPECT_EQ(renderIn(input, folder / "home", "read.wav"), measured);
    // Equal bytes show that the render did not write its own wisdom over the file.
    EXPECT_EQ(LAFTest::readBytes(file.string()), kept);
}

TEST(LiveCommand, BadNumbersAndRigOptionsAreRefusedBeforeAnyDeviceOpens)
{
    // NaN and infinity are here because they parse as floating-point numbers, and NaN compares
    // false with any limit, so a plain range check can let it through.
    std::vector<std::vector<std::string>> cases{
        {"--buffer", "256.5"},  {"--buffer", "1e3"},    {"--buffer", "0"},
        {"--buffer", "8192"},   {"--buffer", "256x"},   {"--rate", "44100.5"},
        {"--rate", "0"},        {"--rate", "-48000"},   {"--rate", "1e6"},
        {"--seconds", "nan"},   {"--seconds", "inf"},   {"--seconds", "-1"},
        {"--backend", "oss"},   {"--buffer"},           {"--metronome", "0"},
        {"--metronome", "-90"}, {"--metronome", "nan"}, {"--metronome", "2000"},
        {"--metronome"},
    };
    // The rig options, as render takes them, and what live does not take.
    const std::vector<std::vector<std::string>> rigCases{
        {"--block", "64"}, {"--pass-through", "--empty"}, {"--set", "amp:1"},
        {"--cab", "-1"},   {"--quality", "high"},         {"in.wav"},
        {"--bogus"},       {"--preset", "Nope"},
    };
    cases.insert(cases.end(), rigCases.begin(), rigCases.end());
    for (const auto& args : cases)
    {
        const clitest::ChildRun run = clitest::runInChild("live", args);
        EXPECT_EQ(run.code, 2) << ::testing::PrintToString(args) << "\n" << run.output;
        // Counts lines that begin with "vantor ", so a usage line, which begins with "usage: ",
        // does not add to the one complaint.
        EXPECT_EQ(run.ownLines(), 1) << run.output;
        // The exit code alone would not show how far the run got; neither of these device messages
        // may appear.
        EXPECT_FALSE(run.says("cannot open the audio device") || run.says("device \""))
            << ::testing::PrintToString(args) << " reached the device";
    }
}
