#pragma once

// What the multitrack engine's export managers use of the rig engine around an
// offline render (main thread).
class DspBridgeDawExportDelegate
{
public:
    virtual ~DspBridgeDawExportDelegate() = default;
    virtual void muteOutput() = 0;
    virtual void unmuteOutput() = 0;
    // Only while the output is muted: the live rig at rest, as a render starts.
    virtual void resetRig() = 0;
    // Only while the output is muted.
    virtual void setMaxBlockSize(int frames) = 0;
};
