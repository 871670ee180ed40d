#include "cli/AudioOutput.h"
#include "cli/ReplaceableTarget.h"

#include "dsp/blocks/audiofile/AudioFileFactory.h"
#include "dsp/blocks/audiofile/AudioFileType.h"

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
    auto writer = LAF::createAudioFileWriter(target.string(), int(std::lround(sampleRate)),
                                             wave ? 32 : 24, error);
    if (!writer) return nullptr;
    writer->prepare(maxFrames);
    const bool integer = type == LAF::AudioFileType::aiff || type == LAF::AudioFileType::flac;
    return std::unique_ptr<AudioOutput>(new AudioOutput(std::move(writer), integer));
}

AudioOutput::AudioOutput(std::unique_ptr<LAF::AudioFileWriter> w, bool integer)
    : writer(std::move(w)), integerSamples(integer)
{
}

bool AudioOutput::write(const float* left, const float* right, int frames)
{
    // The writer takes the channels as given and does not change them.
    failed = failed || !writer->write({const_cast<float*>(left), const_cast<float*>(right)}, frames);
    return !failed;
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
