/*
 * Connects FFmpeg's buffered I/O to a stdio file through read, write and seek callbacks. The two
 * factories check the library and build the object, which ties a `FILE*` to an `AVIOContext`.
 * `openInput` or `attachOutput` then plugs that context into a format context, whose reads and
 * writes come back through the callbacks with the `FILE*` as `opaque`. Written data passes two
 * buffers, so `flushed` has to be called before the file is taken as complete.
 */
#include "dsp/blocks/audiofile/FFmpegFileIO.h"

#include "dsp/blocks/audiofile/FFmpegLibrary.h"

#include <sys/stat.h>

namespace LAF
{
namespace
{
constexpr int bufferBytes = 32768;

std::FILE* fileOf(void* opaque)
{
    return static_cast<std::FILE*>(opaque);
}

int readPacket(void* opaque, uint8_t* buffer, int size)
{
    // Bytes already read are returned first, even if the read came up short; the end or an error
    // is reported by the next call that gets nothing.
    const size_t n = std::fread(buffer, 1, size_t(size), fileOf(opaque));
    if (n > 0) return int(n);
    return std::ferror(fileOf(opaque)) ? AVERROR(EIO) : AVERROR_EOF;
}

int writePacket(void* opaque, uint8_t* buffer, int size)
{
    return std::fwrite(buffer, 1, size_t(size), fileOf(opaque)) == size_t(size) ? size : AVERROR(EIO);
}

int64_t seekTo(void* opaque, int64_t offset, int whence)
{
    std::FILE* f = fileOf(opaque);
    // FFmpeg asks for the size here, not for a move. The flush lets `fstat` count bytes still held
    // by stdio.
    if (whence & AVSEEK_SIZE)
    {
        struct stat info = {};
        return std::fflush(f) == 0 && ::fstat(::fileno(f), &info) == 0 ? int64_t(info.st_size) : AVERROR(EIO);
    }
    // `AVSEEK_FORCE` is FFmpeg's own flag and unknown to `fseeko`. As `fseeko` returns only
    // success, the new position comes from `ftello`.
    if (::fseeko(f, off_t(offset), whence & ~AVSEEK_FORCE) != 0) return AVERROR(EIO);
    return int64_t(::ftello(f));
}

// Nested opens (playlists, references to other files) are refused.
int refuseOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}
} // namespace

std::unique_ptr<FFmpegFileIO> FFmpegFileIO::openForReading(const std::string& path)
{
    struct stat info = {};
    // Checked before opening, as `fopen` on a named pipe could block. `stat` follows symbolic
    // links, so a link to a regular file is accepted.
    if (FFmpegLibrary::loaded() == nullptr || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return nullptr;
    std::unique_ptr<FFmpegFileIO> io(new FFmpegFileIO(f, true, false));
    return io->io != nullptr ? std::move(io) : nullptr;
}

std::unique_ptr<FFmpegFileIO> FFmpegFileIO::forWriting(std::FILE* file)
{
    if (FFmpegLibrary::loaded() == nullptr) return nullptr;
    std::unique_ptr<FFmpegFileIO> io(new FFmpegFileIO(file, false, true));
    return io->io != nullptr ? std::move(io) : nullptr;
}

// A null `io` afterwards marks failure, which both factories test; the destructor then still
// closes an owned file.
FFmpegFileIO::FFmpegFileIO(std::FILE* f, bool owned, bool writing) : file(f), ownsFile(owned)
{
    // The buffer must come from FFmpeg's allocator because FFmpeg may free or replace it.
    auto* buffer = static_cast<uint8_t*>(ffmpeg().av_malloc(bufferBytes));
    if (buffer == nullptr) return;
    io = ffmpeg().avio_alloc_context(buffer, bufferBytes, writing ? 1 : 0, file,
                                     writing ? nullptr : readPacket, writing ? writePacket : nullptr, seekTo);
    if (io == nullptr) ffmpeg().av_free(buffer);
}

FFmpegFileIO::~FFmpegFileIO()
{
    // Freed through the context, since the buffer there may no longer be the one allocated in the
    // constructor; `avio_context_free` does not free it.
    if (io != nullptr) ffmpeg().av_freep(&io->buffer);
    ffmpeg().avio_context_free(&io);
    if (ownsFile) std::fclose(file);
}

bool FFmpegFileIO::flushed()
{
    // Moves FFmpeg's buffer into stdio, then stdio's to the system. `error` also holds failures of
    // earlier writes.
    ffmpeg().avio_flush(io);
    return io->error == 0 && std::fflush(file) == 0;
}

bool FFmpegFileIO::openInput(AVFormatContext*& format, const char* formats)
{
    format = ffmpeg().avformat_alloc_context();
    if (format == nullptr) return false;
    format->pb = io;
    // Tells FFmpeg that `pb` is the caller's, so closing the format context leaves it alone.
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    format->io_open = refuseOpen;
    // The context frees its whitelist strings itself, so it is given copies from FFmpeg's
    // allocator.
    format->format_whitelist = ffmpeg().av_strdup(formats);
    format->protocol_whitelist = ffmpeg().av_strdup("file");
    // On failure FFmpeg frees the context and clears the pointer.
    return ffmpeg().avformat_open_input(&format, nullptr, nullptr, nullptr) == 0;
}

void FFmpegFileIO::attachOutput(AVFormatContext& format)
{
    format.pb = io;
    format.flags |= AVFMT_FLAG_CUSTOM_IO;
    format.io_open = refuseOpen;
}

} // namespace LAF
