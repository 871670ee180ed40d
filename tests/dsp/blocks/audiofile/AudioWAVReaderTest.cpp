/*
 * Feeds the WAV reader files built byte by byte and checks which headers it accepts, how it
 * decodes each sample coding and what it returns when frames are missing. Most tests go through
 * the fixture's open(), which writes the bytes, prepares the reader and opens it, and then call
 * read() on the same object. Some tests open several files in a row, so a new open() must not be
 * disturbed by the one before.
 */
#include "dsp/blocks/audiofile/AudioWAVReader.h"

#include "tests/dsp/blocks/audiofile/AudioFileTestSupport.h"

using namespace LAFTest;

namespace
{
class AudioWAVReaderTest : public TempFolder
{
protected:
    bool open(const std::vector<uint8_t>& bytes)
    {
        writeBytes(path("in.wav"), bytes);
        reader.prepare(64);
        return reader.open(path("in.wav"));
    }

    LAF::AudioWAVReader reader;
    // Both buffers start at 9.0, which no case here expects, so samples the reader failed to write
    // stand out from real silence.
    std::vector<float> left = std::vector<float>(64, 9.0f), right = std::vector<float>(64, 9.0f);
};

std::vector<uint8_t> samples16(std::initializer_list<int16_t> values)
{
    std::vector<uint8_t> b;
    // The cast to unsigned keeps the two's complement bits: -16384 becomes 0xC000 and is stored as
    // 00 C0.
    for (int16_t v : values)
        put16(b, uint16_t(v));
    return b;
}
} // namespace

TEST_F(AudioWAVReaderTest, WalksPastOtherChunksIncludingPaddedOddOnes)
{
    const auto data = samples16({16384, -16384});
    // LIST states 3 bytes but is followed by a pad byte, since RIFF chunks start at even offsets.
    // A reader that skipped just 3 would look for "data" one byte too early.
    EXPECT_TRUE(
        open(riff({fmtChunk(1, 2, 44100, 16), chunk("LIST", {1, 2, 3, 0}, 3), chunk("data", data, 4)})));
    EXPECT_EQ(reader.length(), 1);
    ASSERT_TRUE(reader.read({left.data(), right.data()}, 0, 1));
    EXPECT_FLOAT_EQ(left[0], 0.5f);
    EXPECT_FLOAT_EQ(right[0], -0.5f);
}

TEST_F(AudioWAVReaderTest, RefusesMalformedHeaders)
{
    const auto data = samples16({1, 2});
    EXPECT_FALSE(open(riff({chunk("data", data, 4), fmtChunk(1, 2, 44100, 16)}))) << "data before fmt";
    // 12 bytes are too few for the 16 bytes of fields a PCM format chunk holds.
    EXPECT_FALSE(open(riff({chunk("fmt ", std::vector<uint8_t>(12), 12), chunk("data", data, 4)})));
    EXPECT_FALSE(open(riff({fmtChunk(2, 2, 44100, 16), chunk("data", data, 4)}))) << "ADPCM";
    EXPECT_FALSE(open(riff({fmtChunk(1, 2, 44100, 12), chunk("data", data, 4)})));
    // A chunk claiming 4 GB ends the walk at the end of the file instead of wrapping around.
    EXPECT_FALSE(open(riff({fmtChunk(1, 2, 44100, 16), chunk("junk", {}, 0xFFFFFFFFu)})));
    // Adding the 8-byte chunk header to 0xFFFFFFF8 gives exactly 2^32, so a 32-bit position would
    // land on the same chunk again and never move on. The valid data chunk behind it must not be
    // found either.
    EXPECT_FALSE(
        open(riff({fmtChunk(1, 2, 44100, 16), chunk("junk", {}, 0xFFFFFFF8u), chunk("data", data, 4)})));
}

