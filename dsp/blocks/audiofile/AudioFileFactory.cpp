/*
 * Builds readers and writers so that the caller gets either an opened object or null with a
 * message in `error`, which is left untouched on success.
 */
#include "dsp/blocks/audiofile/AudioFileFactory.h"

#include "dsp/blocks/audiofile/AudioEAFReader.h"
#include "dsp/blocks/audiofile/AudioFormatFileWriter.h"

namespace LAF
{

std::unique_ptr<AudioFileReader> openAudioFileForReading(const std::string& path, int sampleRate,
                                                         std::string& error)
{
    auto reader = std::make_unique<AudioEAFReader>();
    // The rate must be set before `open`, which builds the resampling stream for it.
    reader->setSampleRate(sampleRate);
    if (reader->open(path)) return reader;
    error = "cannot read audio file " + path;
    return nullptr;
}

std::unique_ptr<AudioFileWriter> createAudioFileWriter(const std::string& path, int sampleRate,
                                                       int bitsPerSample, std::string& error)
{
    // Checked ahead of `open`, which returns the same false for an unknown extension as for a file
    // it cannot create, so the two get different messages.
    if (audioFileTypeForPath(path) == AudioFileType::none)
    {
        error = "unknown audio file extension in " + path + " (use .wav, .aiff, .flac, .ogg or .m4a)";
        return nullptr;
    }
    auto writer = std::make_unique<AudioFormatFileWriter>();
    writer->setSampleRate(sampleRate);
    writer->setBitsPerSample(bitsPerSample);
    if (writer->open(path)) return writer;
    error = "cannot create audio file " + path;
    return nullptr;
}

} // namespace LAF
