/*
 * Checks the audio conversions end to end: a test writes a source file into a temporary folder,
 * converts it, then reads the WAV back and compares rate, length and samples with the signal that
 * went in. The fixture supplies the session rate through a callback, which decides the output rate
 * of the stereo and mono conversions, while the raw conversion gets its frame count from the
 * caller. A small filter that swaps left and right shows whether the audio really passed through
 * the optional processing step.
 */
#include "dsp/blocks/audiofile/VNAudioUtils.h"

#include "dsp/blocks/audiofile/AudioFileFactory.h"
#include "dsp/blocks/audiofile/AudioWAVReader.h"

#include "tests/dsp/blocks/audiofile/AudioFileTestSupport.h"

#include <algorithm>
#include <string_view>

using namespace LAFTest;

namespace
{
class VNAudioUtilsTest : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        // The lambda reads sessionRate when it is called, not now, so a test may still change the
        // rate after SetUp and before it converts.
        VNAudioUtils::setSessionSampleRateSource([this] { return sessionRate; });
    }
    void TearDown() override
    {
        // The source holds the fixture's this pointer, so it is cleared before the fixture goes
        // away.
        VNAudioUtils::setSessionSampleRateSource(nullptr);
        TempFolder::TearDown();
    }

    void writeSource(const std::string& name, int rate, int frames)
    {
        std::string error;
        auto writer = LAF::createAudioFileWriter(path(name), rate, 16, error);
        ASSERT_NE(writer, nullptr);
        std::vector<float> l(static_cast<size_t>(frames)), r(static_cast<size_t>(frames));
        fillTestSignal(l, r, 0, rate);
        // The signal is written as one block, so the writer is prepared for exactly that many
        // frames.
        writer->prepare(frames);
        ASSERT_TRUE(writer->write({l.data(), r.data()}, frames));
        ASSERT_TRUE(writer->close());
    }

    int sessionRate = 48000;
};

// Swaps the channels, so a test sees that every block went through it.
class SwapChannels : public LAF::StereoBlockFilter
{
public:
    void prepare(int rate, int maxFrames) override
    {
        preparedRate = rate;
        preparedBlock = maxFrames;
    }
    void process(float* left, float* right, int frames) override
    {
        std::swap_ranges(left, left + frames, right);
        processed += frames;
    }
    int preparedRate = 0, preparedBlock = 0;
    int64_t processed = 0;
};
} // namespace

TEST_F(VNAudioUtilsTest, RawFloatsBecomeAStereoWavWithEqualChannels)
{
    std::vector<float> raw(48000);
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = testSample(0, int64_t(i), 48000.0);
    std::vector<uint8_t> bytes(raw.size() * 4);
    std::memcpy(bytes.data(), raw.data(), bytes.size());
    writeBytes(path("loop.raw"), bytes);

    ASSERT_TRUE(VNAudioUtils::convertRawToWav(path("loop.raw"), path("loop.wav"), 48000));
    LAF::AudioWAVReader reader;
    reader.prepare(48000);
    ASSERT_TRUE(reader.open(path("loop.wav")));
    EXPECT_EQ(reader.length(), 48000);
    EXPECT_EQ(reader.sampleRate(), 48000);
    std::vector<float> l(48000), r(48000);
    ASSERT_TRUE(reader.read({l.data(), r.data()}, 0, 48000));
    EXPECT_EQ(l, r);
    // 1/16384 is two steps of a 16-bit scale, which leaves room for rounding.
    EXPECT_NEAR(l[1000], raw[1000], 1.0 / 16384);

    EXPECT_FALSE(VNAudioUtils::convertRawToWav(path("missing.raw"), path("x.wav"), 10));
    // The raw file holds 48000 floats, so asking for one frame more has to fail and leave no
    // output file behind.
    EXPECT_FALSE(VNAudioUtils::convertRawToWav(path("loop.raw"), path("long.wav"), 48001))
        << "source too short";
    EXPECT_FALSE(std::filesystem::exists(path("long.wav")));
}

