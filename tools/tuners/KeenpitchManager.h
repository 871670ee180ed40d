#pragma once

#include "tools/tuners/PrecisionTunerEngine.h"

namespace QN::ZRB::TK
{

// The screens' handle on the precision tuner (main thread); every call goes to the engine, which is not
// owned.
class KeenpitchManager
{
public:
    explicit KeenpitchManager(PrecisionTunerEngine& engine) : keenpitch(engine) {}

    bool getNote(int* note, int* octave, float* cents) { return keenpitch.getNote(note, octave, cents); }
    // The next deviation, as a fraction of a semitone, or null.
    const float* getCents() { return keenpitch.popValue(); }
    const TunerWaveFrame* getWave() { return keenpitch.popFrame(); }
    float getFreq() const { return keenpitch.getFrequency(); }
    void setDecimation(float rate) { keenpitch.setDecimation(rate); }
    void setWaveDecimation(float points) { keenpitch.setWaveDecimation(int(points)); }
    void setOscEnabled(bool on) { keenpitch.setOscilloscopeEnabled(on); }
    void setTemperament(int t) { keenpitch.setTemperament(t); }
    void setRootKey(int key) { keenpitch.setRootKey(key); }
    void setReference(float hz) { keenpitch.setReference(hz); }
    void setTransposition(int semitones) { keenpitch.setTransposition(semitones); }
    // The sensitivity slider, 0..1: unity gain to +40 dB.
    void setSensitivity(float s) { keenpitch.setSensitivityDb(40.0f * s); }

private:
    PrecisionTunerEngine& keenpitch;
};

} // namespace QN::ZRB::TK
