#pragma once

#include "cli/ReplacedFile.h"

#include "dsp/blocks/audiofile/AudioFileWriter.h"

#include <filesystem>
#include <memory>
#include <string>

namespace cli
{

// A stereo audio file in the format its extension names (.wav as 32-bit float;
// .aiff and .flac as 24-bit integers; .ogg, .m4a), replacing its target only when
// it was written and closed whole.
class AudioOutput
{
public:
    // Checks that the resolved `target` can be replaced and opens the writer, for
    // writes of at most `maxFrames` frames, on a temporary beside it. Null, with
    // the reason in `error`, otherwise.
    static std::unique_ptr<AudioOutput> open(const std::filesystem::path& target, double sampleRate,
                                             int maxFrames, std::string& error);

    // Whether the format stores integers, which clip samples beyond ±1.
    bool clipsBeyondFullScale() const { return integerSamples; }
    bool write(const float* left, const float* right, int frames);
    // Closes the writer and puts the file in place of the target; false, with the
    // reason, when either fails (the target then stays as it was).
    bool finish(std::string& error);

private:
    AudioOutput(std::unique_ptr<ReplacedFile> file, std::unique_ptr<LAF::AudioFileWriter> writer,
                bool integerSamples);

    std::unique_ptr<ReplacedFile> file;
    std::unique_ptr<LAF::AudioFileWriter> writer;
    bool integerSamples;
    bool failed = false;
};

} // namespace cli
