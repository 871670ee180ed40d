/*
 * Serves a decoder's frames at a chosen output rate, through FFmpeg's resampler when the rates
 * differ and straight from the decoder otherwise. read limits the request to the frames that
 * remain; seek moves position, which counts output frames, and when converting it restarts the
 * resampler and reads forward to the target. prepare must come before such a seek, since it sizes
 * the buffer that takes the dropped frames.
 */
#include "dsp/blocks/audiofile/ResampledAudioStream.h"

#include "dsp/blocks/audiofile/FFmpegLibrary.h"
#include "dsp/blocks/audiofile/SampleConversion.h"

#include <algorithm>
#include <numeric>

namespace LAF
{
namespace
{
// Output frames dropped after a restart, beyond the reach of the converter's filter.
constexpr int64_t settlingFrames = 512;
constexpr int inputChunk = 4096;
} // namespace

ResampledAudioStream::ResampledAudioStream(std::unique_ptr<AudioFileDecoder> source, int outputRate)
    : decoder(std::move(source))
{
    if (decoder == nullptr) return;
    inRate = int64_t(decoder->sampleRate() + 0.5);
    outRate = outputRate > 0 ? outputRate : inRate;
    // The wider type keeps the product from overflowing; 441000 frames at 44100 Hz become 480000
    // at 48000 Hz.
    frames = int64_t(__int128(decoder->length()) * outRate / std::max<int64_t>(inRate, 1));
    if (!converting() || FFmpegLibrary::loaded() == nullptr) return;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    // If either call fails, swr_free resets the pointer to null, and isValid then reports false.
    if (ffmpeg().swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_FLT, int(outRate), &stereo,
                                     AV_SAMPLE_FMT_FLT, int(inRate), 0, nullptr) < 0 ||
        ffmpeg().swr_init(swr) < 0)
        ffmpeg().swr_free(&swr);
    input.resize(size_t(inputChunk) * 2);
    decoder->prepare(inputChunk);
}

ResampledAudioStream::~ResampledAudioStream()
{
    if (swr != nullptr) ffmpeg().swr_free(&swr);
}

void ResampledAudioStream::prepare(int maxFrames)
{
    // When converting, the decoder is read in fixed chunks, whatever size the caller asks for.
    decoder->prepare(converting() ? inputChunk : maxFrames);
    discard.resize(size_t(std::max<int64_t>(settlingFrames, 4096)) * 2);
}

bool ResampledAudioStream::restart(int64_t inputFrame)
{
    // Closing and initialising again clears the filter's history and ends the flushing begun at
    // the end of input.
    ffmpeg().swr_close(swr);
    inputDone = false;
    return ffmpeg().swr_init(swr) >= 0 && decoder->seek(inputFrame);
}

bool ResampledAudioStream::seek(int64_t frame)
{
    if (frame == position) return true;
    if (!converting())
    {
        if (!decoder->seek(frame)) return false;
        position = frame;
        return true;
    }
    // Input frame m·inStep falls exactly on output frame m·outStep.
    const int64_t g = std::gcd(inRate, outRate);
    const int64_t inStep = inRate / g, outStep = outRate / g;
    // From 44100 to 48000 Hz the steps are 147 and 160, so a seek to 10000 takes m = 59: input
    // restarts at 8673, output at 9440, and 560 frames are dropped. Near the start m is held at 0.
    const int64_t m = std::max<int64_t>(0, (frame - settlingFrames) / outStep);
    if (!restart(m * inStep)) return false;
    position = m * outStep;
    while (position < frame)
    {
        const int n = int(std::min<int64_t>(frame - position, int64_t(discard.size() / 2)));
        if (read(discard.data(), n) < n) return false;
    }
    return true;
}

int ResampledAudioStream::decode(float* interleaved, int count)
{
    const int n = decoder->read(interleaved, count);
    replace(interleaved, n);
    return n;
}

void ResampledAudioStream::replace(float* interleaved, int count)
{
    const int64_t replaced = replaceNonFinite(interleaved, size_t(std::max(count, 0)) * 2);
    // A mono sample fills both channels, so it was replaced twice but counts once.
    nonFinite += decoder->isMono() ? replaced / 2 : replaced;
}

int ResampledAudioStream::convert(float* interleaved, int count)
{
    int got = 0;
    while (got < count)
    {
        auto* out = reinterpret_cast<uint8_t*>(interleaved + size_t(got) * 2);
        const auto* in = reinterpret_cast<const uint8_t*>(input.data());
        int fed = 0;
        if (!inputDone)
        {
            // Drain what is buffered before feeding more, so the converter's store stays small.
            const int buffered = ffmpeg().swr_convert(swr, &out, count - got, &in, 0);
            if (buffered < 0) break;
            got += buffered;
            if (got == count) break;
            out = reinterpret_cast<uint8_t*>(interleaved + size_t(got) * 2);
            fed = decode(input.data(), inputChunk);
            inputDone = fed <= 0;
        }
        // Null input tells the converter to flush its remaining frames; the loop ends once that
        // yields none.
        const int n = inputDone ? ffmpeg().swr_convert(swr, &out, count - got, nullptr, 0)
                                : ffmpeg().swr_convert(swr, &out, count - got, &in, fed);
        if (n < 0 || (inputDone && n == 0)) break;
        got += n;
    }
    return got;
}

int ResampledAudioStream::read(float* interleaved, int count)
{
    // At or past the end this leaves a count of 0.
    count = int(std::clamp<int64_t>(frames - position, 0, count));
    int n = 0;
    if (converting())
    {
        n = convert(interleaved, count);
        // Samples near the largest float overflow in the converter's filter.
        replace(interleaved, n);
    }
    else
        for (int k = 1; n < count && k > 0; n += k)
            k = decode(interleaved + size_t(n) * 2, count - n);
    // Advanced by what was delivered, not by what was asked for, so after a short read seek still
    // compares against the true position.
    position += n;
    return n;
}

} // namespace LAF
