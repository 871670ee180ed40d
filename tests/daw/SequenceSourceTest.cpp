#include "daw/audio/SequenceSource.h"
#include "tests/dsp/engine/RealTimeGuard.h"

#include <gtest/gtest.h>

using namespace QN::DAW::Audio;

namespace
{
// The value of sample `index` of the test file `file`: exact in float, different for every file and sample.
float fileSample(int file, juce::int64 index)
{
    return float(file * 1000 + index + 1) / 65536.0f;
}

// A reader over a mono 32-bit float WAV in memory whose samples are fileSample(file, i).
std::unique_ptr<juce::AudioFormatReader> fileReader(int file, int length)
{
    juce::WavAudioFormat wav;
    juce::MemoryBlock block;
    {
        auto* stream = new juce::MemoryOutputStream(block, false);
        std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream, 1000.0, 1, 32, {}, 0));
        juce::AudioBuffer<float> audio(1, length);
        for (int i = 0; i < length; ++i)
            audio.setSample(0, i, fileSample(file, i));
        writer->writeFromAudioSampleBuffer(audio, 0, length);
    }
    return std::unique_ptr<juce::AudioFormatReader>(
        wav.createReaderFor(new juce::MemoryInputStream(block, true), true));
}

// A clip of the file's first `length` samples, played whole at `start` with no fades.
ClipPlacement wholeClip(juce::int64 start, juce::int64 length, float amplitude = 1.0f)
{
    return {.playStartSample = start,
            .waveStartSample = 0,
            .waveEndSample = length,
            .totalLength = length,
            .clipId = 1,
            .amplitude = amplitude,
            .fadeInSample = 0,
            .fadeOutSample = length};
}

// Adds whole clips of the test files 1, 2, ... at the starts, each `length` samples long.
void addWholeClips(SequenceSource& source, std::initializer_list<juce::int64> starts, int length)
{
    int file = 0;
    for (const auto start : starts)
        source.addItem(fileReader(++file, length), wholeClip(start, length));
}

// Renders `samples` samples from `position` into a stereo buffer of `start + samples + 2` samples filled with
// 9 (so that writes outside the region show).
juce::AudioBuffer<float> renderRegion(SequenceSource& source, juce::int64 position, int start, int samples)
{
    juce::AudioBuffer<float> buffer(2, start + samples + 2);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill(buffer.getWritePointer(c), 9.0f, buffer.getNumSamples());
    source.setNextReadPosition(position);
    source.getNextAudioBlock({&buffer, start, samples});
    return buffer;
}

// Expects the region of both channels to hold `expected(p)` at each timeline position p, and the samples
// around it untouched.
template <typename Expected>
void expectRegion(const juce::AudioBuffer<float>& buffer, juce::int64 position, int start, int samples,
                  Expected expected)
{
    for (int c = 0; c < 2; ++c)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const bool inside = i >= start && i < start + samples;
            const float want = inside ? expected(position + i - start) : 9.0f;
            ASSERT_NEAR(buffer.getSample(c, i), want, 1.0e-6f)
                << "channel " << c << " timeline " << position + i - start;
        }
    }
}

TEST(SequenceSource, AnEmptySequenceIsSilentAndAdvancesByTheBlock)
{
    SequenceSource source;
    source.prepareToPlay(16, 1000.0);
    const auto buffer = renderRegion(source, 40, 2, 16);
    expectRegion(buffer, 40, 2, 16, [](juce::int64) { return 0.0f; });
    EXPECT_EQ(source.getNextReadPosition(), 56);
    EXPECT_EQ(source.getTotalLength(), 0);
}

TEST(SequenceSource, ABlockPlaysOneClipToItsEndThenSilenceThenTheNext)
{
    SequenceSource source;
    source.prepareToPlay(64, 1000.0);
    // The second clip plays file positions 5.. of its file and is added first: the list sorts by start.
    auto second = wholeClip(25, 10, 0.5f);
    second.waveStartSample = 5;
    second.waveEndSample = 15;
    source.addItem(fileReader(2, 20), second);
    source.addItem(fileReader(1, 10), wholeClip(10, 10));
    const auto buffer = renderRegion(source, 5, 3, 40);
    expectRegion(buffer, 5, 3, 40,
                 [](juce::int64 p)
                 {
                     if (p >= 10 && p < 20) return fileSample(1, p - 10);
                     if (p >= 25 && p < 35) return 0.5f * fileSample(2, p - 25 + 5);
                     return 0.0f;
                 });
    EXPECT_EQ(source.getNextReadPosition(), 45);
}

TEST(SequenceSource, AnOverlappedClipIsHeardFromTheEndOfTheEarlierOne)
{
    SequenceSource source;
    source.prepareToPlay(64, 1000.0);
    addWholeClips(source, {0, 10}, 20);
    const auto buffer = renderRegion(source, 0, 0, 32);
    expectRegion(buffer, 0, 0, 32,
                 [](juce::int64 p)
                 {
                     if (p < 20) return fileSample(1, p);
                     return p < 30 ? fileSample(2, p - 10) : 0.0f;
                 });
}