TEST_F(AudioWAVReaderTest, DecodesEverySampleCodingAsWhatItIs)
{
    struct Case
    {
        int tag, channels, bits;
        std::vector<uint8_t> frame;
        float left, right;
    };
    const float f = -0.25f;
    std::vector<uint8_t> floatBytes(8);
    std::memcpy(floatBytes.data(), &f, 4);
    std::memcpy(floatBytes.data() + 4, &f, 4);
    // The last byte of a little-endian float holds the sign bit.
    floatBytes[7] ^= 0x80; // +0.25 on the right
    // 8-bit samples are unsigned around 128, so 192 gives (192 - 128) / 128 = 0.5, while the wider
    // integer codings are signed. The 24-bit bytes FF FF 7F are 8388607, one step below full
    // scale. Mono files are expected on both outputs.
    const Case cases[] = {
        {1, 1, 8, {192}, 0.5f, 0.5f},
        {1, 2, 8, {64, 128}, -0.5f, 0.0f},
        {1, 2, 16, {0x00, 0x40, 0x00, 0xC0}, 0.5f, -0.5f},
        {1, 1, 24, {0x00, 0x00, 0x40}, 0.5f, 0.5f},
        {1, 2, 24, {0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x80}, 8388607.0f / 8388608.0f, -1.0f},
        {1, 2, 32, {0, 0, 0, 0x40, 0, 0, 0, 0xE0}, 0.5f, -0.25f},
        {3, 2, 32, floatBytes, -0.25f, 0.25f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits, tag " << c.tag);
        ASSERT_TRUE(open(riff(
            {fmtChunk(c.tag, c.channels, 48000, c.bits), chunk("data", c.frame, uint32_t(c.frame.size()))})));
        EXPECT_EQ(reader.length(), 1);
        EXPECT_EQ(reader.sampleRate(), 48000);
        EXPECT_EQ(reader.bitsPerSample(), c.bits);
        ASSERT_TRUE(reader.read({left.data(), right.data()}, 0, 1));
        EXPECT_FLOAT_EQ(left[0], c.left);
        EXPECT_FLOAT_EQ(right[0], c.right);
    }
}

TEST_F(AudioWAVReaderTest, ReadBeyondTheEndFailsWithSilence)
{
    // 100 frames of non-zero samples, so the silence checked below cannot come from the file
    // itself.
    std::vector<uint8_t> data(100 * 4, 0x11);
    ASSERT_TRUE(open(riff({fmtChunk(1, 2, 44100, 16), chunk("data", data, uint32_t(data.size()))})));
    // This asks for frames 90 to 109, of which ten exist. The whole block must be silent,
    // including the part that could have been read, and the count is still the 20 requested.
    EXPECT_FALSE(reader.read({left.data(), right.data()}, reader.length() - 10, 20));
    EXPECT_EQ(reader.lastReadCount(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(left[i] + right[i], 0.0f);
    EXPECT_TRUE(reader.read({left.data(), right.data()}, reader.length() - 10, 10));
}

TEST_F(AudioWAVReaderTest, TruncatedFileReadsOnlyWhatIsThere)
{
    // 42 bytes hold ten whole frames and half of another, while the header promises 1000 frames.
    // The length must follow the bytes present: 42 / 4 = 10.
    std::vector<uint8_t> data(10 * 4 + 2, 0x22);
    ASSERT_TRUE(open(riff({fmtChunk(1, 2, 44100, 16), chunk("data", data, 1000 * 4)})));
    EXPECT_EQ(reader.length(), 10);
    EXPECT_TRUE(reader.read({left.data(), right.data()}, 0, 10));
    EXPECT_FALSE(reader.read({left.data(), right.data()}, 5, 20));
}

TEST_F(AudioWAVReaderTest, ReadsWithoutAFileFail)
{
    EXPECT_FALSE(reader.open(path("missing.wav")));
    EXPECT_FALSE(reader.read({left.data(), right.data()}, 0, 4));
    // With no file the count is 0, unlike a read past the end, yet the buffer is still cleared
    // from 9.0 to silence.
    EXPECT_EQ(reader.lastReadCount(), 0);
    EXPECT_EQ(left[0], 0.0f);
}
