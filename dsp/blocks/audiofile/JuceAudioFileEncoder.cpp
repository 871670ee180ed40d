#include "dsp/blocks/audiofile/JuceAudioFileEncoder.h"

namespace LAF
{
namespace
{
std::unique_ptr<juce::AudioFormat> formatFor(AudioFileType type)
{
    switch (type)
    {
    case AudioFileType::wave:
        return std::make_unique<juce::WavAudioFormat>();
    case AudioFileType::aiff:
        return std::make_unique<juce::AiffAudioFormat>();
    case AudioFileType::flac:
        return std::make_unique<juce::FlacAudioFormat>();
    case AudioFileType::ogg:
        return std::make_unique<juce::OggVorbisAudioFormat>();
    default:
        return nullptr;
    }
}

// Index of the Ogg Vorbis quality options: 192 kbps.
constexpr int oggQuality = 6;

// Hands a writer the file without giving it away, so that the file's status can be read after the writer
// has finished; records any failed write.
class CheckedStream : public juce::OutputStream
{
public:
    CheckedStream(juce::OutputStream& out, bool& failedFlag) : target(out), failed(failedFlag) {}
    void flush() override { target.flush(); }
    bool setPosition(juce::int64 pos) override { return record(target.setPosition(pos)); }
    juce::int64 getPosition() override { return target.getPosition(); }
    bool write(const void* data, size_t bytes) override { return record(target.write(data, bytes)); }

private:
    bool record(bool ok)
    {
        failed = failed || !ok;
        return ok;
    }
    juce::OutputStream& target;
    bool& failed;
};
} // namespace

std::unique_ptr<JuceAudioFileEncoder> JuceAudioFileEncoder::create(const std::string& path,
                                                                   const AudioFileSpec& spec)
{
    auto format = formatFor(spec.type);
    if (format == nullptr) return nullptr;
    std::unique_ptr<JuceAudioFileEncoder> e(new JuceAudioFileEncoder);
    e->file = std::make_unique<juce::FileOutputStream>(juce::File(juce::String::fromUTF8(path.c_str())));
    if (!e->file->openedOk()) return nullptr;
    e->file->setPosition(0);
    e->file->truncate();
    const int bits = spec.type == AudioFileType::ogg ? 16 : spec.bitsPerSample;
    const int quality = spec.type == AudioFileType::ogg ? oggQuality : 0;
    auto stream = std::make_unique<CheckedStream>(*e->file, e->streamFailed);
    e->writer.reset(
        format->createWriterFor(stream.get(), spec.sampleRate, unsigned(spec.channels), bits, {}, quality));
    if (e->writer == nullptr) return nullptr;
    stream.release();
    return e;
}

bool JuceAudioFileEncoder::write(const int* const* channels, int frames)
{
    if (writer == nullptr) return false;
    ok = writer->write(const_cast<const int**>(channels), frames) && !streamFailed && ok;
    return ok;
}

bool JuceAudioFileEncoder::writeFloat(const float* const* channels, int frames)
{
    if (writer == nullptr) return false;
    ok = writer->writeFromFloatArrays(channels, int(writer->getNumChannels()), frames) && !streamFailed && ok;
    return ok;
}

bool JuceAudioFileEncoder::finish()
{
    if (writer == nullptr) return ok;
    writer.reset();
    file->flush();
    ok = ok && !streamFailed && file->getStatus().wasOk();
    file.reset();
    return ok;
}

} // namespace LAF
