/*
 * Adapts a JUCE format reader to the AudioFileDecoder interface, so callers prepare, seek and read
 * interleaved floats without touching JUCE. Instances come from open because the constructor is
 * private, and the length and kind passed to that constructor are what the accessors report.
 */
#pragma once

#include "dsp/blocks/audiofile/AudioFileDecoder.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace LAF
{

// Decodes MP3 (and whatever else the JUCE format readers know that no decoder of our own takes).
class JuceAudioFileDecoder : public AudioFileDecoder
{
public:
    static std::unique_ptr<JuceAudioFileDecoder> open(const std::string& path);

    double sampleRate() const override { return reader->sampleRate; }
    int64_t length() const override { return frames; }
    int formatKind() const override { return kind; }
    int maxPacketFrames() const override { return kind == 4 ? 1152 : 0; }
    void prepare(int maxFrames) override;
    bool seek(int64_t frame) override;
    int read(float* interleaved, int count) override;
    bool endedEarly() const override { return failed; }

private:
    JuceAudioFileDecoder(std::unique_ptr<juce::AudioFormatReader> r, int64_t length, int formatKind);

    // sampleRate() dereferences this unchecked, so it must not be null.
    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::AudioBuffer<float> planar;
    int64_t frames = 0;
    int64_t next = 0;
    int kind = 3;
    bool failed = false;
};

} // namespace LAF
