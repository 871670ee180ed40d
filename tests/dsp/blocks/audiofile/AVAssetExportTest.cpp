/*
 * Exports songs from a temporary import folder to a Library folder beside it and checks the text
 * that comes back through the delegate. Recorder turns the asynchronous callbacks into a wait that
 * ends with one string, so a test reads as a plain call and its result. The destination folder is
 * a static setting of the exporter, which the fixture sets before each test and clears afterwards.
 * Box parsing is tested on its own, with movie files put together byte by byte.
 */
#include "dsp/blocks/audiofile/AVAssetAsyncExporter.h"
#include "dsp/blocks/audiofile/AVAssetUtils.h"

#include "tests/dsp/blocks/audiofile/AudioFileTestSupport.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace LAFTest;

namespace
{
// Silent MPEG-1 layer III frames at 128 kbit/s, 44100 Hz, mono: 417 bytes each.
std::vector<uint8_t> silentMp3(int frames)
{
    std::vector<uint8_t> b;
    for (int f = 0; f < frames; ++f)
    {
        const uint8_t header[4] = {0xFF, 0xFB, 0x90, 0xC0};
        b.insert(b.end(), header, header + 4);
        // 4 header bytes and 413 zeros make one frame: 144 * 128000 / 44100 = 417.9, cut to 417
        // without a padding byte.
        b.resize(b.size() + 413, 0);
    }
    return b;
}

// Builds one movie box: a big-endian 32-bit size that counts its own 8 header bytes, the type,
// then the payload. A payload of 5 bytes gives the size bytes 0, 0, 0, 13.
std::vector<uint8_t> box(const char* type, const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> b;
    const auto size = uint32_t(payload.size() + 8);
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(uint8_t(size >> shift));
    putTag(b, type);
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

// An empty result means that nothing has been reported yet. The prefixes "done " and "failed "
// keep a report from being empty even when its path or error text is, so wait() cannot miss it.
class Recorder : public AVAssetAsyncExporterDelegate
{
public:
    void onAVAssetAsyncExporterCompleteWithPath(AVAssetAsyncExporter&, const std::string& path) override
    {
        finish("done " + path);
    }
    void onAVAssetAsyncExporterFailedWithError(AVAssetAsyncExporter&, const std::string& text) override
    {
        finish("failed " + text);
    }
    std::string wait()
    {
        std::unique_lock lock(m);
        // The predicate also covers a callback that came before the wait began. After 20 seconds
        // without one, wait() returns an empty string, which matches no expected text, so the test
        // fails instead of hanging.
        ended.wait_for(lock, std::chrono::seconds(20), [this] { return !result.empty(); });
        // Taking the result out leaves it empty again, so the same recorder can wait for a second
        // export.
        return std::exchange(result, {});
    }

private:
    void finish(const std::string& text)
    {
        std::lock_guard lock(m);
        result = text;
        ended.notify_all();
    }
    std::mutex m;
    std::condition_variable ended;
    std::string result;
};

class AVAssetExportTest : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        std::filesystem::create_directories(dir / "import");
        AVAssetExporter::setDestinationFolder(path("Library"));
    }
    void TearDown() override
    {
        // The static setting would outlive this fixture and still name its folder in the next
        // test.
        AVAssetExporter::setDestinationFolder({});
        TempFolder::TearDown();
    }
    // Uses a new exporter for each call, since one object accepts a single export. The local
    // shared_ptr keeps it alive until the report has arrived.
    std::string importExport(const std::string& song, const std::string& name)
    {
        auto exporter = std::make_shared<AVAssetAsyncExporter>();
        exporter->setDelegate(&recorder);
        exporter->exportLibraryUrl(song, name);
        return recorder.wait();
    }
    Recorder recorder;
};
} // namespace

// Extensions match in either case. An mp3 maps to the movie type, because such a song is exported
// inside a movie and its media data is taken out afterwards.
TEST_F(AVAssetExportTest, FileTypesByExtension)
{
    using T = AVAssetUtils::FileType;
    const std::pair<const char*, T> cases[] = {{"WAV", T::wave},
                                               {"m4a", T::m4a},
                                               {"M4V", T::m4v},
                                               {"aif", T::aifc},
                                               {"mp3", T::quickTimeMovie},
                                               {"mov", T::quickTimeMovie},
                                               {"flac", T::none},
                                               {"", T::none}};
    for (const auto& [ext, type] : cases)
        EXPECT_EQ(AVAssetUtils::avFileTypeForExtension(ext), type) << ext;
}

