#pragma once

namespace QN::ZRB::TK
{

// What a looper track tells its engine, on the audio thread.
class LooperSourceListener
{
public:
    virtual ~LooperSourceListener() = default;
    virtual void recordingStarted() = 0;
    virtual void recordedBlock() = 0;
    virtual void recordingComplete() = 0;
};

// What the looper engine reports, on the thread that made the change (the audio thread too): the listener
// must return at once.
class LooperListener
{
public:
    virtual ~LooperListener() = default;
    virtual void looperChanged() = 0;
    virtual void sampleRateChanged(double oldRate, double newRate) = 0;
};

} // namespace QN::ZRB::TK
