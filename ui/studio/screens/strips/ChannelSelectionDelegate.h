#pragma once

// Told of the input channel chosen in the channel picker: the 0-based channel of the current audio route.
class ChannelSelectionDelegate
{
public:
    virtual ~ChannelSelectionDelegate() = default;
    virtual void didSelectChannel(int channel) = 0;
};
