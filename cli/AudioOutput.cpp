/*
 * Writes stereo samples to a file, scaled by the gain and metered on the way. `open` chooses the
 * sample depth by extension, and `write` cuts its input into chunks that fit the scaling buffers.
 * The first failure is remembered: later writes do nothing, and `finish` then drops the file
 * instead of closing it.
 */
#include "cli/AudioOutput.h"
#include "cli/ReplaceableTarget.h"

#include "dsp/blocks/audiofile/AudioFileFactory.h"
#include "dsp/blocks/audiofile/AudioFileType.h"

#include <algorithm>
#include <cmath>

namespace cli
{

std::unique_ptr<AudioOutput> AudioOutput::open(const std::filesystem::path& target, double sampleRate,
                                               int maxFrames, std::string& error)
{
    if (!checkReplaceable(target, error)) return nullptr;
    const auto type = LAF::audioFileTypeForPath(target.filename().string());
    if (type == LAF::AudioFileType::none)
    {
        error = "unknown audio file extension (use .wav, .aiff, .flac, .ogg or .m4a)";
        return nullptr;
    }
    // WAV keeps the float samples; the other formats get their deepest integer depth.
    const bool wave = type == LAF::AudioFileType::wave;
    // The writer takes a whole sample rate, so 44099.6 becomes 44100.
    auto writer =
        LAF::createAudioFileWriter(target.string(), int(std::lround(sampleRate)), wave ? 32 : 24, error);
    if (!writer) return nullptr;
    writer->prepare(maxFrames);
    // Ogg and M4A are also requested at 24 bits but do not count as integer formats for
    // `clipsBeyondFullScale`.
    const bool integer = type == LAF::AudioFileType::aiff || type == LAF::AudioFileType::flac;
    return std::unique_ptr<AudioOutput>(new AudioOutput(std::move(writer), integer, maxFrames));
}

AudioOutput::AudioOutput(std::unique_ptr<LAF::AudioFileWriter> w, bool integer, int maxFrames)
    : writer(std::move(w)), integerSamples(integer), scaledLeft(size_t(maxFrames)),
      scaledRight(size_t(maxFrames))
{
}

bool AudioOutput::write(const float* left, const float* right, int frames)
{
    const int most = int(scaledLeft.size());
    // With buffers of 512, 1200 frames go out as 512, 512 and 176.
    for (int at = 0; at < frames && !failed; at += most)
        failed = !writeScaled(left + at, right + at, std::min(most, frames - at));
    return !failed;
}

bool AudioOutput::writeScaled(const float* left, const float* right, int frames)
{
    std::transform(left, left + frames, scaledLeft.begin(), [this](float x) { return x * gain; });
    std::transform(right, right + frames, scaledRight.begin(), [this](float x) { return x * gain; });
    // Both channels are metered before writing, so a chunk with a NaN or infinity counts in the
    // levels but does not reach the writer.
    metered.take(scaledLeft.data(), frames);
    metered.take(scaledRight.data(), frames);
    return !metered.nonFinite && writer->write({scaledLeft.data(), scaledRight.data()}, frames);
}

bool AudioOutput::finish(std::string& error)
{
    if (failed)
    {
        error = "writing failed";
        return false; // the writer, dropped unclosed, leaves the target as it was
    }
    if (!writer->close())
    {
        error = "closing the file failed";
        return false;
    }
    return true;
}

} // namespace cli
