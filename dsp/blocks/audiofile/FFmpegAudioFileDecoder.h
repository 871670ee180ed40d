#pragma once

#include "dsp/blocks/audiofile/AudioFileDecoder.h"
#include "dsp/blocks/audiofile/FFmpegFileIO.h"

#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;
struct AVChannelLayout;

namespace LAF
{

// Decodes M4A (AAC and whatever else an MP4 audio track holds), raw AAC, FLAC and MP3 through FFmpeg, from
// the local file only. A seek forward decodes and drops the frames in between; a seek backward starts again
// from the beginning of the file, opened afresh.
class FFmpegAudioFileDecoder : public AudioFileDecoder
{
public:
    static std::unique_ptr<FFmpegAudioFileDecoder> open(const std::string& path);
    ~FFmpegAudioFileDecoder() override;

    double sampleRate() const override { return rate; }
    int64_t length() const override { return frames; }
    bool isMono() const override { return mono; }
    int formatKind() const override { return mpeg ? 4 : 3; }
    int maxPacketFrames() const override { return mpeg ? 1152 : 0; }
    void prepare(int maxFrames) override;
    bool seek(int64_t frame) override;
    int read(float* interleaved, int count) override;
    bool endedEarly() const override { return failed; }

private:
    FFmpegAudioFileDecoder() = default;
    bool init(const std::string& path);
    int64_t countFrames();
    bool rewind();
    // Sets the converter up for decoded frames of this layout and sample format, to stereo float.
    bool setUpConverter(const AVChannelLayout& layout, int sampleFormat);
    void release();
    // Decodes the next frame into `pending`; false at the end of the stream or on an error.
    bool decodeMore();
    int take(float* interleaved, int count);

    std::string filePath;
    std::unique_ptr<FFmpegFileIO> input;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwrContext* swr = nullptr;
    int stream = -1;
    double rate = 0.0;
    // What the converter was set up for: every decoded frame must match it.
    int inputChannels = 0;
    int inputFormat = -1;
    int64_t frames = 0;
    int64_t next = 0;
    std::vector<float> pending;
    size_t pendingRead = 0;
    bool mpeg = false; // MPEG audio layers 1 to 3
    bool mono = false;
    bool ready = false;
    bool atEnd = false;
    bool failed = false;
};

} // namespace LAF
