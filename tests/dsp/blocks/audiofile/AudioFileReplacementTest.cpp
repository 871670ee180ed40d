/*
 * Checks that writing over an existing file is all or nothing: the old bytes stay until close()
 * succeeds, and no temporary file remains in either case. writeNoise() does the writing and
 * reports an Outcome, which also serves as the exit code when it runs in a child process under a
 * file size limit. The tests compare the folder's whole listing, so each format's file is removed
 * before the next one is written.
 */
#include "dsp/blocks/audiofile/AudioFileFactory.h"

#include "tests/dsp/blocks/audiofile/AudioFileTestSupport.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>

using namespace LAFTest;

namespace
{
struct Format
{
    const char* name;
    int bits;
};
const Format formats[] = {{"out.wav", 16},  {"float.wav", 32}, {"out.aiff", 24},
                          {"out.flac", 24}, {"out.ogg", 16},   {"out.m4a", 16}};

constexpr int block = 4096;
// Four seconds of noise: more than any format compresses below the size limit used here.
constexpr int rate = 48000;
// 48 whole blocks, 196608 frames, so writeNoise() needs no shorter last block.
constexpr int64_t noiseFrames = 48 * block;
const std::vector<uint8_t> oldBytes = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e', 0, 1, 2, 3};

// Starts at 10 to keep these exit codes apart from 0, 1 and the -1 of a child that did not exit
// normally.
enum Outcome
{
    reportedFailure = 10,
    reportedSuccess,
    notCreated
};

class AudioFileReplacement : public TempFolder
{
protected:
    // Writes noise to `path` through the factory's writer; closes it only when `close` is set.
    static Outcome writeNoise(const std::string& path, int bits, bool close = true)
    {
        std::string error;
        auto writer = LAF::createAudioFileWriter(path, rate, bits, error);
        if (writer == nullptr) return notCreated;
        writer->prepare(block);
        std::vector<float> l(block), r(block);
        uint32_t seed = 1;
        for (int64_t at = 0; at < noiseFrames; at += block)
        {
            for (int i = 0; i < block; ++i)
            {
                seed = seed * 1664525u + 1013904223u;
                // The seed read as a signed number over 2^32 lies between -0.5 and 0.5, so no
                // sample clips.
                l[size_t(i)] = float(int32_t(seed)) / 4294967296.0f;
                r[size_t(i)] = -l[size_t(i)];
            }
            // Returning here destroys the writer, still inside the child when one is used, so its
            // cleanup has run before the folder is looked at.
            if (!writer->write({l.data(), r.data()}, block)) return reportedFailure;
        }
        if (!close) return reportedSuccess;
        return writer->close() ? reportedSuccess : reportedFailure;
    }

    // Runs `write` in a child process whose files may not grow beyond `limit` bytes; its exit code.
    static int exitCodeWithFileSizeLimit(rlim_t limit, const std::function<int()>& write)
    {
        // The limit holds for a whole process, so it is set in a child. _exit() then ends the
        // child without running the exit handlers or flushing the stream buffers it inherited from
        // the test program.
        const pid_t child = ::fork();
        if (child == 0)
        {
            // Growing past the limit raises SIGXFSZ, which would kill the child. With the signal
            // ignored the write fails with an error that the writer can report.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit fileSize = {limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
            ::_exit(write());
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> folderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        return names;
    }

    void expectOldFileAlone(const std::string& name)
    {
        EXPECT_EQ(readBytes(path(name)), oldBytes);
        EXPECT_EQ(folderEntries(), std::vector<std::string>{name}) << "a temporary file was left behind";
    }
};
} // namespace

TEST_F(AudioFileReplacement, WriteBeyondTheFileSizeLimitKeepsTheOldFile)
{
    for (const Format& f : formats)
    {
        SCOPED_TRACE(f.name);
        writeBytes(path(f.name), oldBytes);
        // Uncompressed 16-bit stereo needs 196608 * 4 = 786432 bytes, far beyond the 32768
        // allowed.
        const int code = exitCodeWithFileSizeLimit(32768, [&] { return writeNoise(path(f.name), f.bits); });
        EXPECT_EQ(code, reportedFailure);
        expectOldFileAlone(f.name);
        std::filesystem::remove(path(f.name));
    }
}

TEST_F(AudioFileReplacement, WriterDestroyedBeforeCloseKeepsTheOldFile)
{
    for (const Format& f : formats)
    {
        SCOPED_TRACE(f.name);
        writeBytes(path(f.name), oldBytes);
        // Success here means that every block was accepted; without close() the new file must
        // still not take the old one's place.
        ASSERT_EQ(writeNoise(path(f.name), f.bits, false), reportedSuccess);
        expectOldFileAlone(f.name);
        std::filesystem::remove(path(f.name));
    }
}

TEST_F(AudioFileReplacement, ClosedWriteReplacesTheOldFileKeepingItsPermissions)
{
    using std::filesystem::perms;
    for (const Format& f : formats)
    {
        SCOPED_TRACE(f.name);
        writeBytes(path(f.name), oldBytes);
        // An unusual set of permissions, so that a replacement created with default ones would
        // show.
        std::filesystem::permissions(path(f.name),
                                     perms::owner_read | perms::owner_write | perms::group_read);
        ASSERT_EQ(writeNoise(path(f.name), f.bits), reportedSuccess);
        EXPECT_EQ(folderEntries(), std::vector<std::string>{f.name});
        EXPECT_EQ(std::filesystem::status(path(f.name)).permissions(),
                  perms::owner_read | perms::owner_write | perms::group_read);
        std::string error;
        auto reader = LAF::openAudioFileForReading(path(f.name), -1, error);
        ASSERT_NE(reader, nullptr) << error;
        EXPECT_EQ(reader->length(), noiseFrames);
        std::filesystem::remove(path(f.name));
    }
}

TEST_F(AudioFileReplacement, PathThroughALinkReplacesTheFileItLeadsTo)
{
    std::filesystem::create_directories(dir / "takes");
    writeBytes(path("takes/real.wav"), oldBytes);
    // The target is relative to the link's own folder, not to the working directory.
    std::filesystem::create_symlink("takes/real.wav", path("link.wav"));
    ASSERT_EQ(writeNoise(path("link.wav"), 16), reportedSuccess);
    EXPECT_TRUE(std::filesystem::is_symlink(path("link.wav")));
    // A 44-byte header and 196608 frames of 4 bytes: 786476 bytes, found in the real file behind
    // the link.
    EXPECT_EQ(std::filesystem::file_size(path("takes/real.wav")), 44 + noiseFrames * 4);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "takes"), {}), 1);
}
