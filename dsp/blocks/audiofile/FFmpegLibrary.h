/*
 * Gives the audio-file code access to FFmpeg without linking against it. One macro list names the
 * functions; it is expanded here into typed pointer members and again by the loader into symbol
 * lookups, so the two cannot drift apart. Code first asks `FFmpegLibrary::loaded()` whether the
 * libraries are there, then makes its calls through `ffmpeg()`. A new function needs only a new
 * line in the list, but it also becomes a requirement: if it is missing at run time, `loaded()`
 * returns null and none of FFmpeg is available.
 */
#pragma once

// FFmpeg's headers are plain C and do not declare C linkage for C++ themselves. They are needed
// only at compile time, for the function types, the struct layouts, the constants and the major
// versions that pick the library files. The layouts are why the major version must match: callers
// read and write fields such as `codec->sample_rate` and `frame->nb_samples` directly, and FFmpeg
// may move fields between major versions. Macros such as `AVERROR` and `AV_CHANNEL_LAYOUT_STEREO`
// are compiled into the caller, so they need no entry in the list.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace LAF
{

// The FFmpeg functions the audio-file layer calls, each with the library that holds it.
#define VANTOR_FFMPEG_FUNCTIONS(X)                                                                           \
    X(avformat, avformat_open_input)                                                                         \
    X(avformat, avformat_alloc_context)                                                                      \
    X(avformat, avformat_find_stream_info)                                                                   \
    X(avformat, avformat_close_input)                                                                        \
    X(avformat, av_find_best_stream)                                                                         \
    X(avformat, av_read_frame)                                                                               \
    X(avformat, avformat_alloc_output_context2)                                                              \
    X(avformat, avformat_new_stream)                                                                         \
    X(avformat, avformat_write_header)                                                                       \
    X(avformat, av_interleaved_write_frame)                                                                  \
    X(avformat, av_write_trailer)                                                                            \
    X(avformat, avformat_free_context)                                                                       \
    X(avformat, avio_alloc_context)                                                                          \
    X(avformat, avio_context_free)                                                                           \
    X(avformat, avio_flush)                                                                                  \
    X(avcodec, avcodec_find_encoder)                                                                         \
    X(avcodec, avcodec_alloc_context3)                                                                       \
    X(avcodec, avcodec_free_context)                                                                         \
    X(avcodec, avcodec_open2)                                                                                \
    X(avcodec, avcodec_parameters_to_context)                                                                \
    X(avcodec, avcodec_parameters_from_context)                                                              \
    X(avcodec, avcodec_parameters_copy)                                                                      \
    X(avcodec, avcodec_send_packet)                                                                          \
    X(avcodec, avcodec_receive_frame)                                                                        \
    X(avcodec, avcodec_send_frame)                                                                           \
    X(avcodec, avcodec_receive_packet)                                                                       \
    X(avcodec, av_packet_alloc)                                                                              \
    X(avcodec, av_packet_free)                                                                               \
    X(avcodec, av_packet_unref)                                                                              \
    X(avcodec, av_packet_rescale_ts)                                                                         \
    X(swresample, swr_alloc_set_opts2)                                                                       \
    X(swresample, swr_set_matrix)                                                                            \
    X(swresample, swr_init)                                                                                  \
    X(swresample, swr_close)                                                                                 \
    X(swresample, swr_free)                                                                                  \
    X(swresample, swr_get_out_samples)                                                                       \
    X(swresample, swr_convert)                                                                               \
    X(avutil, av_log_set_level)                                                                              \
    X(avutil, av_malloc)                                                                                     \
    X(avutil, av_free)                                                                                       \
    X(avutil, av_freep)                                                                                      \
    X(avutil, av_strdup)                                                                                     \
    X(avutil, av_rescale_q)                                                                                  \
    X(avutil, av_frame_alloc)                                                                                \
    X(avutil, av_frame_free)                                                                                 \
    X(avutil, av_frame_unref)                                                                                \
    X(avutil, av_frame_get_buffer)                                                                           \
    X(avutil, av_frame_make_writable)                                                                        \
    X(avutil, av_channel_layout_default)                                                                     \
    X(avutil, av_channel_layout_copy)                                                                        \
    X(avutil, av_channel_layout_uninit)                                                                      \
    X(avutil, av_dict_set_int)                                                                               \
    X(avutil, av_dict_free)

// FFmpeg's libraries, opened on first use rather than with the program: linked, they and the ninety
// libraries they need cost every start of the program some 40 ms, whether it reads an M4A or not. The
// libraries are the ones the build's headers are of, by their major versions.
struct FFmpegLibrary
{
// Turns an entry such as `X(avutil, av_free)` into `decltype(&::av_free) av_free = nullptr;`. The
// type comes from FFmpeg's own declaration, so calls through the pointer are checked like direct
// ones, and a changed signature shows up when compiling. The `::` picks the global function rather
// than the member of the same name. The operand of `decltype` is not evaluated, so it leaves no
// reference for the linker to resolve. The library argument is ignored here and matters only to
// the loader.
#define VANTOR_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
    // Each member starts out null and is filled by the loader. A table that `loaded()` hands out
    // has no null members, so callers need not test single functions.
    VANTOR_FFMPEG_FUNCTIONS(VANTOR_FFMPEG_POINTER)
#undef VANTOR_FFMPEG_POINTER

    // The libraries, opened once by the first caller and set to log only errors; null when one of them,
    // or a function, is missing.
    static const FFmpegLibrary* loaded();
};

// The opened libraries: only where `FFmpegLibrary::loaded()` has answered.
inline const FFmpegLibrary& ffmpeg()
{
    // Dereferences without a test, so a successful `loaded()` has to come first. The factories
    // `open`, `create`, `openForReading` and `forWriting` keep this rule by returning null before
    // they construct anything; the methods and destructors of an existing object can therefore
    // call FFmpeg freely. The result never changes once it is set, so that one check holds for the
    // object's whole life. A new entry point that can run without such an object needs its own
    // check.
    return *FFmpegLibrary::loaded();
}

} // namespace LAF
