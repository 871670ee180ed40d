/*
 * Streams the first channel of an audio file forward, chunk by chunk. `open` gives a reason for
 * each refusal and prepares the reader for the largest chunk. Reads then follow one another from a
 * position that moves only on success.
 */
#include "cli/AudioInput.h"

#include "dsp/blocks/audiofile/AudioFileFactory.h"

namespace cli
{

bool isRegularFile(const std::filesystem::path& path, std::string& error)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::is_regular_file(status)) return true;
    // The missing file is tested by its type before `ec`, so it gets the plain message whatever
    // the error code holds.
    error = status.type() == std::filesystem::file_type::not_found ? "no such file"
            : ec                                                   ? ec.message()
            : std::filesystem::is_directory(status)                ? "it is a folder"
                                                                   : "it is not a regular file";
    return false;
}

std::unique_ptr<AudioInput> AudioInput::open(const std::filesystem::path& path, int maxFrames,
                                             std::string& error)
{
    if (!isRegularFile(path, error)) return nullptr;
    std::string reason;
    auto reader = LAF::openAudioFileForReading(path.string(), -1, reason);
    if (!reader)
    {
        error = reason.empty() ? "not an audio file" : reason;
        return nullptr;
    }
    // A length of 0 passes, so an empty file can be opened.
    if (reader->length() < 0 || reader->sampleRate() <= 0)
    {
        error = "the file states no length or sample rate";
        return nullptr;
    }
    return std::unique_ptr<AudioInput>(new AudioInput(std::move(reader), maxFrames));
}

AudioInput::AudioInput(std::unique_ptr<LAF::AudioFileReader> source, int maxFrames)
    : reader(std::move(source)), right(size_t(maxFrames))
{
    reader->prepare(maxFrames);
}

bool AudioInput::read(float* mono, int count)
{
    // The spare channel's size limits `count`: opened for 512 frames, a read of 600 returns false
    // before the reader is touched.
    if (count > int(right.size()) || !reader->read({mono, right.data()}, next, count)) return false;
    next += count;
    return true;
}

} // namespace cli
