// Files the program did not write reach it as a user's commands meet them: settings, presets, WAV headers
// that claim more than the file holds, and pipes in place of files. Each command ends, within its time and
// memory, with a result or a reason.
#include "tests/cli/StudioFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace clitest;

namespace
{
// The exit code of a child that grew by more than its memory allowance.
constexpr int overMemory = 99;

long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

// In a child: SIGALRM after 60 s, and exit `overMemory` once it holds 1 GB more than it started with (a
// limit on the address space would not do: the sanitizers reserve terabytes of it).
bool withinTimeAndMemory()
{
    ::alarm(60);
    const long start = residentBytes();
    std::thread(
        [start]
        {
            for (;;)
            {
                if (residentBytes() - start > (1L << 30)) ::_exit(overMemory);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        })
        .detach();
    return true;
}

// `vantor WORDS...` in a child within its time and memory.
ChildRun runLimited(const std::vector<std::string>& words)
{
    return runInChild(words[0], {words.begin() + 1, words.end()}, withinTimeAndMemory);
}

void expectEndedInBounds(const ChildRun& run, const std::string& what)
{
    EXPECT_NE(run.code, -SIGALRM) << what << ": still running after 60 s\n" << run.output;
    EXPECT_NE(run.code, overMemory) << what << ": grew by more than 1 GB\n" << run.output;
}

// A 16-bit or 32-bit float mono WAV of `frames` frames whose RIFF and data sizes claim `claimed` bytes.
std::string claimingWav(int bits, uint32_t claimed, int frames)
{
    const auto le = [](uint32_t v, int bytes)
    {
        std::string s;
        for (int i = 0; i < bytes; ++i)
            s.push_back(char((v >> (8 * i)) & 0xFF));
        return s;
    };
    const int bytes = bits / 8;
    std::string samples;
    for (int i = 0; i < frames; ++i)
    {
        const float value = 0.25f * float(i % 100) / 100.0f;
        if (bits == 32)
        {
            uint32_t raw = 0;
            std::memcpy(&raw, &value, 4);
            samples += le(raw, 4);
        }
        else
            samples += le(uint32_t(int16_t(value * 32767.0f)) & 0xFFFF, 2);
    }
    return "RIFF" + le(claimed, 4) + "WAVEfmt " + le(16, 4) + le(bits == 32 ? 3 : 1, 2) + le(1, 2) +
           le(48000, 4) + le(48000 * uint32_t(bytes), 4) + le(uint32_t(bytes), 2) + le(uint32_t(bits), 2) +
           "data" + le(claimed, 4) + samples;
}

struct HostileInput : StudioFiles
{
    // A project "Song" with a take on track 1.
    void makeProject()
    {
        ASSERT_EQ(studio({"new", "Song"}).code, 0);
        ASSERT_EQ(studio({"record", "Song", "--track", "1", input}).code, 0);
    }
    std::vector<std::filesystem::path> projectAudio() const
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(documents() / "Song" / "Audio"))
            files.push_back(entry.path());
        return files;
    }
};
} // namespace

TEST_F(HostileInput, SettingsFilesThatDoNotReadLeaveEveryCommandWorking)
{
    const std::filesystem::path settings = folder / "home/config/defaults.xml";
    const auto entry = [](const std::string& key, const std::string& kind, const std::string& value)
    { return "<value key=\"" + key + "\" type=\"" + kind + "\" value=\"" + value + "\"/>"; };
    std::string deep;
    for (int i = 0; i < 50000; ++i)
        deep += "<a>";
    for (int i = 0; i < 50000; ++i)
        deep += "</a>";
    struct Case
    {
        const char* what;
        std::string document;
        const char* levelIn; // what `settings` lists for it
    } cases[] = {
        {"a key that is not UTF-8",
         "<defaults>" + entry("levelIn", "double", "0.25") + entry("\xff", "bool", "1") + "</defaults>",
         "levelIn 0.25"},
        {"50000 nested elements", "<defaults>" + entry("levelIn", "double", "0.25") + deep + "</defaults>",
         "levelIn 0.5"},
        {"entries that do not read",
         "<defaults>" + entry("levelIn", "double", "0.25") + entry("levelOut", "double", "loud") +
             entry("noFeedbackMode", "float", "1") + "<value type=\"bool\" value=\"1\"/></defaults>",
         "levelIn 0.25"},
    };
    for (const Case& c : cases)
    {
        std::filesystem::create_directories(settings.parent_path());
        writeText(settings, c.document);
        for (int run = 0; run < 2; ++run) // the next command too
        {
            const ChildRun listed = runInChild("settings", {});
            EXPECT_EQ(listed.code, 0) << c.what << "\n" << listed.output;
            EXPECT_TRUE(listed.says(std::string(c.levelIn) + "\n")) << c.what << "\n" << listed.output;
            EXPECT_TRUE(listed.says("levelOut 0.5\n") && listed.says("noFeedbackMode 2\n")) << c.what;
        }
    }
}

