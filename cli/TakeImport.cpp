/*
 * Copies an audio file into a take in fixed-size chunks. The source is checked and opened at the
 * target rate, one loop passes each chunk from reader to writer through two channel buffers, and
 * closing the writer completes the take. Failures of the source share one message that names it,
 * while failures in writing or closing share another.
 */
#include "cli/TakeImport.h"

#include "cli/AudioInput.h"
#include "dsp/blocks/audiofile/AudioFileFactory.h"

#include <algorithm>
#include <vector>

namespace cli
{

namespace
{
constexpr int chunkFrames = 65536;
} // namespace

bool importTake(const std::filesystem::path& source, const std::filesystem::path& destination, int sampleRate,
                std::string& error)
{
    const auto unreadable = [&](const std::string& reason)
    {
        error = "cannot read '" + source.string() + "': " + reason;
        return false;
    };
    if (std::string reason; !isRegularFile(source, reason)) return unreadable(reason);
    std::string reason;
    const auto reader = LAF::openAudioFileForReading(source.string(), sampleRate, reason);
    if (!reader) return unreadable("not an audio file");
    if (reader->length() <= 0) return unreadable("it holds no audio");
    // Dropped unclosed on any failure, the writer leaves nothing at `destination`.
    const auto writer = LAF::createAudioFileWriter(destination.string(), sampleRate, 32, error);
    if (!writer) return false;
    reader->prepare(chunkFrames);
    writer->prepare(chunkFrames);
    std::vector<float> left(chunkFrames), right(chunkFrames);
    for (int64_t at = 0; at < reader->length(); at += chunkFrames)
    {
        // The last chunk is cut to what is left: 150000 frames go as 65536, 65536 and 18928.
        const int count = int(std::min<int64_t>(chunkFrames, reader->length() - at));
        if (!reader->read({left.data(), right.data()}, at, count))
            return unreadable("its audio ends early or is damaged");
        if (!writer->write({left.data(), right.data()}, count))
        {
            error = "cannot write the take into the project";
            return false;
        }
    }
    // The take counts as imported only once the close succeeds, even when every chunk was written.
    if (writer->close()) return true;
    error = "cannot write the take into the project";
    return false;
}

} // namespace cli
