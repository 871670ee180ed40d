#pragma once

// MP3s as the common encoder writes them by default, made at test time through FFmpeg's LAME encoder and
// MP3 muxer: an info frame first (Xing for VBR, Info for CBR, with the LAME tag that gives the frame count
// and the encoder's delay and padding), then the audio.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <string>
#include <vector>

namespace LAFTest
{

enum class Mp3Rate
{
    constant, // 128 kbit/s
    variable  // quality 4
};

// Writes the mono `samples` at `rate` as an MP3 at `path`; false when any step fails.
inline bool writeMp3(const std::string& path, const std::vector<float>& samples, int rate, Mp3Rate mode)
{
    const AVCodec* lame = avcodec_find_encoder_by_name("libmp3lame");
    AVFormatContext* format = nullptr;
    if (lame == nullptr || avformat_alloc_output_context2(&format, nullptr, "mp3", path.c_str()) < 0)
        return false;
    AVCodecContext* codec = avcodec_alloc_context3(lame);
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    bool ok = codec && stream && frame && packet;
    if (ok)
    {
        av_channel_layout_default(&codec->ch_layout, 1);
        codec->sample_rate = rate;
        codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
        codec->time_base = AVRational{1, rate};
        if (mode == Mp3Rate::constant)
            codec->bit_rate = 128000;
        else
        {
            codec->flags |= AV_CODEC_FLAG_QSCALE;
            codec->global_quality = FF_QP2LAMBDA * 4;
        }
        ok = avcodec_open2(codec, lame, nullptr) >= 0 &&
             avcodec_parameters_from_context(stream->codecpar, codec) >= 0 &&
             avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 &&
             avformat_write_header(format, nullptr) >= 0;
    }
    const auto drain = [&]
    {
        while (avcodec_receive_packet(codec, packet) == 0)
        {
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(format, packet) < 0) return false;
        }
        return true;
    };
    for (size_t at = 0; ok && at < samples.size(); at += size_t(codec->frame_size))
    {
        frame->nb_samples = int(std::min(samples.size() - at, size_t(codec->frame_size)));
        frame->format = codec->sample_fmt;
        frame->pts = int64_t(at);
        ok = av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout) >= 0 &&
             av_frame_get_buffer(frame, 0) >= 0;
        if (ok) std::copy_n(samples.data() + at, frame->nb_samples, reinterpret_cast<float*>(frame->data[0]));
        ok = ok && avcodec_send_frame(codec, frame) >= 0 && drain();
        av_frame_unref(frame);
    }
    ok = ok && avcodec_send_frame(codec, nullptr) >= 0 && drain() && av_write_trailer(format) >= 0;
    if (format->pb) avio_closep(&format->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_free_context(format);
    return ok;
}

} // namespace LAFTest
