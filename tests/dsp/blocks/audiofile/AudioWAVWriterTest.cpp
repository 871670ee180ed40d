/*
 * Checks the WAV writer by comparing the raw bytes of its files and by passing one of them back
 * through the reader. writeFrames() runs the sequence the tests depend on: format first, then
 * open, prepare, a single write and close, and only then are the bytes loaded. The channels go in
 * as separate arrays and must come out interleaved.
 */
#include "dsp/blocks/audiofile/AudioWAVWriter.h"
#include "dsp/blocks/audiofile/AudioWAVReader.h"

#include "tests/dsp/blocks/audiofile/AudioFileTestSupport.h"

using namespace LAFTest;

namespace
{
uint32_t le32At(const std::vector<uint8_t>& b, size_t at)
{
    // The casts come before the shifts because a uint8_t would otherwise be promoted to int, where
    // a top byte of 0x80 or more does not fit. b must hold four bytes from at onwards.
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

class AudioWAVWriterTest : public TempFolder
{
protected:
    std::vector<uint8_t> writeFrames(int bits, int rate, std::vector<float> left, std::vector<float> right)
    {
        LAF::AudioWAVWriter writer;
        writer.setSampleRate(rate);
        writer.setBitsPerSample(bits);
        // EXPECT is used here because the ASSERT macros return without a value and need a void
        // function.
        EXPECT_TRUE(writer.open(path("out.wav")));
        writer.prepare(int(left.size()));
        EXPECT_TRUE(writer.write({left.data(), right.data()}, int(left.size())));
        EXPECT_EQ(writer.framesWritten(), int64_t(left.size()));
        EXPECT_TRUE(writer.close());
        return readBytes(path("out.wav"));
    }
};
} // namespace

TEST_F(AudioWAVWriterTest, HeaderDescribesTheFrames)
{
    const auto b = writeFrames(16, 48000, std::vector<float>(1000, 0.1f), std::vector<float>(1000, -0.1f));
    ASSERT_EQ(b.size(), 44u + 4000u);
    // 1000 frames of 4 bytes follow a 44-byte header, and the RIFF size leaves out its first 8
    // bytes: 4044 - 8 = 4036.
    EXPECT_EQ(le32At(b, 4), 4036u);
    EXPECT_EQ(le32At(b, 24), 48000u);
    EXPECT_EQ(le32At(b, 28), 192000u);
    EXPECT_EQ(b[32], 4);
    EXPECT_EQ(b[34], 16);
    EXPECT_EQ(le32At(b, 40), 4000u);
}

TEST_F(AudioWAVWriterTest, FloatFormatChunkCarriesItsExtensionSize)
{
    const auto b = writeFrames(32, 48000, {0.5f, -2.0f}, {0.25f, 1.5f});
    // The float format chunk is 18 bytes instead of 16 because of the cbSize field, which moves
    // the samples from offset 44 to 46.
    ASSERT_EQ(b.size(), 46u + 16u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(le32At(b, 4), 54u);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le32At(b, 16), 18u);
    // Two 16-bit fields are read at once: the tag sits in the low half and the channel count in
    // the high half.
    EXPECT_EQ(le32At(b, 20), 3u | 2u << 16) << "IEEE float, two channels";
    EXPECT_EQ(le32At(b, 24), 48000u);
    EXPECT_EQ(le32At(b, 28), 48000u * 8u);
    EXPECT_EQ(le32At(b, 32), 8u | 32u << 16) << "block align, bits";
    EXPECT_EQ(b[36] | b[37] << 8, 0) << "cbSize";
    EXPECT_EQ(std::string(b.begin() + 38, b.begin() + 42), "data");
    EXPECT_EQ(le32At(b, 42), 16u);
    float samples[4];
    std::memcpy(samples, b.data() + 46, sizeof samples);
    // Values beyond full scale, -2.0 and 1.5, must survive unclipped, and exact comparison works
    // because the floats are stored as they are.
    EXPECT_EQ(std::vector<float>(samples, samples + 4), (std::vector<float>{0.5f, 0.25f, -2.0f, 1.5f}));
}

TEST_F(AudioWAVWriterTest, QuantisesWithClipping)
{
    auto b = writeFrames(24, 44100, {1.0f, 2.0f, 0.5f}, {-1.0f, -3.0f, -0.5f});
    // Both 1.0 and 2.0 end at 8388607 (FF FF 7F), both -1.0 and -3.0 at -8388608 (00 00 80), and
    // 0.5 becomes 0x400000.
    const std::vector<uint8_t> expected = {0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0x7F,
                                           0x00, 0x00, 0x80, 0x00, 0x00, 0x40, 0x00, 0x00, 0xC0};
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 44, b.end()), expected);

    // At 16 bits the lowest value is -32767, so -2.0 gives 01 80. 0.99999 scales to 32766.67 and
    // is cut to 32766 (FE 7F), and -0.5 scales to -16383.5 and is cut to -16383 (01 C0).
    b = writeFrames(16, 44100, {1.0f, 0.99999f}, {-2.0f, -0.5f});
    // trunc(x × 32767) within ±32767.
    const std::vector<uint8_t> expected16 = {0xFF, 0x7F, 0x01, 0x80, 0xFE, 0x7F, 0x01, 0xC0};
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 44, b.end()), expected16);
}

TEST_F(AudioWAVWriterTest, ReaderGetsBackWhatWasWritten)
{
    std::vector<float> left(300), right(300);
    fillTestSignal(left, right, 0, 44100.0);
    writeFrames(24, 44100, left, right);
    LAF::AudioWAVReader reader;
    reader.prepare(300);
    ASSERT_TRUE(reader.open(path("out.wav")));
    std::vector<float> l(300), r(300);
    ASSERT_TRUE(reader.read({l.data(), r.data()}, 0, 300));
    for (int i = 0; i < 300; ++i)
    {
        // The tolerance is one 24-bit step, 1 / 2^23.
        EXPECT_NEAR(l[i], left[i], 1.0 / 8388608.0);
        EXPECT_NEAR(r[i], right[i], 1.0 / 8388608.0);
    }
}

TEST_F(AudioWAVWriterTest, FailedWritesAreReported)
{
    LAF::AudioWAVWriter writer;
    EXPECT_FALSE(writer.open(path("no/such/folder/out.wav")));
    std::vector<float> left(65536, 0.1f), right(65536, 0.1f);
    writer.prepare(65536);
    EXPECT_FALSE(writer.write({left.data(), right.data()}, 16)) << "no open file";
    // On Linux, /dev/full can be opened, but writing to it fails as if the disk were full.
    ASSERT_TRUE(writer.open("/dev/full"));
    const bool wrote = writer.write({left.data(), right.data()}, 65536);
    // Buffering decides whether the error shows up in write() or only in close(), so either may
    // report it. close() is called here only if write() claimed success.
    EXPECT_FALSE(wrote && writer.close());
}
