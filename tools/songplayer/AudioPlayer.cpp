/*
 * Keeps one decoded song in memory and renders it block by block. Main-thread calls decode and
 * publish the song and store positions in atomics. On the audio thread renderStretched first takes
 * up the newest song and speed, then pulls frames from readFrames, straight into the output or
 * through scratch and the stretcher. readFrames moves the position, handles the loop and the
 * song's end and applies the volume; readSong beneath it copies samples and cancels the voice.
 * Loop points are frames, with -1 for an unset one.
 */
#include "tools/songplayer/AudioPlayer.h"

#include <algorithm>

namespace QN::ZRB::TK
{

namespace
{
void silence(LAF::StereoBufferPair out, int from, int to)
{
    if (to <= from) return;
    std::fill(out.left + from, out.left + to, 0.0f);
    std::fill(out.right + from, out.right + to, 0.0f);
}

LAF::StereoBufferPair offsetBy(LAF::StereoBufferPair pair, int frames)
{
    return {pair.left + frames, pair.right + frames};
}
} // namespace

AudioPlayer::AudioPlayer()
{
    voiceCanceler.markPrepared();
    voiceCanceler.setSampleRate(44100.0f);
    voiceCanceler.setMaxBlockSize(1024);
}

void AudioPlayer::setSampleRate(float rate)
{
    const float previous = sampleRate;
    sampleRate = rate;
    voiceCanceler.setSampleRate(rate);
    stretcher.setSampleRate(rate);
    stretcher.setSegmentRate(30.0f);
    stretcher.setSearchStride(0);
    if (!songs.published() || previous == rate) return;
    // The song decoded again at the new rate; frame positions move with it.
    auto fresh = loadSong(path);
    if (!fresh) return;
    // From 44100 to 48000 Hz, position 44100 becomes 48000, still one second in.
    const double scale = double(rate) / double(previous);
    duration.store(int64_t(fresh->left.size()));
    position.store(int64_t(double(position.load()) * scale));
    // An unset point stays exactly -1, the mark the getters and readFrames test for by its sign.
    for (auto* point : {&loopStart, &loopEnd})
        if (point->load() >= 0) point->store(int64_t(double(point->load()) * scale));
    songs.publish(std::move(fresh));
}

void AudioPlayer::setBlockSize(int n)
{
    voiceCanceler.setMaxBlockSize(n);
    // Double speed reads twice the block, plus the stretcher's rounding carry.
    scratch.prepare(2 * n + 2);
    stretcher.setBlockSize(n);
}

// Decodes the whole song at the player's rate; null when it cannot be read or is longer than a song.
std::unique_ptr<AudioPlayer::Song> AudioPlayer::loadSong(const std::string& file) const
{
    constexpr int chunk = 65536;
    LAF::AudioEAFReader reader;
    reader.prepare(chunk);
    reader.setSampleRate(int(sampleRate));
    if (!reader.open(file)) return nullptr;
    const int64_t frames = songLengthFrames(reader, sampleRate);
    if (frames < 0 || double(frames) > longestSeconds * double(sampleRate)) return nullptr;
    auto song = std::make_unique<Song>();
    song->left.resize(size_t(frames));
    song->right.resize(size_t(frames));
    for (int64_t at = 0; at < frames; at += chunk)
    {
        const int count = int(std::min<int64_t>(chunk, frames - at));
        // One failed chunk discards the whole song, so a partly decoded one is never published.
        if (!reader.read({song->left.data() + at, song->right.data() + at}, at, count)) return nullptr;
    }
    return song;
}

int64_t songLengthFrames(const LAF::AudioFileReader& reader, float rate)
{
    if (reader.sampleRate() <= 0) return 0;
    return int64_t(double(rate) * (double(reader.length()) / double(reader.sampleRate())));
}

bool AudioPlayer::setFile(const std::string& file)
{
    // Unloading comes first because it clears the path, which is then set even if the load fails.
    unloadFile();
    path = file;
    auto fresh = loadSong(file);
    if (!fresh) return false;
    duration.store(int64_t(fresh->left.size()));
    position.store(0);
    loopStart.store(-1);
    loopEnd.store(-1);
    songs.publish(std::move(fresh));
    return true;
}

bool AudioPlayer::checkFile(const std::string& file)
{
    // The test costs this player its own song and path, so a player in use loses what it was
    // playing.
    unloadFile();
    LAF::AudioEAFReader reader;
    return reader.open(file);
}

void AudioPlayer::unloadFile()
{
    songs.publish(nullptr);
    path.clear();
    duration.store(0);
}

int64_t AudioPlayer::toFrames(float seconds) const
{
    constexpr double farthest = double(int64_t(1) << 62);
    const double frames = double(sampleRate) * double(seconds);
    // NaN fails the comparison and gives 0. The cap comes before the cast because converting a
    // double beyond the int64_t range is undefined.
    return frames > 0.0 ? int64_t(std::min(frames, farthest)) : 0;
}

void AudioPlayer::setPosition(float seconds)
{
    position.store(toFrames(seconds));
}

float AudioPlayer::getPosition() const
{
    return float(double(position.load()) / double(sampleRate));
}

float AudioPlayer::getDuration() const
{
    return float(double(duration.load()) / double(sampleRate));
}

// Keeps the start before a set end. With the end at 88200, a start at 132300 makes the loop 88200
// to 132300; a start at 88200 is stored as 88199, so one frame remains.
void AudioPlayer::setLoopStart(float seconds)
{
    if (seconds < 0.0f) return loopStart.store(-1);
    const int64_t a = toFrames(seconds);
    const int64_t b = loopEnd.load();
    if (a == b)
        loopStart.store(a - 1);
    else if (b >= 0 && b < a)
    {
        loopEnd.store(a);
        loopStart.store(b);
    }
    else
        loopStart.store(a);
}

void AudioPlayer::setLoopEnd(float seconds)
{
    // Zero clears the end, whereas it is a valid start. Order is kept as in setLoopStart, but here
    // an equal end moves one frame on.
    if (seconds <= 0.0f) return loopEnd.store(-1);
    const int64_t b = toFrames(seconds);
    const int64_t a = loopStart.load();
    if (b == a)
        loopEnd.store(b + 1);
    else if (a >= 0 && a > b)
    {
        loopStart.store(b);
        loopEnd.store(a);
    }
    else
        loopEnd.store(b);
}

void AudioPlayer::setLoopOn(bool on)
{
    const int64_t b = loopEnd.load();
    if (on && playing.load() && b >= 0 && position.load() >= b) position.store(std::max<int64_t>(loopStart.load(), 0));
    looping.store(on);
}

float AudioPlayer::getLoopStart() const
{
    const int64_t a = loopStart.load();
    return a < 0 ? -1.0f : float(double(a) / double(sampleRate));
}

float AudioPlayer::getLoopEnd() const
{
    const int64_t b = loopEnd.load();
    return b < 0 ? -1.0f : float(double(b) / double(sampleRate));
}

void AudioPlayer::setTimeRatio(float x)
{
    // Length factor, not speed: x = 0 gives 2.0, x = 0.75 gives 0.75 and x = 1 gives 0.5. Both
    // branches meet at exactly 1.0 for x = 0.5.
    factor = x > 0.5f ? 1.5f - x : 2.0f - 2.0f * x;
    timeRatio = x;
    requestedFactor.store(factor);
}

void AudioPlayer::takeUpChanges()
{
    song = songs.acquire();
    const float wanted = requestedFactor.load();
    if (wanted != appliedFactor)
    {
        appliedFactor = wanted;
        stretcher.setTimeRatio(wanted);
    }
}

void AudioPlayer::renderStretched(LAF::StereoBufferPair out, int n)
{
    takeUpChanges();
    // Exactly 1.0 bypasses the stretcher. At factor 0.5, 256 frames out take about 512 in, within
    // the 514 that setBlockSize asks of scratch.
    if (appliedFactor == 1.0f) return readFrames(out, n);
    const int m = std::min(stretcher.inputFramesFor(n), scratch.capacity());
    readFrames({scratch.left, scratch.right}, m);
    stretcher.process({scratch.left, scratch.right}, out);
}

void AudioPlayer::readSong(LAF::StereoBufferPair out, int count, int64_t at)
{
    // Frames beyond the song read as silence.
    const auto frames = int64_t(song->left.size());
    // In a song of 1000 frames, a read of 256 at 900 copies 100 and leaves 156 silent.
    const int available = int(std::clamp<int64_t>(frames - at, 0, count));
    if (at >= 0)
    {
        std::copy_n(song->left.data() + at, available, out.left);
        std::copy_n(song->right.data() + at, available, out.right);
    }
    silence(out, at >= 0 ? available : 0, count);
    if (noVoice.load(std::memory_order_relaxed)) voiceCanceler.process(out, out, count);
}

void AudioPlayer::readFrames(LAF::StereoBufferPair out, int n)
{
    if (!song || !playing.load(std::memory_order_relaxed)) return silence(out, 0, n);
    const int64_t length = duration.load(std::memory_order_relaxed);
    // The position moves only if the main thread did not set it meanwhile: a seek is never lost.
    int64_t start = position.load(std::memory_order_relaxed);
    int64_t e = start;
    const bool loop = looping.load(std::memory_order_relaxed);
    if (e > length || (e == length && !loop))
    {
        silence(out, 0, n);
        playing.store(false);
        position.compare_exchange_strong(start, 0);
        return;
    }
    const int64_t a = std::max<int64_t>(loopStart.load(std::memory_order_relaxed), 0);
    const int64_t setEnd = loopEnd.load(std::memory_order_relaxed);
    const int64_t b = setEnd < 0 ? length : setEnd;
    int done = 0;
    if (loop && b > a)
    {
        // A block that crosses B plays up to B and goes on from A, as often as the loop is short.
        while (done < n)
        {
            // With A = 100, B = 150, position 140 and n = 128, the chunks are 10, 50, 50 and 18,
            // and the position ends at 118. Since b > a, each pass advances by at least one frame.
            if (e >= b) e = a;
            const int chunk = int(std::min<int64_t>(n - done, b - e));
            readSong(offsetBy(out, done), chunk, e);
            e += chunk;
            done += chunk;
        }
    }
    else
    {
        const int count = loop ? n : int(std::min<int64_t>(n, length - e));
        readSong(out, count, e);
        // The position moves by the full n, past the end if need be. With length 1000, position
        // 900 and n = 256, 100 frames play and the position becomes 1156; the next block then
        // stops and rewinds.
        e += n;
        done = count;
    }
    silence(out, done, n);
    position.compare_exchange_strong(start, e);
    const float gain = volume.load(std::memory_order_relaxed);
    for (int i = 0; i < done; ++i)
    {
        out.left[i] *= gain;
        out.right[i] *= gain;
    }
}

} // namespace QN::ZRB::TK
