/*
 * Opens WAV images held in memory and checks what the reader reports and which samples it
 * delivers. Well-formed files come from the test pack helpers; damaged or unusual ones are made by
 * overwriting header fields at known offsets or by joining chunks by hand. A small holder owns
 * both stream and reader, so a test first looks at whether opening succeeded and then reads
 * channels.
 */
#include "dsp/blocks/impulse/IrWavReader.h"
#include "tests/dsp/blocks/pack/TestPacks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

using QN::ZRB::TK::IrWavFormat;
using QN::ZRB::TK::IrWavReader;

namespace
{
// Byte offsets of the plain 16-byte format chunk layout the writer produces.
constexpr std::size_t tagAt = 20, bitsAt = 34, dataHeaderAt = 36;

// Overwrites two bytes in place, which must already exist in the string. The value is stored in
// host byte order, which is the order of a WAV file on a little-endian machine.
void put16(std::string& b, std::size_t at, uint16_t v)
{
    std::memcpy(&b[at], &v, 2);
}
void put32(std::string& b, std::size_t at, uint32_t v)
{
    std::memcpy(&b[at], &v, 4);
}

std::string chunk(const std::string& id, const std::string& body)
{
    std::string c = id;
    // Pads the four-character id with four bytes to hold the size, filled in next. No padding byte
    // follows a body of odd length.
    c.resize(8);
    put32(c, 4, static_cast<uint32_t>(body.size()));
    return c + body;
}

// Members are initialised in order of declaration: the stream must exist before open reads from
// it, and ok takes the result last. The stream lives as long as the reader.
struct Opened
{
    std::istringstream stream;
    IrWavReader reader;
    bool ok;
    explicit Opened(const std::string& bytes) : stream(bytes), ok(reader.open(stream)) {}

    std::vector<float> channel(int c, int32_t count, int32_t* read = nullptr)
    {
        // The filler -9 lies outside full scale, so samples the reader left alone stand out.
        std::vector<float> x(std::size_t(count), -9.0f);
        const int32_t n = reader.readChannel(c, x.data(), count);
        if (read) *read = n;
        return x;
    }
};
} // namespace

TEST(IrWavReader, ReadsEveryFormatAtItsFullScale)
{
    // These values are exact in 16, 24 and 32-bit integers as well as in float, which allows an
    // exact comparison. +1.0 is left out because signed integer samples stop just short of it.
    const std::vector<float> x = {0.0f, 0.5f, -0.5f, -1.0f, 0.25f};
    const IrWavFormat formats[] = {IrWavFormat::pcm16, IrWavFormat::pcm24, IrWavFormat::pcm32,
                                   IrWavFormat::float32, IrWavFormat::float32Extensible};
    for (const auto format : formats)
    {
        Opened w(testpacks::monoWav(x, 44100, format));
        ASSERT_TRUE(w.ok) << int(format);
        EXPECT_EQ(w.reader.frameCount(), 5);
        EXPECT_EQ(w.reader.channelCount(), 1);
        EXPECT_EQ(w.reader.sampleRate(), 44100.0f);
        EXPECT_EQ(w.channel(0, 5), x) << int(format);
    }
}

TEST(IrWavReader, TwentyFourBitSamplesAreSignExtended)
{
    std::string bytes = testpacks::monoWav({0.0f, 0.0f}, 48000, IrWavFormat::pcm24);
    // Two mono frames of three bytes each are the last six bytes of the file.
    const std::size_t data = bytes.size() - 6;
    // Little-endian, the first sample is 0x008000 = 32768, and 32768 / 8388608 = 0.00390625; the
    // set top bit of its middle byte is no sign. The second is 0xFFFFFF, which is -1 only if the
    // sign is extended from bit 23.
    const char samples[] = {0x00, char(0x80), 0x00, char(0xFF), char(0xFF), char(0xFF)};
    std::memcpy(&bytes[data], samples, 6);
    Opened w(bytes);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.channel(0, 2), (std::vector<float>{0.00390625f, -1.0f / 8388608.0f}));
}

TEST(IrWavReader, ChunksInAnyOrderWithLongFormatChunks)
{
    const std::string plain = testpacks::monoWav({0.5f, -0.25f}, 48000, IrWavFormat::pcm16);
    const std::string format = plain.substr(20, 16), data = plain.substr(dataHeaderAt + 8);
    // The RIFF size stays zero, yet both files must open, so the reader cannot depend on it. In
    // the second file the format chunk follows the three bytes of "abc" directly and is itself 60
    // bytes long.
    auto riff = [](const std::string& chunks) { return "RIFF" + std::string(4, '\0') + "WAVE" + chunks; };
    const std::string cases[] = {
        riff(chunk("data", data) + chunk("fmt ", format)),
        riff(chunk("LIST", "abc") + chunk("fmt ", format + std::string(44, '\0')) + chunk("data", data)),
    };
    for (const auto& bytes : cases)
    {
        Opened w(bytes);
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(w.channel(0, 2), (std::vector<float>{0.5f, -0.25f}));
    }
}

