/*
 * Exports a song through a MediaExportSession and, for an MP3, pulls the audio bytes back out of
 * the intermediate movie. exportLibraryURL picks the container from the song's extension and
 * starts the session; its completion then calls extractMediaData, which walks the movie's boxes
 * and lets copyPayload write the MP3 file. One process-wide abort flag, raised by
 * pleaseAbortAsyncs, is polled by both the walk and the copy.
 */
#include "dsp/blocks/audiofile/AVAssetUtils.h"

#include "dsp/blocks/audiofile/AudioFileType.h"
#include "platform/base/ReplacementFile.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{
std::atomic<bool> abortFlag{false};

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

const char* muxerFor(AVAssetUtils::FileType type)
{
    // MP3 songs have the type quickTimeMovie and so take the default, mov.
    switch (type)
    {
    case AVAssetUtils::FileType::m4v:
        return "mp4";
    case AVAssetUtils::FileType::m4a:
        return "ipod";
    case AVAssetUtils::FileType::wave:
        return "wav";
    case AVAssetUtils::FileType::aifc:
        return "aiff";
    default:
        return "mov";
    }
}

std::string withExtension(const std::string& path, const char* extension)
{
    return std::filesystem::path(path).replace_extension(extension).string();
}

uint64_t be(const uint8_t* p, int bytes)
{
    // The most significant byte comes first: 00 00 01 00 gives 256.
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = v << 8 | p[i];
    return v;
}

// Copies `size` bytes from `in` to a new file at `path` in chunks, stopping when aborted; the file is put in
// place only when complete.
bool copyPayload(std::FILE* in, uint64_t size, const std::string& path)
{
    Platform::ReplacementFile out;
    if (!out.open(path)) return false;
    std::vector<uint8_t> chunk(102400);
    while (size > 0 && !abortFlag)
    {
        // 250000 bytes go as 102400, 102400 and 45200; a short read or write fails the copy.
        const size_t n = size_t(std::min<uint64_t>(size, chunk.size()));
        if (std::fread(chunk.data(), 1, n, in) != n || std::fwrite(chunk.data(), 1, n, out.stream()) != n)
            return false;
        size -= n;
    }
    // commit comes last, so an abort seen after the final chunk still leaves the old file in
    // place. An empty payload skips the loop and commits an empty file.
    return size == 0 && !abortFlag && out.commit();
}
} // namespace

void AVAssetUtils::pleaseAbortAsyncs()
{
    abortFlag = true;
}

bool AVAssetUtils::abortRequested()
{
    return abortFlag;
}

AVAssetUtils::FileType AVAssetUtils::avFileTypeForExtension(const std::string& extension)
{
    const std::string ext = LAF::lowerCaseExtension("." + extension);
    if (ext == "m4v") return FileType::m4v;
    if (ext == "m4a") return FileType::m4a;
    if (ext == "wav") return FileType::wave;
    if (ext == "aif") return FileType::aifc;
    if (ext == "mp3" || ext == "mov") return FileType::quickTimeMovie;
    return FileType::none;
}

std::shared_ptr<MediaExportSession> AVAssetUtils::exportLibraryURL(const std::string& songPath,
                                                                   const std::string& destination,
                                                                   std::function<void(int64_t)> completion)
{
    std::error_code error;
    const FileType type = avFileTypeForExtension(LAF::lowerCaseExtension(songPath));
    if (!std::filesystem::is_regular_file(songPath, error) || type == FileType::none)
    {
        completion(MediaExportSession::failed);
        return nullptr;
    }
    // For song.mp3 the session writes song.mov beside it, and the completion below turns that into
    // song.mp3 and deletes the movie.
    const bool viaMovie = LAF::lowerCaseExtension(destination) == "mp3";
    const std::string output = viaMovie ? withExtension(destination, ".mov") : destination;
    std::filesystem::remove(output, error);
    // An abort left from an earlier cancel would otherwise stop this export's extraction at its
    // first check.
    abortFlag = false;
    auto session = std::make_shared<MediaExportSession>(songPath, output, muxerFor(type));
    session->exportAsynchronously(
        [output, completion = std::move(completion)](int64_t status)
        {
            if (status == MediaExportSession::completed && LAF::lowerCaseExtension(output) == "mov")
            {
                std::error_code ignored;
                if (extractMediaData(output, withExtension(output, ".mp3")))
                    std::filesystem::remove(output, ignored);
                else
                    status = MediaExportSession::failed;
            }
            completion(status);
        });
    return session;
}

bool AVAssetUtils::extractMediaData(const std::string& movie, const std::string& mp3Path)
{
    File in(std::fopen(movie.c_str(), "rb"), std::fclose);
    if (in == nullptr) return false;
    std::fseek(in.get(), 0, SEEK_END);
    const auto fileSize = uint64_t(std::ftell(in.get()));
    bool extracted = false;
    // Every box moves the walk forward by at least its header, so malformed sizes cannot loop.
    for (uint64_t pos = 0; !abortFlag && pos + 8 <= fileSize;)
    {
        uint8_t header[16];
        std::fseek(in.get(), long(pos), SEEK_SET);
        if (std::fread(header, 1, 8, in.get()) != 8) break;
        // The size counts the header too. A 1 means that the real size follows as 64 bits, a 0
        // that the box runs to the end of the file.
        uint64_t size = be(header, 4);
        uint64_t headerSize = 8;
        if (size == 1)
        {
            if (std::fread(header + 8, 1, 8, in.get()) != 8) break;
            size = be(header + 8, 8);
            headerSize = 16;
        }
        else if (size == 0)
            size = fileSize - pos;
        // Comparing with the bytes left, not with pos + size, keeps a huge 64-bit size from
        // wrapping past the check.
        if (size < headerSize || size > fileSize - pos) break;
        if (std::equal(header + 4, header + 8, "mdat"))
        {
            // The header reads have left the file at the first payload byte. An mdat box at 32
            // with size 968 gives 960 bytes from offset 40.
            extracted = copyPayload(in.get(), size - headerSize, mp3Path);
            break;
        }
        pos += size;
    }
    return extracted;
}
