/*
 * Gives the audio file tests a scratch folder, little-endian builders for hand-made WAV files and
 * a repeatable stereo signal. Files are built from the inside out: put16(), put32() and putTag()
 * append fields to a chunk, riff() joins the chunks, and writeBytes() stores the result. The
 * builders write sizes and format values as they are told, which lets a test make a damaged file
 * on purpose.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace LAFTest
{

// A fresh folder per test, removed afterwards.
class TempFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id together keep tests and parallel runs of the binary out
        // of each other's folders.
        dir =
            std::filesystem::temp_directory_path() / ("vantor-" + std::string(info->test_suite_name()) + "-" +
                                                      info->name() + "-" + std::to_string(::getpid()));
        // A run that died before TearDown() may have left files under the same name if its process
        // id comes round again.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    std::filesystem::path dir;
};

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // The unnamed stream closes at the end of this statement, so a caller can open the file for
    // reading straight away.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, because the iterator is then at its end
    // from the start.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void put16(std::vector<uint8_t>& b, uint32_t v)
{
    // The cast drops all but the low 8 bits. put32() relies on this when it passes its whole value
    // for the low half: 0x12345678 becomes 78 56 34 12.
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

inline void put32(std::vector<uint8_t>& b, uint32_t v)
{
    put16(b, v);
    put16(b, v >> 16);
}

inline void putTag(std::vector<uint8_t>& b, const char* tag)
{
    // Byte by byte: GCC 12 at -O3 misreads a range insert here as an overflow.
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(tag[i]));
}

inline std::vector<uint8_t> fmtChunk(int tag, int channels, int rate, int bits)
{
    std::vector<uint8_t> b;
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, uint32_t(tag));
    put16(b, uint32_t(channels));
    put32(b, uint32_t(rate));
    // For 2 channels of 16 bits at 44100 Hz this is 176400 bytes per second, and the next field is
    // 4 bytes per frame.
    put32(b, uint32_t(rate * channels * bits / 8));
    put16(b, uint32_t(channels * bits / 8));
    put16(b, uint32_t(bits));
    return b;
}

// statedSize is written without comparing it to the payload, so the two may differ. A pad byte has
// to be part of the payload and left out of statedSize.
inline std::vector<uint8_t> chunk(const char* tag, const std::vector<uint8_t>& payload, uint32_t statedSize)
{
    std::vector<uint8_t> b;
    putTag(b, tag);
    put32(b, statedSize);
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

// "RIFF" size "WAVE" followed by the given chunks.
inline std::vector<uint8_t> riff(const std::vector<std::vector<uint8_t>>& chunks)
{
    std::vector<uint8_t> body;
    putTag(body, "WAVE");
    for (const auto& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    std::vector<uint8_t> b;
    putTag(b, "RIFF");
    // The size counts "WAVE" and the chunks, but not the 8 bytes of the "RIFF" tag and this field.
    put32(b, uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// A test signal: different sines on the two channels at 0.5 full scale.
inline float testSample(int channel, int64_t i, double rate)
{
    // Two pitches make swapped channels show up as an error.
    const double hz = channel == 0 ? 441.0 : 660.0;
    return float(0.5 * std::sin(2.0 * M_PI * hz * double(i) / rate));
}

// start is the absolute frame of the first sample, so consecutive blocks join without a jump. The
// size of left sets the count, and right must be at least as long.
inline void fillTestSignal(std::vector<float>& left, std::vector<float>& right, int64_t start, double rate)
{
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = testSample(0, start + int64_t(i), rate);
        right[i] = testSample(1, start + int64_t(i), rate);
    }
}

// Signal-to-error ratio in dB of `actual` against `expected`.
inline double snrDb(const std::vector<float>& expected, const std::vector<float>& actual, size_t from = 0)
{
    double s = 0.0, e = 0.0;
    for (size_t i = from; i < expected.size(); ++i)
    {
        s += double(expected[i]) * expected[i];
        e += double(expected[i] - actual[i]) * (expected[i] - actual[i]);
    }
    // The floor keeps an exact match from dividing by zero. An error with a hundredth of the
    // signal's energy gives 20 dB.
    return 10.0 * std::log10(s / std::max(e, 1e-30));
}

} // namespace LAFTest
