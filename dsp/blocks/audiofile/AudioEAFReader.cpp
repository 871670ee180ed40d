/*
 * Decodes a file through a resampling stream into interleaved scratch, then splits the frames into
 * the caller's left and right buffers. `open` settles the delivered rate and builds the stream,
 * and `prepare` sizes the scratch that bounds each `read`. `position` remembers where the stream
 * stands, so consecutive reads go on without a seek.
 */
#include "dsp/blocks/audiofile/AudioEAFReader.h"

#include "dsp/blocks/audiofile/FormatStatus.h"
#include "platform/base/Diagnostics.h"

#include <algorithm>

namespace LAF
{

bool AudioEAFReader::open(const std::string& path)
{
    close();
    position = -1;
    kind = 0;
    auto decoder = openAudioFileDecoder(path);
    if (decoder == nullptr)
    {
        Platform::diagnostic("Unable to initialize with audio file %s", path.c_str());
        return false;
    }
    kind = decoder->formatKind();
    fileRateHz = int(decoder->sampleRate() + 0.5);
    deliveredRate = requestedRate == fileRate ? fileRateHz : requestedRate;
    if (requestedRate == fileRate) Platform::diagnostic("File sample rate %f", decoder->sampleRate());
    if (path.ends_with(".mp3"))
    {
        // With packets of 1152 frames the pre-roll is 4608, and the scratch must hold that many
        // frames because `seekTo` decodes the warm-up into it.
        preRoll = 4 * decoder->maxPacketFrames();
        prepare(preRoll);
    }
    stream = std::make_unique<ResampledAudioStream>(std::move(decoder), deliveredRate);
    if (!stream->isValid())
    {
        Platform::diagnostic("Couldn't set file's client data format. (%d) %s", deliveredRate, path.c_str());
        close();
        return false;
    }
    // The scratch may have been sized before the stream existed, so its capacity in frames is
    // passed on here.
    stream->prepare(int(scratch.size() / 2));
    frames = stream->length();
    return true;
}

void AudioEAFReader::close()
{
    stream.reset();
    frames = 0;
    preRoll = 0;
}

void AudioEAFReader::prepare(int n)
{
    if (scratch.size() < size_t(n) * 2) scratch.resize(size_t(n) * 2);
    if (stream != nullptr) stream->prepare(n);
}

// Seeks a little before the target when a pre-roll is set and decodes up to it, which settles the decoder.
bool AudioEAFReader::seekTo(int64_t target)
{
    // With a pre-roll of 4608, target 10000 starts at 5392, while target 1000 starts at 0 and
    // decodes 1000 frames.
    const int64_t start = std::max<int64_t>(0, target - preRoll);
    if (!stream->seek(start))
    {
        char status[12];
        Platform::diagnostic("Unable to seek audio file. (%d) %s", unspecifiedStatus,
                             formatStatus(status, unspecifiedStatus));
        return false;
    }
    const int warm = int(target - start);
    return warm == 0 || stream->read(scratch.data(), warm) == warm;
}

bool AudioEAFReader::read(StereoBufferPair pair, int64_t at, int count)
{
    // A frame takes two floats, so a scratch of 1024 floats admits at most 512 frames.
    if (stream == nullptr || count < 0 || size_t(count) * 2 > scratch.size() || at < 0) return false;
    if (at != position)
    {
        if (!seekTo(at)) return false;
        position = at;
    }
    const int n = stream->read(scratch.data(), count);
    // If 300 of 512 frames arrive, floats 600 to 1023 are cleared, so old scratch contents never
    // reach the caller.
    std::fill(scratch.begin() + n * 2, scratch.begin() + count * 2, 0.0f);
    if (stream->endedEarly()) return false;
    for (int i = 0; i < count; ++i)
    {
        pair.left[i] = scratch[size_t(i) * 2];
        pair.right[i] = scratch[size_t(i) * 2 + 1];
    }
    position += count;
    return true;
}

} // namespace LAF
