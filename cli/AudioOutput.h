#pragma once

#include "cli/OutputLevels.h"

#include "dsp/blocks/audiofile/AudioFileWriter.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace cli
{

// A stereo audio file in the format its extension names (.wav as 32-bit float;
// .aiff and .flac as 24-bit integers; .ogg, .m4a), replacing its target only when
// it was written and closed whole. It scales what it is given by its gain and
// meters what it writes; a sample that is not finite fails the file.
class AudioOutput
{
public:
    // Checks that the resolved `target` can be replaced and opens its writer, for
    // writes of at most `maxFrames` frames. Null, with the reason in `error`, otherwise.
    static std::unique_ptr<AudioOutput> open(const std::filesystem::path& target, double sampleRate,
                                             int maxFrames, std::string& error);

    // Whether the format stores integers, which clip samples beyond ±1.
    bool clipsBeyondFullScale() const { return integerSamples; }
    // The factor every later write is scaled by (1 at first).
    void setGain(float factor) { gain = factor; }
    // False when the writer fails or a scaled sample is not finite (levels().nonFinite then).
    bool write(const float* left, const float* right, int frames);
    // Of the samples written, as scaled.
    const OutputLevels& levels() const { return metered; }
    // Closes the writer, which then puts the file in place of the target; false,
    // with the reason, when anything failed (the target then stays as it was, as
    // it does when the output is dropped unfinished).
    bool finish(std::string& error);

private:
    AudioOutput(std::unique_ptr<LAF::AudioFileWriter> writer, bool integerSamples, int maxFrames);
    bool writeScaled(const float* left, const float* right, int frames);

    std::unique_ptr<LAF::AudioFileWriter> writer;
    bool integerSamples;
    bool failed = false;
    float gain = 1.0f;
    OutputLevels metered;
    std::vector<float> scaledLeft, scaledRight;
};

} // namespace cli
