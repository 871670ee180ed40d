/*
 * Renders a normalised copy of an audio file in memory, then puts it in the target's place in one
 * step. The source is read twice, first for its peak and then block by block for the samples to
 * scale.
 */
#include "daw/audio/ClipNormalizer.h"

#include "daw/audio/OpenAudioFile.h"

namespace QN::DAW::Audio
{

namespace
{
constexpr int normalizeBlock = 2048;
// -60 dB: the quietest peak raised to full scale.
constexpr float quietestPeak = 0.001f;
} // namespace

bool ClipNormalizer::normalize(bool force)
{
    if (!force && targetFile.existsAsFile()) return true;
    const auto reader = openAudioFile(sourceFile);
    if (reader == nullptr) return false;
    juce::MemoryBlock bytes;
    {
        // This scope destroys the writer, which completes the WAV header and the memory block,
        // before the bytes are saved.
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer(
            wav.createWriterFor(new juce::MemoryOutputStream(bytes, false), reader->sampleRate, 1,
                                int(reader->bitsPerSample), {}, 0));
        if (writer == nullptr) return false;
        juce::Range<float> levels[1];
        reader->readMaxLevels(0, reader->lengthInSamples, levels, 1);
        // A peak of 0.25 gives a gain of 4; silence falls back to the floor and gives 1000, not a
        // division by zero.
        const float gain = 1.0f / juce::jmax(quietestPeak, levels[0].getEnd());
        juce::AudioBuffer<float> block(1, normalizeBlock);
        for (juce::int64 start = 0; start < reader->lengthInSamples; start += normalizeBlock)
        {
            block.clear();
            // Reads the left channel alone and gives zeros past the end: 5000 samples become three
            // blocks, 6144 samples.
            reader->read(&block, 0, normalizeBlock, start, true, false);
            block.applyGain(gain);
            if (!writer->writeFromAudioSampleBuffer(block, 0, normalizeBlock)) return false;
        }
    }
    return replaceWithBytes(targetFile, bytes);
}

} // namespace QN::DAW::Audio
