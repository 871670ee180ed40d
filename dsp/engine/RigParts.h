#pragma once

#include "dsp/engine/ChannelPair.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class PitchEngine;

// The engine parts the rig engine owns besides its models: the pitch engine,
// tuners, players, metronomes, looper, route monitoring, input calibration and
// the feedback killer. The engine reaches each through the interface below; a
// part that is not supplied is absent and the engine skips it.
namespace RigParts
{

// The pitch engine shared by the pitch models.
class PitchEnginePart
{
public:
    virtual ~PitchEnginePart() = default;
    virtual void initialise() = 0;
    virtual void setSampleRate(float hz) = 0;
    virtual void setBlockSize(int frames) = 0;
    // Puts effect type (0 none, 1 pitch fix, 2 morph or whammy, 3 double, 4 choir) into a slot.
    virtual void setFxSlot(int slot, int type) = 0;
    virtual void release() = 0;
    // The object the pitch models drive.
    virtual PitchEngine* host() = 0;
};

// A file player: writes (does not add) its next frames into both buffers.
class AudioPlayerPart
{
public:
    virtual ~AudioPlayerPart() = default;
    virtual void setSampleRate(float hz) = 0;
    virtual void setBlockSize(int frames) = 0;
    virtual bool isPlaying() const = 0;
    virtual void process(Models::ChannelPair buffers, int frames) = 0;
};

// A metronome click: writes the clicks due in the block into the buffer.
class MetronomePart
{
public:
    virtual ~MetronomePart() = default;
    virtual void setSampleRate(float hz) = 0;
    virtual void setBlockSize(int frames) = 0;
    virtual void setEnabled(bool on) = 0;
    virtual void setAudible(bool on) = 0;
    virtual void process(Models::ChannelPair buffers, int frames) = 0;
    // Timed by the multitrack transport.
    virtual void process(Models::ChannelPair buffers, int frames, int64_t position, int64_t preRollElapsed,
                         int64_t currentBeat) = 0;
};

class LooperPart
{
public:
    virtual ~LooperPart() = default;
    virtual void setSampleRate(float hz) = 0;
    virtual void setBlockSize(int frames) = 0;
    virtual void setInputMuted(bool muted) = 0;
    virtual void setTrackFlag(bool flag) = 0;
    virtual void process(float* const* buffers, int frames) = 0;
};

// A tuner that analyses blocks without changing them.
class TunerPart
{
public:
    virtual ~TunerPart() = default;
    virtual void initialise() {}
    virtual void setSampleRate(float hz) = 0;
    virtual void setMaxBlockSize(int frames) = 0;
    virtual void process(float* buffer, int frames) = 0;
    virtual void release() {}
};

// A block processor made on request: the input calibration and the feedback killer.
class BlockProcessorPart
{
public:
    virtual ~BlockProcessorPart() = default;
    virtual void setSampleRate(float hz) = 0;
    virtual void setMaxBlockSize(int frames) = 0;
    virtual void process(const float* input, float* output, int frames) = 0;
    virtual void release() = 0;
};

// Route-dependent input monitoring and the no-feedback output treatment.
class MonitoringPart
{
public:
    virtual ~MonitoringPart() = default;
    virtual void setInputRoute(const std::string& name) = 0;
    virtual void setOutputRoute(const std::string& name) = 0;
    virtual void setInterAppConnected(bool connected) = 0;
    virtual void setAudiobusConnected(bool connected) = 0;
    virtual bool isMonitoring() const = 0;
    virtual bool isNoFeedbackActive() const = 0;
    virtual void applyNoFeedback(float* const* channels, int frames) = 0;
};

// What the application core hands the engine at construction. The two makers
// build the calibration and the feedback killer, configured, when asked for.
struct Set
{
    std::unique_ptr<PitchEnginePart> pitchEngine;
    std::unique_ptr<TunerPart> tunerUnit;
    std::unique_ptr<TunerPart> precisionTuner;
    std::unique_ptr<AudioPlayerPart> songPlayer;
    std::unique_ptr<AudioPlayerPart> demoPlayer;
    std::unique_ptr<AudioPlayerPart> validatorPlayer;
    std::unique_ptr<MetronomePart> studioMetronome;
    std::unique_ptr<MetronomePart> toolMetronome;
    std::unique_ptr<LooperPart> looper;
    std::unique_ptr<MonitoringPart> monitoring;
    std::function<std::unique_ptr<BlockProcessorPart>()> makeCalibration;
    std::function<std::unique_ptr<BlockProcessorPart>()> makeFeedbackKiller;
};

} // namespace RigParts