TEST_F(HostileInput, APresetCountBeyondAnyModelSizesNothing)
{
    makeProject();
    for (const char* count : {"2147483647", "99999999999999999999", "-2147483648"})
    {
        const std::string preset = (folder / "count.xml").string();
        writeText(preset,
                  std::string("<singlepreset><name>c</name><valid>1</valid><version>4</version><sections>"
                              "<section><id>amp</id><stompamp>clean</stompamp><count>") +
                      count +
                      "</count><params><param><value>0.5</value></param></params></section>"
                      "</sections></singlepreset>");
        for (const auto& words : std::vector<std::vector<std::string>>{
                 {"render", input, output, "--preset", preset},
                 {"studio", "record", "Song", "--track", "2", input, "--preset", preset}})
        {
            const ChildRun run = runLimited(words);
            expectEndedInBounds(run, words[0] + " with count " + count);
            EXPECT_EQ(run.code, 0) << words[0] << " with count " << count << "\n" << run.output;
        }
    }
}

TEST_F(HostileInput, WavHeadersThatClaimFourGigabytesReadTheFramesPresent)
{
    makeProject();
    const std::string hostile = (folder / "claims.wav").string();
    for (const int bits : {16, 32})
    {
        writeText(hostile, claimingWav(bits, 0xFFFFFFF0u, 4800));
        // The project's own takes and freezes replaced with the file, as a user copying files in would.
        for (const auto& file : projectAudio())
            std::filesystem::copy_file(hostile, file, std::filesystem::copy_options::overwrite_existing);
        const std::string mix = (folder / "mix.wav").string();
        std::filesystem::remove(documents() / "Song.wav"); // the export's copy, which a second one asks to replace
        for (const auto& words :
             std::vector<std::vector<std::string>>{{"render", hostile, output},
                                                   {"studio", "record", "Song", "--track", "2", hostile},
                                                   {"studio", "export", "Song", mix}})
        {
            const std::string what = std::to_string(bits) + "-bit, " + words[0] + " " + words[1];
            const ChildRun run = runLimited(words);
            expectEndedInBounds(run, what);
            EXPECT_EQ(run.code, 0) << what << "\n" << run.output;
        }
        // A tenth of a second of takes mixes into far less than a minute (the claim is six hours).
        EXPECT_LT(firstChannel(mix).samples.size(), size_t(60 * 48000)) << bits;
    }
}

TEST_F(HostileInput, PipesInPlaceOfFilesAreRefusedOrSkipped)
{
    makeProject();
    const std::string pipe = (folder / "pipe.wav").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case
    {
        std::vector<std::string> words;
        bool takesArePipes;
        const char* reason; // null: the command only has to end
    } cases[] = {
        {{"pack", "list", pipe}, false, "not a regular file"},
        {{"play", pipe, output}, false, "not a regular file"},
        {{"studio", "record", "Song", "--track", "2", pipe}, false, "not a regular file"},
        {{"studio", "export", "Song", pipe}, false, "not a regular file"},
        {{"studio", "record", "Song", "--track", "2", input}, true, nullptr},
        {{"studio", "export", "Song", output}, true, nullptr},
    };
    for (const Case& c : cases)
    {
        if (c.takesArePipes)
            for (const auto& file : projectAudio())
            {
                std::filesystem::remove(file);
                ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
            }
        const ChildRun run = runLimited(c.words);
        const std::string what =
            c.words[0] + " " + c.words[1] + (c.takesArePipes ? " with pipes as takes" : "");
        expectEndedInBounds(run, what);
        if (c.reason) expectOneLineError(run, c.reason, what);
    }
}
