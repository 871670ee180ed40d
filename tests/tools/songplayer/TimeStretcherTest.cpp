#include "tools/songplayer/AudioPlayer.h"
#include "tools/songplayer/TimeStretcher.h"

#include "tests/dsp/effects/EffectTestSupport.h"
#include "tests/platform/TestFolder.h"
#include "tests/tools/songplayer/SongFile.h"

#include <cmath>

using namespace QN::ZRB::TK;

namespace
{
constexpr float rate = 44100.0f;

// A tone with a few harmonics, like a sustained note.
std::vector<float> note(float hz, int frames)
{
    std::vector<float> x(size_t(frames), 0.0f);
    for (int k = 1; k <= 4; ++k)
    {
        const auto partial = EffectTest::sine(hz * float(k), 0.3f / float(k), frames, rate);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] += partial[i];
    }
    return x;
}

// Runs a mono signal through a stretcher at the factor, block by block, until `outputFrames` are out.
std::vector<float> stretch(const std::vector<float>& in, float factor, int outputFrames, int block = 256)
{
    TimeStretcher stretcher;
    stretcher.setSampleRate(rate);
    stretcher.setSegmentRate(30.0f);
    stretcher.setBlockSize(block);
    stretcher.setTimeRatio(factor);
    std::vector<float> out(static_cast<size_t>(outputFrames)), scratchLeft(size_t(3 * block)), scratchRight(size_t(3 * block));
    std::vector<float> right(static_cast<size_t>(block));
    size_t read = 0;
    for (int at = 0; at + block <= outputFrames; at += block)
    {
        const int m = stretcher.inputFramesFor(block);
        for (int i = 0; i < m; ++i, ++read)
            scratchLeft[size_t(i)] = scratchRight[size_t(i)] = read < in.size() ? in[read] : 0.0f;
        stretcher.process({scratchLeft.data(), scratchRight.data()}, {out.data() + at, right.data()});
    }
    return out;
}

TEST(TimeStretcher, HoldsThePitchAtHalfAndDoubleSpeed)
{
    // Slowing down holds every pitch; speeding up splices within a quarter segment (8.3 ms), so it holds
    // the pitch of notes whose period fits in it (above about 120 Hz).
    struct Case
    {
        float hz, factor;
    };
    std::vector<Case> cases;
    for (float hz : {82.41f, 110.0f, 146.83f, 220.0f, 329.63f, 440.0f, 659.26f})
        for (float factor : {2.0f, 1.5f})
            cases.push_back({hz, factor});
    for (float hz : {146.83f, 220.0f, 329.63f, 440.0f, 659.26f})
        for (float factor : {0.5f, 0.75f})
            cases.push_back({hz, factor});
    for (const auto& [hz, factor] : cases)
    {
        const auto in = note(hz, 6 * 44100);
        const auto out = stretch(in, factor, 2 * 44100);
        const double f = EffectTest::peakFrequency(out, hz, rate, 22050);
        EXPECT_LT(std::fabs(EffectTest::cents(f, hz)), 10.0) << hz << " Hz at " << factor;
        // The tone stays whole: no dropouts in the second second.
        EXPECT_GT(EffectTest::rms(out, 44100), 0.9 * EffectTest::rms(in)) << hz << " Hz at " << factor;
    }
}

TEST(TimeStretcher, TheFirstStretchedOutputIsThePrefillsSilence)
{
    const auto out = stretch(note(220.0f, 44100), 2.0f, 8192);
    // N = 1470 at 30 segments a second, M = 2940, prefill 1.5 M = 4410.
    for (int i = 0; i < 4410; ++i)
        ASSERT_EQ(out[size_t(i)], 0.0f) << i;
    EXPECT_NE(out[4411], 0.0f); // the tone's first sample is 0
}

TEST(TimeStretcher, AtFactorOneItCopies)
{
    const auto in = note(220.0f, 4096);
    const auto out = stretch(in, 1.0f, 4096);
    EXPECT_EQ(out, in);
}

class StretchedPlayback : public TestFolder
{
};

TEST_F(StretchedPlayback, ASongLastsItsLengthTimesTheFactorWithinOneBlock)
{
    const auto song = note(220.0f, 2 * 44100);
    writeSong(path("song.wav"), song, song);
    for (const auto& [x, factor] : {std::pair{0.0f, 2.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}})
    {
        AudioPlayer player;
        player.setSampleRate(rate);
        player.setBlockSize(256);
        ASSERT_TRUE(player.setFile(path("song.wav")));
        player.setTimeRatio(x);
        player.play();
        std::vector<float> left(256), right(256);
        int frames = 0;
        while (player.isPlaying() && frames < 10 * 44100)
        {
            player.renderStretched({left.data(), right.data()}, 256);
            frames += 256;
        }
        // The block that finds the song over and stops plays nothing of it.
        EXPECT_NEAR(frames - 256, 2 * 44100 * factor, 256) << factor;
    }
}
} // namespace
