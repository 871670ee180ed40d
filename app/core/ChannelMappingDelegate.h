#pragma once

// The audio layer's input channel map as the studio reaches it through the application core: entry k is
// the interface channel that feeds recording slot k, one entry per input channel (main thread).
class ChannelMappingDelegate
{
public:
    virtual ~ChannelMappingDelegate() = default;
    virtual void setInputChannelMap(const int* map) = 0;
    // Owned by the audio layer; valid until the next change.
    virtual const int* getInputChannelMap() const = 0;
};
