#pragma once

#include "dsp/engine/RigParts.h"
#include "tools/MetronomeClick.h"
#include "tools/songplayer/AudioPlayer.h"
#include "tools/tuners/PrecisionTunerEngine.h"
#include "tools/tuners/TunerUnit.h"

// The practice tools as parts of the rig engine: both tuners, the metronome clicks and the file players.
// The application core adds them to the parts it hands the engine.
namespace RigParts
{

// The precision tuner engine as the rig's part. The tuner unit decides per
// block which of the two analyses runs, so this part's own process does nothing.
class PrecisionTunerPart final : public TunerPart
{
public:
    void initialise() override { engine.init(); }
    void setSampleRate(float hz) override { engine.setSampleRate(hz); }
    void setMaxBlockSize(int frames) override { engine.setMaxBlockSize(frames); }
    void process(float*, int) override {}
    void release() override { engine.release(); }

    QN::ZRB::TK::PrecisionTunerEngine engine;
};

// The everyday tuner: analyses with the basic tuner, or hands the block to the
// precision engine while the basic one is bypassed, and mutes when asked.
class TunerUnitPart final : public TunerPart
{
public:
    explicit TunerUnitPart(QN::ZRB::TK::PrecisionTunerEngine& precision) : precisionTuner(precision) {}
    void setSampleRate(float hz) override { unit.setSampleRate(hz); }
    void setMaxBlockSize(int frames) override { unit.setMaxBlockSize(frames); }
    void process(float* buffer, int frames) override;

    QN::ZRB::TK::TunerUnit unit;

private:
    QN::ZRB::TK::PrecisionTunerEngine& precisionTuner;
};

// A click generator as the rig's metronome: free-running (the live click) or at the transport's beats
// (the recorder click).
class MetronomeClickPart final : public MetronomePart
{
public:
    void setSampleRate(float hz) override { click.setSampleRate(hz); }
    void setBlockSize(int frames) override { click.setBlockSize(frames); }
    void setEnabled(bool on) override { click.setEnabled(on); }
    void setAudible(bool on) override { click.setAudible(on); }
    void process(Models::ChannelPair buffers, int frames) override
    {
        float* out[] = {buffers.left, buffers.right};
        click.process(out, frames);
    }
    void process(Models::ChannelPair buffers, int frames, int64_t position, int64_t preRollElapsed,
                 int64_t currentBeat) override
    {
        float* out[] = {buffers.left, buffers.right};
        click.processAtBeat(out, frames, position, preRollElapsed, currentBeat);
    }

    QN::ZRB::TK::MetronomeClick click;
};

// A song player as the rig's song, demo or validator player.
class AudioPlayerRigPart final : public AudioPlayerPart
{
public:
    void setSampleRate(float hz) override { player.setSampleRate(hz); }
    void setBlockSize(int frames) override { player.setBlockSize(frames); }
    bool isPlaying() const override { return player.isPlaying(); }
    void process(Models::ChannelPair buffers, int frames) override
    {
        player.renderStretched({buffers.left, buffers.right}, frames);
    }

    QN::ZRB::TK::AudioPlayer player;
};

// Both tuners, both metronomes (the engine starts the recorder click off and silent) and the song, demo
// and validator players.
void addToolRigParts(Set& parts);

} // namespace RigParts
