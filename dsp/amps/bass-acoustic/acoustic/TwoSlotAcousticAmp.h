#pragma once

#include "dsp/amps/bass-acoustic/acoustic/AcousticControls.h"
#include "dsp/amps/bass-acoustic/acoustic/AcousticEffectSlots.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <memory>

namespace QN::ZRB::FX::VN3
{

// What the two acoustic amps with a reverb slot share beyond the controls: an 80 Hz low cut and the two
// effect slots, with their setters. A kernel derives from it and its frame, and calls the parts from its
// own life cycle and chain.
class TwoSlotAcousticAmp : public AcousticControls
{
public:
    // The units of the slots that the rig makes; without them those types play nothing.
    struct Numbers
    {
        MakeAcousticEffectUnits makeUnits = nullptr;
    };

    // The switches are on only at exactly 1.
    void setLowCut(float x) { lowCut = x == 1.0f; }
    void setFx1Enabled(float x) { slots.setFx1Enabled(x == 1.0f); }
    void setFx1Type(float x) { slots.setFx1Type(x); }
    void setFx1Level(float x) { slots.setFx1Level(x); }
    void setFx1Time(float x) { slots.setFx1Time(x); }
    void setFx2Enabled(float x) { slots.setFx2Enabled(x == 1.0f); }
    void setFx2Type(float x) { slots.setFx2Type(x); }
    void setFx2Level(float x) { slots.setFx2Level(x); }
    void setFx2Time(float x) { slots.setFx2Time(x); }
    void setBpmSync(float x) { slots.setBpmSync(x); }
    void setTempoSync(int division, int type, float bpm) { slots.setTempoSync(division, type, bpm); }

    const AcousticEffectSlots& effectSlots() const { return slots; }

protected:
    explicit TwoSlotAcousticAmp(const Numbers& numbers);

    void prepareParts() { slots.prepare(); }
    void releaseParts() { slots.release(); }
    void designParts(float fs);
    void allocateParts(int n) { slots.setMaxBlockSize(n); }
    void clearParts();
    void applyLowCut(float* samples, int n)
    {
        if (lowCut) lowCutFilter.process(samples, samples, n);
    }

    AcousticEffectSlots slots;

private:
    bool lowCut = false;
    TK::FirstOrderSection lowCutFilter;
};

} // namespace QN::ZRB::FX::VN3
