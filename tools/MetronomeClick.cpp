/*
 * Lays a click sample into output blocks at beats found by multiplying the samples per beat by a
 * beat index. Each block first picks up a new sample or a requested restart, then works out
 * whether a beat falls inside it and copies the click from that offset. The shared read position
 * carries a click that outlasts its block into the next ones. A new tempo waits behind a flag
 * until a beat takes it.
 */
#include "tools/MetronomeClick.h"

#include "dsp/blocks/audiofile/AudioWAVReader.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::TK
{

MetronomeClick::MetronomeClick() = default;

MetronomeClick::~MetronomeClick() = default;

void MetronomeClick::setSampleRate(float hz)
{
    rate.store(hz, std::memory_order_relaxed);
    recomputeInterval();
}

void MetronomeClick::setBlockSize(int frames)
{
    blockSize.store(frames, std::memory_order_relaxed);
    recomputeInterval();
}

void MetronomeClick::setTempo(float newTempo)
{
    if (!std::isfinite(newTempo) || newTempo <= 0.0f) return;
    bpm.store(newTempo, std::memory_order_relaxed);
    // Raised after the tempo is stored: release here and acquire at the beat ensure that whoever
    // sees the flag reads this tempo.
    tempoChanged.store(true, std::memory_order_release);
}

void MetronomeClick::recomputeInterval()
{
    // At 44100 Hz and 120 bpm: 1 * 60 * 44100 / 120 = 22050 samples.
    const double beat = (4.0 / beatUnit) * 60.0 * double(rate.load(std::memory_order_relaxed)) /
                        double(bpm.load(std::memory_order_relaxed));
    samplesPerBeat.store(float(beat), std::memory_order_relaxed);
}

int MetronomeClick::clickLength() const
{
    const Sample* current = samples.published();
    return current ? int(current->frames.size()) : 0;
}

bool MetronomeClick::loadSample(const std::string& path)
{
    LAF::AudioWAVReader reader;
    if (!reader.open(path)) return false;
    const int64_t frames = reader.length();
    // At 44100 Hz the limit is 220500 frames. The floor of 1 keeps it positive when the reader
    // reports no rate.
    if (frames <= 0 || double(frames) > longestClickSeconds * std::max(reader.sampleRate(), 1)) return false;
    auto fresh = std::make_unique<Sample>();
    fresh->frames.resize(size_t(frames));
    reader.prepare(int(frames));
    // Both channel pointers on the one buffer: a stereo file leaves its last channel.
    if (!reader.read({fresh->frames.data(), fresh->frames.data()}, 0, int(frames))) return false;
    samples.publish(std::move(fresh));
    return true;
}

void MetronomeClick::takeNewSettings()
{
    sample = samples.acquire();
    if (firstBeatReset.exchange(false, std::memory_order_acquire))
    {
        // With beat count and sample count both 0, the next beat lies at sample 0, so process
        // clicks at offset 0 of this block.
        readPosition = 0;
        sampleCount = beatCount = reference = blockStartMark = 0;
    }
}

void MetronomeClick::process(float* const* out, int n)
{
    takeNewSettings();
    if (enabled.load(std::memory_order_relaxed))
    {
        // The beat's position in double: a float loses whole samples after a few hundred beats.
        const double x = double(samplesPerBeat.load(std::memory_order_relaxed)) * double(beatCount);
        const uint64_t diff = sampleCount - reference;
        int64_t offset = 0;
        int64_t count = n;
        if (x <= double(diff + uint64_t(n)))
        {
            // With 22050 samples a beat and blocks of 256, beat 1 falls in the block starting at
            // 22016: offset 34, count 222. A beat exactly on the block's end gives count 0, and
            // its click starts with the next block.
            offset = int64_t(x) - int64_t(diff);
            count = n - offset;
            readPosition = 0;
            ++beatCount;
            if (tempoChanged.exchange(false, std::memory_order_acquire))
            {
                // This block's start becomes the origin and the current click beat 0, so the next
                // beat lies one new interval after that start.
                beatCount = 1;
                reference = blockStartMark;
                recomputeInterval();
            }
        }
        if (count >= 1 && count <= n) writeClick(out, int(offset), int(count), audible.load(std::memory_order_relaxed));
    }
    blockStartMark = sampleCount + uint64_t(n);
    sampleCount += uint64_t(n);
}

void MetronomeClick::processAtBeat(float* const* out, int n, int64_t position, int64_t countIn, int64_t beat)
{
    takeNewSettings();
    int64_t offset = 0;
    int64_t count = n;
    // A changed index starts a new click; an unchanged one lets the running click continue from
    // offset 0.
    if (uint64_t(beat) != beatCount)
    {
        readPosition = 0;
        beatCount = uint64_t(beat);
        const int64_t p = countIn != 0 ? countIn : position;
        const int64_t x = int64_t(double(samplesPerBeat.load(std::memory_order_relaxed)) * double(beat));
        if (tempoChanged.exchange(false, std::memory_order_acquire)) recomputeInterval();
        // Beat 2 at 22050 samples a beat lies at 44100, so a block at position 44032 gets offset
        // 68.
        offset = x - p;
        count = n - offset;
    }
    if (count >= 1 && count <= n)
        writeClick(out, int(offset), int(count), audible.load(std::memory_order_relaxed) || countIn != 0);
}

// Copies the click's next frames to both channels at the offset. A click whose end falls inside the
// request writes what remains of it; the read position stops at the click's end.
void MetronomeClick::writeClick(float* const* out, int offset, int count, bool audibleNow)
{
    const int length = sample ? int(sample->frames.size()) : 0;
    // Negative when a shorter click was swapped in behind the read position: nothing is copied,
    // and the position is pulled back to the new length.
    const int frames = std::min(count, length - readPosition);
    if (frames > 0 && audibleNow)
    {
        const float* from = sample->frames.data() + readPosition;
        std::copy_n(from, frames, out[0] + offset);
        if (out[1] != out[0]) std::copy_n(from, frames, out[1] + offset);
    }
    // Moves on while muted too, so unmuting mid-click resumes in place.
    readPosition = std::min(length, readPosition + count);
}

} // namespace QN::ZRB::TK
