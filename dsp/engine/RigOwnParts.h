#pragma once

#include "dsp/engine/FeedbackKiller.h"
#include "dsp/engine/RigParts.h"

namespace RigParts
{

class FeedbackKillerPart final : public BlockProcessorPart
{
public:
    FeedbackKillerPart();
    void setSampleRate(float hz) override { killer.setSampleRate(hz); }
    void setMaxBlockSize(int frames) override { killer.setMaxBlockSize(frames); }
    void process(const float* input, float* output, int frames) override
    {
        killer.process(input, output, frames);
    }
    void release() override { killer.release(); }

    QN::ZRB::TK::FeedbackKiller killer;
};

// The parts the rig engine owns itself: the feedback killer. The application core adds the practice
// tools, the looper and the rest.
void addRigOwnParts(Set& parts);

} // namespace RigParts
