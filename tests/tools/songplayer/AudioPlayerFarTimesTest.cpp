// Times far beyond any song, negative or not a number set the player's position and A-B points without an
// undefined conversion (the sanitizers stop the test at one).
#include "tools/songplayer/AudioPlayer.h"

#include "tests/platform/TestFolder.h"
#include "tests/tools/songplayer/SongFile.h"

#include <cmath>
#include <limits>

using QN::ZRB::TK::AudioPlayer;

namespace
{
using AudioPlayerFarTimes = TestFolder;

TEST_F(AudioPlayerFarTimes, PositionAndLoopPointsTakeAnyTime)
{
    writeSong(path("song.wav"), std::vector<float>(4410, 0.25f), std::vector<float>(4410, 0.25f));
    AudioPlayer player;
    player.setSampleRate(44100.0f);
    player.setBlockSize(256);
    ASSERT_TRUE(player.setFile(path("song.wav")));
    for (const float time : {1e30f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN(), -5.0f})
    {
        player.setPosition(time);
        player.setLoopStart(time);
        player.setLoopEnd(time);
        EXPECT_GE(player.getPosition(), 0.0f) << time;
        EXPECT_TRUE(std::isfinite(player.getLoopStart()) && std::isfinite(player.getLoopEnd())) << time;
        player.play();
        std::vector<float> left(256), right(256);
        player.renderStretched({left.data(), right.data()}, 256);
        player.setLoopStart(-1.0f);
        player.setLoopEnd(-1.0f);
    }
}
} // namespace
