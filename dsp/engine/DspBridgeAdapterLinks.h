#pragma once

#include <cstdint>
#include <string>

// What the bridge adapters use of the application core, the MIDI binding and
// the multitrack engine. Each is implemented by that part once it exists; an
// adapter without one answers neutrally.

// The application object's gear-code tables.
class AppManagerLink
{
public:
    virtual ~AppManagerLink() = default;
    virtual std::string purchaseCodeForModel(int modelIndex, int section) = 0;
    virtual int modelIdForPurchaseCode(const std::string& code, int section) = 0;
};

// Dispatches the MIDI messages queued since the last block (audio thread).
class MidiBindingLink
{
public:
    virtual ~MidiBindingLink() = default;
    virtual void dispatchQueuedMessages() = 0;
};

// The multitrack engine and its transport.
class DawEngineLink
{
public:
    virtual ~DawEngineLink() = default;
    virtual void prepare(double sampleRate, int blockSize, int inputCount, int outputCount) = 0;
    virtual bool hasProject() = 0;
    virtual void processBlock(float* const* inputs, int inputCount, float* const* outputs, int outputCount,
                              int frames, int track) = 0;
    virtual bool isPlaying() = 0;
    virtual void setBpm(float bpm) = 0;
    virtual bool isFreezing() = 0;
    virtual int64_t position() = 0;
    virtual int64_t preRollElapsed() = 0;
    virtual bool hasPreRollCountdown() = 0;
    // The elapsed pre-roll in beats at the transport's tempo.
    virtual double preRollElapsedBeats() = 0;
    virtual double positionInBeats() = 0;
};
