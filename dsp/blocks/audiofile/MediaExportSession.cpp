/*
 * Remuxes a file's best audio stream into a new container by copying its packets through FFmpeg.
 * exportAsynchronously runs remux on a detached thread and stores the final status before calling
 * the completion. cancelExport only raises a flag, which the packet loop and the commit condition
 * check. The setup steps are chained through ok, so a failure skips the later ones and falls
 * through to the shared cleanup.
 */
#include "dsp/blocks/audiofile/MediaExportSession.h"

#include "dsp/blocks/audiofile/FFmpegFileIO.h"
#include "dsp/blocks/audiofile/FFmpegLibrary.h"
#include "platform/base/ReplacementFile.h"

#include <thread>

MediaExportSession::MediaExportSession(std::string sourcePath, std::string outputPath, std::string muxer)
    : source(std::move(sourcePath)), output(std::move(outputPath)), muxerName(std::move(muxer))
{
}

void MediaExportSession::exportAsynchronously(std::function<void(int64_t)> completion)
{
    currentStatus = exporting;
    // The captured shared pointer keeps the session alive until the detached thread is done, so
    // the session must already be owned by a shared_ptr.
    std::thread(
        [self = shared_from_this(), completion = std::move(completion)]
        {
            const bool ok = self->remux();
            self->currentStatus = self->cancelRequested ? cancelled : ok ? completed : failed;
            if (completion) completion(self->currentStatus);
        })
        .detach();
}

namespace
{
using LAF::ffmpeg;

// The source's containers: the song files the exporter takes (M4A/M4V/MOV, WAV, AIFF, MP3).
constexpr const char* sourceFormats = "mov,wav,aiff,mp3";
} // namespace

bool MediaExportSession::remux()
{
    if (LAF::FFmpegLibrary::loaded() == nullptr) return false;
    // Declared before written, which uses its stream, so that it is destroyed after it.
    Platform::ReplacementFile file;
    auto input = LAF::FFmpegFileIO::openForReading(source);
    std::unique_ptr<LAF::FFmpegFileIO> written;
    AVFormatContext* in = nullptr;
    AVFormatContext* out = nullptr;
    AVPacket* packet = ffmpeg().av_packet_alloc();
    bool ok = packet != nullptr && input != nullptr && input->openInput(in, sourceFormats) &&
              ffmpeg().avformat_find_stream_info(in, nullptr) >= 0 &&
              ffmpeg().avformat_alloc_output_context2(&out, nullptr, muxerName.c_str(), nullptr) >= 0;
    const int audio = ok ? ffmpeg().av_find_best_stream(in, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) : -1;
    AVStream* dest = audio >= 0 ? ffmpeg().avformat_new_stream(out, nullptr) : nullptr;
    ok = dest != nullptr &&
         ffmpeg().avcodec_parameters_copy(dest->codecpar, in->streams[audio]->codecpar) >= 0;
    if (ok)
    {
        // Codec tags depend on the container; 0 lets the muxer choose one for its own format.
        dest->codecpar->codec_tag = 0;
        // Only a hint: writing the header may change it, which is why packets are rescaled below.
        dest->time_base = in->streams[audio]->time_base;
        ok = file.open(output) && (written = LAF::FFmpegFileIO::forWriting(file.stream())) != nullptr;
    }
    if (ok)
    {
        written->attachOutput(*out);
        ok = ffmpeg().avformat_write_header(out, nullptr) >= 0;
    }
    bool headerWritten = ok;
    while (ok && !cancelRequested && ffmpeg().av_read_frame(in, packet) >= 0)
    {
        if (packet->stream_index == audio)
        {
            // For example, a timestamp of 44100 in units of 1/44100 s becomes 90000 in units of
            // 1/90000 s.
            ffmpeg().av_packet_rescale_ts(packet, in->streams[audio]->time_base, dest->time_base);
            packet->stream_index = dest->index;
            // The byte offset belonged to the source file; -1 means unknown.
            packet->pos = -1;
            // Takes over the packet's reference even on error and leaves the packet blank for
            // reuse.
            ok = ffmpeg().av_interleaved_write_frame(out, packet) >= 0;
        }
        ffmpeg().av_packet_unref(packet);
    }
    // A written header calls for a trailer even after a failed packet or a cancel, so the call
    // stands before ok in the condition.
    if (headerWritten) ok = ffmpeg().av_write_trailer(out) == 0 && ok;
    // commit comes last, so it is reached only when everything has been written and flushed and no
    // cancel was seen.
    ok = ok && !cancelRequested && written->flushed() && file.commit();
    // The cleanup calls accept the null pointers that an early failure leaves.
    ffmpeg().avformat_free_context(out);
    ffmpeg().avformat_close_input(&in);
    ffmpeg().av_packet_free(&packet);
    return ok;
}
