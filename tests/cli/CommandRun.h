#pragma once

// Helpers of the front's tests: commands run in-process, in a forked child when
// a case needs limits or a user of its own, and small audio files.
#include "cli/Command.h"
#include "cli/Front.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace clitest
{

// The index of the first catalogue row of a factory that has no model built yet, as text.
template <typename Entry> std::string firstUnbuilt(int count, Entry entry)
{
    for (int i = 0; i < count; ++i)
        if (!entry(i).isBuilt()) return std::to_string(i);
    return "none";
}

inline int runCommand(const std::string& name, const std::vector<std::string>& args)
{
    const cli::Command* command = cli::findCommand(name);
    if (!command) ADD_FAILURE() << "no command " << name;
    return command ? cli::runCommand(*command, args) : -1;
}

// What a command run in a child gave: its exit code (-N when signal N ended it)
// and everything it wrote to stdout and stderr (stdout alone in `output`, and
// stderr in `errors`, when the run kept them apart).
struct ChildRun
{
    int code = -1;
    std::string output;
    std::string errors;

    bool says(const std::string& text) const { return output.find(text) != std::string::npos; }
    // The lines that start with "vantor ": the command's own messages.
    int ownLines() const
    {
        int lines = 0;
        for (size_t at = 0; (at = output.find("vantor ", at)) != std::string::npos; at += 7)
            lines += at == 0 || output[at - 1] == '\n';
        return lines;
    }
};

// The run failed with exit code 1 and a single message of its own that gives `reason`.
inline void expectOneLineError(const ChildRun& run, const std::string& reason, const std::string& what)
{
    EXPECT_EQ(run.code, 1) << what << "\n" << run.output;
    EXPECT_EQ(run.ownLines(), 1) << what << "\n" << run.output;
    EXPECT_TRUE(run.says(reason)) << what << ": expected '" << reason << "' in\n" << run.output;
}

// Runs `body` in a forked child after `setup` (limits, another user; false when
// the child cannot be set up: the run then ends with code 125). With
// `separateErrors`, stderr goes to `errors` rather than joining stdout in `output`.
inline ChildRun runBodyInChild(const std::function<int()>& body, const std::function<bool()>& setup,
                               bool separateErrors)
{
    std::fflush(nullptr);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    // A file, not a second pipe: the child never blocks on it while the parent reads the first.
    std::FILE* errors = separateErrors ? std::tmpfile() : nullptr;
    if (separateErrors && errors == nullptr) return {};
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::close(pipeEnds[0]);
        ::dup2(pipeEnds[1], 1);
        ::dup2(errors ? ::fileno(errors) : pipeEnds[1], 2);
        // An exception that escapes ends the child as it would end the program.
        const auto run = [&]() noexcept { return setup() ? body() : 125; };
        const int code = run();
        std::fflush(nullptr);
        ::_exit(code);
    }
    ::close(pipeEnds[1]);
    ChildRun run;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, size_t(n));
    ::close(pipeEnds[0]);
    int status = 0;
    const bool waited = child > 0 && ::waitpid(child, &status, 0) == child;
    if (errors)
    {
        std::rewind(errors);
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, errors)) > 0;)
            run.errors.append(buffer, n);
        std::fclose(errors);
    }
    if (waited) run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return run;
}

// Runs the command in a forked child after `setup`; stdout and stderr together in `output`.
inline ChildRun runInChild(
    const std::string& name, const std::vector<std::string>& args,
    const std::function<bool()>& setup = [] { return true; })
{
    return runBodyInChild([&] { return runCommand(name, args); }, setup, false);
}

// Runs the command in a forked child with stdout in `output` and stderr in `errors`.
inline ChildRun runApartInChild(
    const std::string& name, const std::vector<std::string>& args,
    const std::function<bool()>& setup = [] { return true; })
{
    return runBodyInChild([&] { return runCommand(name, args); }, setup, true);
}

// Runs `vantor WORDS...` in a forked child as the program would, with stdout in `output` and stderr in
// `errors`.
inline ChildRun runProgramInChild(
    const std::vector<std::string>& words, const std::function<bool()>& setup = [] { return true; })
{
    return runBodyInChild([&] { return cli::runFront(words); }, setup, true);
}

// In a child: the user "nobody" when the tests run as root, who would read and
// write any folder.
inline bool asUnprivilegedUser()
{
    return ::geteuid() != 0 ||
           (::setresgid(65534, 65534, 65534) == 0 && ::setresuid(65534, 65534, 65534) == 0);
}

inline void writeText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Writes a mono 32-bit float WAV in place of any file at `path`.
inline void writeFloatWav(const std::string& path, const std::vector<float>& samples, double rate = 48000.0)
{
    std::filesystem::remove(path);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(juce::File(path).createOutputStream().release(), rate, 1, 32, {}, 0));
    ASSERT_TRUE(writer);
    const float* channels[1] = {samples.data()};
    ASSERT_TRUE(writer->writeFromFloatArrays(channels, 1, int(samples.size())));
}

// Every channel of a file the JUCE readers know.
inline std::vector<std::vector<float>> readAll(const std::string& path, double& rate)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(juce::File(path)));
    if (!reader) return {};
    rate = reader->sampleRate;
    juce::AudioBuffer<float> buffer(int(reader->numChannels), int(reader->lengthInSamples));
    reader->read(&buffer, 0, int(reader->lengthInSamples), 0, true, true);
    std::vector<std::vector<float>> channels;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        channels.emplace_back(buffer.getReadPointer(c), buffer.getReadPointer(c) + buffer.getNumSamples());
    return channels;
}

inline std::string contents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A scratch folder, the working folder while a test runs, with a mono float WAV
// of a decaying tone in it.
struct RenderFiles : ::testing::Test
{
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("vantor-render-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        input = (folder / "in.wav").string();
        output = (folder / "out.wav").string();
        for (int i = 0; i < 1000; ++i)
            tone.push_back(0.5f * std::sin(0.05f * float(i)) * std::exp(-0.002f * float(i)));
        writeFloatWav(input, tone);
    }
    void TearDown() override
    {
        std::filesystem::current_path(previous);
        // Folders a test closed open again, so that all can go.
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(folder, ec);
    }

    // Names in the folder the renders left behind, such as temporaries.
    std::vector<std::string> hiddenNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.path().filename().string().starts_with(".")) names.push_back(entry.path().string());
        return names;
    }

    std::filesystem::path folder, previous;
    std::string input, output;
    std::vector<float> tone;
};

} // namespace clitest
