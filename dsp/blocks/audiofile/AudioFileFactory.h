#pragma once

#include "dsp/blocks/audiofile/AudioFileReader.h"
#include "dsp/blocks/audiofile/AudioFileWriter.h"

#include <memory>
#include <string>

namespace LAF
{

// Opens any supported file (WAV, AIFF, FLAC, Ogg Vorbis, MP3, M4A) for reading, delivering stereo at
// `sampleRate` (−1: the file's own rate). Null, with the reason in `error`, when it cannot be decoded.
std::unique_ptr<AudioFileReader> openAudioFileForReading(const std::string& path, int sampleRate,
                                                         std::string& error);

// Creates a stereo writer in the format the extension names (.wav, .aif/.aiff, .flac, .ogg, .m4a) and opens
// it on `path`. Null, with the reason in `error`, for an unknown extension or a file that cannot be created.
std::unique_ptr<AudioFileWriter> createAudioFileWriter(const std::string& path, int sampleRate,
                                                       int bitsPerSample, std::string& error);

} // namespace LAF
