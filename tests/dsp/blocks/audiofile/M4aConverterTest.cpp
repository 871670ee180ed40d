/*
 * Runs whole conversions in the background and checks the files, notifications, progress and
 * failure flag they leave. SetUp() writes a one-second mix.wav and installs a poster that records
 * each notification as its name and song path. A test starts convert() and then calls
 * waitUntilIdle(), which saves the converter's state and destroys it, so that the recorded results
 * can be compared afterwards without the lock.
 */
#include "dsp/blocks/audiofile/M4aConverter.h"

#include "dsp/blocks/audiofile/AudioFileFactory.h"
#include "platform/base/Notifications.h"

#include "tests/dsp/blocks/audiofile/AudioFileTestSupport.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

using namespace LAFTest;

namespace
{
class M4aConverterTest : public TempFolder
{
protected:
    void SetUp() override
    {
        // The base creates the folder, which path() and writeMix() need.
        TempFolder::SetUp();
        writeMix("mix.wav", 1);
        converter.emplace();
        converter->setPoster(
            [this](Platform::NotificationName name, const Platform::NotificationInfo& info)
            {
                // The poster may be called from a thread other than the test's.
                std::lock_guard lock(postedLock);
                posted.push_back(std::string(name.text()) + " " +
                                 info.get(Platform::Notifications::Converter::songPath).value());
            });
    }

    void writeMix(const std::string& name, int seconds)
    {
        std::string error;
        auto writer = LAF::createAudioFileWriter(path(name), 44100, 16, error);
        std::vector<float> l(44100), r(44100);
        fillTestSignal(l, r, 0, 44100.0);
        writer->prepare(44100);
        // Repeats the same second of signal. Both sines complete whole cycles in it, so the seams
        // are smooth.
        for (int s = 0; s < seconds; ++s)
            ASSERT_TRUE(writer->write({l.data(), r.data()}, 44100));
        ASSERT_TRUE(writer->close());
    }

    // Waits for the conversion and its thread to end.
    void waitUntilIdle()
    {
        // Gives up after 2000 waits of 5 ms, about ten seconds, so a stuck conversion fails the
        // test instead of hanging it.
        for (int i = 0; i < 2000 && converter->isRunning(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_FALSE(converter->isRunning());
        // Progress and failure are copied first because reset() destroys the object that holds
        // them.
        lastProgress = converter->getProgress();
        failed = converter->hasFailed();
        converter.reset();
    }

    std::optional<M4aConverter> converter;
    float lastProgress = 0.0f;
    bool failed = false;
    std::mutex postedLock;
    std::vector<std::string> posted;
};
} // namespace

TEST_F(M4aConverterTest, ConvertsAndAnnouncesTheEnd)
{
    ASSERT_TRUE(converter->convert(path("mix.wav"), path("mix.m4a")));
    waitUntilIdle();
    // Exactly one notification is expected, and its name is compared letter by letter, so this
    // spelling and the constant's text have to change together.
    EXPECT_EQ(posted, std::vector<std::string>{"fullMixConversioneEndedNotification " + path("mix.m4a")});
    std::string error;
    auto reader = LAF::openAudioFileForReading(path("mix.m4a"), -1, error);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->length(), 44100);
}

TEST_F(M4aConverterTest, AbortStopsWithoutNotificationAndTheNextConversionRuns)
{
    // The test runs no event loop, so tasks meant for the main queue run at once on the thread
    // that hands them over.
    converter->setMainQueue([](std::function<void()> task) { task(); });
    // A minute of audio makes it likely that the conversion is still busy when abort() comes right
    // after the start.
    writeMix("long.wav", 60);
    ASSERT_TRUE(converter->convert(path("long.wav"), path("first.m4a")));
    converter->abort();
    // There is no waiting here: abort() must have stopped the work by the time it returns, and the
    // converter must accept a new job straight away.
    EXPECT_FALSE(converter->isRunning());
    ASSERT_TRUE(converter->convert(path("mix.wav"), path("second.wav")));
    waitUntilIdle();
    EXPECT_FALSE(std::filesystem::exists(path("first.m4a")))
        << "an aborted conversion leaves its destination";
    EXPECT_FLOAT_EQ(lastProgress, 1.0f);
    // The single entry belongs to the second conversion, which shows that the aborted one posted
    // nothing.
    EXPECT_EQ(posted, std::vector<std::string>{"fullMixConversioneEndedNotification " + path("second.wav")});
}

TEST_F(M4aConverterTest, FailuresAreReported)
{
    // A missing source and an .aif destination are both refused by convert() itself, before
    // anything runs.
    EXPECT_FALSE(converter->convert(path("missing.wav"), path("out.m4a")));
    EXPECT_FALSE(converter->convert(path("mix.wav"), path("out.aif")));
    EXPECT_FALSE(converter->isRunning());
    // The link gives /dev/full a name ending in .wav, which convert() accepts. The error then
    // comes only once data is written, so it must show in hasFailed() rather than in the return
    // value, and no end is announced.
    std::filesystem::create_symlink("/dev/full", path("full.wav"));
    ASSERT_TRUE(converter->convert(path("mix.wav"), path("full.wav")));
    waitUntilIdle();
    EXPECT_TRUE(failed);
    EXPECT_TRUE(posted.empty());
}
