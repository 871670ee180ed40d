/*
 * Writes integer or float channels through a JUCE format writer into a replacement file that
 * finish commits. create builds the chain of file, stream adapter and writer; write and writeFloat
 * feed it until finish closes the writer. Failures of the underlying stdio calls come back through
 * a flag shared with the stream and are folded into one lasting result.
 */
#include "dsp/blocks/audiofile/JuceAudioFileEncoder.h"

#include <cstdio>
#include <sys/types.h>

namespace LAF
{
namespace
{
std::unique_ptr<juce::AudioFormat> formatFor(AudioFileType type)
{
    switch (type)
    {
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

// The replacement file as a JUCE stream, recording any failed write or seek.
class StdioStream : public juce::OutputStream
{
public:
    StdioStream(std::FILE* f, bool& failedFlag) : file(f), failed(failedFlag) {}
    void flush() override { record(std::fflush(file) == 0); }
    bool setPosition(juce::int64 pos) override { return record(::fseeko(file, off_t(pos), SEEK_SET) == 0); }
    juce::int64 getPosition() override { return juce::int64(::ftello(file)); }
    bool write(const void* data, size_t bytes) override
    {
        return record(std::fwrite(data, 1, bytes, file) == bytes);
    }

private:
    // Failure is sticky: if one fwrite stores 100 of 512 bytes, later successes cannot clear the
    // flag.
    bool record(bool succeeded)
    {
        failed = failed || !succeeded;
        return succeeded;
    }
    std::FILE* file;
    bool& failed;
};
} // namespace

std::unique_ptr<JuceAudioFileEncoder> JuceAudioFileEncoder::create(const std::string& path,
                                                                   const AudioFileSpec& spec)
{
    auto format = formatFor(spec.type);
    if (format == nullptr) return nullptr;
    std::unique_ptr<JuceAudioFileEncoder> e(new JuceAudioFileEncoder);
    if (!e->file.open(path)) return nullptr;
    const int bits = spec.type == AudioFileType::ogg ? 16 : spec.bitsPerSample;
    const int quality = spec.type == AudioFileType::ogg ? oggQuality : 0;
    // The stream keeps a reference to streamFailed, which stays valid because the encoder lives on
    // the heap and owns the writer that will own the stream.
    auto stream = std::make_unique<StdioStream>(e->file.stream(), e->streamFailed);
    e->writer.reset(
        format->createWriterFor(stream.get(), spec.sampleRate, unsigned(spec.channels), bits, {}, quality));
    if (e->writer == nullptr) return nullptr;
    // On success the writer owns the stream and deletes it; on failure it is still ours, so the
    // release comes only after the null check.
    stream.release();
    return e;
}

bool JuceAudioFileEncoder::write(const int* const* channels, int frames)
{
    if (writer == nullptr) return false;
    // The writer is called first, so blocks still reach it after a failure, while ok, once false,
    // stays false.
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
    // A repeated call just returns the first result.
    if (writer == nullptr) return ok;
    // The writer completes the file's header as it goes.
    writer.reset();
    // Tested only after the reset, since the writer's destructor can still write or seek and so
    // set streamFailed.
    ok = ok && !streamFailed && file.commit();
    file.discard();
    return ok;
}

} // namespace LAF
