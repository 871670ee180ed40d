/*
 * Reads uncompressed audio frames from disk and turns them into interleaved stereo floats. open
 * lets the supplied layout reader examine the file and keeps its result; prepare sizes the byte
 * buffer, seek sets the next frame, and read positions the file from that index each time.
 */
#include "dsp/blocks/audiofile/PcmFileDecoder.h"

#include <algorithm>

namespace LAF
{

std::unique_ptr<PcmFileDecoder> PcmFileDecoder::open(const std::string& path, LayoutReader readLayout)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return nullptr;
    std::fseek(f, 0, SEEK_END);
    const auto layout = readLayout(f, std::ftell(f));
    if (!layout)
    {
        std::fclose(f);
        return nullptr;
    }
    // The decoder now owns f and closes it in its destructor.
    return std::unique_ptr<PcmFileDecoder>(new PcmFileDecoder(f, *layout));
}

PcmFileDecoder::~PcmFileDecoder()
{
    std::fclose(file);
}

void PcmFileDecoder::prepare(int maxFrames)
{
    const size_t bytes = size_t(maxFrames) * size_t(layout.blockAlign);
    if (scratch.size() < bytes) scratch.resize(bytes);
}

bool PcmFileDecoder::seek(int64_t frame)
{
    next = std::clamp<int64_t>(frame, 0, layout.frames);
    return true;
}

int PcmFileDecoder::read(float* interleaved, int count)
{
    // Limited by the request, the frames left and the buffer, so a read before prepare gives 0
    // frames.
    const int n = int(std::min<int64_t>(
        {int64_t(count), layout.frames - next, int64_t(scratch.size() / size_t(layout.blockAlign))}));
    if (n <= 0) return 0;
    const size_t bytes = size_t(n) * size_t(layout.blockAlign);
    if (std::fseek(file, long(layout.dataOffset + next * layout.blockAlign), SEEK_SET) != 0 ||
        std::fread(scratch.data(), 1, bytes, file) != bytes)
    {
        failed = true;
        return 0;
    }
    // Left and right share one array: they start one float apart and advance by 2.
    decodePcmFrames(layout, scratch.data(), interleaved, interleaved + 1, 2, n);
    next += n;
    return n;
}

} // namespace LAF