TEST_F(VNAudioUtilsTest, StereoConversionCoversTheWholeFileAtTheSessionRate)
{
    writeSource("song.flac", 44100, 3 * 44100 + 17);
    SwapChannels swap;
    ASSERT_TRUE(VNAudioUtils::convertToStereoWav(path("song.flac"), path("song.wav"), &swap));
    EXPECT_EQ(swap.preparedRate, 48000);
    EXPECT_EQ(swap.preparedBlock, 5 * 48000);
    LAF::AudioWAVReader reader;
    reader.prepare(48000);
    ASSERT_TRUE(reader.open(path("song.wav")));
    EXPECT_EQ(reader.sampleRate(), 48000);
    // 132317 frames * 48000 / 44100 gives 144018 after truncation. The product is about 6.35e9,
    // too large for 32 bits, hence the int64_t.
    EXPECT_EQ(reader.length(), (3 * 44100 + 17) * int64_t(48000) / 44100);
    EXPECT_EQ(swap.processed, reader.length());
    std::vector<float> l(1000), r(1000), el(1000), er(1000);
    // Reading from frame 100000, more than two seconds in, would show a drift in the resampling
    // that the first frames hide.
    ASSERT_TRUE(reader.read({l.data(), r.data()}, 100000, 1000));
    fillTestSignal(el, er, 100000, 48000.0);
    EXPECT_GT(snrDb(er, l), 60.0) << "left holds the swapped right channel";
    EXPECT_GT(snrDb(el, r), 60.0);

    EXPECT_FALSE(VNAudioUtils::convertToStereoWav(path("missing.flac"), path("x.wav"), nullptr));
    EXPECT_FALSE(VNAudioUtils::convertToStereoWav(path("song.flac"), path("no/folder/x.wav"), nullptr));
}

TEST_F(VNAudioUtilsTest, ConvertToWavWritesMono16BitAtTheSessionRate)
{
    sessionRate = 22050;
    writeSource("song.ogg", 44100, 44100);
    ASSERT_TRUE(VNAudioUtils::convertToWav(path("song.ogg"), path("song.wav")));
    const auto bytes = readBytes(path("song.wav"));
    ASSERT_GT(bytes.size(), 44u);
    LAF::AudioWAVReader reader;
    ASSERT_TRUE(reader.open(path("song.wav")));
    EXPECT_EQ(reader.sampleRate(), 22050);
    EXPECT_EQ(reader.bitsPerSample(), 16);
    EXPECT_EQ(reader.length(), 22050);
    const std::string_view fmtTag = "fmt ";
    // The channel count sits 10 bytes after the start of the chunk tag: 4 for the tag, 4 for the
    // chunk size, 2 for the format code. Searching for the tag avoids assuming where the chunk
    // starts.
    const auto fmt = std::search(bytes.begin(), bytes.end(), fmtTag.begin(), fmtTag.end()) - bytes.begin();
    EXPECT_EQ(bytes[size_t(fmt) + 10], 1) << "one channel";
    EXPECT_FALSE(VNAudioUtils::convertToWav(path("missing.ogg"), path("x.wav")));
}

TEST_F(VNAudioUtilsTest, AFileWithoutAnExtensionIsReadByItsContent)
{
    sessionRate = 44100;
    for (const std::string format : {"wav", "aif", "ogg", "flac"})
    {
        SCOPED_TRACE(format);
        writeSource("song." + format, 44100, 4410);
        // The new name gives no hint of the format, so only the content can. Later passes replace
        // the file left by the pass before.
        std::filesystem::rename(path("song." + format), path("pasted"));
        ASSERT_TRUE(VNAudioUtils::convertToWav(path("pasted"), path("song.wav")));
        LAF::AudioWAVReader reader;
        ASSERT_TRUE(reader.open(path("song.wav")));
        EXPECT_NEAR(double(reader.length()), 4410.0, 2.0);
    }
    // 64 equal bytes carry no known file signature, so the conversion must refuse them.
    writeBytes(path("notes"), std::vector<uint8_t>(64, uint8_t(120)));
    EXPECT_FALSE(VNAudioUtils::convertToWav(path("notes"), path("x.wav")));
}
