#pragma once

#include "dsp/engine/DspBridge.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Offline rendering through the rig engine for the command-line front: audio
// files in and out, the rig's description, and the block loop.
namespace cli
{

struct MonoAudio
{
    std::vector<float> samples;
    double sampleRate = 0.0;
};

struct StereoAudio
{
    std::vector<float> left;
    std::vector<float> right;
};

// Reads the first channel of an audio file (WAV, AIFF, FLAC, Ogg, MP3, M4A); an
// empty result and a message when the file cannot be read as audio.
std::optional<MonoAudio> readFirstChannel(const std::string& path, std::string& error);
// Writes a stereo file in the format its extension names (.wav as 32-bit float,
// .aiff, .flac, .ogg, .m4a), replacing an existing one.
bool writeStereo(const std::string& path, const StereoAudio& audio, double sampleRate, std::string& error);
// True when both paths name the same existing file.
bool sameFile(const std::string& a, const std::string& b);

// A rig engine on an offline audio layer at `sampleRate`, past its start-up silence.
std::unique_ptr<DspBridge> makeOfflineRig(double sampleRate, int blockSize);
// One line per section: its name and its model, or "empty".
std::string describeRig(const DspBridge& rig);

struct RenderResult
{
    StereoAudio audio;
    double seconds = 0.0;        // processing time
    double realTimeFactor = 0.0; // audio duration / processing time
};

// Runs the input through the rig in blocks of at most `blockSize` frames.
RenderResult renderThrough(DspBridge& rig, const std::vector<float>& input, double sampleRate, int blockSize);

} // namespace cli
