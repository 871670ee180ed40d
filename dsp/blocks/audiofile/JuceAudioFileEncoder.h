#pragma once

#include "dsp/blocks/audiofile/AudioFileEncoder.h"
#include "platform/base/ReplacementFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace LAF
{

// AIFF, FLAC and Ogg Vorbis through the JUCE format writers.
class JuceAudioFileEncoder : public AudioFileEncoder
{
public:
    static std::unique_ptr<JuceAudioFileEncoder> create(const std::string& path, const AudioFileSpec& spec);

    bool write(const int* const* channels, int frames) override;
    bool writeFloat(const float* const* channels, int frames) override;
    bool finish() override;

private:
    JuceAudioFileEncoder() = default;

    // Declared before the writer, which writes into it until it is destroyed.
    Platform::ReplacementFile file;
    std::unique_ptr<juce::AudioFormatWriter> writer;
    bool streamFailed = false;
    bool ok = true;
};

} // namespace LAF
