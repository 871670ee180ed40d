#pragma once

// The record and play trigger lights that an inter-app audio host shows for the studio (main thread).
class AudiobusTriggersDelegate
{
public:
    virtual ~AudiobusTriggersDelegate() = default;
    virtual void updateRecordTrigger(bool on) = 0;
    virtual void updatePlaybackTrigger(bool on) = 0;
};
