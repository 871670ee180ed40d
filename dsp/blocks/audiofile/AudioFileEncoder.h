#pragma once

#include "dsp/blocks/audiofile/AudioFileType.h"

#include <memory>
#include <string>

namespace LAF
{

// What a new audio file holds.
struct AudioFileSpec
{
    AudioFileType type = AudioFileType::none;
    int sampleRate = 44100;
    int channels = 2;
    // PCM depth of WAV, AIFF (16, 24, 32; 32-bit WAV is float) and FLAC (16, 24); the compressed formats
    // ignore it.
    int bitsPerSample = 16;
};

// Encodes planar samples into a new file: full-scale 32-bit integers (the top bits count) or floats.
class AudioFileEncoder
{
public:
    virtual ~AudioFileEncoder() = default;
    virtual bool write(const int* const* channels, int frames) = 0;
    // Floats reach a float format (32-bit WAV, the compressed formats) unclipped.
    virtual bool writeFloat(const float* const* channels, int frames) = 0;
    // Completes the file and puts it in place of an existing one; false, leaving the old file as it was,
    // when anything failed to reach it. An encoder destroyed without `finish` leaves no trace.
    virtual bool finish() = 0;
};

// Starts a new file at `path`, written beside it and put in place by `finish`; null when it cannot be created
// or its format is not supported.
std::unique_ptr<AudioFileEncoder> createAudioFileEncoder(const std::string& path, const AudioFileSpec& spec);

} // namespace LAF
