#pragma once

#include "dsp/amps/british-chime/tamber/TamberToneStacks.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// A head's passive treble/bass/middle stack at its knobs: Bass, Middle and Treble held to the ranges of
// the stack's law and kept so, Bass on the logarithmic pot, Middle and Treble linear. Every knob redesigns the
// network at the rate given; its state is kept.
class TamberToneStack
{
public:
    TamberToneStack(const MarlowToneStackParts& parts, float bass, float middle, float treble,
                    const TamberToneStacks::Law& law = TamberToneStacks::classic)
        : parts(parts), law(law), bassKnob(bass), middleKnob(middle), trebleKnob(treble), load(parts.load)
    {
    }

    void allocate() { network.allocate(); }
    void release() { network.release(); }
    void reset()
    {
        if (network.isReady()) network.resetState();
    }

    void setBass(float x, float fs);
    void setMiddle(float x, float fs);
    void setTreble(float x, float fs);
    // The load the stack drives, where it follows a knob (the parts' load until then).
    void setLoad(double ohms, float fs);
    void design(float fs);

    void process(float* samples, int n) { network.process(samples, samples, n); }
    // The network as one step of a chain's pass (its block pass's numbers); keep stores its state back.
    TK::StateSpaceFilter3d::Stepper stepper() const { return network.stepper(); }
    void keep(const TK::StateSpaceFilter3d::Stepper& st) { network.keep(st); }

    float bass() const { return bassKnob; }
    float treble() const { return trebleKnob; }
    float middle() const { return middleKnob; }
    const TK::StateSpaceFilter3d& filter() const { return network; }

private:
    const MarlowToneStackParts& parts;
    const TamberToneStacks::Law& law;
    float bassKnob, middleKnob, trebleKnob;
    double load;
    TK::StateSpaceFilter3d network;
};

} // namespace QN::ZRB::FX::VN3
