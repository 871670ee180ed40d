#pragma once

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
    // Checks that the resolved `target` can be replaced and opens its writer, for
    // writes of at most `maxFrames` frames. Null, with the reason in `error`, otherwise.
    static std::unique_ptr<AudioOutput> open(const std::filesystem::path& target, double sampleRate,
                                             int maxFrames, std::string& error);

    // Whether the format stores integers, which clip samples beyond ±1.
    bool clipsBeyondFullScale() const { return integerSamples; }
    bool write(const float* left, const float* right, int frames);
    // Closes the writer, which then puts the file in place of the target; false,
    // with the reason, when anything failed (the target then stays as it was, as
    // it does when the output is dropped unfinished).
    bool finish(std::string& error);

private:
    AudioOutput(std::unique_ptr<LAF::AudioFileWriter> writer, bool integerSamples);

    std::unique_ptr<LAF::AudioFileWriter> writer;
    bool integerSamples;
    bool failed = false;
};

} // namespace cli
