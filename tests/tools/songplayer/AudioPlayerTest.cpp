/*
 * Plays a generated one-second song through the player and checks which of its frames come out.
 * Each sample value encodes its frame index, so a rendered block turns back into frame numbers
 * that can be compared with the rules for seeking, looping and reaching the end. Other tests cover
 * the speed slider, volume, unreadable files and allocation or locking while rendering. The last
 * one bypasses the player and measures tone levels after the voice canceller alone.
 */
#include "tools/songplayer/AudioPlayer.h"

#include "tests/dsp/effects/EffectTestSupport.h"
#include "tests/dsp/engine/RealTimeGuard.h"
#include "tests/platform/TestFolder.h"
#include "tests/tools/songplayer/SongFile.h"

#include <cmath>

using QN::ZRB::TK::AudioPlayer;

namespace
{
constexpr float rate = 44100.0f;
// Equal to the rate, so the song lasts exactly 1 s, as the duration check expects.
constexpr int songFrames = 44100;

// A song whose left channel tells the frame it came from (frame i holds i x 1e-5), the right its negative.
class AudioPlayerTest : public TestFolder
{
protected:
    void SetUp() override
    {
        TestFolder::SetUp();
        std::vector<float> left(songFrames), right(songFrames);
        for (int i = 0; i < songFrames; ++i)
        {
            left[size_t(i)] = float(i) * 1e-5f;
            right[size_t(i)] = -left[size_t(i)];
        }
        writeSong(path("song.wav"), left, right);
        player.setSampleRate(rate);
        player.setBlockSize(256);
        ASSERT_TRUE(player.setFile(path("song.wav")));
    }

    // The song frames a block played (-1 for silence).
    std::vector<int> block(int n = 256)
    {
        std::vector<float> left(static_cast<size_t>(n)), right(static_cast<size_t>(n));
        player.renderStretched({left.data(), right.data()}, n);
        std::vector<int> frames;
        // A zero sample is ambiguous: it reads as -1 if the player is stopped after the render,
        // but as 0 if it still plays, which covers both frame 0 and padding.
        for (float v : left)
            frames.push_back(v == 0.0f && !player.isPlaying() ? -1 : int(std::lround(v * 1e5f)));
        return frames;
    }

    // A time that truncates to the frame.
    static float seconds(int frames) { return (float(frames) + 0.25f) / rate; }
    // Rounding drops the quarter frame that seconds() adds: seconds(1000) is 1000.25 / 44100,
    // which comes back as 1000.
    static int frames(float seconds) { return int(std::lround(seconds * rate)); }

    AudioPlayer player;
};

TEST_F(AudioPlayerTest, TheSpeedSliderMapsToTheStretchFactor)
{
    // The factor falls as 2 - 2x up to the middle and as 1.5 - x beyond it, so 0.25 gives 1.5 and
    // 0.75 gives 0.75.
    for (const auto& [x, factor] : {std::pair{0.0f, 2.0f}, {0.25f, 1.5f}, {0.5f, 1.0f}, {0.75f, 0.75f}, {1.0f, 0.5f}})
    {
        player.setTimeRatio(x);
        EXPECT_FLOAT_EQ(player.stretchFactor(), factor) << x;
        EXPECT_FLOAT_EQ(player.getTimeRatio(), x);
    }
}

TEST_F(AudioPlayerTest, LoopPointsKeepTheirOrder)
{
    EXPECT_EQ(player.getDuration(), 1.0f);
    player.setLoopEnd(seconds(1000));
    player.setLoopStart(seconds(3000)); // after B: swapped
    EXPECT_EQ(frames(player.getLoopStart()), 1000);
    EXPECT_EQ(frames(player.getLoopEnd()), 3000);
    player.setLoopStart(seconds(3000)); // equal to B: one frame before it
    EXPECT_EQ(frames(player.getLoopStart()), 2999);
    // A loop end of zero unsets B, and an unset point reads back as -1.
    player.setLoopEnd(0.0f);
    EXPECT_EQ(player.getLoopEnd(), -1.0f);
    player.setLoopStart(-1.0f);
    EXPECT_EQ(player.getLoopStart(), -1.0f);
}

TEST_F(AudioPlayerTest, ALoopingBlockThatCrossesBGoesOnFromAWithinTheBlock)
{
    // B is exclusive: from 1050 the last frame before the jump is 1099, and frame 1100 is not
    // played.
    player.setLoopStart(seconds(1000));
    player.setLoopEnd(seconds(1100));
    player.setPosition(seconds(1050));
    player.setLoopOn(true);
    player.play();
    const auto played = block(256);
    // 50 frames to B, then two whole passes of A..B, then 6 frames from A.
    for (int i = 0; i < 256; ++i)
    {
        const int expected = i < 50 ? 1050 + i : 1000 + (i - 50) % 100;
        ASSERT_EQ(played[size_t(i)], expected) << i;
    }
    // The block's last sample, i = 255, is frame 1000 + 205 % 100 = 1005, so the next one due is
    // 1006.
    EXPECT_EQ(frames(player.getPosition()), 1006);
}

TEST_F(AudioPlayerTest, SwitchingTheLoopOnBeyondBJumpsToAOnlyWhilePlaying)
{
    player.setLoopStart(seconds(1000));
    player.setLoopEnd(seconds(2000));
    player.setPosition(seconds(5000));
    player.setLoopOn(true);
    // While stopped, switching the loop on leaves a position beyond B where it was set.
    EXPECT_EQ(frames(player.getPosition()), 5000);
    player.setLoopOn(false);
    player.play();
    player.setLoopOn(true);
    EXPECT_EQ(frames(player.getPosition()), 1000);
}

TEST_F(AudioPlayerTest, AtTheEndTheLastBlockIsPaddedThenThePlayerStopsAndRewinds)
{
    // Leaves 100 frames to play: indices 0 to 99 hold song and the other 156 are padding. The
    // player still counts as playing after this block; the next one finds no song left, stops and
    // rewinds.
    player.setPosition(seconds(songFrames - 100));
    player.play();
    const auto last = block();
    EXPECT_EQ(last[99], songFrames - 1);
    EXPECT_EQ(last[100], 0); // silence
    EXPECT_TRUE(player.isPlaying());
    block();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.getPosition(), 0.0f);

