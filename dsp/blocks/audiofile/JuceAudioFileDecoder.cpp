/*
 * Decodes audio files through JUCE's basic formats and delivers interleaved stereo floats. `open`
 * picks the format, checks the header and wraps the reader. `prepare` must come before `read`,
 * since it sizes the planar buffer each read goes through. `seek` and `read` share the position
 * `next`.
 */
#include "dsp/blocks/audiofile/JuceAudioFileDecoder.h"

#include "dsp/blocks/audiofile/SampleRateLimits.h"

#include <algorithm>

namespace LAF
{
namespace
{
constexpr unsigned maxChannels = 64;

int formatKindOf(const juce::String& formatName)
{
    return formatName.containsIgnoreCase("MP3") ? 4 : 3;
}

} // namespace

std::unique_ptr<JuceAudioFileDecoder> JuceAudioFileDecoder::open(const std::string& path)
{
    const juce::File file(juce::String::fromUTF8(path.c_str()));
    if (!file.existsAsFile()) return nullptr;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // The format is chosen by the file's extension, not its contents.
    auto* format = formats.findFormatForFileExtension(file.getFileExtension());
    if (format == nullptr) return nullptr;
    // `createReaderFor` takes ownership of the stream; `true` has it deleted if no reader can be
    // made.
    std::unique_ptr<juce::AudioFormatReader> r(
        format->createReaderFor(file.createInputStream().release(), true));
    // The readers decode through a small fixed buffer, making no progress on frames wider than it and
    // dividing by the frame size, so a header with absurd channel counts or depths is refused.
    if (r == nullptr || r->numChannels < 1 || r->numChannels > maxChannels || r->bitsPerSample < 8 ||
        r->bitsPerSample > 64 || !isPlausibleSampleRate(r->sampleRate) || r->lengthInSamples < 0)
        return nullptr;
    const int kind = formatKindOf(format->getFormatName());
    // Taken before the move below: arguments have no fixed order of evaluation, so `r` could
    // already be empty there.
    const int64_t length = r->lengthInSamples;
    return std::unique_ptr<JuceAudioFileDecoder>(new JuceAudioFileDecoder(std::move(r), length, kind));
}

JuceAudioFileDecoder::JuceAudioFileDecoder(std::unique_ptr<juce::AudioFormatReader> r, int64_t length,
                                           int formatKind)
    : reader(std::move(r)), frames(length), kind(formatKind)
{
}

void JuceAudioFileDecoder::prepare(int maxFrames)
{
    // Only ever grows, so a smaller request keeps the existing buffer.
    if (planar.getNumSamples() < maxFrames) planar.setSize(2, maxFrames);
}

bool JuceAudioFileDecoder::seek(int64_t frame)
{
    // Only the position is stored, as each read passes an absolute one to the reader. Seeking to
    // `frames` is allowed and makes the next read return 0.
    next = std::clamp<int64_t>(frame, 0, frames);
    return true;
}

int JuceAudioFileDecoder::read(float* interleaved, int count)
{
    // The buffer limits a call too: asked for 4096 frames with room for 1024, it returns 1024 and
    // the caller asks again. Before `prepare` it returns 0.
    const int n = int(std::min<int64_t>({int64_t(count), frames - next, int64_t(planar.getNumSamples())}));
    if (n <= 0) return 0;
    const int channels = std::min<int>(2, int(reader->numChannels));
    if (!reader->read(planar.getArrayOfWritePointers(), channels, next, n))
    {
        failed = true;
        return 0;
    }
    const float* left = planar.getReadPointer(0);
    // For mono, `channels - 1` is 0, so both sides get the same samples. Channels beyond the
    // second are not read.
    const float* right = planar.getReadPointer(channels - 1);
    for (int i = 0; i < n; ++i)
    {
        interleaved[2 * i] = left[i];
        interleaved[2 * i + 1] = right[i];
    }
    next += n;
    return n;
}

} // namespace LAF
