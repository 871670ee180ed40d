#pragma once

#include <functional>
#include <string>

namespace LAF
{

// A stereo in-place block filter applied while converting, e.g. the song player's voice canceller.
class StereoBlockFilter
{
public:
    virtual ~StereoBlockFilter() = default;
    virtual void prepare(int sampleRate, int maxFrames) = 0;
    virtual void process(float* left, float* right, int frames) = 0;
};

} // namespace LAF

// Synchronous conversions of audio files to WAV at the audio session's sample rate.
class VNAudioUtils
{
public:
    // Where the session's current sample rate comes from (44100 until set).
    static void setSessionSampleRateSource(std::function<int()> source);
    static int sessionSampleRate();

    // Any readable file to a mono 16-bit WAV.
    static bool convertToWav(const std::string& source, const std::string& destination);
    // Any readable file to a stereo 16-bit WAV, through `voiceCancel` when given.
    static bool convertToStereoWav(const std::string& source, const std::string& destination,
                                   LAF::StereoBlockFilter* voiceCancel);
    // `length` raw 32-bit floats to a stereo 16-bit WAV with both channels equal.
    static bool convertRawToWav(const std::string& source, const std::string& destination, int64_t length);
};
