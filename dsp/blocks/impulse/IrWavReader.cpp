/*
 * Parses a RIFF/WAVE header and then delivers one channel at a time as floats. `open` walks the
 * chunks, has the format fields filled and checked, and records the byte range of the "data"
 * chunk, which bounds later reads. `readChannel` goes on from where `seekFrame` or the previous
 * read left the stream, without seeking itself. Reading a second channel of the same frames
 * therefore needs a seek back, and nobody else may move the stream between calls.
 */
#include "dsp/blocks/impulse/IrWavReader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace QN::ZRB::TK
{
namespace
{
constexpr uint16_t pcmTag = 1;
constexpr uint16_t floatTag = 3;
constexpr uint16_t extensibleTag = 0xFFFE;
constexpr uint32_t longFormatSize = 40;
constexpr uint32_t shortExtensionSize = 18;
constexpr uint32_t plainFormatSize = 16;

uint16_t u16(const uint8_t* b)
{
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}
uint32_t u32(const uint8_t* b)
{
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// Integers are divided by 2^(bits - 1), so the 16-bit value -32768 becomes -1.0 and 32767 stays
// just below 1.0.
float sampleAt(const uint8_t* b, int32_t bytes, bool isFloat)
{
    if (isFloat)
    {
        float value;
        const uint32_t bits = u32(b);
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    switch (bytes)
    {
    case 2:
        return static_cast<float>(static_cast<int16_t>(u16(b))) / 32768.0f;
    case 3:
    {
        // Three bytes fill only the low 24 bits, so the sign has to be restored by hand: FF FF FF
        // gives 16777215, which is at least 0x800000, and subtracting 0x1000000 yields -1.
        const int32_t value = int32_t(b[0]) | int32_t(b[1]) << 8 | int32_t(b[2]) << 16;
        return static_cast<float>(value >= 0x800000 ? value - 0x1000000 : value) / 8388608.0f;
    }
    default:
        return static_cast<float>(static_cast<double>(static_cast<int32_t>(u32(b))) / 2147483648.0);
    }
}
} // namespace

// Dropping the stream makes `seekFrame` and `readChannel` return 0 after a failed `open`.
bool IrWavReader::fail(const char* why)
{
    source = nullptr;
    failureText = why;
    return false;
}

bool IrWavReader::formatSupported() const
{
    switch (formatTag)
    {
    // The valid bits and the sub-format are read only from a 40-byte chunk. With any other size
    // they are still zero, so the sample width alone decides.
    case extensibleTag:
        return bitsPerSample == 32 &&
               (formatChunkSize != longFormatSize || (validBits == 32 && u32(subFormat) == 3));
    case floatTag:
        return bitsPerSample == 32;
    case pcmTag:
        return bitsPerSample == 16 || bitsPerSample == 24 || bitsPerSample == 32;
    default:
        return false;
    }
}

// Expects the stream just behind the chunk header. Of a chunk longer than 40 bytes only the first
// 40 are read, and its extension fields stay zero.
bool IrWavReader::readFormat(uint32_t chunkSize)
{
    uint8_t b[longFormatSize] = {};
    const auto wanted = static_cast<std::streamsize>(std::min(chunkSize, longFormatSize));
    if (chunkSize < plainFormatSize || !source->read(reinterpret_cast<char*>(b), wanted)) return false;
    formatChunkSize = chunkSize;
    formatTag = u16(b);
    channels = u16(b + 2);
    rate = u32(b + 4);
    byteRate = u32(b + 8);
    blockAlign = u16(b + 12);
    bitsPerSample = u16(b + 14);
    if (chunkSize == longFormatSize || chunkSize == shortExtensionSize) extensionSize = u16(b + 16);
    if (chunkSize == longFormatSize)
    {
        validBits = u16(b + 18);
        channelMask = u32(b + 20);
        std::memcpy(subFormat, b + 24, sizeof subFormat);
    }
    return true;
}

bool IrWavReader::open(std::istream& stream)
{
    *this = IrWavReader();
    source = &stream;
    // A stream left in a failed state by earlier reading would refuse the seeks below.
    stream.clear();
    stream.seekg(0, std::ios::end);
    const auto streamEnd = static_cast<int64_t>(stream.tellg());
    stream.seekg(0, std::ios::beg);
    uint8_t riff[12];
    if (!stream.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return fail("not RIFF/WAVE data");

    bool haveFormat = false, haveData = false;
    int64_t chunk = 12;
    // The two chunks may come in either order, and the walk stops once both are known. Chunks of
    // other types are skipped by their size.
    while (!(haveFormat && haveData))
    {
        uint8_t header[8];
        // The seek is absolute, so it does not matter how much of the previous chunk was consumed.
        stream.seekg(chunk, std::ios::beg);
        if (!stream.read(reinterpret_cast<char*>(header), 8))
            return fail(haveFormat ? "no \"data\" chunk" : "no \"fmt \" chunk");
        const uint32_t size = u32(header + 4);
        const int64_t body = chunk + 8;
        if (std::memcmp(header, "data", 4) == 0)
        {
            // The sum is 64 bits wide, so a claimed size near 4 GiB cannot wrap round and pass the
            // test.
            if (body + size > streamEnd) return fail("the \"data\" chunk is cut short");
            haveData = true;
            dataStart = body;
            dataEnd = body + size;
        }
        else if (std::memcmp(header, "fmt ", 4) == 0)
        {
            if (!readFormat(size)) return fail("the \"fmt \" chunk is cut short");
            if (!formatSupported()) return fail("unsupported sample format");
            if (rate == 0 || channels == 0) return fail("no sample rate or no channels");
            haveFormat = true;
        }
        chunk = body + size;
    }

    bytesPerSample = bitsPerSample / 8;
    // Cannot be zero: `formatSupported` admits only 16, 24 and 32 bits, and a channel count of 0
    // has been refused.
    const int64_t frameBytes = int64_t(bytesPerSample) * channels;
    // A trailing partial frame is dropped: 10 data bytes in 4-byte frames make 2 frames.
    frames = static_cast<int32_t>(
        std::min<int64_t>((dataEnd - dataStart) / frameBytes, std::numeric_limits<int32_t>::max()));
    seekFrame(0);
    return true;
}

// Returns the byte position within the stream, or 0 when none is open. In 16-bit stereo, frame 10
// lies 40 bytes after `dataStart`. A frame past the end is accepted, and `readChannel` then finds
// nothing available.
int64_t IrWavReader::seekFrame(int64_t frame)
{
    if (source == nullptr) return 0;
    source->clear();
    bytePosition = dataStart + frame * channels * bytesPerSample;
    source->seekg(bytePosition, std::ios::beg);
    return bytePosition;
}

int32_t IrWavReader::readChannel(int channel, float* destination, int32_t count)
{
    // This exit leaves `destination` untouched, unlike a read past the end, which fills it with
    // zeros.
    if (source == nullptr || channel < 0 || channel >= channels || count <= 0) return 0;
    const int64_t frameBytes = int64_t(channels) * bytesPerSample;
    const bool isFloat = formatTag != pcmTag;
    // Only the "data" chunk holds samples: bytes of later chunks are never read as audio.
    const int64_t available = std::max<int64_t>(0, (dataEnd - bytePosition) / frameBytes);
    const auto wanted = static_cast<int32_t>(std::min<int64_t>(count, available));
    constexpr int32_t framesPerRead = 1024;
    // Working in blocks of at most 1024 frames keeps the buffer small however many frames are
    // requested.
    std::vector<uint8_t> block(
        static_cast<std::size_t>(std::min(framesPerRead, std::max(wanted, 1)) * frameBytes));
    int32_t done = 0;
    while (done < wanted)
    {
        const int32_t want = std::min(framesPerRead, wanted - done);
        source->read(reinterpret_cast<char*>(block.data()), std::streamsize(want * frameBytes));
        // A short read may stop inside a frame, and only whole frames are converted.
        const auto whole = static_cast<int32_t>(source->gcount() / frameBytes);
        // Frames are interleaved, so channel 1 of 16-bit stereo starts 2 bytes into each 4-byte
        // frame.
        for (int32_t i = 0; i < whole; ++i)
            destination[done + i] =
                sampleAt(block.data() + i * frameBytes + channel * bytesPerSample, bytesPerSample, isFloat);
        done += whole;
        if (whole < want) break;
    }
    std::fill(destination + done, destination + count, 0.0f);
    bytePosition += done * frameBytes;
    return done;
}

} // namespace QN::ZRB::TK
