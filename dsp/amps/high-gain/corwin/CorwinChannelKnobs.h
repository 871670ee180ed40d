#pragma once

#include "dsp/amps/high-gain/corwin/CorwinToneNetworks.h"
#include "dsp/blocks/filters/LaneGroupStateSpace.h"

namespace QN::ZRB::FX::VN3
{

// The knobs every channel of the head has, as their setters store them (0 to 1). A knob setter answers
// whether the value changed, so that the channel designs again only then.
class CorwinChannelKnobs
{
public:
    bool setGain(float x) { return store(gain, x); }
    bool setBass(float x) { return store(bass, x); }
    bool setMid(float x) { return store(mid, x); }
    bool setTreble(float x) { return store(treble, x); }
    bool setPresence(float x) { return store(presence, x); }
    bool setVolume(float x) { return store(volume, x); }
    bool setEqx(bool on) { return store(eqx, on); }
    // Picks the drive-mode filter from the next block; nothing is designed.
    void setDriveMode(int mode) { driveMode = mode; }

    // Runs the tone network in double precision, the reference its float run is checked against.
    void setReferenceToneNetwork(bool on) { referenceTone = on; }

    float bassValue() const { return bass; }
    float midValue() const { return mid; }

protected:
    float gain = 0.5f, bass = 0.5f, mid = 0.5f, treble = 0.5f, presence = 0.5f, volume = 0.5f;
    bool eqx = false;
    int driveMode = 1;

    // The tone network over samples[0..n) in place: in float lanes, or in double as the reference.
    template <int N> void runToneNetwork(TK::LinearStateSpaceFilter<N, double>& network, float* samples, int n) const
    {
        if (referenceTone)
            TK::PairedLaneStateSpace<N>::process(network, samples, samples, n);
        else
            runInFloatLanes(network, samples, n);
    }

private:
    bool referenceTone = false;

    template <typename T> static bool store(T& stored, T x)
    {
        if (stored == x) return false;
        stored = x;
        return true;
    }
};

} // namespace QN::ZRB::FX::VN3
