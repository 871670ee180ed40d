#include "dsp/blocks/audiofile/FFmpegAudioFileDecoder.h"

#include "dsp/blocks/audiofile/FFmpegLibrary.h"
#include "dsp/blocks/audiofile/SampleRateLimits.h"

#include <algorithm>

namespace LAF
{

std::unique_ptr<FFmpegAudioFileDecoder> FFmpegAudioFileDecoder::open(const std::string& path)
{
    if (FFmpegLibrary::loaded() == nullptr) return nullptr;
    std::unique_ptr<FFmpegAudioFileDecoder> d(new FFmpegAudioFileDecoder);
    return d->init(path) ? std::move(d) : nullptr;
}

FFmpegAudioFileDecoder::~FFmpegAudioFileDecoder()
{
    release();
}

void FFmpegAudioFileDecoder::release()
{
    ffmpeg().swr_free(&swr);
    ffmpeg().av_packet_free(&packet);
    ffmpeg().av_frame_free(&frame);
    ffmpeg().avcodec_free_context(&codec);
    ffmpeg().avformat_close_input(&format);
    input.reset();
}

bool FFmpegAudioFileDecoder::init(const std::string& path)
{
    filePath = path;
    if (!rewind()) return false;
    const AVStream* st = format->streams[stream];
    // A length guessed from the bit rate is no length. Nor is the frame count of an MP3's info frame: it
    // counts the encoder's delay and padding, which the decoder drops.
    const bool stated = !mpeg && st->duration != AV_NOPTS_VALUE && st->duration > 0 &&
                        format->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE;
    frames = stated ? ffmpeg().av_rescale_q(st->duration, st->time_base, AVRational{1, codec->sample_rate})
                    : countFrames();
    return frames > 0 && (stated || rewind());
}

// Opens the file afresh: the demuxers cannot all seek back to the start (FLAC without a seek table cannot),
// while a new start always can.
bool FFmpegAudioFileDecoder::rewind()
{
    release();
    ready = false;
    pending.clear();
    pendingRead = 0;
    next = 0;
    atEnd = false;
    failed = false;
    input = FFmpegFileIO::openForReading(filePath);
    if (input == nullptr || !input->openInput(format, "mov,aac,flac,mp3") ||
        ffmpeg().avformat_find_stream_info(format, nullptr) < 0)
        return false;
    const AVCodec* decoder = nullptr;
    stream = ffmpeg().av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || decoder == nullptr) return false;
    const AVStream* st = format->streams[stream];
    codec = ffmpeg().avcodec_alloc_context3(decoder);
    if (codec == nullptr || ffmpeg().avcodec_parameters_to_context(codec, st->codecpar) < 0 ||
        ffmpeg().avcodec_open2(codec, decoder, nullptr) < 0 || !isPlausibleSampleRate(codec->sample_rate) ||
        codec->ch_layout.nb_channels < 1)
        return false;
    rate = codec->sample_rate;
    mpeg = codec->codec_id == AV_CODEC_ID_MP1 || codec->codec_id == AV_CODEC_ID_MP2 ||
           codec->codec_id == AV_CODEC_ID_MP3;

    mono = codec->ch_layout.nb_channels == 1;
    if (!setUpConverter(codec->ch_layout, codec->sample_fmt)) return false;
    frame = ffmpeg().av_frame_alloc();
    packet = ffmpeg().av_packet_alloc();
    ready = frame != nullptr && packet != nullptr;
    return ready;
}

bool FFmpegAudioFileDecoder::setUpConverter(const AVChannelLayout& layout, int sampleFormat)
{
    ffmpeg().swr_free(&swr);
    inputChannels = layout.nb_channels;
    inputFormat = sampleFormat;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    AVChannelLayout in = {};
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC)
        ffmpeg().av_channel_layout_default(&in, layout.nb_channels);
    else
        ffmpeg().av_channel_layout_copy(&in, &layout);
    const int sampleRate = int(rate);
    const int made = ffmpeg().swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_FLT, sampleRate, &in,
                                                  AVSampleFormat(sampleFormat), sampleRate, 0, nullptr);
    ffmpeg().av_channel_layout_uninit(&in);
    if (made < 0 || swr == nullptr) return false;
    // A mono track goes to both channels at full level rather than 3 dB down.
    const double monoToBoth[2] = {1.0, 1.0};
    if (layout.nb_channels == 1 && ffmpeg().swr_set_matrix(swr, monoToBoth, 1) < 0) return false;
    return ffmpeg().swr_init(swr) >= 0;
}

