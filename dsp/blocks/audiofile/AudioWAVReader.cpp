/*
 * Serves frames at any position of a WAV file whose layout is parsed once, in `open`. The samples
 * come from a mapping of the file or, if that is refused, from the open stream, and `read` decodes
 * from whichever is present. A read that fails delivers silence along with false.
 */
#include "dsp/blocks/audiofile/AudioWAVReader.h"

#include "dsp/blocks/audiofile/SampleConversion.h"

#include <algorithm>
#include <sys/mman.h>
#include <sys/stat.h>

namespace LAF
{
namespace
{
// A count of zero or less writes nothing, so `read` can call this with a negative count.
void fillSilence(StereoBufferPair pair, int count)
{
    std::fill_n(pair.left, count, 0.0f);
    std::fill_n(pair.right, count, 0.0f);
}
} // namespace

AudioWAVReader::~AudioWAVReader()
{
    close();
}

bool AudioWAVReader::open(const std::string& path)
{
    close();
    file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    struct stat info = {};
    const auto parsed = fstat(fileno(file), &info) == 0 ? readWavLayout(file, info.st_size) : std::nullopt;
    if (!parsed)
    {
        close();
        return false;
    }
    layout = *parsed;
    // The size of a frame is known only now, so a `prepare` made before `open` is applied again
    // with it.
    prepare(preparedFrames);
    void* mapped = mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fileno(file), 0);
    if (mapped != MAP_FAILED)
    {
        mapping = static_cast<const uint8_t*>(mapped);
        mappingLength = size_t(info.st_size);
        // A mapping outlives the descriptor it was made from, so the stream is no longer needed.
        std::fclose(file);
        file = nullptr;
    }
    return true;
}

void AudioWAVReader::close()
{
    // Also called after an `open` that stopped halfway, so the mapping and the stream are released
    // independently.
    if (mapping != nullptr) munmap(const_cast<uint8_t*>(mapping), mappingLength);
    if (file != nullptr) std::fclose(file);
    mapping = nullptr;
    mappingLength = 0;
    file = nullptr;
    layout = {};
    nonFinite = 0;
}

void AudioWAVReader::prepare(int frames)
{
    preparedFrames = std::max(preparedFrames, frames);
    // At least 6 bytes are reserved per frame: 512 frames take 3072 bytes with a block size of 4,
    // and 4096 with one of 8.
    const size_t bytes = size_t(preparedFrames) * size_t(std::max(layout.blockAlign, 6));
    if (scratch.size() < bytes) scratch.resize(bytes);
}

bool AudioWAVReader::read(StereoBufferPair pair, int64_t position, int count)
{
    lastCount = 0;
    if (mapping == nullptr && file == nullptr)
    {
        fillSilence(pair, count);
        return false;
    }
    lastCount = count;
    // The range is taken whole or not at all: in a file of 1000 frames, 100 frames at 900 pass,
    // while 101 are refused.
    if (position < 0 || count < 0 || position + count > layout.frames)
    {
        fillSilence(pair, count);
        return false;
    }
    // With data at byte 44 and 4-byte frames, frame 100 begins at byte 444.
    const int64_t offset = layout.dataOffset + position * layout.blockAlign;
    const size_t bytes = size_t(count) * size_t(layout.blockAlign);
    const uint8_t* source = mapping + offset;
    if (mapping == nullptr)
    {
        // The prepared size limits only reads from the stream, as a mapped file is decoded in
        // place.
        if (bytes > scratch.size() || std::fseek(file, long(offset), SEEK_SET) != 0 ||
            std::fread(scratch.data(), 1, bytes, file) != bytes)
        {
            fillSilence(pair, count);
            return false;
        }
        source = scratch.data();
    }
    decodePcmFrames(layout, source, pair.left, pair.right, 1, count);
    // A mono file's sample stands on both sides and counts once.
    const int64_t right = replaceNonFinite(pair.right, size_t(count));
    nonFinite += replaceNonFinite(pair.left, size_t(count)) + (layout.channels > 1 ? right : 0);
    return true;
}

} // namespace LAF
