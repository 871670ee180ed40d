/*
 * Reads WAV frames on demand from an open stream. The layout found at opening gives the position
 * of the samples, and each read seeks to frame `next`, loads raw bytes into `scratch` and decodes
 * them as interleaved stereo. Call prepare first, since a read returns no more frames than
 * `scratch` holds.
 */
#include "dsp/blocks/audiofile/WavFileDecoder.h"

#include <algorithm>

namespace LAF
{

std::unique_ptr<WavFileDecoder> WavFileDecoder::open(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return nullptr;
    std::fseek(f, 0, SEEK_END);
    const auto layout = readWavLayout(f, std::ftell(f));
    if (!layout)
    {
        std::fclose(f);
        return nullptr;
    }
    // The decoder now owns the stream and closes it in its destructor.
    return std::unique_ptr<WavFileDecoder>(new WavFileDecoder(f, *layout));
}

WavFileDecoder::~WavFileDecoder()
{
    std::fclose(file);
}

void WavFileDecoder::prepare(int maxFrames)
{
    const size_t bytes = size_t(maxFrames) * size_t(layout.blockAlign);
    if (scratch.size() < bytes) scratch.resize(bytes);
}

bool WavFileDecoder::seek(int64_t frame)
{
    next = std::clamp<int64_t>(frame, 0, layout.frames);
    return true;
}

int WavFileDecoder::read(float* interleaved, int count)
{
    const int n = int(std::min<int64_t>(
        {int64_t(count), layout.frames - next, int64_t(scratch.size() / size_t(layout.blockAlign))}));
    if (n <= 0) return 0;
    const size_t bytes = size_t(n) * size_t(layout.blockAlign);
    // With data at byte 44 and 4-byte frames, frame 100 starts at byte 444.
    if (std::fseek(file, long(layout.dataOffset + next * layout.blockAlign), SEEK_SET) != 0 ||
        std::fread(scratch.data(), 1, bytes, file) != bytes)
    {
        failed = true;
        return 0;
    }
    decodeWavFrames(layout, scratch.data(), interleaved, interleaved + 1, 2, n);
    next += n;
    return n;
}

} // namespace LAF
