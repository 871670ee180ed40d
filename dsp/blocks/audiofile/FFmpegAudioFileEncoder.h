#pragma once

#include "dsp/blocks/audiofile/AudioFileEncoder.h"
#include "dsp/blocks/audiofile/FFmpegFileIO.h"
#include "platform/base/ReplacementFile.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace LAF
{

// M4A files with AAC audio through FFmpeg's encoder and MP4 muxer, written to a file we open ourselves.
class FFmpegAudioFileEncoder : public AudioFileEncoder
{
public:
    static std::unique_ptr<FFmpegAudioFileEncoder> create(const std::string& path, const AudioFileSpec& spec);
    ~FFmpegAudioFileEncoder() override;

    bool write(const int* const* channels, int frames) override;
    bool writeFloat(const float* const* channels, int frames) override;
    bool finish() override;

private:
    FFmpegAudioFileEncoder() = default;
    bool init(const std::string& path, const AudioFileSpec& spec);
    bool sendFrame(AVFrame* f);
    // Appends frames, taking sample (channel, frame) from `sample`.
    template <typename Sample> bool append(int frames, Sample sample);
    void release();

    Platform::ReplacementFile file;
    std::unique_ptr<FFmpegFileIO> output;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int channelCount = 2;
    int64_t nextPts = 0;
    bool headerWritten = false;
    bool ok = true;
};

} // namespace LAF
