#pragma once

#include <cstdio>
#include <memory>
#include <string>

struct AVIOContext;
struct AVFormatContext;

namespace LAF
{

// FFmpeg's input and output through a file we open ourselves, so that a path is only ever a local file:
// never a URL ("tcp://…", names with ':'), and a container gets no way to open other files or
// connections.
class FFmpegFileIO
{
public:
    // Reads the local file at `path`; null when it cannot be opened.
    static std::unique_ptr<FFmpegFileIO> openForReading(const std::string& path);
    // Writes to `file`, which stays open and the caller's.
    static std::unique_ptr<FFmpegFileIO> forWriting(std::FILE* file);
    ~FFmpegFileIO();
    FFmpegFileIO(const FFmpegFileIO&) = delete;
    FFmpegFileIO& operator=(const FFmpegFileIO&) = delete;

    AVIOContext* context() const { return io; }
    // Everything written reached the file.
    bool flushed();

    // Opens an input on this reader, probing only the demuxers named in `formats` (FFmpeg's names,
    // comma-separated). The context must be closed before this object goes.
    bool openInput(AVFormatContext*& format, const char* formats);
    // Sets this writer as the output of `format`; the context must be freed before this object goes.
    void attachOutput(AVFormatContext& format);

private:
    FFmpegFileIO(std::FILE* f, bool owned, bool writing);

    std::FILE* file;
    bool ownsFile;
    AVIOContext* io = nullptr;
};

} // namespace LAF
