#pragma once

#include "dsp/amps/bass-acoustic/acoustic/AcousticChorus.h"
#include "dsp/amps/framework/AcousticEffectUnits.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/units/TempoDelay.h"

#include <memory>

namespace QN::ZRB::FX::VN3
{

// The two effect slots of the acoustic amps with a reverb: FX1 adds a reverb (0 spring, 1 room, 2 large
// hall fed through a 1 kHz high-pass, 3 medium hall) at the square of its level; FX2 runs a time or
// modulation unit in place (0 delay, 1 tape echo, 2 chorus, 3 flanger), which may follow the tempo (the
// chorus never does). A setter sends the slot's knobs to its selected unit only; the others keep their
// settings and their state, as a slot that is off keeps its unit's. Without units from the rig the slots
// pass the signal as it is.
class AcousticEffectSlots
{
public:
    explicit AcousticEffectSlots(std::unique_ptr<AcousticEffectUnits> units);

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    // Both slots in place on samples[0..n), n at most the largest block.
    void process(float* samples, int n);

    void setFx1Enabled(bool on) { fx1Enabled = on; }
    void setFx1Type(float x);
    void setFx1Level(float x);
    void setFx1Time(float x);
    void setFx2Enabled(bool on) { fx2Enabled = on; }
    void setFx2Type(float x);
    void setFx2Level(float x);
    void setFx2Time(float x);
    void setBpmSync(float x);
    void setTempoSync(int division, int type, float bpm);

    int reverbType() const { return fx1Type; }
    int timeType() const { return fx2Type; }
    const AcousticChorus& chorusUnit() const { return chorus; }
    const TK::TempoDelay& delayUnit() const { return delay; }

private:
    void updateFx1();
    void updateFx2();
    void addReverb(float* samples, int n);
    void runTimeUnit(float* samples, int n);

    bool fx1Enabled = false;
    int fx1Type = 0;
    float fx1Level = 0.5f;
    float fx1Time = 0.5f;
    bool fx2Enabled = false;
    int fx2Type = 0;
    TimeSlotSettings fx2;
    TK::TempoDelay delay;
    AcousticChorus chorus;
    std::unique_ptr<AcousticEffectUnits> units;
    TK::FirstOrderSection reverbInputFilter;
    TK::SampleBuffer dryBuffer, wetLeft, wetRight;
};

} // namespace QN::ZRB::FX::VN3
