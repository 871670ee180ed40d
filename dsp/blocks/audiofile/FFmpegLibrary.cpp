/*
 * Opens the four FFmpeg libraries at run time and fills a table of function pointers from them.
 * The first call of `loaded` runs `load`, which accepts the table only if every listed function
 * was found; later calls return the same result.
 */
#include "dsp/blocks/audiofile/FFmpegLibrary.h"

#include <dlfcn.h>

#include <optional>
#include <string>

namespace LAF
{
namespace
{
struct Handles
{
    void* avutil = nullptr;
    void* swresample = nullptr;
    void* avcodec = nullptr;
    void* avformat = nullptr;
};

void* open(const char* name, int major)
{
    // With a major version of N, "avutil" becomes "libavutil.so.N". `RTLD_NOW` makes unresolved
    // symbols fail here rather than in a later call.
    const std::string file = "lib" + std::string(name) + ".so." + std::to_string(major);
    return ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

// Kept open for the program's life, as the functions taken from them are.
std::optional<FFmpegLibrary> load()
{
    // Braced initialisers run in order, so avutil, which the other three depend on, is opened
    // first.
    const Handles handles{.avutil = open("avutil", LIBAVUTIL_VERSION_MAJOR),
                          .swresample = open("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
                          .avcodec = open("avcodec", LIBAVCODEC_VERSION_MAJOR),
                          .avformat = open("avformat", LIBAVFORMAT_VERSION_MAJOR)};
    FFmpegLibrary library;
    bool complete = true;
// Once `complete` is false it stays false, so one missing function rejects the whole table.
#define VANTOR_FFMPEG_TAKE(from, name)                                                                       \
    library.name = handles.from != nullptr                                                                   \
                       ? reinterpret_cast<decltype(library.name)>(::dlsym(handles.from, #name))              \
                       : nullptr;                                                                            \
    complete = complete && library.name != nullptr;
    VANTOR_FFMPEG_FUNCTIONS(VANTOR_FFMPEG_TAKE)
#undef VANTOR_FFMPEG_TAKE
    if (!complete) return std::nullopt;
    // The layer reports its own failures: FFmpeg says only its errors.
    library.av_log_set_level(AV_LOG_ERROR);
    return library;
}
} // namespace

const FFmpegLibrary* FFmpegLibrary::loaded()
{
    // Initialised once, even with several threads calling. A failure is kept too: the libraries
    // are not tried again.
    static const std::optional<FFmpegLibrary> library = load();
    return library ? &*library : nullptr;
}

} // namespace LAF
