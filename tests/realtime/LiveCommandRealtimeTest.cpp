// `vantor live` on a dummy JACK server, run in-process: it plays the rig with
// the resource packs loaded, names the preset it plays and what the device
// changed, and losing its server ends it with an error.
#include "app/storage/PresetsManager.h"
#include "cli/Command.h"
#include "dsp/blocks/pack/ResourcePack.h"
#include "tests/realtime/DummyJackTest.h"

#include <gtest/gtest.h>
#include <jack/jack.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{
// An unknown command gives -1, which cannot be mistaken for the 0 or 1 the tests expect from a
// run.
int runLive(const std::vector<std::string>& args)
{
    const cli::Command* live = cli::findCommand("live");
    return live ? cli::runCommand(*live, args) : -1;
}

// Counts matches that do not overlap, as the search resumes after each one: "aa" is found twice in
// "aaaa". The part must not be empty, or the search would never advance.
int count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size())
        ++n;
    return n;
}

// Runs live with its stderr on a pipe; `onLog` sees what it wrote so far as it grows.
int runLiveWatching(const std::vector<std::string>& args,
                    const std::function<void(const std::string&)>& onLog, std::string& log)
{
    int ends[2];
    if (::pipe(ends) != 0) return -1;
    // Text buffered so far belongs to the old stderr and has to leave before descriptor 2 is
    // replaced.
    std::fflush(stderr);
    const int savedErr = ::dup(2);
    ::dup2(ends[1], 2);
    ::close(ends[1]);
    // A pipe holds a limited amount, so without a reader a talkative run would block on its own
    // log. It also lets the watcher act during the run, on this thread rather than the caller's.
    std::thread reader(
        [&]
        {
            char buffer[1024];
            for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
            {
                log.append(buffer, size_t(n));
                // A read may stop in the middle of a line. Passing the whole text so far lets a
                // phrase split over two reads still be found.
                onLog(log);
            }
        });
    const int code = runLive(args);
    std::fflush(stderr);
    ::dup2(savedErr, 2); // closes the pipe's last writer: the reader sees its end
    ::close(savedErr);
    // After the join the log is complete, and neither it nor the watcher is in use on another
    // thread.
    reader.join();
    ::close(ends[0]);
    return code;
}

using LiveCommandRealtime = realtimetest::DummyJackTest;
} // namespace

TEST_F(LiveCommandRealtime, TheRigPlaysWithTheResourcePackNamedOnce)
{
#ifdef VANTOR_PACK_FILE
    const std::string spring = "ZRBResLegacy/CalderVelmira/SpringReverb.wav";
    QN::VNK::Pak::ResourceLocation location;
    // The run has to be what makes this resource available, so the check holds only while nothing
    // earlier in the process has loaded the packs.
    EXPECT_FALSE(QN::VNK::Pak::locateResource(spring, location));
    ::testing::internal::CaptureStdout();
    const int code = runLive({"--backend", "jack", "--seconds", "1"});
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << log;
    // This count rules out a second pack line of any kind, and the next one shows that the single
    // line names the expected file.
    EXPECT_EQ(count(log, "resource pack: "), 1) << log;
    EXPECT_EQ(count(log, std::string("resource pack: ") + VANTOR_PACK_FILE + "\n"), 1) << log;
    EXPECT_TRUE(QN::VNK::Pak::locateResource(spring, location)) << "the rig's springs found no response";
#else
    GTEST_SKIP() << "the build wrote no resource pack";
#endif
}

TEST_F(LiveCommandRealtime, LosingTheServerEndsTheSessionWithAnError)
{
    bool stopped = false;
    const auto stopOncePlaying = [&](const std::string& log)
    {
        // The log only grows, so the phrase is still there on each later call; the flag makes the
        // server stop just once. It is written on the reader thread and read after the join, so it
        // needs no lock.
        if (!stopped && log.find("AudioIO Play\n") != std::string::npos)
        {
            server.stop();
            stopped = true;
        }
    };
    std::string log;
    const int code = runLiveWatching({"--backend", "jack", "--pass-through", "--seconds", "20", "--verbose"},
                                     stopOncePlaying, log);
    ASSERT_TRUE(stopped) << "the live session never played\n" << log;
    EXPECT_EQ(code, 1) << log;
    EXPECT_EQ(count(log, "vantor live: lost the audio device"), 1) << log;
}

TEST_F(LiveCommandRealtime, ItNamesThePresetItPlaysAndWhatTheDeviceChanged)
{
    PresetsManager presets;
    presets.updateFactoryPacks();
    ASSERT_FALSE(presets.factoryPacks().empty());
    const std::string preset = presets.presetsForFactoryPack(0, 0).at(0);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Both requests differ from the server's 48000 Hz and 256 frames on purpose, so each has to
    // produce its own notice on stderr.
    const int code = runLive({"--backend", "jack", "--seconds", "1", "--rate", "44100", "--buffer", "128",
                              "--preset", preset});
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << log << errors;
    EXPECT_EQ(count(log, "preset \"" + preset + "\"\n"), 1) << log;
    EXPECT_EQ(count(log, "AudioIO"), 0) << "the session's log belongs to --verbose\n" << log;
    EXPECT_EQ(count(errors, "the device runs at 48000 Hz, not the 44100 Hz asked for"), 1) << errors;
    EXPECT_EQ(count(errors, "buffers of 256 frames, not the 128 asked for"), 1) << errors;
}