// Without a stated duration the length is found by decoding everything once.
int64_t FFmpegAudioFileDecoder::countFrames()
{
    frames = INT64_MAX;
    int64_t n = 0;
    while (decodeMore())
    {
        n += int64_t(pending.size() / 2);
        pending.clear();
    }
    return n;
}

void FFmpegAudioFileDecoder::prepare(int maxFrames)
{
    // AAC frames hold 1024 (up to 2048) frames; room for a few keeps decoding free of allocation.
    pending.reserve(size_t(std::max(maxFrames, 8192)) * 2);
}

bool FFmpegAudioFileDecoder::decodeMore()
{
    while (!atEnd)
    {
        const int got = ffmpeg().avcodec_receive_frame(codec, frame);
        if (got == 0)
        {
            // A stream can switch its channels or sample format mid-way (joined MP3s do): the
            // converter follows, as it would otherwise read planes that are not there. A switch of
            // rate would change the file's timing: the stream counts as damaged there.
            const bool switched = frame->ch_layout.nb_channels != inputChannels || frame->format != inputFormat;
            if (double(frame->sample_rate) != rate || frame->ch_layout.nb_channels < 1 ||
                (switched && !setUpConverter(frame->ch_layout, frame->format)))
            {
                ffmpeg().av_frame_unref(frame);
                atEnd = failed = true;
                break;
            }
            const int outMax = ffmpeg().swr_get_out_samples(swr, frame->nb_samples);
            const size_t base = pending.size();
            pending.resize(base + size_t(std::max(outMax, 0)) * 2);
            auto* out = reinterpret_cast<uint8_t*>(pending.data() + base);
            const int n = ffmpeg().swr_convert(
                swr, &out, outMax, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
            ffmpeg().av_frame_unref(frame);
            pending.resize(base + size_t(std::max(n, 0)) * 2);
            if (n > 0) return true;
            continue;
        }
        if (got == AVERROR_EOF)
        {
            atEnd = true;
            break;
        }
        if (got != AVERROR(EAGAIN))
        {
            atEnd = failed = true;
            break;
        }
        const int r = ffmpeg().av_read_frame(format, packet);
        if (r < 0)
        {
            ffmpeg().avcodec_send_packet(codec, nullptr);
            continue;
        }
        const bool ours = packet->stream_index == stream;
        const int sent = ours ? ffmpeg().avcodec_send_packet(codec, packet) : 0;
        ffmpeg().av_packet_unref(packet);
        if (sent < 0 && sent != AVERROR(EAGAIN)) atEnd = failed = true;
    }
    return false;
}

int FFmpegAudioFileDecoder::take(float* interleaved, int count)
{
    // A failed rewind leaves nothing to decode from.
    if (!ready)
    {
        failed = true;
        return 0;
    }
    int done = 0;
    while (done < count && next < frames)
    {
        if (pendingRead >= pending.size())
        {
            pending.clear();
            pendingRead = 0;
            if (!decodeMore()) break;
        }
        const int avail = int((pending.size() - pendingRead) / 2);
        const int n = int(std::min<int64_t>({int64_t(count - done), int64_t(avail), frames - next}));
        if (interleaved != nullptr)
            std::copy_n(pending.data() + pendingRead, size_t(n) * 2, interleaved + size_t(done) * 2);
        pendingRead += size_t(n) * 2;
        done += n;
        next += n;
    }
    if (done < count && next < frames) failed = true;
    return done;
}

bool FFmpegAudioFileDecoder::seek(int64_t target)
{
    target = std::clamp<int64_t>(target, 0, frames);
    if (target < next && !rewind()) return false;
    while (next < target)
        if (take(nullptr, int(std::min<int64_t>(target - next, 1 << 20))) == 0) return false;
    return true;
}

int FFmpegAudioFileDecoder::read(float* interleaved, int count)
{
    return take(interleaved, count);
}

} // namespace LAF