    // Looping with B beyond the end: the song plays to its end and stops there.
    player.setLoopEnd(2.0f);
    player.setLoopOn(true);
    // With 300 frames left, the first block plays 256, the second 44 plus padding, and the third
    // stops the player; the fourth renders while stopped.
    player.setPosition(seconds(songFrames - 300));
    player.play();
    for (int b = 0; b < 4; ++b)
        block();
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AudioPlayerTest, AFileThatDoesNotOpenKeepsItsPathAndPlaysNothing)
{
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // player opens it.
    std::ofstream(path("broken.wav")) << "not audio";
    EXPECT_FALSE(player.setFile(path("broken.wav")));
    EXPECT_EQ(player.getFile(), path("broken.wav"));
    EXPECT_EQ(player.getDuration(), 0.0f);
    player.play();
    // block() gives -1 for silence from a stopped player, so the zeros also show that play() holds
    // with no song loaded.
    for (int v : block())
        ASSERT_EQ(v, 0);
    EXPECT_TRUE(player.checkFile(path("song.wav")));
    EXPECT_FALSE(player.checkFile(path("missing.wav")));
}

TEST_F(AudioPlayerTest, VolumeScalesTheSong)
{
    player.setPosition(seconds(10000));
    player.setVolume(0.5f);
    player.play();
    std::vector<float> left(64), right(64);
    player.renderStretched({left.data(), right.data()}, 64);
    // Frame 10000 holds 0.1, so half volume gives 0.05 on the left and -0.05 on the right.
    EXPECT_NEAR(left[0], 0.5f * 10000e-5f, 1e-6f);
    EXPECT_NEAR(right[0], -0.5f * 10000e-5f, 1e-6f);
}

// The song is decoded before it plays: rendering copies samples and reads no file.
TEST_F(AudioPlayerTest, RendersWithoutAllocatingOrLocking)
{
    player.setLoopStart(seconds(1000));
    player.setLoopEnd(seconds(30000));
    player.setLoopOn(true);
    player.setNoVoice(true);
    player.play();
    std::vector<float> left(256), right(256);
    for (float x : {0.0f, 0.5f, 1.0f})
    {
        player.setTimeRatio(x);
        // Starts after the buffers exist and the speed is set, so rendering alone is measured. The
        // 400 blocks are 102400 output frames, enough to pass B at every speed, so the jump back
        // to A is covered too.
        RealTimeGuard guard;
        for (int b = 0; b < 400; ++b)
            player.renderStretched({left.data(), right.data()}, 256);
        EXPECT_EQ(guard.allocations(), 0) << x;
        EXPECT_EQ(guard.mutexLocks(), 0) << x;
    }
}

// A sung-like tone in the middle of the image and a guitar-like tone hard left.
TEST(VoiceCanceller, RemovesTheCentreAboveTheBassAndKeepsTheSides)
{
    constexpr int n = 44100;
    const auto voice = EffectTest::sine(660.0f, 0.3f, n, rate);
    const auto guitar = EffectTest::sine(1250.0f, 0.3f, n, rate);
    const auto bass = EffectTest::sine(70.0f, 0.3f, n, rate);
    std::vector<float> left(n), right(n);
    for (int i = 0; i < n; ++i)
    {
        left[size_t(i)] = voice[size_t(i)] + guitar[size_t(i)] + bass[size_t(i)];
        right[size_t(i)] = voice[size_t(i)] + bass[size_t(i)];
    }
    QN::ZRB::TK::Module canceller;
    canceller.setSampleRate(rate);
    // Input and output are the same buffers, so the canceller has to work in place.
    canceller.process({left.data(), right.data()}, {left.data(), right.data()}, n);
    auto level = [&](const std::vector<float>& x, float hz) {
        // Decibels relative to the 0.3 each tone went in with: -15 dB is about 0.053 and -1 dB
        // about 0.267.
        return 20.0 * std::log10(EffectTest::amplitudeAt(x, hz, rate, 22050) / 0.3);
    };
    EXPECT_LT(level(left, 660.0f), -15.0);
    EXPECT_LT(level(right, 660.0f), -15.0);
    EXPECT_GT(level(left, 1250.0f), -1.0); // the side stays, in both channels
    EXPECT_GT(level(right, 1250.0f), -1.0);
    EXPECT_GT(level(left, 70.0f), -1.0); // the bass stays in its channels
    EXPECT_GT(level(right, 70.0f), -1.0);
}
} // namespace
