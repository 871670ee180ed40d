/*
 * Forwards song controls to one player and file tests to a second, because AudioPlayer::checkFile
 * unloads the song of the player it runs on. It keeps no state beyond the two pointers to them, so
 * both players must outlive it.
 */
#pragma once

#include "tools/songplayer/AudioPlayer.h"

#include <string>

namespace QN::ZRB::TK
{

// The screens' handle on a song player, and on a validator player that only tests files. Neither is
// owned; every call goes straight to the player.
class SongPlayerManager
{
public:
    explicit SongPlayerManager(AudioPlayer& player, AudioPlayer* validator = nullptr)
        : mpPlayer(player), mpValidator(validator)
    {
    }

    // The result is dropped here: after a failed load getDuration returns 0, while getFile still
    // gives the path.
    void setFile(const std::string& path) { mpPlayer.setFile(path); }
    // False without a validator.
    bool checkFile(const std::string& path) { return mpValidator && mpValidator->checkFile(path); }
    std::string getFile() const { return mpPlayer.getFile(); }
    void play(bool on) { on ? mpPlayer.play() : mpPlayer.stop(); }
    bool isPlaying() const { return mpPlayer.isPlaying(); }
    void setPosition(float seconds) { mpPlayer.setPosition(seconds); }
    float getPosition() const { return mpPlayer.getPosition(); }
    // May move the loop end too when the new start lies beyond it, so read both points back
    // afterwards.
    void setLoopStart(float seconds) { mpPlayer.setLoopStart(seconds); }
    float getLoopStart() const { return mpPlayer.getLoopStart(); }
    void setLoopEnd(float seconds) { mpPlayer.setLoopEnd(seconds); }
    float getLoopEnd() const { return mpPlayer.getLoopEnd(); }
    void setLoopOn(bool on) { mpPlayer.setLoopOn(on); }
    bool isLooping() const { return mpPlayer.isLooping(); }
    // Takes the slider position from 0 to 1, not a speed factor; 0.5 is normal speed.
    void setTimeRatio(float x) { mpPlayer.setTimeRatio(x); }
    float getTimeRatio() const { return mpPlayer.getTimeRatio(); }
    void setNoVoice(bool on) { mpPlayer.setNoVoice(on); }
    bool getNoVoice() const { return mpPlayer.getNoVoice(); }
    void setVolume(float v) { mpPlayer.setVolume(v); }
    float getVolume() const { return mpPlayer.getVolume(); }
    float getDuration() const { return mpPlayer.getDuration(); }

private:
    AudioPlayer& mpPlayer;
    AudioPlayer* mpValidator;
};

} // namespace QN::ZRB::TK