TEST(IrWavReader, RejectsUnsupportedAndDamagedFiles)
{
    const std::string pcm = testpacks::monoWav({0.5f, 0.5f}, 48000, IrWavFormat::pcm16);
    const std::string extensible = testpacks::monoWav({0.5f}, 48000, IrWavFormat::float32Extensible);
    // The string is taken by value and returned through the comma operator, so each case edits a
    // copy of its own and edits can be nested.
    auto edit16 = [](std::string b, std::size_t at, uint16_t v) { return put16(b, at, v), b; };
    auto edit32 = [](std::string b, std::size_t at, uint32_t v) { return put32(b, at, v), b; };
    // With a chunk after the data, the oversized data chunk below has real bytes behind it. Its
    // size 0xFFFFFFF0 would be -16 as a signed 32-bit number.
    const std::string afterData = pcm + chunk("LIST", "tail");
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + pcm.substr(4)},
        {"not WAVE", edit32(pcm, 8, 0x45564157 + 1)},
        {"8-bit", edit16(pcm, bitsAt, 8)},
        {"20-bit", edit16(pcm, bitsAt, 20)},
        {"64-bit float", edit16(edit16(pcm, tagAt, 3), bitsAt, 64)},
        {"unknown tag", edit16(pcm, tagAt, 2)},
        {"extensible integer sub-format", edit32(extensible, 44, 1)},
        {"extensible with 24 valid bits", edit16(extensible, 38, 24)},
        {"no channels", edit16(pcm, 22, 0)},
        {"no sample rate", edit32(pcm, 24, 0)},
        {"format chunk too short", edit32(pcm, 16, 8)},
        {"no data chunk", pcm.substr(0, dataHeaderAt)},
        {"data chunk cut short", pcm.substr(0, pcm.size() - 1)},
        {"data size beyond the file", edit32(afterData, dataHeaderAt + 4, 0xFFFFFFF0u)},
        {"chunk size beyond the file", edit32(pcm, 16, 0x7FFFFFFF)},
    };
    for (const auto& c : cases)
    {
        Opened w(c.bytes);
        EXPECT_FALSE(w.ok) << c.what;
        EXPECT_STRNE(w.reader.failure(), "") << c.what;
        // After a failed open a read must return 0 and leave the destination alone, which is null
        // here.
        EXPECT_EQ(w.reader.readChannel(0, nullptr, 4), 0) << c.what;
    }
}

TEST(IrWavReader, DeliversTheRequestedChannelAndNothingBeyondTheData)
{
    std::vector<std::vector<float>> six(6, std::vector<float>(3, 0.0f));
    // Sample i of channel c is (3c + i) / 32, so each value identifies its channel and frame, and
    // 16-bit samples hold it exactly.
    for (int c = 0; c < 6; ++c)
        for (int i = 0; i < 3; ++i)
            six[std::size_t(c)][std::size_t(i)] = float(c * 3 + i) / 32.0f;
    // The trailing chunk is full of nonzero bytes, so a read that ran past the audio data would
    // show up as nonzero samples.
    Opened w(QN::ZRB::TK::encodeIrWav(six, 48000, IrWavFormat::pcm16) +
             chunk("LIST", std::string(12, '\x7f')));
    ASSERT_TRUE(w.ok);
    ASSERT_EQ(w.reader.frameCount(), 3);
    int32_t read = 0;
    // Five frames are asked for and three exist: the count is 3, and the rest is zeroed by the
    // reader, not left at the filler.
    EXPECT_EQ(w.channel(4, 5, &read), (std::vector<float>{12 / 32.0f, 13 / 32.0f, 14 / 32.0f, 0.0f, 0.0f}));
    EXPECT_EQ(read, 3);
    // Frame 1 of channel 5 is (15 + 1) / 32.
    w.reader.seekFrame(1);
    EXPECT_EQ(w.channel(5, 1), std::vector<float>{16 / 32.0f});
    EXPECT_EQ(w.reader.readChannel(6, nullptr, 1), 0);
    EXPECT_EQ(w.reader.readChannel(-1, nullptr, 1), 0);
}
