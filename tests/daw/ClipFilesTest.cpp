/*
 * Writes small WAV files into the test's folder and checks the files that the peak builder and the
 * normaliser derive from them. Both follow one rule: with force the result is rewritten, without
 * it an existing file is kept and counts as success. Sources are 32-bit float, so the input is not
 * rounded to integer steps before it is measured.
 */
#include "daw/audio/ClipNormalizer.h"
#include "daw/audio/OpenAudioFile.h"
#include "daw/audio/PeakFileBuilder.h"
#include "tests/daw/DawTestSupport.h"

#include <cmath>

using namespace QN::DAW::Audio;

namespace
{
class ClipFilesTest : public DawTest
{
protected:
    juce::File source = folder.getChildFile("Take.wav");

    static juce::AudioBuffer<float> readAll(const juce::File& file)
    {
        const auto reader = openAudioFile(file);
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and the empty buffer then fails the caller's channel check.
        EXPECT_NE(reader, nullptr);
        if (reader == nullptr) return {};
        juce::AudioBuffer<float> audio(int(reader->numChannels), int(reader->lengthInSamples));
        reader->read(&audio, 0, audio.getNumSamples(), 0, true, true);
        return audio;
    }
};

TEST_F(ClipFilesTest, APeakByteIsTheBlocksHighestPositiveSampleOfTheLouderSide)
{
    // 1000 samples in blocks of 128: seven full blocks and one of 104.
    juce::AudioBuffer<float> audio(2, 1000);
    audio.clear();
    const float blockPeaks[8] = {0.5f, 1.0f, 0.0f, 0.25f, 0.1f, 0.75f, 0.0f, 0.9f};
    for (int k = 0; k < 8; ++k)
        audio.setSample(0, k * 128 + 7, blockPeaks[k]);
    for (int i = 256; i < 384; ++i)
        audio.setSample(0, i, -0.8f);      // all negative: counts as 0
    audio.setSample(1, 3 * 128 + 5, 0.6f); // the right side is louder here
    audio.setSample(1, 999, 0.95f);        // in the short last block
    ASSERT_TRUE(writeWavFile(source, audio, 1000.0, 32));
    PeakFileBuilder builder(source, 128);
    ASSERT_TRUE(builder.build(false));
    EXPECT_EQ(builder.getPeakFile(), folder.getChildFile("Take.peak"));
    juce::MemoryBlock bytes;
    ASSERT_TRUE(builder.getPeakFile().loadFileAsData(bytes));
    // Each byte is the peak times 255, cut off and not rounded: 0.5 gives 127.5 and so 127. Block
    // 3 takes 0.6 from the right side (153) and the last block 0.95 from its final sample (242).
    const std::vector<juce::uint8> expected{127, 255, 0, 153, 25, 191, 0, 242};
    EXPECT_EQ(std::vector<juce::uint8>(static_cast<const juce::uint8*>(bytes.getData()),
                                       static_cast<const juce::uint8*>(bytes.getData()) + bytes.getSize()),
              expected);

    // Without force an existing peak file stays as it is, with force it follows the source.
    audio.clear();
    ASSERT_TRUE(writeWavFile(source, audio, 1000.0, 32));
    ASSERT_TRUE(builder.build(false));
    EXPECT_EQ(builder.getPeakFile().getSize(), 8);
    juce::MemoryBlock kept;
    builder.getPeakFile().loadFileAsData(kept);
    EXPECT_EQ(kept, bytes);
    ASSERT_TRUE(builder.build(true));
    juce::MemoryBlock rebuilt;
    builder.getPeakFile().loadFileAsData(rebuilt);
    EXPECT_EQ(rebuilt, juce::MemoryBlock(8, true));
}

TEST_F(ClipFilesTest, ANormalisedCopyIsTheLeftChannelAtFullScalePaddedToWholeBlocks)
{
    const struct
    {
        float leftPeak;
        // The gain is 1 / peak up to 1000: 0.25 gives 4, while 0.0005 would need 2000 and stops at
        // the limit.
        float gain;
    } cases[] = {{0.25f, 4.0f}, {0.0f, 1000.0f}, {0.0005f, 1000.0f}}; // at most 60 dB
    for (const auto& c : cases)
    {
        juce::AudioBuffer<float> audio(2, 3000);
        for (int i = 0; i < 3000; ++i)
        {
            audio.setSample(0, i, c.leftPeak * std::sin(0.01f * float(i)));
            audio.setSample(1, i, 0.9f); // a louder right side plays no part
        }
        ASSERT_TRUE(writeWavFile(source, audio, 1000.0, 32));
        const auto target = folder.getChildFile("Take_Norm.wav");
        // All cases write the same target, so without force the second would read back the first
        // one's copy.
        ASSERT_TRUE(ClipNormalizer(source, target).normalize(true));
        const auto copy = readAll(target);
        ASSERT_EQ(copy.getNumChannels(), 1);
        ASSERT_EQ(copy.getNumSamples(), 4096);
        for (int i = 0; i < 4096; ++i)
        {
            const float want = i < 3000 ? c.gain * audio.getSample(0, i) : 0.0f;
            ASSERT_NEAR(copy.getSample(0, i), want, 1.0e-5f) << c.leftPeak << " at " << i;
        }
    }
}

TEST_F(ClipFilesTest, AnUnreadableSourceWritesNothingAndAnExistingCopyIsKeptWithoutForce)
{
    const auto target = folder.getChildFile("Take_Norm.wav");
    EXPECT_FALSE(ClipNormalizer(folder.getChildFile("Missing.wav"), target).normalize(true));
    EXPECT_FALSE(PeakFileBuilder(folder.getChildFile("Missing.wav"), 128).build(true));
    // A file left behind by a failed run would pass for a finished one in the next call without
    // force.
    EXPECT_FALSE(target.exists());
    EXPECT_FALSE(folder.getChildFile("Missing.peak").exists());
    ASSERT_TRUE(target.replaceWithText("kept"));
    // Succeeds although the source is missing: an existing target has to be noticed before an
    // unreadable source counts as a failure.
    EXPECT_TRUE(ClipNormalizer(folder.getChildFile("Missing.wav"), target).normalize(false));
    EXPECT_EQ(target.loadFileAsString(), "kept");
}
} // namespace