TEST_F(AVAssetExportTest, Mp3SongComesBackThroughAMovieAndIsReusedAfterwards)
{
    const auto mp3 = silentMp3(40);
    writeBytes(path("import/song.mp3"), mp3);
    const std::string expected = path("Library/MySongLive.mp3");
    // The destination name loses the "%20" and the slash, so it stays a single file name, and it
    // takes its extension from the song.
    EXPECT_EQ(AVAssetExporter::getDestinationForUrl(path("import/song.mp3"), "My%20Song/Live"), expected);
    EXPECT_EQ(importExport(path("import/song.mp3"), "My%20Song/Live"), "done " + expected);
    EXPECT_EQ(readBytes(expected), mp3);
    EXPECT_FALSE(std::filesystem::exists(path("Library/MySongLive.mov")));
    // Already there: reported at once without exporting.
    std::filesystem::remove(path("import/song.mp3"));
    // The source is gone by now, so success can only come from the file already in the library.
    EXPECT_EQ(importExport(path("import/song.mp3"), "My%20Song/Live"), "done " + expected);
}

TEST_F(AVAssetExportTest, UnsupportedOrMissingSongsFail)
{
    writeBytes(path("import/song.flac"), {1, 2, 3});
    EXPECT_EQ(importExport(path("import/song.flac"), "a"), "failed AVAssetExportSessionStatusFailed");
    EXPECT_EQ(importExport(path("import/none.wav"), "b"), "failed AVAssetExportSessionStatusFailed");
    // A lone ftyp box with nothing in it: the export must fail and leave no destination file,
    // which a later import would take for a finished one.
    writeBytes(path("import/bad.m4a"), {0, 0, 0, 8, 'f', 't', 'y', 'p'});
    EXPECT_EQ(importExport(path("import/bad.m4a"), "c"), "failed AVAssetExportSessionStatusFailed");
    EXPECT_FALSE(std::filesystem::exists(path("Library/c.m4a")));
    EXPECT_EQ(AVAssetAsyncExporter::statusText(9), "Unknown");
}

TEST_F(AVAssetExportTest, SecondExportOnOneObjectIsRefused)
{
    writeBytes(path("import/a.mp3"), silentMp3(20));
    auto exporter = std::make_shared<AVAssetAsyncExporter>();
    exporter->setDelegate(&recorder);
    exporter->exportLibraryUrl(path("import/a.mp3"), "a");
    EXPECT_EQ(recorder.wait(), "done " + path("Library/a.mp3"));
    // The first export has succeeded and the new name is free, so the refusal comes from reusing
    // the object.
    exporter->exportLibraryUrl(path("import/a.mp3"), "other");
    EXPECT_EQ(recorder.wait(), "failed Can't import song. Export in place.");
}

TEST_F(AVAssetExportTest, MediaDataExtractionSurvivesMalformedBoxes)
{
    const std::vector<uint8_t> payload = {1, 2, 3, 4, 5};
    std::vector<uint8_t> movie = box("ftyp", {'q', 't', ' ', ' '});
    const auto mdat = box("mdat", payload);
    movie.insert(movie.end(), mdat.begin(), mdat.end());
    writeBytes(path("ok.mov"), movie);
    ASSERT_TRUE(AVAssetUtils::extractMediaData(path("ok.mov"), path("ok.mp3")));
    EXPECT_EQ(readBytes(path("ok.mp3")), payload);

    // 64-bit box size.
    std::vector<uint8_t> large = {0, 0, 0, 1, 'm', 'd', 'a', 't', 0, 0, 0, 0, 0, 0, 0, 18, 7, 8};
    // A size field of 1 puts the real size in the 8 bytes after the type: 18 is 16 header bytes
    // and the payload 7, 8.
    writeBytes(path("large.mov"), large);
    ASSERT_TRUE(AVAssetUtils::extractMediaData(path("large.mov"), path("large.mp3")));
    EXPECT_EQ(readBytes(path("large.mp3")), (std::vector<uint8_t>{7, 8}));

    const std::vector<std::vector<uint8_t>> bad = {
        {0, 0, 0, 4, 'f', 'r', 'e', 'e', 0, 0, 0, 0},             // size below the header
        {0, 0, 0, 1, 'f', 'r', 'e', 'e', 0, 0, 0, 0, 0, 0, 0, 3}, // 64-bit size below the header
        {0xFF, 0xFF, 0xFF, 0xFF, 'm', 'd', 'a', 't', 1, 2},       // beyond the end of the file
        {0, 0, 0, 12, 'f', 'r', 'e', 'e', 0, 0, 0, 0},            // no media data at all
    };
    for (size_t i = 0; i < bad.size(); ++i)
    {
        writeBytes(path("bad.mov"), bad[i]);
        // A box size smaller than its header would lead the search back into the same header, and
        // one past the end would copy bytes that are not there. Both must fail without leaving an
        // output file.
        EXPECT_FALSE(AVAssetUtils::extractMediaData(path("bad.mov"), path("bad.mp3"))) << i;
        EXPECT_FALSE(std::filesystem::exists(path("bad.mp3"))) << i;
    }
}
