#pragma once

// Knows which kind of track a studio track number stands for.
class StudioViewsFactory
{
public:
    virtual ~StudioViewsFactory() = default;
    // The "channelType" of track number `track`: 19 (the drum track) for -1, else 9 (an audio track).
    virtual int nodeTypeForTrack(int track) const = 0;
};
