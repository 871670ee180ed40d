#include "cli/AudioOutput.h"

#include "dsp/blocks/audiofile/AudioFileFactory.h"
#include "dsp/blocks/audiofile/AudioFileType.h"

#include <cmath>

namespace cli
{

std::unique_ptr<AudioOutput> AudioOutput::open(const std::filesystem::path& target, double sampleRate,
                                               int maxFrames, std::string& error)
{
    auto file = ReplacedFile::prepare(target, error);
    if (!file) return nullptr;
    const auto type = LAF::audioFileTypeForPath(target.filename().string());
    if (type == LAF::AudioFileType::none)
    {
        error = "unknown audio file extension (use .wav, .aiff, .flac, .ogg or .m4a)";
        return nullptr;
    }
    // WAV keeps the float samples; the other formats get their deepest integer depth.
    const bool wave = type == LAF::AudioFileType::wave;
    auto writer = LAF::createAudioFileWriter(file->temporaryPath().string(), int(std::lround(sampleRate)),
                                             wave ? 32 : 24, error);
    if (!writer) return nullptr;
    writer->prepare(maxFrames);
    const bool integer = type == LAF::AudioFileType::aiff || type == LAF::AudioFileType::flac;
    return std::unique_ptr<AudioOutput>(new AudioOutput(std::move(file), std::move(writer), integer));
}

AudioOutput::AudioOutput(std::unique_ptr<ReplacedFile> replaced, std::unique_ptr<LAF::AudioFileWriter> w,
                         bool integer)
    : file(std::move(replaced)), writer(std::move(w)), integerSamples(integer)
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
    const bool closed = writer->close();
    if (failed || !closed)
    {
        error = failed ? "writing failed" : "closing the file failed";
        return false;
    }
    return file->commit(error);
}

} // namespace cli
