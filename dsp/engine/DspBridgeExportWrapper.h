/*
 * Forwards the export delegate's calls to one DspBridge and keeps no state of its own. The bridge
 * is held by reference and must outlive the wrapper.
 */
#pragma once

#include "dsp/engine/DspBridge.h"
#include "dsp/engine/DspBridgeDawExportDelegate.h"

// Mutes the rig engine around the multitrack engine's offline renders.
class DspBridgeExportWrapper final : public DspBridgeDawExportDelegate
{
public:
    explicit DspBridgeExportWrapper(DspBridge& engine) : bridge(engine) {}

    void muteOutput() override { bridge.setOutputMuted(true); }
    void unmuteOutput() override { bridge.setOutputMuted(false); }
    void resetRig() override { bridge.resetChain(); }
    void setMaxBlockSize(int frames) override { bridge.setMaxBlockSize(frames); }

private:
    DspBridge& bridge;
};
