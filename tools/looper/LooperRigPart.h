#pragma once

#include "dsp/engine/RigParts.h"
#include "tools/looper/Looper.h"

namespace RigParts
{

// The looper as the rig's part: the multitrack engine's live track runs it on the rig's output.
class LooperRigPart final : public LooperPart
{
public:
    void setSampleRate(float hz) override { looper.setSampleRate(hz); }
    void setBlockSize(int frames) override { looper.setBlockSize(frames); }
    void setInputMuted(bool muted) override { looper.setMuteInput(muted); }
    void setTrackFlag(bool flag) override { looper.setRightChannelInverted(flag); }
    void process(float* const* buffers, int frames) override { looper.process(buffers[0], buffers[1], frames); }

    QN::ZRB::TK::Looper looper;
};

} // namespace RigParts
