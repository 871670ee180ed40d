#pragma once

// What the export layer asks of the studio around freezes (message thread).
class StudioFreezeDelegate
{
public:
    virtual ~StudioFreezeDelegate() = default;
    // The live rig takes the track's preset.
    virtual void loadPresetForTrack(int track) = 0;
    // Settles the tracks' states after a freeze.
    virtual void sendPostFreezeNotifications() = 0;
};
