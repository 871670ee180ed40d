#include "dsp/blocks/audiofile/JuceAudioFileDecoder.h"

#include "dsp/blocks/audiofile/SampleRateLimits.h"

#include <algorithm>

namespace LAF
{
namespace
{
constexpr unsigned maxChannels = 64;

// The file as the format reader sees it, noting any read that delivers fewer bytes than asked for.
class WatchedStream : public juce::InputStream
{
public:
    explicit WatchedStream(std::unique_ptr<juce::InputStream> s) : source(std::move(s)) {}
    juce::int64 getTotalLength() override { return source->getTotalLength(); }
    bool isExhausted() override { return source->isExhausted(); }
    juce::int64 getPosition() override { return source->getPosition(); }
    bool setPosition(juce::int64 pos) override { return source->setPosition(pos); }
    int read(void* dest, int bytes) override
    {
        const int n = source->read(dest, bytes);
        cutShort = cutShort || n < bytes;
        return n;
    }

    bool cutShort = false;

private:
    std::unique_ptr<juce::InputStream> source;
};

int formatKindOf(const juce::String& formatName)
{
    if (formatName.containsIgnoreCase("AIFF")) return 1;
    return formatName.containsIgnoreCase("MP3") ? 4 : 3;
}

} // namespace

std::unique_ptr<JuceAudioFileDecoder> JuceAudioFileDecoder::open(const std::string& path)
{
    const juce::File file(juce::String::fromUTF8(path.c_str()));
    if (!file.existsAsFile()) return nullptr;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    auto* format = formats.findFormatForFileExtension(file.getFileExtension());
    if (format == nullptr) return nullptr;
    auto stream = file.createInputStream();
    if (stream == nullptr) return nullptr;
    auto* watched = new WatchedStream(std::move(stream));
    std::unique_ptr<juce::AudioFormatReader> r(format->createReaderFor(watched, true));
    // The readers decode through a small fixed buffer, making no progress on frames wider than it and
    // dividing by the frame size, so a header with absurd channel counts or depths is refused.
    if (r == nullptr || r->numChannels < 1 || r->numChannels > maxChannels || r->bitsPerSample < 8 ||
        r->bitsPerSample > 64 || !isPlausibleSampleRate(r->sampleRate) || r->lengthInSamples < 0)
        return nullptr;
    const int kind = formatKindOf(format->getFormatName());
    // The AIFF reader reads only the bytes its header places in the file, so a short read means the file
    // was cut; the MP3 reader reads ahead and meets the end of the file as a matter of course.
    watched->cutShort = false;
    auto* cutWatch = kind == 1 ? &watched->cutShort : nullptr;
    return std::unique_ptr<JuceAudioFileDecoder>(new JuceAudioFileDecoder(std::move(r), kind, cutWatch));
}

JuceAudioFileDecoder::JuceAudioFileDecoder(std::unique_ptr<juce::AudioFormatReader> r, int formatKind,
                                           const bool* cutWatch)
    : reader(std::move(r)), frames(reader->lengthInSamples), kind(formatKind), cutShort(cutWatch)
{
}

void JuceAudioFileDecoder::prepare(int maxFrames)
{
    if (planar.getNumSamples() < maxFrames) planar.setSize(2, maxFrames);
}

bool JuceAudioFileDecoder::seek(int64_t frame)
{
    next = std::clamp<int64_t>(frame, 0, frames);
    return true;
}

int JuceAudioFileDecoder::read(float* interleaved, int count)
{
    const int n = int(std::min<int64_t>({int64_t(count), frames - next, int64_t(planar.getNumSamples())}));
    if (n <= 0) return 0;
    const int channels = std::min<int>(2, int(reader->numChannels));
    if (!reader->read(planar.getArrayOfWritePointers(), channels, next, n) ||
        (cutShort != nullptr && *cutShort))
    {
        failed = true;
        return 0;
    }
    const float* left = planar.getReadPointer(0);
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