TEST(SequenceSource, GainFollowsTheFadesAndTheFadeInRulesWhereTheyOverlap)
{
    // A clip at 100 of 200 samples: the fade-in rises on the line to (100 + fadeIn, A); the fade-out falls on
    // the line from (100 + fadeOut, A) to (300, 0).
    const struct
    {
        float amplitude;
        juce::int64 fadeIn, fadeOut, position;
        float gain;
    } cases[] = {
        {0.8f, 0, 200, 100, 0.8f},                                  // no fade-in: full at the first sample
        {0.8f, 0, 200, 299, 0.8f},                                  // no fade-out: full at the last sample
        {1.0f, 100, 200, 150, 50.0f / std::sqrt(10001.0f)},         // half way up the fade-in
        {1.0f, 100, 200, 100, 0.0f},                                // the fade-in starts from silence
        {1.0f, 0, 100, 250, 1.0f - 50.0f / std::sqrt(10001.0f)},    // half way down the fade-out
        {0.5f, 150, 50, 200, 0.5f * 100.0f / std::sqrt(22500.25f)}, // overlapping fades: the fade-in's rule
        {1.0f, 0, 200, 301, 0.0f},                                  // past the end
    };
    for (const auto& c : cases)
    {
        SequenceItem item;
        item.clip = wholeClip(100, 200, c.amplitude);
        item.clip.fadeInSample = c.fadeIn;
        item.clip.fadeOutSample = c.fadeOut;
        EXPECT_NEAR(item.gainAt(c.position), c.gain, 1.0e-5f)
            << c.fadeIn << " " << c.fadeOut << " at " << c.position;
    }
}

TEST(SequenceSource, TheBlockRampsTheGainAcrossAFadeIn)
{
    SequenceSource source;
    source.prepareToPlay(64, 1000.0);
    auto clip = wholeClip(0, 64);
    clip.fadeInSample = 32;
    source.addItem(fileReader(1, 64), clip);
    const auto buffer = renderRegion(source, 0, 0, 8);
    // One ramp over the block from gainAt(0) to gainAt(8).
    const float end = 8.0f / std::sqrt(32.0f * 32.0f + 1.0f);
    expectRegion(buffer, 0, 0, 8, [end](juce::int64 p) { return fileSample(1, p) * end * float(p) / 8.0f; });
}

TEST(SequenceSource, ZeroLengthItemsAreNeverCurrent)
{
    // A zero play length at the block's start silences the block; a zero file length is skipped by the
    // look-ahead, so the clip behind it is found.
    const struct
    {
        juce::int64 totalLength;
        bool laterClipHeard;
    } cases[] = {{10, false}, {0, true}};
    for (const auto& c : cases)
    {
        SequenceSource source;
        source.prepareToPlay(64, 1000.0);
        auto empty = wholeClip(0, 0);
        empty.totalLength = c.totalLength;
        source.addItem(fileReader(1, 10), empty);
        source.addItem(fileReader(2, 10), wholeClip(4, 10));
        const auto buffer = renderRegion(source, 0, 0, 16);
        expectRegion(buffer, 0, 0, 16,
                     [&c](juce::int64 p)
                     { return c.laterClipHeard && p >= 4 && p < 14 ? fileSample(2, p - 4) : 0.0f; });
    }
}

TEST(SequenceSource, ItemsAddedWhilePreparedPlayAndRemovedOnesFallSilent)
{
    SequenceSource source;
    source.prepareToPlay(16, 1000.0);
    renderRegion(source, 0, 0, 16);
    source.addItem(fileReader(1, 16), wholeClip(16, 16));
    source.addItem(nullptr, wholeClip(0, 100));
    EXPECT_EQ(source.getNumItems(), 1);
    expectRegion(renderRegion(source, 16, 0, 16), 16, 0, 16,
                 [](juce::int64 p) { return fileSample(1, p - 16); });
    source.removeItem(-1);
    source.removeItem(1);
    EXPECT_EQ(source.getNumItems(), 1);
    source.removeItem(source.indexOfItem(source.findItemByClipId(1)));
    EXPECT_EQ(source.getNumItems(), 0);
    expectRegion(renderRegion(source, 16, 0, 16), 16, 0, 16, [](juce::int64) { return 0.0f; });
}

TEST(SequenceSource, TotalLengthCountsTheLastClipsWholeFile)
{
    SequenceSource source;
    source.addItem(fileReader(1, 50), wholeClip(0, 50));
    auto trimmed = wholeClip(100, 10);
    trimmed.waveStartSample = 20;
    trimmed.waveEndSample = 30;
    source.addItem(fileReader(2, 80), trimmed);
    EXPECT_EQ(source.getTotalLength(), 180);
}

TEST(SequenceSource, RenderingNeitherAllocatesNorLocks)
{
    SequenceSource source;
    source.prepareToPlay(32, 1000.0);
    addWholeClips(source, {10, 70}, 50);
    juce::AudioBuffer<float> buffer(2, 32);
    int allocations = 0, locks = 0;
    {
        RealTimeGuard guard;
        for (int block = 0; block < 5; ++block)
            source.getNextAudioBlock({&buffer, 0, 32});
        allocations = guard.allocations();
        locks = guard.mutexLocks();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(locks, 0);
    EXPECT_EQ(source.getNextReadPosition(), 160);
}
} // namespace
