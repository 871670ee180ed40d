#pragma once

#include "dsp/blocks/audiofile/AudioBuffer.h"
#include "dsp/blocks/audiofile/AudioEAFReader.h"
#include "platform/base/HandOver.h"
#include "tools/songplayer/Module.h"
#include "tools/songplayer/Stream.h"
#include "tools/songplayer/TimeStretcher.h"

#include <atomic>
#include <string>
#include <vector>

namespace QN::ZRB::TK
{

// A song's length in frames at `rate`.
int64_t songLengthFrames(const LAF::AudioFileReader& reader, float rate);

// Plays one song file in stereo: play and stop, an A-B loop, a speed from half to double without a change
// of pitch, voice cancelling and a volume. Times are in seconds, frame counts at the player's rate.
//
// The render calls run on the audio thread, everything else on the main thread. A song is decoded whole,
// at the player's rate, on the main thread (songs up to `longestSeconds`), so the audio thread only copies
// samples: it never reads a file or runs a decoder. Settings are single values the audio thread reads at
// its next block; a new song and a new speed are taken up at a block boundary, and a replaced song is
// freed on the main thread.
class AudioPlayer final : public Stream::In
{
public:
    static constexpr double longestSeconds = 20.0 * 60.0;

    AudioPlayer();

    Stream::Format format() const override { return {}; }
    int status() const override { return 0; }

    void setSampleRate(float rate);
    void setBlockSize(int n);
    // Opens a song; false (and no song) when it cannot be read. The path is kept either way.
    bool setFile(const std::string& path);
    // Whether a file can be opened, without loading it.
    bool checkFile(const std::string& path);
    void unloadFile();
    std::string getFile() const { return path; }

    void play() { playing.store(true); }
    void stop() { playing.store(false); }
    bool isPlaying() const { return playing.load(); }
    void setPosition(float seconds);
    float getPosition() const;
    float getDuration() const;
    void setLoopStart(float seconds);
    void setLoopEnd(float seconds);
    void setLoopOn(bool on);
    float getLoopStart() const;
    float getLoopEnd() const;
    bool isLooping() const { return looping.load(); }
    void setVolume(float v) { volume.store(v); }
    float getVolume() const { return volume.load(); }
    void setNoVoice(bool on) { noVoice.store(on); }
    bool getNoVoice() const { return noVoice.load(); }
    // The speed slider x in 0..1: x = 0 half speed, 0.5 normal, 1 double speed.
    void setTimeRatio(float x);
    float getTimeRatio() const { return timeRatio; }
    float stretchFactor() const { return factor; }

    // Audio thread: n frames of the song into both channels, at the set speed.
    void renderStretched(LAF::StereoBufferPair out, int n);
    // Audio thread: n frames at normal speed.
    void readFrames(LAF::StereoBufferPair out, int n) override;

private:
    struct Song
    {
        std::vector<float> left, right;
    };

    std::unique_ptr<Song> loadSong(const std::string& file) const;
    void readSong(LAF::StereoBufferPair out, int count, int64_t at);
    void takeUpChanges();
    // Seconds as frames: 0 for a negative or NaN time, saturating far beyond any song.
    int64_t toFrames(float seconds) const;

    float sampleRate = 44100.0f;
    std::string path;
    std::atomic<int64_t> duration{0};
    std::atomic<int64_t> position{0};
    std::atomic<int64_t> loopStart{-1};
    std::atomic<int64_t> loopEnd{-1};
    std::atomic<bool> playing{false};
    std::atomic<bool> looping{false};
    std::atomic<bool> noVoice{false};
    float factor = 1.0f;
    float timeRatio = 0.5f;
    std::atomic<float> requestedFactor{1.0f};
    std::atomic<float> volume{1.0f};
    Module voiceCanceler;
    Platform::HandOver<const Song> songs;
    TimeStretcher stretcher;
    LAF::AudioBuffer scratch;

    // Audio-thread state.
    const Song* song = nullptr;
    float appliedFactor = 1.0f;
};

} // namespace QN::ZRB::TK
