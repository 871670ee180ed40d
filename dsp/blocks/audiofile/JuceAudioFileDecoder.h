#pragma once

#include "dsp/blocks/audiofile/AudioFileDecoder.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace LAF
{

// Decodes AIFF and MP3 through the JUCE format readers. A read of an AIFF file that ends before the frames
// its header states fails.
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
    // `cutWatch`, when given, turns true once the file has come up short of what the reader asked for.
    JuceAudioFileDecoder(std::unique_ptr<juce::AudioFormatReader> r, int formatKind, const bool* cutWatch);

    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::AudioBuffer<float> planar;
    int64_t frames = 0;
    int64_t next = 0;
    int kind = 3;
    const bool* cutShort;
    bool failed = false;
};

} // namespace LAF
