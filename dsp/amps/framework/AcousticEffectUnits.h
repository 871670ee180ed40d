#pragma once

#include <memory>

namespace QN::ZRB::FX::VN3
{

// What a time or modulation unit of an acoustic amp's effect slot is set from: its level and time knobs
// (0..1) and, while sync is on, the note (division 0 = 1/32 .. 4 = 1/2, type 0 straight, 1 dotted,
// 2 triplet) at the tempo in BPM.
struct TimeSlotSettings
{
    float level = 0.5f;
    float time = 0.5f;
    bool sync = false;
    int division = 2;
    int type = 0;
    float tempo = 120.0f;
};

// The effect units the acoustic amps play that live with the effect kernels: three reverbs (0 spring,
// 1 room, 2 the large hall, 3 the medium hall, the two halls one unit), a tape echo and a flanger. The rig
// supplies them (the amp families do not reach the effect kernels). The life cycle follows the amp's:
// prepare and release reach the echo and the flanger (the reverbs need neither), reset reaches all.
class AcousticEffectUnits
{
public:
    virtual ~AcousticEffectUnits() = default;
    virtual void prepare() = 0;
    virtual void release() = 0;
    virtual void reset() = 0;
    virtual void setSampleRate(float fs) = 0;
    virtual void setMaxBlockSize(int n) = 0;

    // The reverb of `type` all wet, at the time knob t (0..1); a type outside 0..3 is not set.
    virtual void setReverb(int type, float t) = 0;
    // The wet stereo output of the reverb of `type` from the mono input; a type outside 0..3 writes
    // nothing. The outputs must not alias the input.
    virtual void runReverb(int type, const float* in, float* left, float* right, int n) = 0;

    // The echo at brightness, feedback and wow 0.5; the flanger at depth 1 and feedback 0.5, its rate
    // 0.75 times the time knob. Both mix their own dry signal.
    virtual void setTapeEcho(const TimeSlotSettings& settings) = 0;
    virtual void setFlanger(const TimeSlotSettings& settings) = 0;
    // In place.
    virtual void runTapeEcho(float* samples, int n) = 0;
    virtual void runFlanger(float* samples, int n) = 0;
};

// How a kernel's numbers name the rig's maker of its units.
using MakeAcousticEffectUnits = std::unique_ptr<AcousticEffectUnits> (*)();

} // namespace QN::ZRB::FX::VN3
