/*
 * Encodes PCM to AAC in an M4A container, reaching the destination only through a replacement file
 * that is committed at the end. `create` builds the encoder, muxer and output and writes the
 * header. Both write methods then feed `append`, which gathers samples in one reused frame and
 * hands it to `sendFrame` whenever it is full. `finish` must come last: it sends the remainder,
 * drains the encoder, writes the trailer and commits. `ok` is shared by these steps, so one
 * failure stops later encoding and prevents the commit.
 */
#include "dsp/blocks/audiofile/FFmpegAudioFileEncoder.h"

#include "dsp/blocks/audiofile/FFmpegLibrary.h"
#include "dsp/blocks/audiofile/SampleConversion.h"

namespace LAF
{
namespace
{
constexpr int64_t aacBitRate = 256000;
}

std::unique_ptr<FFmpegAudioFileEncoder> FFmpegAudioFileEncoder::create(const std::string& path,
                                                                       const AudioFileSpec& spec)
{
    if (FFmpegLibrary::loaded() == nullptr) return nullptr;
    std::unique_ptr<FFmpegAudioFileEncoder> e(new FFmpegAudioFileEncoder);
    if (e->init(path, spec)) return e;
    e->ok = false;
    return nullptr;
}

FFmpegAudioFileEncoder::~FFmpegAudioFileEncoder()
{
    release();
}

// Also runs on a half-built encoder, since FFmpeg's free functions accept null pointers. `output`
// goes last because `format->pb` points at its I/O context. `stream` belongs to `format` and is
// freed with it.
void FFmpegAudioFileEncoder::release()
{
    ffmpeg().av_packet_free(&packet);
    ffmpeg().av_frame_free(&frame);
    ffmpeg().avcodec_free_context(&codec);
    ffmpeg().avformat_free_context(format);
    format = nullptr;
    output.reset();
}

bool FFmpegAudioFileEncoder::init(const std::string& path, const AudioFileSpec& spec)
{
    const AVCodec* aac = ffmpeg().avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (aac == nullptr || ffmpeg().avformat_alloc_output_context2(&format, nullptr, "ipod", nullptr) < 0)
        return false;
    channelCount = spec.channels;
    stream = ffmpeg().avformat_new_stream(format, nullptr);
    codec = ffmpeg().avcodec_alloc_context3(aac);
    if (stream == nullptr || codec == nullptr) return false;
    ffmpeg().av_channel_layout_default(&codec->ch_layout, spec.channels);
    codec->sample_rate = spec.sampleRate;
    codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    codec->bit_rate = aacBitRate;
    // One tick is one sample, so a frame's pts is simply the count of samples before it.
    codec->time_base = AVRational{1, spec.sampleRate};
    // MP4 keeps the decoder configuration in its header instead of in the packets. The encoder has
    // to know this before it is opened, and the parameters are copied after opening so that they
    // include that configuration.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (ffmpeg().avcodec_open2(codec, aac, nullptr) < 0 ||
        ffmpeg().avcodec_parameters_from_context(stream->codecpar, codec) < 0)
        return false;
    stream->time_base = codec->time_base;
    frame = ffmpeg().av_frame_alloc();
    packet = ffmpeg().av_packet_alloc();
    if (frame == nullptr || packet == nullptr) return false;
    frame->format = codec->sample_fmt;
    frame->nb_samples = codec->frame_size;
    frame->sample_rate = codec->sample_rate;
    if (ffmpeg().av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout) < 0 ||
        ffmpeg().av_frame_get_buffer(frame, 0) < 0)
        return false;
    // `av_frame_get_buffer` sized the planes from a full `nb_samples`; from here on the field
    // counts the samples filled so far.
    frame->nb_samples = 0;
    if (!file.open(path) || (output = FFmpegFileIO::forWriting(file.stream())) == nullptr) return false;
    output->attachOutput(*format);
    // The edit list counts in the movie's time scale: at the default of milliseconds, a length at 44100 Hz
    // would come back rounded to the millisecond.
    AVDictionary* options = nullptr;
    ffmpeg().av_dict_set_int(&options, "movie_timescale", spec.sampleRate, 0);
    const int written = ffmpeg().avformat_write_header(format, &options);
    ffmpeg().av_dict_free(&options);
    if (written < 0) return false;
    // From here on a trailer is due, and `finish` does its work only when this is set.
    headerWritten = true;
    return true;
}

// Passes one frame to the encoder and muxes every packet it has ready. A null frame starts the
// drain. EAGAIN means the encoder wants more input and EOF that the drain is complete, so both
// count as success.
bool FFmpegAudioFileEncoder::sendFrame(AVFrame* f)
{
    if (ffmpeg().avcodec_send_frame(codec, f) < 0) return false;
    for (;;)
    {
        const int r = ffmpeg().avcodec_receive_packet(codec, packet);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
        if (r < 0) return false;
        // The muxer may replace the stream's time base while writing the header, so timestamps are
        // converted from the codec's.
        ffmpeg().av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // This call takes over the packet's reference, leaving it blank for the next round without
        // an unref here.
        if (ffmpeg().av_interleaved_write_frame(format, packet) < 0) return false;
    }
}

// Calls need not match the encoder's frame size. With a frame size of 1024, appending 2500 frames
// sends two full ones at pts 0 and 1024 and keeps 452 samples, which the next call continues or
// `finish` sends at pts 2048.
template <typename Sample> bool FFmpegAudioFileEncoder::append(int frames, Sample sample)
{
    for (int i = 0; i < frames && ok; ++i)
    {
        if (frame->nb_samples == 0 && ffmpeg().av_frame_make_writable(frame) < 0) return ok = false;
        for (int c = 0; c < channelCount; ++c)
            reinterpret_cast<float*>(frame->data[c])[frame->nb_samples] = sample(c, i);
        if (++frame->nb_samples == codec->frame_size)
        {
            frame->pts = nextPts;
            nextPts += frame->nb_samples;
            ok = sendFrame(frame);
            frame->nb_samples = 0;
        }
    }
    return ok;
}

bool FFmpegAudioFileEncoder::write(const int* const* channels, int frames)
{
    return append(frames, [channels](int c, int i) { return int32ToFloat(channels[c][i]); });
}

bool FFmpegAudioFileEncoder::writeFloat(const float* const* channels, int frames)
{
    return append(frames, [channels](int c, int i) { return channels[c][i]; });
}

bool FFmpegAudioFileEncoder::finish()
{
    // A repeated call, or one without a header, does no work and returns the state as it stands.
    if (!headerWritten) return ok;
    headerWritten = false;
    if (ok && frame->nb_samples > 0)
    {
        // The final frame may be shorter than `frame_size`, so no silence is added to fill it.
        frame->pts = nextPts;
        ok = sendFrame(frame);
    }
    ok = ok && sendFrame(nullptr);
    // The trailer call stands before `&& ok` so that it runs even after an earlier error.
    ok = ffmpeg().av_write_trailer(format) == 0 && ok;
    // The commit comes only once FFmpeg's and stdio's buffers have been written out without an
    // error.
    ok = ok && output->flushed() && file.commit();
    file.discard();
    return ok;
}

} // namespace LAF
