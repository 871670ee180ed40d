/*
 * Records one stereo layer and plays it back with a crossfade over the loop's seam. While the
 * track is empty or waiting, recordStep keeps the latest input in a ring; when recording starts,
 * that becomes the lead-in, the sound just before the loop start. playStep fades the lead-in up
 * under the fading end of the layer, so the jump back to the start is smooth. `arm`, `finish` and
 * clearContent move the track between empty, recording and playing, and the owner is told of each
 * step from within recordStep.
 */
#include "tools/looper/LooperTrack.h"

#include "platform/base/ReplacementFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace QN::ZRB::TK
{

namespace
{
// A volume of 0 gives silence, 1 gives a gain of 2, and unity lies near 0.727.
float gainOf(float volume)
{
    return 2.0f * std::pow(volume, 2.17661f);
}

// Reads up to `count` floats from `file` into `out`; non-finite samples become silence and the rest are
// held in [-1, 1], as recording leaves them. The number read.
size_t readSamples(std::FILE* file, float* out, size_t count)
{
    const size_t got = std::fread(out, sizeof(float), count, file);
    for (size_t i = 0; i < got; ++i)
        out[i] = std::isfinite(out[i]) ? std::clamp(out[i], -1.0f, 1.0f) : 0.0f;
    return got;
}

// Writes the lead-in and then the layer; with no samples the file is committed empty.
bool writeChannel(const std::string& path, const std::vector<float>& leadIn, const float* samples, int64_t n)
{
    Platform::ReplacementFile file;
    if (!file.open(path)) return false;
    if (n > 0)
    {
        std::fwrite(leadIn.data(), sizeof(float), leadIn.size(), file.stream());
        std::fwrite(samples, sizeof(float), size_t(n), file.stream());
    }
    return file.commit();
}
} // namespace

void LooperTrack::setSampleRate(float rate)
{
    sampleRate = rate;
    // A fade lasts 1/64 second: 750 samples at 48000 Hz.
    const int newFade = int(rate * 0.015625f);
    // The lead-in keeps its latest samples: the input just before the loop start.
    std::vector<float> kept(size_t(newFade), 0.0f);
    const int shared = std::min(newFade, int(leadIn.size()));
    std::copy(leadIn.end() - shared, leadIn.end(), kept.end() - shared);
    leadIn = std::move(kept);
    fade = newFade;
    leadInRing.allocate(2 * fade);
    leadInRing.reset();
    waveformQueue = std::make_unique<Platform::LockFreeRing<float>>(std::max(1, int(rate)));
    const auto longest = size_t(longestSeconds * double(rate));
    const auto keep = size_t(recorded.load());
    if (leftSamples.size() != longest)
    {
        leftSamples.reserve(longest, keep);
        rightSamples.reserve(longest, keep);
    }
    // Keeps later reads inside the buffers when a lower rate has made them shorter.
    if (recorded.load() > capacity()) recorded.store(capacity());
}

void LooperTrack::setBlockSize(int frames)
{
    blockSize = frames;
    gain.store(gainOf(volume.load()));
}

void LooperTrack::setVolume(float v)
{
    volume.store(v);
    gain.store(gainOf(v));
}

void LooperTrack::resetMix()
{
    setVolume(defaultVolume);
    pan.store(0.5f);
}

void LooperTrack::arm(int64_t waitFor, int64_t targetLength)
{
    // Empties the queue so that the screens do not draw the end of an earlier take.
    if (waveformQueue)
        while (!waveformQueue->empty())
            waveformQueue->popFront();
    wait.store(waitFor);
    target.store(targetLength);
    recorded.store(0);
    startPending.store(true);
    // Silences the track's old layer, since playStep needs content.
    content.store(false);
    recording.store(true);
}

void LooperTrack::finish()
{
    recording.store(false);
    content.store(true);
    playing.store(true);
}

void LooperTrack::clearContent()
{
    playing.store(false);
    content.store(false);
    recorded.store(0);
    std::fill(leadIn.begin(), leadIn.end(), 0.0f);
}

void LooperTrack::captureLeadIn(const float* left, int n)
{
    const int ringSize = 2 * fade;
    // Only the newest samples matter: with a ring of 1500, a block of 2048 drops its first 548.
    // The oldest held samples then make room for the rest.
    if (n > ringSize)
    {
        left += n - ringSize;
        n = ringSize;
    }
    if (leadInRing.freeSpace() < n) leadInRing.skip(n - leadInRing.freeSpace());
    leadInRing.write(left, n);
}

// The last fadeLength samples before the loop start, silence in front when fewer came in.
void LooperTrack::writeLeadIn()
{
    // With a fade of 750 and only 200 samples held, the lead-in is 550 zeros followed by those
    // 200.
    if (leadInRing.size() > fade) leadInRing.skip(leadInRing.size() - fade);
    const int held = leadInRing.size();
    std::fill(leadIn.begin(), leadIn.end() - held, 0.0f);
    leadInRing.read(leadIn.data() + (fade - held), held);
}

void LooperTrack::recordStep(float* left, float* right, int n, bool inverted)
{
    const int64_t waiting = wait.load(std::memory_order_relaxed);
    // The wait ends inside this block, so it is split there: with 100 to wait and 256 frames, the
    // first call uses up the wait and the second records 156.
    if (waiting >= 1 && waiting < n)
    {
        recordStep(left, right, int(waiting), inverted);
        recordStep(left + waiting, right + waiting, n - int(waiting), inverted);
        return;
    }
    const bool isRecording = recording.load(std::memory_order_relaxed);
    // The lead-in is fixed before the first frame is stored. Until then a track without content
    // goes on feeding the ring, also during the wait.
    if (isRecording && waiting == 0)
    {
        if (startPending.load(std::memory_order_relaxed))
        {
            writeLeadIn();
            if (owner) owner->recordingStarted();
            startPending.store(false, std::memory_order_relaxed);
        }
    }
    else if (!content.load(std::memory_order_relaxed))
        captureLeadIn(left, n);
    if (capacity() == 0 || !isRecording) return;
    recordFrames(left, right, n, inverted);
}

void LooperTrack::recordFrames(float* left, float* right, int n, bool inverted)
{
    const int64_t layer = target.load(std::memory_order_relaxed);
    const int64_t done = recorded.load(std::memory_order_relaxed);
    // A full layer (or a track's memory) ends the recording; this block is not recorded.
    if ((layer >= 1 && done == layer) || done == capacity())
    {
        if (owner) owner->recordingComplete();
        return;
    }
    // Works in place, so the live signal passed on is limited too, even during the wait.
    for (int i = 0; i < n; ++i)
    {
        left[i] = std::clamp(left[i], -1.0f, 1.0f);
        right[i] = std::clamp(right[i], -1.0f, 1.0f);
    }
    int64_t count = n;
    // Cuts the last block to fit: layer 96000 with 95900 done takes 100 of 256 frames. The next
    // block then finds the layer full.
    if (layer >= 1 && !startPending.load(std::memory_order_relaxed) && done + n > layer) count = layer - done;
    const int64_t waiting = wait.load(std::memory_order_relaxed);
    if (waiting != 0)
    {
        // recordStep has already split the block, so the wait cannot fall below 0.
        wait.store(waiting - n, std::memory_order_relaxed);
        return;
    }
    count = std::min(count, capacity() - done);
    std::copy_n(left, count, leftSamples.data() + done);
    std::copy_n(right, count, rightSamples.data() + done);
    // If the screens read too slowly, the block is left out of the drawing only. An inverted right
    // channel is turned back so that it does not cancel the left in the sum.
    if (waveformQueue && waveformQueue->capacity() - waveformQueue->size() >= count)
        for (int64_t i = 0; i < count; ++i)
            waveformQueue->push((left[i] + (inverted ? -right[i] : right[i])) * 0.5f);
    recorded.store(done + count, std::memory_order_relaxed);
    if (owner) owner->recordedBlock();
}

void LooperTrack::playStep(float* left, float* right, int n, int64_t position, int64_t duration) const
{
    if (n < 1 || !playing.load(std::memory_order_relaxed) || capacity() == 0 ||
        !content.load(std::memory_order_relaxed))
        return;
    const int64_t length = recorded.load(std::memory_order_relaxed);
    // A layer shorter than the loop is silent for the rest of it.
    const int64_t end = std::min(length, duration);
    const int64_t count = position + n > duration ? duration - position : n;
    const float g = gain.load(std::memory_order_relaxed), p = pan.load(std::memory_order_relaxed);
    // The centre, 0.5, gives both sides a factor of 1; hard left gives about 1.414 and 0.
    const float leftGain = g * std::sqrt(2.0f * (1.0f - p)), rightGain = g * std::sqrt(2.0f * p);
    const float* fromLeft = leftSamples.data();
    const float* fromRight = rightSamples.data();
    // The lead-in rises over the loop's last `fade` samples. With a full layer of 96000 and a fade
    // of 750, both parts stand at half level at 95625.
    const int64_t fadeStart = duration - fade;
    for (int64_t i = 0; i < count; ++i)
    {
        const int64_t at = position + i;
        float l = 0.0f, r = 0.0f;
        if (at >= fadeStart)
        {
            const float h = float(at - fadeStart) / float(fade);
            l = r = leadIn[size_t(at - fadeStart)] * h;
        }
        if (at < end)
        {
            const float h = at >= end - fade ? float(end - at) / float(fade) : 1.0f;
            l += fromLeft[at] * h;
            r += fromRight[at] * h;
        }
        left[i] += leftGain * l;
        right[i] += rightGain * r;
    }
}

int LooperTrack::takeWaveform(float* out, int most)
{
    int n = 0;
    while (n < most && waveformQueue && waveformQueue->pop(out[n]))
        ++n;
    return n;
}

void LooperTrack::load(const std::string& leftPath, const std::string& rightPath)
{
    // Cleared first, so a left file that cannot be opened leaves an empty track.
    clearContent();
    std::FILE* l = std::fopen(leftPath.c_str(), "rb");
    if (!l) return;
    const size_t lead = readSamples(l, leadIn.data(), leadIn.size());
    // A file too short for its lead-in counts as having no layer.
    const size_t got = lead == leadIn.size() ? readSamples(l, leftSamples.data(), leftSamples.size()) : 0;
    std::fclose(l);
    // Silence first, so a missing or shorter right file leaves no old samples behind.
    std::fill(rightSamples.data(), rightSamples.data() + got, 0.0f);
    if (std::FILE* r = std::fopen(rightPath.c_str(), "rb"))
    {
        // Skips the right file's lead-in, because both files carry the same one.
        std::fseek(r, long(sizeof(float) * leadIn.size()), SEEK_SET);
        readSamples(r, rightSamples.data(), got);
        std::fclose(r);
    }
    recorded.store(int64_t(got));
    content.store(got > 0);
}

bool LooperTrack::save(const std::string& leftPath, const std::string& rightPath) const
{
    // Without content both files are written empty, which `load` reads back as an empty track.
    const int64_t n = content.load() ? recorded.load() : 0;
    const std::vector<float> none;
    const auto& lead = n > 0 ? leadIn : none;
    return writeChannel(leftPath, lead, leftSamples.data(), n) && writeChannel(rightPath, lead, rightSamples.data(), n);
}

} // namespace QN::ZRB::TK
