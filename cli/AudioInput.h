#pragma once

#include "dsp/blocks/audiofile/AudioFileReader.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace cli
{

// Whether `path` names a regular file; else false with the reason (no such file, a folder, ...).
bool isRegularFile(const std::filesystem::path& path, std::string& error);

// The first channel of an audio file (WAV, AIFF, FLAC, Ogg, MP3, M4A), read in
// order a chunk at a time, so that a file of any length streams.
class AudioInput
{
public:
    // Opens the file at the resolved `path` for reads of at most `maxFrames`
    // frames. Null, with the reason in `error`, when it is not a readable audio file.
    static std::unique_ptr<AudioInput> open(const std::filesystem::path& path, int maxFrames,
                                            std::string& error);

    double sampleRate() const { return reader->sampleRate(); }
    int64_t frames() const { return reader->length(); }
    // The next `count` frames; false when the file ends early or its data is damaged.
    bool read(float* mono, int count);
    int64_t position() const { return next; }
    // Non-finite samples the reader delivered as silence so far.
    int64_t nonFiniteSamplesReplaced() const { return reader->nonFiniteSamplesReplaced(); }

private:
    explicit AudioInput(std::unique_ptr<LAF::AudioFileReader> reader, int maxFrames);

    std::unique_ptr<LAF::AudioFileReader> reader;
    std::vector<float> right; // the reader delivers stereo; a mono file comes as two equal channels
    int64_t next = 0;
};

} // namespace cli
